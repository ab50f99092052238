#include "tools/catalogue/ScaledCatalogue.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace zrv::catalogue {

namespace {

namespace fs = std::filesystem;

bool IsModelFile(const fs::path& file) {
    std::string extension = file.extension().string();
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension == ".mod";
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::string& bytes, int times) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < times && out; ++i) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void WriteScaledCatalogue(const std::string& source, const std::string& output, int times) {
    if (times < 1) throw std::runtime_error("the catalogue must be written at least once");
    const fs::path from(source);
    std::error_code error;
    if (!fs::is_directory(from, error)) throw std::runtime_error("no catalogue folder " + source);
    const fs::path to(output);
    fs::create_directories(to, error);
    if (error) throw std::runtime_error("cannot make " + output + ": " + error.message());
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory()) {
            fs::create_directories(target, error);
            if (error) throw std::runtime_error("cannot make " + target.string() + ": " + error.message());
        } else if (entry.is_regular_file()) {
            WriteBytes(target, ReadBytes(entry.path()), IsModelFile(entry.path()) ? times : 1);
        }
    }
}

}  // namespace zrv::catalogue
