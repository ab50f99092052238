#include "platform/com/ErrorInfo.h"

#include <new>

#include "platform/com/ComObject.h"
#include "platform/com/Variant.h"
#include "platform/com/runtime/ThreadErrorSlot.h"
#include "platform/rtl/Text.h"

namespace zrv::com {

namespace {

// The error object: a source and a description. It does not keep its
// server loaded (a host may keep it in its thread slot indefinitely).
class ErrorObject : public ComObject<IErrorInfo, false> {
public:
    ErrorObject(std::u16string_view source, std::u16string_view description)
        : source_(source), description_(description) {}

    HRESULT GetGUID(GUID* iid) override {
        if (!iid) return E_POINTER;
        *iid = GUID_NULL;
        return S_OK;
    }
    HRESULT GetSource(BSTR* source) override { return Copy(source_, source); }
    HRESULT GetDescription(BSTR* description) override { return Copy(description_, description); }
    HRESULT GetHelpFile(BSTR* helpFile) override {
        if (!helpFile) return E_POINTER;
        *helpFile = nullptr;
        return S_OK;
    }
    HRESULT GetHelpContext(uint32_t* helpContext) override {
        if (!helpContext) return E_POINTER;
        *helpContext = 0;
        return S_OK;
    }

private:
    static HRESULT Copy(const std::u16string& text, BSTR* out) {
        if (!out) return E_POINTER;
        try {
            *out = Bstr(text).Detach();
        } catch (const std::bad_alloc&) {
            *out = nullptr;
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }
    std::u16string source_;       // where the failure happened
    std::u16string description_;  // the message
};

}  // namespace

HRESULT SetErrorInfo(uint32_t reserved, IErrorInfo* info) {
    if (reserved != 0) return E_INVALIDARG;
    ZrvComSetThreadError(info);
    return S_OK;
}

HRESULT GetErrorInfo(uint32_t reserved, IErrorInfo** info) {
    if (!info) return E_POINTER;
    *info = nullptr;
    if (reserved != 0) return E_INVALIDARG;
    IUnknown* stored = ZrvComTakeThreadError();
    if (!stored) return S_FALSE;
    HRESULT hr = stored->QueryInterface(IErrorInfo::Iid, reinterpret_cast<void**>(info));
    stored->Release();
    return Succeeded(hr) ? S_OK : S_FALSE;
}

ComPtr<IErrorInfo> CreateErrorInfo(std::u16string_view source, std::u16string_view description) {
    return ComPtr<IErrorInfo>(MakeObject<ErrorObject>(source, description).Get());
}

void SetErrorText(std::u16string_view source, std::u16string_view description) {
    SetErrorInfo(0, CreateErrorInfo(source, description).Get());
}

void ClearErrorInfo() { ZrvComSetThreadError(nullptr); }

bool TakeErrorText(ErrorText& out) {
    ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.Out()) != S_OK || !info) return false;
    Bstr source, description;
    info->GetSource(source.Out());
    info->GetDescription(description.Out());
    out.Source = source.Wide();
    out.Description = description.Wide();
    return true;
}

[[noreturn]] void RaiseComError(HRESULT hr) {
    ErrorText text;
    if (TakeErrorText(text) && !text.Description.empty())
        throw EOleException(rtl::WideToAnsi(text.Description), hr, rtl::WideToAnsi(text.Source));
    throw EOleSysError(HResultMessage(hr), hr);
}

HRESULT DescribeCurrentException(std::u16string_view source, ErrorText& out) noexcept {
    HRESULT code = E_FAIL;
    try {
        out.Source = std::u16string(source);
        try {
            throw;
        } catch (const EOleException& e) {
            code = e.ErrorCode();
            if (!e.Source().empty()) out.Source = rtl::AnsiToWide(e.Source());
            out.Description = rtl::AnsiToWide(e.Message());
        } catch (const EOleSysError& e) {
            code = e.ErrorCode();
            out.Description = rtl::AnsiToWide(e.Message());
        } catch (const EVariantError& e) {
            code = e.Code();
            out.Description = rtl::AnsiToWide(e.Message());
        } catch (const rtl::Exception& e) {
            out.Description = rtl::AnsiToWide(e.Message());
        } catch (const std::bad_alloc&) {
            code = E_OUTOFMEMORY;
            out.Description = u"Out of memory";
        } catch (const std::exception& e) {
            out.Description = rtl::AnsiToWide(e.what());
        } catch (...) {
            code = E_UNEXPECTED;
            out.Description = u"Unknown exception";
        }
    } catch (...) {
        // Describing failed (out of memory): the code alone must do.
    }
    return Failed(code) ? code : E_FAIL;
}

HRESULT StoreCurrentException(std::u16string_view source) noexcept {
    ErrorText text;
    HRESULT code = DescribeCurrentException(source, text);
    try {
        SetErrorText(text.Source, text.Description);
    } catch (...) {
        ClearErrorInfo();
    }
    return code;
}

}  // namespace zrv::com
