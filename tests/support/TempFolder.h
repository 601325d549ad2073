#pragma once
// A temporary folder for one test, removed with everything in it at the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class TTempFolder {
public:
    TTempFolder() {
        const char* Base = std::getenv("TMPDIR");
        std::string Pattern = std::string(Base && *Base ? Base : "/tmp") + "/zorvel-test-XXXXXX";
        if (char* Made = ::mkdtemp(Pattern.data()))
            FPath = Made;
        if (FPath.empty())
            ADD_FAILURE() << "cannot create a temporary folder";
    }
    ~TTempFolder() {
        std::error_code Error;
        if (!FPath.empty())
            std::filesystem::remove_all(FPath, Error);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // The folder, without a trailing "/".
    const std::string& Path() const { return FPath; }
    std::string operator/(std::string_view Name) const { return FPath + "/" + std::string(Name); }

    // Writes Bytes to the file Name below the folder (parents created) and gives its path.
    std::string Write(std::string_view Name, std::string_view Bytes) const {
        const std::string File = *this / Name;
        std::filesystem::create_directories(std::filesystem::path(File).parent_path());
        std::ofstream Out(File, std::ios::binary | std::ios::trunc);
        Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
        return File;
    }

private:
    std::string FPath;
};
