#include "selector/TPseudoError.h"

#include "platform/com/Bstr.h"

namespace zrv {

const com::DispatchTable<TPseudoError>& TPseudoError::Members() {
    static const com::DispatchTable<TPseudoError> table = [] {
        com::DispatchTable<TPseudoError> t(u"ZRVProductSelector.PseudoError");
        t.Get(u"Number", dispid_error::Number,
               [](TPseudoError& self, com::DispatchCall& call) {
                   call.Return(com::Variant(self.number_));
               })
            .Get(u"Description", dispid_error::Description,
                 [](TPseudoError& self, com::DispatchCall& call) {
                     call.Return(com::Variant(self.description_));
                 })
            .Get(u"Source", dispid_error::Source,
                 [](TPseudoError& self, com::DispatchCall& call) {
                     call.Return(com::Variant(self.source_));
                 });
        return t;
    }();
    return table;
}

void TPseudoError::SetError(int32_t Number, std::string Description, std::string Source) {
    number_ = Number;
    description_ = std::move(Description);
    source_ = std::move(Source);
}

com::HRESULT TPseudoError::get_Number(int32_t* value) {
    return Guarded([&] {
        if (!value) return com::E_POINTER;
        *value = number_;
        return com::S_OK;
    });
}

com::HRESULT TPseudoError::get_Description(com::BSTR* value) {
    return Guarded([&] {
        if (!value) return com::E_POINTER;
        *value = com::Bstr::FromAnsi(description_).Detach();
        return com::S_OK;
    });
}

com::HRESULT TPseudoError::get_Source(com::BSTR* value) {
    return Guarded([&] {
        if (!value) return com::E_POINTER;
        *value = com::Bstr::FromAnsi(source_).Detach();
        return com::S_OK;
    });
}

}  // namespace zrv
