// A private folder per test for the selector tests on small catalogues:
// "<prefix><suite>_<test>_<process id>" in the temporary folder, made
// afresh with its "Data" folder and product folder and removed after the
// test; and the files a test writes into it and reads back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace zrv::test {

class CatalogueFolderTest : public ::testing::Test {
protected:
    // Makes the folder with "Data/<ProductFolder>" in it.
    void MakeFolder(const std::string& Prefix, const std::string& ProductFolder) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = Prefix + info->test_suite_name() + "_" + info->name() + "_" +
                           std::to_string(::getpid());
        for (char& c : name)
            if (c == '/') c = '_';
        root_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Data" / ProductFolder);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    std::string Path(const std::string& name) const { return (root_ / name).string(); }
    std::string DataPath() const { return Path("Data/"); }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(root_ / name, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(root_ / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path root_;  // the test's private folder
};

}  // namespace zrv::test
