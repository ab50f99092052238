// The expression evaluator on any text, with two variables a host could
// supply: a result is a text without NaN or infinity; a failure is one of
// the system's exceptions; evaluating the result's own text, when it is a
// number, gives it back.
#include "FuzzSupport.h"
#include "platform/rtl/NumberText.h"
#include "support/TEvaluator.h"

using namespace zrv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TEvaluator evaluator;
    evaluator.OnGetVariable = [](rtl::TComponent*, const std::string& name, std::string& value) {
        if (name == "Type") value = "b1";
        else if (name == "X") value = "2.5";
        else if (name == "F") value = "[X]*2";  // a value that is itself a formula
    };
    std::string result;
    if (!fuzz::Guarded([&] { result = evaluator.Evaluate(text); }, "Evaluate")) return 0;
    fuzz::CheckNoNonFiniteText(result, text);
    rtl::Extended number = 0;
    if (rtl::TryStrToFloatDot(result, number)) {
        fuzz::CheckFinite(number, result);
        // A number text evaluates to itself.
        TEvaluator again;
        std::string back;
        if (fuzz::Guarded([&] { back = again.Evaluate(result); }, "Evaluate result"))
            ZRV_FUZZ_CHECK(back == result || rtl::StrToFloatDot(back) == number, result + " -> " + back);
    }
    return 0;
}
