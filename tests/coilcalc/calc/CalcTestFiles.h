// Test support for the coil calculators: a private temporary folder per
// test, tables written into it, and the sample catalogue's data folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zrv::calctest {

class Folder {
public:
    // `tag` tells apart several folders of one test.
    explicit Folder(const std::string& tag = "") {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("zrv_calc_") + info->test_suite_name() + "_" +
                           info->name() + tag;
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // The folder with a trailing '/'.
    std::string Path() const { return path_.string() + "/"; }
    // Writes the lines, each ended by CR LF, to `name` in the folder; cells
    // within a line are separated by '\t' by the caller.
    std::string Table(const std::string& name, const std::vector<std::string>& lines) const {
        std::string bytes;
        for (const auto& line : lines) bytes += line + "\r\n";
        const auto file = path_ / name;
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        return file.string();
    }

private:
    std::filesystem::path path_;  // the folder
};

// The sample catalogue's shared tables, with a trailing '/'.
inline std::string SampleData() { return std::string(ZRV_SOURCE_DIR) + "/data/Data/"; }

}  // namespace zrv::calctest
