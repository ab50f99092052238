/*
 * Calls the web utility objects through their interfaces and gives callers strings, variants and
 * exceptions in place of BSTRs and HRESULTs. Create obtains an object by class identifier; the
 * other methods then call its vtable slots directly, without IDispatch. Input texts become
 * temporary BSTRs, and results arrive in a local that owns them. OleCheck stands between call and
 * result, so a failed call raises before its out value is read.
 */
#include "platform/webutil/WebUtilClient.h"

#include "platform/com/Creation.h"
#include "platform/com/ErrorInfo.h"
#include "platform/rtl/Files.h"

namespace zrv::webutil {

using com::Bstr;
using com::OleCheck;

// The name is appended as it is, so this relies on ExtractFilePath keeping the trailing '/':
// "/opt/app/host.so" gives "/opt/app/libZRVWebUtil.so".
std::string WebUtilLibraryBeside(std::string_view modulePath) {
    return rtl::ExtractFilePath(modulePath) + "libZRVWebUtil.so";
}

// --- WebTranslator -----------------------------------------------------

WebTranslator WebTranslator::Create() {
    return WebTranslator(com::CreateObject<IWebTranslator>(CLSID_WebTranslator));
}

void WebTranslator::SetLanguage(std::u16string_view language) {
    // The temporary Bstr lives until the end of the full statement, so the pointer stays valid
    // throughout the call.
    OleCheck(object_->SetLanguage(Bstr(language).Get()));
}

std::u16string WebTranslator::Language() {
    Bstr out;
    OleCheck(object_->Language(out.Out()));
    return out.Wide();
}

void WebTranslator::SetDataPath(std::u16string_view path) {
    OleCheck(object_->SetDataPath(Bstr(path).Get()));
}

std::u16string WebTranslator::Translate(std::u16string_view text, std::u16string_view section) {
    Bstr out;
    OleCheck(object_->Translate(Bstr(text).Get(), Bstr(section).Get(), out.Out()));
    return out.Wide();
}

std::u16string WebTranslator::TranslateValue(std::u16string_view text,
                                             std::u16string_view section) {
    Bstr out;
    OleCheck(object_->TranslateValue(Bstr(text).Get(), Bstr(section).Get(), out.Out()));
    return out.Wide();
}

std::u16string WebTranslator::InfoTextA() {
    Bstr out;
    OleCheck(object_->InfoTextA(out.Out()));
    return out.Wide();
}

std::u16string WebTranslator::InfoTextB() {
    Bstr out;
    OleCheck(object_->InfoTextB(out.Out()));
    return out.Wide();
}

// --- PriceCalculator ---------------------------------------------------

PriceCalculator PriceCalculator::Create() {
    return PriceCalculator(com::CreateObject<IPriceCalculator>(CLSID_PriceCalculator));
}

void PriceCalculator::SetDataPath(std::u16string_view path) {
    OleCheck(object_->SetDataPath(Bstr(path).Get()));
}

com::Variant PriceCalculator::CalculatePrice(double basis, std::u16string_view range) {
    // The basis travels by value and remains owned by this frame. With a table factor of 1.25, a
    // basis of 200 comes back as 250.
    com::Variant in(basis), out;
    OleCheck(object_->CalculatePrice(in, Bstr(range).Get(), 0, 0, out.Out()));
    return out;
}

// --- AvailabilityChecker -----------------------------------------------

AvailabilityChecker AvailabilityChecker::Create() {
    return AvailabilityChecker(com::CreateObject<IAvailabilityChecker>(CLSID_AvailabilityChecker));
}

void AvailabilityChecker::SetDataPath(std::u16string_view path) {
    OleCheck(object_->SetDataPath(Bstr(path).Get()));
}

com::Variant AvailabilityChecker::CheckAvailability(std::u16string_view model,
                                                    std::u16string_view range) {
    com::Variant out;
    // A model without a matching line is no failure: the call succeeds and the variant holds an
    // empty text.
    OleCheck(object_->CheckAvailability(Bstr(model).Get(), Bstr(range).Get(), out.Out()));
    return out;
}

}  // namespace zrv::webutil
