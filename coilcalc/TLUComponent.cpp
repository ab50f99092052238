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
    // A component linked to a data folder that has no path yet drops its
    // table and waits for one: a bare name would read the table from the
    // working directory and keep it after the folder is set.
    if (DataPath() != nullptr && Path().empty()) {
        lookup_->SetDataFile("");
        return;
    }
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
    const std::string full =
        lookup_->DataFile().empty() ? GetFullFileName() : lookup_->DataFile();
    if (rtl::FileExists(full))
        throw ELookupError(rtl::Format("%s %s: file %s does not contain a valid lookup table",
                                       ClassName(), Name(), full));
    throw ELookupError(rtl::Format("%s %s: file %s does not exist", ClassName(), Name(), full));
}

}  // namespace zrv
