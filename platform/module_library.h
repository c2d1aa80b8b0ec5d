#pragma once
#include <memory>
#include <string>

namespace platform {

// A dynamic library loaded by its file path (UTF-8; a bare name is in the current
// folder). Loading the same file again gives
// the same handle; the library is unloaded when its last ModuleLibrary goes.
class ModuleLibrary {
public:
    // Null when the library cannot be loaded; error then says why.
    static std::unique_ptr<ModuleLibrary> Open(const std::string& path, std::string* error);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    void* GetHandle() const { return handle_; }
    // The exported symbol's address, or null.
    void* FindSymbol(const char* name) const;

private:
    explicit ModuleLibrary(void* handle) : handle_(handle) {}
    void* handle_;
};

}  // namespace platform
