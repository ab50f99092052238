// Typed C++ access to the web utility library for the selectors: each
// wrapper creates its object by class identifier through the registry and
// turns failed calls into exceptions.
//
// Create() raises EOleSysError "Class not registered" (code
// REGDB_E_CLASSNOTREG) when the class is not registered, and the COM
// layer's exceptions for other creation failures. Each call raises
// EOleException with the library's message when it fails. A wrapper holds
// one reference; copies share the object. Not synchronised: callers
// serialise their calls (a selector's lock does).
#pragma once

#include <string>
#include <string_view>

#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"
#include "platform/webutil/WebUtilInterfaces.h"

namespace zrv::webutil {

// Path of libZRVWebUtil.so next to the module that contains this code
// (a host uses it with RegisterServerLibrary on a fresh build).
std::string WebUtilLibraryBeside(std::string_view modulePath);

class WebTranslator {
public:
    static WebTranslator Create();
    explicit WebTranslator(com::ComPtr<IWebTranslator> object) : object_(std::move(object)) {}

    void SetLanguage(std::u16string_view language);
    std::u16string Language();
    void SetDataPath(std::u16string_view path);
    // The text itself when the table holds no translation.
    std::u16string Translate(std::u16string_view text, std::u16string_view section);
    std::u16string TranslateValue(std::u16string_view text, std::u16string_view section);
    std::u16string InfoTextA();
    std::u16string InfoTextB();

    IWebTranslator* Get() const { return object_.Get(); }

private:
    com::ComPtr<IWebTranslator> object_;  // the library's object
};

class PriceCalculator {
public:
    static PriceCalculator Create();
    explicit PriceCalculator(com::ComPtr<IPriceCalculator> object) : object_(std::move(object)) {}

    void SetDataPath(std::u16string_view path);
    // CalculatePrice(basis, range, 0, 0).
    com::Variant CalculatePrice(double basis, std::u16string_view range);

    IPriceCalculator* Get() const { return object_.Get(); }

private:
    com::ComPtr<IPriceCalculator> object_;  // the library's object
};

class AvailabilityChecker {
public:
    static AvailabilityChecker Create();
    explicit AvailabilityChecker(com::ComPtr<IAvailabilityChecker> object)
        : object_(std::move(object)) {}

    void SetDataPath(std::u16string_view path);
    com::Variant CheckAvailability(std::u16string_view model, std::u16string_view range);

    IAvailabilityChecker* Get() const { return object_.Get(); }

private:
    com::ComPtr<IAvailabilityChecker> object_;  // the library's object
};

}  // namespace zrv::webutil
