#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

// A private folder for the run, made on the first input and removed when the run ends:
// targets that read their input from a file write it there. It lies in memory where the
// machine has a memory file system: every input is written, and the settings are flushed to
// disk and renamed on each save, which on a disk costs far more than the code under test.
inline const std::string& FuzzFolder() {
    struct Folder {
        Folder() {
            std::error_code error;
            const char* base = std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : "/tmp";
            std::string name = std::string(base) + "/brovel-fuzz-XXXXXX";
            if (!mkdtemp(name.data())) std::abort();
            path = name;
        }
        ~Folder() {
            std::error_code error;
            std::filesystem::remove_all(path, error);
        }
        std::string path;
    };
    static const Folder folder;
    return folder.path;
}

// Writes the input as the named file of the run's folder; its path.
inline std::string WriteFuzzFile(const char* name, const uint8_t* data, size_t size) {
    const std::string path = FuzzFolder() + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    return path;
}
