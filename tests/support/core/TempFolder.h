// A fresh folder of its own under the system temporary folder, removed
// with its content when the object goes; files are written and read byte
// for byte, tables as lines with CR LF ends.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace zrv::testing {

class TempFolder {
public:
    // `label` goes into the folder's name, so that several folders of one
    // test tell apart when left behind.
    explicit TempFolder(const std::string& label = "") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("zrv_test_" + label + (label.empty() ? "" : "_") + "XXXXXX"))
                .string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder with a trailing '/'.
    std::string Path() const { return path_.string() + "/"; }
    // The folder without a trailing '/'.
    std::string Dir() const { return path_.string(); }
    // Path() + name.
    std::string File(const std::string& name) const { return Path() + name; }
    // Writes bytes to Path() + name (folders on the way are made) and
    // gives that path.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path p = path_ / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
        return p.string();
    }
    // Writes the lines, each ended by CR LF, to Path() + name and gives that
    // path; cells within a line are separated by '\t' by the caller.
    std::string Table(const std::string& name, const std::vector<std::string>& lines) const {
        std::string bytes;
        for (const auto& line : lines) bytes += line + "\r\n";
        return Write(name, bytes);
    }
    // The bytes of Path() + name, "" when missing.
    std::string Read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

private:
    std::filesystem::path path_;  // the folder
};

}  // namespace zrv::testing
