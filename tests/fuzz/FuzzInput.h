#pragma once
// The fuzz input as a file, for the readers that take a file name: one
// anonymous in-memory file, rewritten for every input and named by its
// /proc/self/fd path, so that the readers run exactly as they run on disk.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace FuzzInput {

// The path of a file that holds exactly the Size bytes at Data.
inline const std::string& AsFile(const std::uint8_t* Data, std::size_t Size) {
    static const int Fd = ::memfd_create("fuzz-input", MFD_CLOEXEC);
    static const std::string Path = "/proc/self/fd/" + std::to_string(Fd);
    if (Fd < 0 || ::ftruncate(Fd, 0) != 0 ||
        (Size > 0 && ::pwrite(Fd, Data, Size, 0) != static_cast<ssize_t>(Size)))
        std::abort(); // the harness itself is broken
    return Path;
}

// A temporary folder for the whole run, removed at its end.
class TRunFolder {
public:
    TRunFolder() {
        const char* Base = std::getenv("TMPDIR");
        std::string Pattern = std::string(Base && *Base ? Base : "/tmp") + "/zorvel-fuzz-XXXXXX";
        if (!::mkdtemp(Pattern.data()))
            std::abort();
        FPath = Pattern;
    }
    ~TRunFolder() {
        std::error_code Ignored;
        std::filesystem::remove_all(FPath, Ignored);
    }
    TRunFolder(const TRunFolder&) = delete;
    TRunFolder& operator=(const TRunFolder&) = delete;
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

} // namespace FuzzInput
