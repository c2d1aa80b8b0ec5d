#include "platform/module_library.h"

#include <dlfcn.h>

namespace platform {

std::unique_ptr<ModuleLibrary> ModuleLibrary::Open(const std::string& path, std::string* error) {
    // RTLD_LOCAL: a module's symbols stay its own; it reaches the program only through
    // the manager it is handed.
    // A bare name is a file in the current folder, never a search of the library path.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error) {
            const char* why = dlerror();
            *error = why ? why : "cannot load";
        }
        return nullptr;
    }
    return std::unique_ptr<ModuleLibrary>(new ModuleLibrary(handle));
}

ModuleLibrary::~ModuleLibrary() { dlclose(handle_); }

void* ModuleLibrary::FindSymbol(const char* name) const { return dlsym(handle_, name); }

}  // namespace platform
