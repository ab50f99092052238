// TLUComponent: base of the calculators that read one table from the data
// folder. It owns one TLookup (created with the component as its owner) and
// names its file relative to the folder of the linked TDataPath.
#pragma once

#include <string>

#include "coilcalc/TDataPath.h"
#include "coilcalc/TLookup.h"

namespace zrv {

class TLUComponent : public TDPComponent {
public:
    explicit TLUComponent(rtl::TComponent* owner = nullptr);
    const char* ClassName() const override { return "TLUComponent"; }

    // The table's name relative to the data folder. Writing stores it and
    // opens the table (OpenLookup); a failure to open is not raised here.
    const std::string& DataFile() const { return dataFile_; }
    void SetDataFile(const std::string& name);

    // The lookup's Info.
    std::string Info() const;

    // The folder (Path(), when a TDataPath is linked) joined with DataFile:
    // the name alone for an empty folder, the folder and the name for a
    // folder ending in a separator or a colon, else folder '/' name.
    std::string GetFullFileName();
    // Sets the lookup's DataFile to GetFullFileName(); any failure is
    // swallowed (the lookup then stays not Valid). While a linked TDataPath
    // has an empty path the table is dropped instead, so nothing is read
    // from the working directory.
    void OpenLookup();
    // First step of every computed property: opens the table when it is not
    // Valid, and raises ELookupError "%s %s: file %s does not exist" or
    // "%s %s: file %s does not contain a valid lookup table" (class name,
    // component name, the lookup's full file name) when it is still not
    // Valid. With an empty DataFile nothing is raised.
    void CheckLookup();

    // The owned table; valid as long as this component.
    TLookup& Lookup() { return *lookup_; }
    const TLookup& Lookup() const { return *lookup_; }

protected:
    void DataPathChanged() override;

private:
    TLookup* lookup_;       // owned through the component tree
    std::string dataFile_;  // table name relative to the data folder
};

}  // namespace zrv
