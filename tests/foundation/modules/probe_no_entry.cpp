// A library without the module entry.
extern "C" __attribute__((visibility("default"))) int ProbeNotAnEntry() { return 1; }
