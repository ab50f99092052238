#include "selector/TProductSelector.h"

#include <cstdio>

#include "platform/com/Bstr.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"

namespace zrv {

namespace {

constexpr const char* kNoSelector =
    "You must set the ProductType property before accessing any other properties or methods "
    "of the ProductSelector object.";

}  // namespace

TProductSelector::TProductSelector(SelectorFactory factory)
    : factory_(factory), lock_(com::MakeObjectLock()) {}

TProductSelector::~TProductSelector() { FreeSelector(); }

void TProductSelector::FreeSelector() noexcept {
    // The selector's destructor never raises; it reports its own failures.
    selector_.reset();
}

TProdSelect& TProductSelector::CheckSelector() const {
    if (!selector_) throw rtl::Exception(kNoSelector);
    return *selector_;
}

void TProductSelector::SetProductType(const std::string& Text) {
    if (rtl::SameText(Text, productType_)) return;
    productType_ = Text;
    FreeSelector();
    try {
        MakeSelector(Text);
    } catch (const std::exception& e) {
        // The operator alert: the call itself reports success.
        std::fprintf(stderr, "ZRVProductSelector: setting ProductType to \"%s\" failed: %s\n",
                     Text.c_str(), e.what());
    } catch (...) {
        std::fprintf(stderr, "ZRVProductSelector: setting ProductType to \"%s\" failed\n",
                     Text.c_str());
    }
}

void TProductSelector::MakeSelector(const std::string& Text) {
    std::string word;
    std::string productType;
    const size_t comma = Text.find(',');
    if (comma == std::string::npos) {
        word = rtl::TrimLeft(Text);
    } else {
        word = rtl::TrimLeft(Text.substr(0, comma));
        productType = Text.substr(comma + 1);
    }
    if (productType.empty()) productType = word;
    TProdSelect::CheckProductType(productType);
    const std::string selectorType = rtl::LowerCase(word);
    selector_ = factory_(selectorType);
    selector_->AttachLock(lock_);
    selector_->SetParameter("SelectorType", selectorType);
    selector_->SetParameter("ProductType", productType);
    selector_->SetupProduct();
}

template <class Request>
bool TProductSelector::RunRequest(int Code, const char* Method, Request&& Run) {
    TProdSelect& selector = CheckSelector();
    try {
        return Run(selector);
    } catch (const rtl::Exception& e) {
        selector.ReportError(Code, e.Message(), std::string("TProductSelector.") + Method);
        return false;
    }
}

bool TProductSelector::RequestSelect() {
    return RunRequest(1000, "Select", [](TProdSelect& s) { return s.Select(); });
}

bool TProductSelector::RequestSortResults(const std::string& SortKeys) {
    return RunRequest(2000, "SortResults", [&](TProdSelect& s) { return s.SortResults(SortKeys); });
}

bool TProductSelector::RequestFilterResults(const std::string& Stylesheet,
                                            const std::string& RowID) {
    return RunRequest(3000, "FilterResults",
                      [&](TProdSelect& s) { return s.FilterResults(Stylesheet, RowID); });
}

bool TProductSelector::RequestDeleteResults(const std::string& SessionID) {
    return RunRequest(4000, "DeleteResults", [&](TProdSelect& s) {
        if (!SessionID.empty()) s.SetParameter("SessionID", SessionID);
        return s.ClearResultsCache();
    });
}

bool TProductSelector::RequestRecalculate(const std::string& What, const std::string& RowIDs) {
    return RunRequest(5000, "Recalculate",
                      [&](TProdSelect& s) { return s.Recalculate(What, RowIDs); });
}

bool TProductSelector::RequestReload(const std::string& ResultsXml) {
    return RunRequest(6000, "Reload", [&](TProdSelect& s) { return s.Reload(ResultsXml); });
}

bool TProductSelector::RequestReload(const std::u16string& ResultsXml) {
    return RunRequest(6000, "Reload", [&](TProdSelect& s) { return s.Reload(ResultsXml); });
}

bool TProductSelector::RequestGetInfo(const std::string& WhatInfo) {
    return RunRequest(9000, "GetInfo", [&](TProdSelect& s) { return s.GetInfo(WhatInfo); });
}

// --- Late binding ----------------------------------------------------------------

const com::DispatchTable<TProductSelector>& TProductSelector::Members() {
    using Self = TProductSelector;
    using com::Arity;
    using com::DispatchCall;
    using com::Variant;
    namespace id = dispid_selector;
    static const com::DispatchTable<Self> table = [] {
        com::DispatchTable<Self> t(u"ZRVProductSelector.ProductSelector");
        t.Get(u"ProductType", id::ProductType,
              [](Self& self, DispatchCall& call) { call.Return(Variant(self.productType_)); })
            .Put(u"ProductType", id::ProductType,
                 [](Self& self, DispatchCall& call) { self.SetProductType(call.Value().Text()); })
            .Get(u"Parameters", id::Parameters, Arity{1, 1},
                 [](Self& self, DispatchCall& call) {
                     call.Return(Variant(self.CheckSelector().GetParameter(call.Arg(0).Text())));
                 })
            .Put(u"Parameters", id::Parameters, Arity{1, 1},
                 [](Self& self, DispatchCall& call) {
                     self.CheckSelector().SetParameter(call.Arg(0).Text(), call.Value().Text());
                 })
            .Get(u"Requirements", id::Requirements, Arity{1, 1},
                 [](Self& self, DispatchCall& call) {
                     call.Return(Variant(self.CheckSelector().GetRequirement(call.Arg(0).Text())));
                 })
            .Put(u"Requirements", id::Requirements, Arity{1, 1},
                 [](Self& self, DispatchCall& call) {
                     self.CheckSelector().SetRequirement(call.Arg(0).Text(), call.Value().Text());
                 })
            .Put(u"ADOConnection", id::ADOConnection,
                 [](Self& self, DispatchCall& call) {
                     self.CheckSelector().SetADOConnection(call.Value().Dispatch());
                 })
            .Get(u"Results", id::Results,
                 [](Self& self, DispatchCall& call) {
                     call.Return(self.CheckSelector().GetResults());
                 })
            .Get(u"Error", id::Error,
                 [](Self& self, DispatchCall& call) { call.Return(self.CheckSelector().GetError()); })
            .Method(u"GetInfo", id::GetInfo, Arity{1, 1},
                    [](Self& self, DispatchCall& call) {
                        call.Return(Variant(self.RequestGetInfo(call.Arg(0).Text())));
                    })
            .Method(u"Select", id::Select,
                    [](Self& self, DispatchCall& call) {
                        call.Return(Variant(self.RequestSelect()));
                    })
            .Method(u"SortResults", id::SortResults, Arity{1, 1},
                    [](Self& self, DispatchCall& call) {
                        call.Return(Variant(self.RequestSortResults(call.Arg(0).Text())));
                    })
            .Method(u"FilterResults", id::FilterResults, Arity{1, 2},
                    [](Self& self, DispatchCall& call) {
                        call.Return(Variant(self.RequestFilterResults(call.Arg(0).Text(),
                                                                      call.Arg(1).TextOr(""))));
                    })
            .Method(u"DeleteResults", id::DeleteResults, Arity{0, 1},
                    [](Self& self, DispatchCall& call) {
                        call.Return(Variant(self.RequestDeleteResults(call.Arg(0).TextOr(""))));
                    })
            .Method(u"Recalculate", id::Recalculate, Arity{2, 2},
                    [](Self& self, DispatchCall& call) {
                        call.Return(Variant(
                            self.RequestRecalculate(call.Arg(0).Text(), call.Arg(1).Text())));
                    })
            .Method(u"Reload", id::Reload, Arity{1, 1},
                    [](Self& self, DispatchCall& call) {
                        call.Return(Variant(self.RequestReload(call.Arg(0).Wide())));
                    });
        return t;
    }();
    return table;
}

// --- The interface slots ------------------------------------------------------------

template <class Request>
com::HRESULT TProductSelector::SuccessSlot(com::VARIANT* success, Request&& Run) {
    return Guarded([&] {
        if (!success) return com::E_POINTER;
        const bool ok = Run();
        *success = com::Variant(ok).Detach();
        return com::S_OK;
    });
}

com::HRESULT TProductSelector::get_ProductType(com::BSTR* value) {
    return Guarded([&] {
        if (!value) return com::E_POINTER;
        *value = com::Bstr::FromAnsi(productType_).Detach();
        return com::S_OK;
    });
}

com::HRESULT TProductSelector::put_ProductType(com::BSTR value) {
    return Guarded([&] { SetProductType(com::BstrToAnsi(value)); });
}

com::HRESULT TProductSelector::get_Parameters(com::VARIANT index, com::VARIANT* value) {
    return Guarded([&] {
        if (!value) return com::E_POINTER;
        const std::string name = com::VariantToText(index);
        *value = com::Variant(CheckSelector().GetParameter(name)).Detach();
        return com::S_OK;
    });
}

com::HRESULT TProductSelector::put_Parameters(com::VARIANT index, com::VARIANT value) {
    return Guarded([&] {
        CheckSelector().SetParameter(com::VariantToText(index), com::VariantToText(value));
    });
}

com::HRESULT TProductSelector::get_Requirements(com::VARIANT index, com::VARIANT* value) {
    return Guarded([&] {
        if (!value) return com::E_POINTER;
        const std::string name = com::VariantToText(index);
        *value = com::Variant(CheckSelector().GetRequirement(name)).Detach();
        return com::S_OK;
    });
}

com::HRESULT TProductSelector::put_Requirements(com::VARIANT index, com::VARIANT value) {
    return Guarded([&] {
        CheckSelector().SetRequirement(com::VariantToText(index), com::VariantToText(value));
    });
}

com::HRESULT TProductSelector::put_ADOConnection(com::IDispatch* value) {
    return Guarded([&] { CheckSelector().SetADOConnection(com::ComPtr<com::IDispatch>(value)); });
}

com::HRESULT TProductSelector::get_Results(com::VARIANT* value) {
    return Guarded([&] {
        if (!value) return com::E_POINTER;
        *value = CheckSelector().GetResults().Detach();
        return com::S_OK;
    });
}

com::HRESULT TProductSelector::get_Error(com::VARIANT* value) {
    return Guarded([&] {
        if (!value) return com::E_POINTER;
        *value = CheckSelector().GetError().Detach();
        return com::S_OK;
    });
}

com::HRESULT TProductSelector::GetInfo(com::BSTR whatInfo, com::VARIANT* success) {
    return SuccessSlot(success, [&] { return RequestGetInfo(com::BstrToAnsi(whatInfo)); });
}

com::HRESULT TProductSelector::Select(com::VARIANT* success) {
    return SuccessSlot(success, [&] { return RequestSelect(); });
}

com::HRESULT TProductSelector::SortResults(com::BSTR sortKeys, com::VARIANT* success) {
    return SuccessSlot(success, [&] { return RequestSortResults(com::BstrToAnsi(sortKeys)); });
}

com::HRESULT TProductSelector::FilterResults(com::BSTR stylesheet, com::BSTR rowId,
                                             com::VARIANT* success) {
    return SuccessSlot(success, [&] {
        return RequestFilterResults(com::BstrToAnsi(stylesheet), com::BstrToAnsi(rowId));
    });
}

com::HRESULT TProductSelector::DeleteResults(com::BSTR sessionId, com::VARIANT* success) {
    return SuccessSlot(success, [&] { return RequestDeleteResults(com::BstrToAnsi(sessionId)); });
}

com::HRESULT TProductSelector::Recalculate(com::BSTR what, com::BSTR rowIds,
                                           com::VARIANT* success) {
    return SuccessSlot(success, [&] {
        return RequestRecalculate(com::BstrToAnsi(what), com::BstrToAnsi(rowIds));
    });
}

com::HRESULT TProductSelector::Reload(com::BSTR resultsXml, com::VARIANT* success) {
    return SuccessSlot(success, [&] {
        return RequestReload(std::u16string(com::BstrView(resultsXml)));
    });
}

}  // namespace zrv
