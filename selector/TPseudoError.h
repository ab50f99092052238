// TPseudoError: the last error a selector recorded, for the host
// (IPseudoError: Number, Description, Source). Each selector makes one and
// keeps a counted reference; Error hands out that same object every time,
// and a host's reference keeps it valid after the selector is gone. Every
// later ReportError overwrites the three values, also in objects a host
// already holds.
//
// Calls from the host take the lock of the owning ProductSelector (none
// until SetLock).
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/DispatchTable.h"
#include "platform/com/ObjectLock.h"
#include "selector/TypeLibrary.h"

namespace zrv {

class TPseudoError : public com::DispatchObject<TPseudoError, IPseudoError> {
public:
    TPseudoError() = default;
    static const com::DispatchTable<TPseudoError>& Members();

    // REQUIRES: the object has not been handed out yet.
    void SetLock(com::ObjectLockPtr lock) { lock_ = std::move(lock); }
    // Stores the three values (ANSI texts).
    void SetError(int32_t Number, std::string Description, std::string Source);
    int32_t Number() const { return number_; }
    const std::string& Description() const { return description_; }
    const std::string& Source() const { return source_; }

    com::HRESULT get_Number(int32_t* value) override;
    com::HRESULT get_Description(com::BSTR* value) override;
    com::HRESULT get_Source(com::BSTR* value) override;

protected:
    com::ObjectLock* CallLock() override { return lock_.get(); }

private:
    com::ObjectLockPtr lock_;   // the owning ProductSelector's lock
    int32_t number_ = 0;        // error code; 0 before any error
    std::string description_;   // the failure's message
    std::string source_;        // "TProductSelector.Select" and the like
};

}  // namespace zrv
