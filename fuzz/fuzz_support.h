// Helpers shared by the fuzz targets that read files: a scratch folder on a
// memory file system when there is one (the readers under test take paths),
// and writing the input there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vantor::fuzz {

// One folder per fuzzing process, made on first use and kept for the run.
inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        // scripts/run-fuzzers.sh passes a folder it removes afterwards
        // (libFuzzer leaves with _Exit, so no exit handler of ours runs).
        std::filesystem::path base;
        if (const char* given = std::getenv("VANTOR_FUZZ_SCRATCH"))
            base = given;
        else if (std::filesystem::is_directory("/dev/shm", ec))
            base = "/dev/shm";
        else
            base = std::filesystem::temp_directory_path();
        std::string tmpl = (base / "vantor-fuzz-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr)
            std::abort();
        return std::filesystem::path(tmpl);
    }();
    return folder;
}

inline void writeFile(const std::filesystem::path& path, const std::uint8_t* data,
                      std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out)
        std::abort();
}

}  // namespace vantor::fuzz
