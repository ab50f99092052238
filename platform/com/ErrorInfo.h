// Thread error information: how a failed call carries its message to the
// host. The callee stores an error object for the calling thread
// (SetErrorInfo) and returns a failed HRESULT; the caller takes it
// (GetErrorInfo). The store is one per thread and process-wide: every module
// (host, server libraries) reaches the same one, through the small shared
// runtime library libZRVComRuntime.so.
//
// Exceptions never cross an interface: GuardCall wraps a member's body,
// turning an exception into error info plus a failed HRESULT; RaiseComError
// turns a failed HRESULT back into an exception in the caller.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/com/Bstr.h"
#include "platform/com/HResult.h"
#include "platform/com/Unknown.h"
#include "platform/rtl/Exceptions.h"

namespace zrv::com {

class IErrorInfo : public IUnknown {
public:
    static constexpr IID Iid = MakeGuid("{1CF2B120-547D-101B-8E65-08002B2BD119}");

    virtual HRESULT GetGUID(GUID* iid) = 0;
    virtual HRESULT GetSource(BSTR* source) = 0;
    virtual HRESULT GetDescription(BSTR* description) = 0;
    virtual HRESULT GetHelpFile(BSTR* helpFile) = 0;
    virtual HRESULT GetHelpContext(uint32_t* helpContext) = 0;

protected:
    ~IErrorInfo() = default;
};

// Stores `info` (a reference is added; null clears) as the calling thread's
// error object, releasing the one stored before. `reserved` must be 0.
HRESULT SetErrorInfo(uint32_t reserved, IErrorInfo* info);
// Takes the calling thread's error object: *info receives it (its reference
// passes to the caller) and the slot is emptied. S_FALSE and null when there
// is none.
HRESULT GetErrorInfo(uint32_t reserved, IErrorInfo** info);

// A new error object with the given source and description.
ComPtr<IErrorInfo> CreateErrorInfo(std::u16string_view source, std::u16string_view description);
// Shorthands: store a new error object; empty the slot.
void SetErrorText(std::u16string_view source, std::u16string_view description);
void ClearErrorInfo();

struct ErrorText {
    std::u16string Source;
    std::u16string Description;
};
// Takes the calling thread's error object into `out`; false when none.
bool TakeErrorText(ErrorText& out);

// Exceptions of the COM layer on the caller's side.
class EOleError : public rtl::Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EOleError"; }
};

// A failed HRESULT without a description from the callee; the message is
// HResultMessage(code).
class EOleSysError : public EOleError {
public:
    EOleSysError(std::string message, HRESULT code) : EOleError(std::move(message)), code_(code) {}
    const char* ClassName() const noexcept override { return "EOleSysError"; }
    HRESULT ErrorCode() const { return code_; }

private:
    HRESULT code_;  // the failed HRESULT
};

// A failed call whose callee left a description (the message) and a source.
class EOleException : public EOleSysError {
public:
    EOleException(std::string message, HRESULT code, std::string source)
        : EOleSysError(std::move(message), code), source_(std::move(source)) {}
    const char* ClassName() const noexcept override { return "EOleException"; }
    const std::string& Source() const { return source_; }  // ANSI

private:
    std::string source_;  // the error object's source, ANSI
};

// Raises for a failed hr: EOleException with the thread's error object
// when one is stored (it is taken), else EOleSysError(HResultMessage(hr)).
[[noreturn]] void RaiseComError(HRESULT hr);
// Raises through RaiseComError when hr is a failure; returns hr otherwise.
inline HRESULT OleCheck(HRESULT hr) {
    if (Failed(hr)) RaiseComError(hr);
    return hr;
}

// For use inside a catch block only: describes the exception in flight:
// out.Source := its source (an EOleException's own, else `source`),
// out.Description := its message; returns its HRESULT as below.
HRESULT DescribeCurrentException(std::u16string_view source, ErrorText& out) noexcept;
// For use inside a catch block only: stores the exception in flight as the
// thread's error object (source given, description = its message) and
// returns the HRESULT for it: the code of an EOleSysError or EVariantError,
// E_OUTOFMEMORY for std::bad_alloc, else E_FAIL.
HRESULT StoreCurrentException(std::u16string_view source) noexcept;

// Runs body() and returns its HRESULT (or S_OK when body returns void).
// The thread's error object is cleared first; an exception thrown by body is
// stored as error info (StoreCurrentException) and its HRESULT returned.
// Never throws.
template <class Body>
HRESULT GuardCall(std::u16string_view source, Body&& body) noexcept {
    try {
        ClearErrorInfo();
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            return S_OK;
        } else {
            return body();
        }
    } catch (...) {
        return StoreCurrentException(source);
    }
}

}  // namespace zrv::com
