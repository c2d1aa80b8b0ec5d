#include "platform/alsa_errors.h"

#include <dlfcn.h>

#include <mutex>

namespace platform {
namespace {

// ALSA's handler types, written out so that no ALSA header is needed: SDL loads the library.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                                  ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void Unheard(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void SilenceAlsaErrors() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Loaded here when SDL has not linked it (an SDL that loads ALSA itself then finds
        // this copy), and never closed, so that the handler set in it stays set.
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
        if (!alsa) return;
        if (auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(Unheard);
    });
}

}  // namespace platform
