// TProductSelector: the creatable ProductSelector object. A thin shell that
// owns at most one selector, chosen by the text the host writes to
// ProductType, and forwards every other member to it.
//
// ProductType: a text equal to the current one (case ignored) changes
// nothing. Otherwise the text is stored, the old selector freed, and the
// text cut at its first comma into a selector word (leading blanks removed;
// its lower case picks the class) and a product type (the rest as written,
// or the word itself when empty). A product type holding "/", "\", ":" or
// ".." is refused: no selector is made (the parameter ProductType refuses
// such a value as well, see TProdSelect::SetParameter). Failures while the
// selector is made or set up are written to stderr and the call still
// succeeds.
//
// Every other member fails with the CheckSelector message while no selector
// exists. The seven request methods turn an exception of the common base
// into Success False and an error record (codes 1000 to 9000); property
// accessors let failures reach the host as failed calls with the message.
// Exceptions never cross the interface.
//
// All calls take the object's lock, which it shares with the objects its
// selector hands out.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/com/DispatchTable.h"
#include "platform/com/ObjectLock.h"
#include "platform/com/Variant.h"
#include "selector/TProdSelect.h"
#include "selector/TypeLibrary.h"

namespace zrv {

class TProductSelector : public com::DispatchObject<TProductSelector, IProductSelector> {
public:
    // Makes a new selector for a lower-cased selector word; may raise.
    using SelectorFactory = std::unique_ptr<TProdSelect> (*)(std::string_view word);

    explicit TProductSelector(SelectorFactory factory);
    ~TProductSelector() override;
    static const com::DispatchTable<TProductSelector>& Members();

    // The operations behind the interface slots and the dispatch table; they
    // raise as the interface describes (the slots turn that into HRESULTs).
    const std::string& ProductType() const { return productType_; }
    void SetProductType(const std::string& Text);
    // The selector, or nullptr while none exists.
    TProdSelect* Selector() const { return selector_.get(); }
    // Raises "You must set the ProductType property ..." without a selector.
    TProdSelect& CheckSelector() const;

    bool RequestSelect();
    bool RequestGetInfo(const std::string& WhatInfo);
    bool RequestSortResults(const std::string& SortKeys);
    bool RequestFilterResults(const std::string& Stylesheet, const std::string& RowID);
    bool RequestDeleteResults(const std::string& SessionID);
    bool RequestRecalculate(const std::string& What, const std::string& RowIDs);
    bool RequestReload(const std::string& ResultsXml);
    // The host's text as it came (what the interface slot and Invoke pass).
    bool RequestReload(const std::u16string& ResultsXml);

    // IProductSelector.
    com::HRESULT get_ProductType(com::BSTR* value) override;
    com::HRESULT put_ProductType(com::BSTR value) override;
    com::HRESULT get_Parameters(com::VARIANT index, com::VARIANT* value) override;
    com::HRESULT put_Parameters(com::VARIANT index, com::VARIANT value) override;
    com::HRESULT get_Requirements(com::VARIANT index, com::VARIANT* value) override;
    com::HRESULT put_Requirements(com::VARIANT index, com::VARIANT value) override;
    com::HRESULT put_ADOConnection(com::IDispatch* value) override;
    com::HRESULT get_Results(com::VARIANT* value) override;
    com::HRESULT get_Error(com::VARIANT* value) override;
    com::HRESULT GetInfo(com::BSTR whatInfo, com::VARIANT* success) override;
    com::HRESULT Select(com::VARIANT* success) override;
    com::HRESULT SortResults(com::BSTR sortKeys, com::VARIANT* success) override;
    com::HRESULT FilterResults(com::BSTR stylesheet, com::BSTR rowId,
                               com::VARIANT* success) override;
    com::HRESULT DeleteResults(com::BSTR sessionId, com::VARIANT* success) override;
    com::HRESULT Recalculate(com::BSTR what, com::BSTR rowIds, com::VARIANT* success) override;
    com::HRESULT Reload(com::BSTR resultsXml, com::VARIANT* success) override;

protected:
    com::ObjectLock* CallLock() override { return lock_.get(); }

private:
    // Runs one request of the selector; an exception of the common base is
    // recorded with Code and "TProductSelector." + Method, giving false.
    template <class Request>
    bool RunRequest(int Code, const char* Method, Request&& Run);
    // Makes and sets up the selector for a text (step 3 onwards).
    void MakeSelector(const std::string& Text);
    // Frees the selector; never raises.
    void FreeSelector() noexcept;
    // A request slot: Success as a Boolean VARIANT.
    template <class Request>
    com::HRESULT SuccessSlot(com::VARIANT* success, Request&& Run);

    SelectorFactory factory_;              // makes the selector for a word
    std::string productType_;              // the last text written, as written
    std::unique_ptr<TProdSelect> selector_; // the owned selector, or null
    com::ObjectLockPtr lock_;              // serialises calls; shared with handed-out objects
};

}  // namespace zrv
