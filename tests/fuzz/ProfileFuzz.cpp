// The profile-file reader (TIniFile) and the hashed INI file (THashIniFile)
// on any file content. Every section either lists and answers each of its
// keys, or (the hashed file) the load raises one of the system's
// exceptions; numbers read are finite; and what the hashed file writes back
// reads back the same, section by section and key by key.
#include <memory>

#include "FuzzSupport.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/ProfileFile.h"
#include "support/THashIniFile.h"

using namespace zrv;

namespace {

// A listed key answers with its value: a read with two different defaults
// does not give back both defaults (a value may equal either one).
template <class Ini>
bool Answers(const Ini& ini, const std::string& section, const std::string& key) {
    return ini.ReadString(section, key, "\x01a") != "\x01a" || ini.ReadString(section, key, "\x01b") != "\x01b";
}

void ReadProfile(const std::string& file) {
    rtl::TIniFile ini(file);
    rtl::TStringList sections;
    ini.ReadSections(sections);
    for (int s = 0; s < sections.Count() && s < 64; ++s) {
        ZRV_FUZZ_CHECK(ini.SectionExists(sections[s]), sections[s]);
        rtl::TStringList keys;
        ini.ReadSection(sections[s], keys);
        for (int k = 0; k < keys.Count() && k < 64; ++k) {
            ZRV_FUZZ_CHECK(ini.ValueExists(sections[s], keys[k]), keys[k]);
            ZRV_FUZZ_CHECK(Answers(ini, sections[s], keys[k]), keys[k]);
            ini.ReadInteger(sections[s], keys[k], 0);
        }
    }
}

// Section name -> "key=value" lines, in the file's iteration order.
std::vector<std::pair<std::string, std::vector<std::string>>> Content(THashIniFile& ini) {
    std::vector<std::pair<std::string, std::vector<std::string>>> content;
    rtl::TStringList sections;
    ini.ReadSections(sections);
    for (int s = 0; s < sections.Count(); ++s) {
        rtl::TStringList values;
        ini.ReadSectionValues(sections[s], values);
        std::vector<std::string> lines;
        for (int v = 0; v < values.Count(); ++v) lines.push_back(values[v]);
        content.emplace_back(sections[s], lines);
    }
    return content;
}

void ReadHashed(const std::string& file, bool ignoreCase) {
    std::unique_ptr<THashIniFile> ini;
    if (!fuzz::Guarded([&] { ini = std::make_unique<THashIniFile>(file, ignoreCase); }, "parse"))
        return;
    rtl::TStringList sections;
    ini->ReadSections(sections);
    for (int s = 0; s < sections.Count() && s < 64; ++s) {
        rtl::TStringList keys;
        fuzz::Guarded([&] { ini->ReadSection(sections[s], keys); }, "ReadSection");
        for (int k = 0; k < keys.Count() && k < 64; ++k) {
            ZRV_FUZZ_CHECK(Answers(*ini, sections[s], keys[k]), keys[k]);
            const double f = ini->ReadFloat(sections[s], keys[k], 0);
            fuzz::CheckFinite(f, keys[k]);
            ini->ReadInteger(sections[s], keys[k], 0);
        }
    }
    // Written back and read again: the same sections, keys and values. A
    // key line that reads as a header or a comment once its leading control
    // characters are gone ("\x01[k=v]", "\x01;k=v") has no key line of its
    // own to be written as; such files are not compared.
    const auto expected = Content(*ini);
    for (const auto& section : expected)
        for (const std::string& line : section.second)
            if (line[0] == ';' || (line[0] == '[' && line.back() == ']')) return;
    const std::string copy = file + ".copy";
    rtl::WriteWholeFile(copy, rtl::ReadWholeFile(file));
    {
        THashIniFile out(copy, ignoreCase);
        out.UpdateFile();
    }
    THashIniFile back(copy, ignoreCase);
    ZRV_FUZZ_CHECK(Content(back) == expected, "the written file reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzz::ScratchFolder() + "profile.ini";
    rtl::WriteWholeFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::Guarded([&] { ReadProfile(file); }, "TIniFile");
    ReadHashed(file, false);
    ReadHashed(file, true);
    return 0;
}
