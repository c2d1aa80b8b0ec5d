#include "foundation/static_objects.h"

#include "foundation/error_report.h"

// The process-wide objects, defined in one place so that they are built in this order
// before the entry function runs and destroyed in the reverse order at exit. The service
// holders (GLibIfSingleton<T>) are not here: their static references are constant-
// initialised, so they are empty before any code runs, and the manager's teardown has
// emptied them long before their exit-time destructors run. The audio codec holder
// belongs to the runtime.
namespace {

std::string g_heroGivenName;
std::string g_heroFamilyName;
LogFile g_systemLog("log_system.txt");
// Caption "エラー" (error).
ErrorSink g_errorSink{true, "\x83\x47\x83\x89\x81\x5b"};
LogFile g_deviceLog("log_device.txt");
ErrorSink g_debugSink{true, std::string()};

}  // namespace

std::string& GetRememberedHeroGivenName() { return g_heroGivenName; }
std::string& GetRememberedHeroFamilyName() { return g_heroFamilyName; }
LogFile& GetSystemLog() { return g_systemLog; }
ErrorSink& GetErrorSink() { return g_errorSink; }
LogFile& GetDeviceLog() { return g_deviceLog; }
ErrorSink& GetDebugSink() { return g_debugSink; }
