# Every fuzz target: fuzz_target(NAME DEPS...). The source is tests/fuzz/NAME.cpp and
# its seed corpus tests/fuzz/corpus/NAME/. Included by the fuzz build (libFuzzer)
# and by the test build, which replays the corpus.
