// The unit converter: input "value\nfrom unit\nto unit\n" followed by the
// content of a Converter.ini (aliases, formats, formulas). A conversion
// gives a finite number and a text without NaN or infinity, or raises one
// of the system's exceptions; a unit converted to itself keeps the value;
// the UI/SI lists convert or raise.
#include "FuzzSupport.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"
#include "support/TConverter.h"

using namespace zrv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzz::Pieces(std::string_view(reinterpret_cast<const char*>(data), size), '\n', 4);
    const std::string& value = parts[0];
    const std::string& from = parts[1];
    const std::string& to = parts[2];
    const std::string folder = fuzz::ScratchFolder();
    rtl::WriteWholeFile(folder + "Converter.ini", parts[3]);

    TConverter converter;
    converter.SetDataPath(folder);
    double number = 0;
    if (fuzz::Guarded([&] { number = converter.AsNumber(std::string_view(value), from, to); }, "AsNumber"))
        fuzz::CheckFinite(number, value);
    std::string text;
    if (fuzz::Guarded([&] { text = converter.AsString(std::string_view(value), from, to); }, "AsString"))
        fuzz::CheckNoNonFiniteText(text, std::string_view(reinterpret_cast<const char*>(data), size));
    // A plain number converted to its own unit comes back unchanged, to the
    // 15 significant digits that a number passed as a value keeps.
    rtl::Extended plain = 0;
    if (rtl::TryStrToFloatDot(value, plain) && std::isfinite(static_cast<double>(plain)) &&
        !from.empty() && from[0] != '"') {
        double same = 0;
        if (fuzz::Guarded([&] { same = converter.AsNumber(static_cast<double>(plain), from, from); }, "same unit"))
            ZRV_FUZZ_CHECK(std::fabs(same - static_cast<double>(plain)) <=
                               1e-14 * std::fabs(static_cast<double>(plain)),
                           value);
    }
    // The same texts as a user-unit list.
    std::u16string si;
    if (fuzz::Guarded([&] { si = converter.UItoSI(rtl::AnsiToWide("Value=" + value + ";ValueUoM=" + from)); }, "UItoSI")) {
        std::u16string ui;
        if (fuzz::Guarded([&] { ui = converter.SItoUI(si); }, "SItoUI"))
            fuzz::CheckNoNonFiniteText(rtl::WideToAnsi(ui), std::string_view(reinterpret_cast<const char*>(data), size));
    }
    return 0;
}
