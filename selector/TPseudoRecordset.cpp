#include "selector/TPseudoRecordset.h"

#include <algorithm>
#include <limits>

#include "platform/com/Bstr.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"

namespace zrv {

namespace {

int32_t ClampToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

TPseudoRecordset::TPseudoRecordset(std::shared_ptr<xml::XmlDocument> document,
                                   com::ObjectLockPtr lock)
    : document_(std::move(document)), lock_(std::move(lock)) {
    xml::XmlNode root = document_->DocumentElement();
    if (root) recordCount_ = static_cast<int32_t>(root.SelectNodes("//results/row").size());
    MoveToFirst();
}

xml::XmlNode TPseudoRecordset::CurrentRow() const {
    if (indexedGeneration_ != document_->Generation() ||
        indexedRevision_ != document_->TreeRevision()) {
        rows_.clear();
        // With one results element the N-th row the path finds is its N-th
        // row child; several results elements (not a results document's
        // shape) are left to the path itself.
        const std::vector<xml::XmlNode> results = document_->SelectNodes("//results");
        rowsIndexed_ = results.size() <= 1;
        if (results.size() == 1) rows_ = results.front().SelectNodes("row");
        indexedGeneration_ = document_->Generation();
        indexedRevision_ = document_->TreeRevision();
    }
    if (!rowsIndexed_)
        return document_->SelectSingleNode("//results/row[" + rtl::IntToStr(position_) + "]");
    return position_ <= static_cast<int64_t>(rows_.size()) ? rows_[static_cast<size_t>(position_) - 1]
                                                           : xml::XmlNode();
}

std::string TPseudoRecordset::FieldUtf8(const std::string& Name) const {
    const std::string name = rtl::LowerCase(Name);
    try {
        if (position_ < 1) return {};
        xml::XmlNode row = CurrentRow();
        return row ? row.GetAttributeUtf8(rtl::AnsiToUtf8(name)) : std::string();
    } catch (const rtl::Exception& e) {
        return rtl::AnsiToUtf8("//results/row[" + rtl::IntToStr(int64_t(position_) - 1) + "]/@" +
                               name + ": " + e.Message());
    }
}

std::string TPseudoRecordset::Fields(const std::string& Name) const {
    return rtl::Utf8ToAnsi(FieldUtf8(Name));
}

std::u16string TPseudoRecordset::WideField(const std::string& Name) const {
    return rtl::Utf8ToWide(FieldUtf8(Name));
}

int32_t TPseudoRecordset::AbsolutePosition() const {
    if (recordCount_ <= 0) return -1;
    if (Eof()) return -3;
    return position_;
}

int32_t TPseudoRecordset::AbsolutePage() const {
    if (recordCount_ <= 0) return -1;
    if (Eof()) return -3;
    return (position_ - 1) / pageSize_ + 1;
}

void TPseudoRecordset::SetAbsolutePage(int32_t Value) {
    const int64_t page = Value < 1 ? 1 : Value;
    position_ = ClampToInt32((page - 1) * pageSize_ + 1);
}

const com::DispatchTable<TPseudoRecordset>& TPseudoRecordset::Members() {
    using Self = TPseudoRecordset;
    using com::DispatchCall;
    static const com::DispatchTable<Self> table = [] {
        com::DispatchTable<Self> t(u"ZRVProductSelector.PseudoRecordset");
        t.Get(u"RecordCount", dispid_recordset::RecordCount,
              [](Self& self, DispatchCall& call) { call.Return(com::Variant(self.RecordCount())); })
            .Get(u"EOF", dispid_recordset::EOF_,
                 [](Self& self, DispatchCall& call) { call.Return(com::Variant(self.Eof())); })
            .Get(u"Fields", dispid_recordset::Fields, com::Arity{1, 1},
                 [](Self& self, DispatchCall& call) {
                     call.Return(com::Variant(self.WideField(call.Arg(0).Text())));
                 })
            .Method(u"MoveFirst", dispid_recordset::MoveFirst,
                    [](Self& self, DispatchCall&) { self.MoveToFirst(); })
            .Method(u"MoveNext", dispid_recordset::MoveNext,
                    [](Self& self, DispatchCall&) { self.MoveToNext(); })
            .Get(u"AbsolutePosition", dispid_recordset::AbsolutePosition,
                 [](Self& self, DispatchCall& call) {
                     call.Return(com::Variant(self.AbsolutePosition()));
                 })
            .Put(u"AbsolutePosition", dispid_recordset::AbsolutePosition,
                 [](Self& self, DispatchCall& call) {
                     self.SetAbsolutePosition(call.Value().Int());
                 })
            .Get(u"AbsolutePage", dispid_recordset::AbsolutePage,
                 [](Self& self, DispatchCall& call) {
                     call.Return(com::Variant(self.AbsolutePage()));
                 })
            .Put(u"AbsolutePage", dispid_recordset::AbsolutePage,
                 [](Self& self, DispatchCall& call) { self.SetAbsolutePage(call.Value().Int()); })
            .Get(u"PageSize", dispid_recordset::PageSize,
                 [](Self& self, DispatchCall& call) { call.Return(com::Variant(self.PageSize())); })
            .Put(u"PageSize", dispid_recordset::PageSize,
                 [](Self& self, DispatchCall& call) { self.SetPageSize(call.Value().Int()); });
        return t;
    }();
    return table;
}

// --- The interface slots -----------------------------------------------------

com::HRESULT TPseudoRecordset::get_RecordCount(int32_t* value) {
    return Guarded([&] {
        if (!value) return com::E_POINTER;
        *value = RecordCount();
        return com::S_OK;
    });
}

com::HRESULT TPseudoRecordset::get_EOF(com::VARIANT_BOOL* value) {
    return Guarded([&] {
        if (!value) return com::E_POINTER;
        *value = Eof() ? com::VARIANT_TRUE : com::VARIANT_FALSE;
        return com::S_OK;
    });
}

com::HRESULT TPseudoRecordset::get_Fields(com::BSTR name, com::VARIANT* value) {
    return Guarded([&] {
        if (!value) return com::E_POINTER;
        *value = com::Variant(WideField(com::BstrToAnsi(name))).Detach();
        return com::S_OK;
    });
}

com::HRESULT TPseudoRecordset::MoveFirst() {
    return Guarded([&] { MoveToFirst(); });
}

com::HRESULT TPseudoRecordset::MoveNext() {
    return Guarded([&] { MoveToNext(); });
}

com::HRESULT TPseudoRecordset::get_AbsolutePosition(int32_t* value) {
    return Guarded([&] {
        if (!value) return com::E_POINTER;
        *value = AbsolutePosition();
        return com::S_OK;
    });
}

com::HRESULT TPseudoRecordset::put_AbsolutePosition(int32_t value) {
    return Guarded([&] { SetAbsolutePosition(value); });
}

com::HRESULT TPseudoRecordset::get_AbsolutePage(int32_t* value) {
    return Guarded([&] {
        if (!value) return com::E_POINTER;
        *value = AbsolutePage();
        return com::S_OK;
    });
}

com::HRESULT TPseudoRecordset::put_AbsolutePage(int32_t value) {
    return Guarded([&] { SetAbsolutePage(value); });
}

com::HRESULT TPseudoRecordset::get_PageSize(int32_t* value) {
    return Guarded([&] {
        if (!value) return com::E_POINTER;
        *value = PageSize();
        return com::S_OK;
    });
}

com::HRESULT TPseudoRecordset::put_PageSize(int32_t value) {
    return Guarded([&] { SetPageSize(value); });
}

}  // namespace zrv
