// A host inside the test process: ProductSelector objects made through the
// library's exports and driven by late binding, as a web page's script
// drives them, without a process per request. Every call is checked to
// return a Boolean; a False one to leave an error number and text.
#pragma once

#include <string>
#include <vector>

#include "platform/com/ComObject.h"
#include "platform/com/Dispatch.h"

namespace zrv::test {

class HostSelector {
public:
    // A new ProductSelector of the library (default: the built one) with
    // the product type set.
    explicit HostSelector(const std::string& productType, const std::string& library = "");

    com::IDispatch* Get() const { return selector_.Get(); }
    void Parameter(const std::string& name, const std::string& value);
    void Requirement(const std::string& name, const std::string& value);
    std::string Parameter(const std::string& name);
    void Connection(com::IDispatch* connection);

    // The requests; each answers its Boolean. A call that does not return
    // a Boolean, or a False without an error number and text, fails the
    // test. LastError() holds "number: text" of the last False.
    bool Select();
    bool SortResults(const std::string& keys);
    bool FilterResults(const std::string& stylesheet, const std::string& rowId);
    bool Recalculate(const std::string& what, const std::string& rowIds);
    bool Reload(const std::string& xml);
    bool DeleteResults(const std::string& session = "");
    bool GetInfo(const std::string& what);
    const std::string& LastError() const { return lastError_; }
    int LastErrorNumber() const { return lastNumber_; }

    // The results in one format ("text/xml", "DOMDocument" read through its
    // xml property, "Recordset" read row by row as "id" values joined by
    // ','); the format parameter is put back afterwards.
    std::string ResultsText();
    std::string ResultsDomXml();
    std::string ResultsRecordsetIds();

private:
    bool Checked(const char* request, const com::Variant& answer);

    com::ComPtr<com::IDispatch> selector_;  // the ProductSelector
    std::string lastError_;                 // "number: text" of the last False
    int lastNumber_ = 0;                    // its number
};

// The "id" attributes of the rows of a results text, in order; fails the
// test when the text is no well-formed document.
std::vector<std::string> RowIdsOf(const std::string& xml);
// The value of a parameter recorded in a results text ("" when none).
std::string RecordedParameter(const std::string& xml, const std::string& name);

}  // namespace zrv::test
