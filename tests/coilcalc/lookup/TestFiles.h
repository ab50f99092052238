// A private temporary folder per test, and writing files into it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zrv::test {

class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("zrv_coilcalc_") + (info ? info->test_suite_name() : "x") +
                           "_" + (info ? info->name() : "y");
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string Path() const { return path_.string(); }
    // Writes the bytes to name inside the folder and returns the full path.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const auto file = path_ / name;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
        return file.string();
    }

private:
    std::filesystem::path path_;  // the folder
};

// The sample catalogue's sources and the build's laid-out data folder.
inline std::string SourceData(const std::string& name) {
    return std::string(ZRV_SOURCE_DIR) + "/data/Data/" + name;
}
inline std::string BuiltData(const std::string& name) {
    return std::string(ZRV_BINARY_DIR) + "/lib/Data/" + name;
}

}  // namespace zrv::test
