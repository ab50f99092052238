// A temporary folder for one test, removed with everything in it when the
// object goes; files are written byte for byte (Windows-1252 fixtures).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace zrv::testing {

class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zrv_units_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern + "/";
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, ending in '/'.
    const std::string& Path() const { return path_; }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path_ + name, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

private:
    std::string path_;  // the folder with a trailing '/'
};

}  // namespace zrv::testing
