// TPseudoRecordset: a paged, read-only view of the rows of a results
// document for hosts used to database record sets (IPseudoRecordset).
// Made by every Results read in the format "Recordset".
//
// RecordCount is fixed when the object is made; Fields reads the document
// at each call, so later changes to the same document object are seen (a
// selector that replaces its document object leaves this view on the old
// one, which it keeps alive). The row of a position is found through an
// index of the document's rows, made on first use and made again whenever
// the document's content or tree has changed since, so a read costs the
// same at every position. Positions are 1-based: Position is 0 when
// there are no rows and stops one past the last row, where EOF is true.
//
// Every call takes the owning ProductSelector's lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/DispatchTable.h"
#include "platform/com/ObjectLock.h"
#include "platform/xml/XmlDocument.h"
#include "selector/TypeLibrary.h"

namespace zrv {

class TPseudoRecordset : public com::DispatchObject<TPseudoRecordset, IPseudoRecordset> {
public:
    TPseudoRecordset(std::shared_ptr<xml::XmlDocument> document, com::ObjectLockPtr lock);
    static const com::DispatchTable<TPseudoRecordset>& Members();

    // The operations, for the interface slots and the dispatch table.
    int32_t RecordCount() const { return recordCount_; }
    bool Eof() const { return recordCount_ < 1 || position_ > recordCount_; }
    // The attribute Name (lower-cased) of the current row; "" when there is
    // no such row or attribute. Never raises: a failure reading the
    // document gives a text naming the row, the attribute and the message.
    std::string Fields(const std::string& Name) const;
    // The same as the host reads it: wide text, so characters outside the
    // ANSI code page (translated texts) reach the host unchanged.
    std::u16string WideField(const std::string& Name) const;
    void MoveToFirst() { position_ = recordCount_ > 0 ? 1 : 0; }
    void MoveToNext() {
        if (position_ <= recordCount_) ++position_;
    }
    int32_t AbsolutePosition() const;
    void SetAbsolutePosition(int32_t Value) { position_ = Value > 0 ? Value : 1; }
    int32_t AbsolutePage() const;
    void SetAbsolutePage(int32_t Value);
    int32_t PageSize() const { return pageSize_; }
    void SetPageSize(int32_t Value) { pageSize_ = Value > 0 ? Value : 1; }

    com::HRESULT get_RecordCount(int32_t* value) override;
    com::HRESULT get_EOF(com::VARIANT_BOOL* value) override;
    com::HRESULT get_Fields(com::BSTR name, com::VARIANT* value) override;
    com::HRESULT MoveFirst() override;
    com::HRESULT MoveNext() override;
    com::HRESULT get_AbsolutePosition(int32_t* value) override;
    com::HRESULT put_AbsolutePosition(int32_t value) override;
    com::HRESULT get_AbsolutePage(int32_t* value) override;
    com::HRESULT put_AbsolutePage(int32_t value) override;
    com::HRESULT get_PageSize(int32_t* value) override;
    com::HRESULT put_PageSize(int32_t value) override;

protected:
    com::ObjectLock* CallLock() override { return lock_.get(); }

private:
    // Fields as UTF-8 (the error text converted from ANSI).
    std::string FieldUtf8(const std::string& Name) const;
    // The row "//results/row[position]" selects; empty when there is none.
    xml::XmlNode CurrentRow() const;

    std::shared_ptr<xml::XmlDocument> document_;  // the viewed results document
    int32_t position_ = 0;                        // 1-based current row; 0 without rows
    int32_t recordCount_ = 0;                     // rows when the view was made
    int32_t pageSize_ = 10;                       // rows per page
    com::ObjectLockPtr lock_;                     // the owning ProductSelector's lock
    // The row index, for the document's content and tree as they were when
    // it was made (its generation and tree revision).
    mutable std::vector<xml::XmlNode> rows_;      // the row children of the results element
    mutable bool rowsIndexed_ = false;            // one results element (or none): rows_ holds them
    mutable uint64_t indexedGeneration_ = 0;      // document generation of the index
    mutable uint64_t indexedRevision_ = 0;        // document tree revision of the index
};

}  // namespace zrv
