#include "coilcalc/TLUComponent.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"

namespace zrv {

TLUComponent::TLUComponent(rtl::TComponent* owner)
    : TDPComponent(owner), lookup_(new TLookup(this)) {}

void TLUComponent::SetDataFile(const std::string& name) {
    dataFile_ = name;
    OpenLookup();
}

std::string TLUComponent::Info() const { return lookup_->Info(); }

std::string TLUComponent::GetFullFileName() {
    const std::string path = DataPath() != nullptr ? Path() : std::string();
    if (path.empty()) return dataFile_;
    const char last = path.back();
    if (last == '/' || last == '\\' || last == ':') return path + dataFile_;
    return path + rtl::PathDelim + dataFile_;
}

void TLUComponent::OpenLookup() {
    try {
        lookup_->SetDataFile(GetFullFileName());
    } catch (const std::exception&) {
        // The table stays not Valid; CheckLookup reports it when it is used.
    }
}

void TLUComponent::DataPathChanged() { OpenLookup(); }

void TLUComponent::CheckLookup() {
    if (!lookup_->Valid()) OpenLookup();
    if (lookup_->Valid() || dataFile_.empty()) return;
    const std::string& full = lookup_->DataFile();
    if (rtl::FileExists(full))
        throw ELookupError(rtl::Format("%s %s: file %s does not contain a valid lookup table",
                                       ClassName(), Name(), full));
    throw ELookupError(rtl::Format("%s %s: file %s does not exist", ClassName(), Name(), full));
}

}  // namespace zrv
