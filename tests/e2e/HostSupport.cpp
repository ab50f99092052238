/*
 * Drives a selector object by member name through IDispatch, so tests exercise the same late-bound
 * interface a script would use. Callers pass UTF-8 strings, which are widened on the way in and
 * narrowed again on the way out. Requests pass their answer through Checked, which turns it into a
 * bool and fetches the selector's Error object after a False. The results readers switch the
 * ResultsFormat parameter before they read Results, and the free functions at the end parse the
 * XML text that comes back.
 */
#include "HostSupport.h"

#include <gtest/gtest.h>

#include "EndToEndSupport.h"
#include "platform/com/Creation.h"
#include "platform/rtl/Text.h"
#include "platform/xml/XmlDocument.h"
#include "tests/common/DispatchNames.h"

namespace zrv::test {

namespace {
constexpr com::CLSID kProductSelector = com::MakeGuid("{A2F99790-B71D-4B9B-B766-5587F4D13A88}");
Variant Text(const std::string& s) { return Variant(rtl::Utf8ToWide(s)); }
}  // namespace

// An empty library name selects kSelectorLibrary. The product type is put here, ahead of any
// parameter or requirement a caller can set.
HostSelector::HostSelector(const std::string& productType, const std::string& library) {
    EXPECT_EQ(com::CreateInstanceFromLibrary(library.empty() ? kSelectorLibrary : library,
                                             kProductSelector, com::IDispatch::Iid,
                                             selector_.OutVoid()),
              com::S_OK);
    DispPut(selector_.Get(), u"ProductType", {Text(productType)});
}

// The name is the property's index and the value comes last, so ("SessionID", "sweep") acts as
// Parameters("SessionID") = "sweep" in a script.
void HostSelector::Parameter(const std::string& name, const std::string& value) {
    DispPut(selector_.Get(), u"Parameters", {Text(name), Text(value)});
}

void HostSelector::Requirement(const std::string& name, const std::string& value) {
    DispPut(selector_.Get(), u"Requirements", {Text(name), Text(value)});
}

std::string HostSelector::Parameter(const std::string& name) {
    return rtl::WideToUtf8(DispGet(selector_.Get(), u"Parameters", {Text(name)}).ToWide());
}

// An object is assigned by reference, the counterpart of a script's Set statement, hence
// DispPutRef instead of DispPut.
void HostSelector::Connection(com::IDispatch* connection) {
    com::DispPutRef(selector_.Get(), u"ADOConnection", {Variant(connection)});
}

// A True returns early and leaves lastError_ and lastNumber_ as they were, so both are meaningful
// only straight after a False. Number 5 with description "bad" is kept as "5: bad".
bool HostSelector::Checked(const char* request, const Variant& answer) {
    EXPECT_EQ(answer.Type(), com::VT_BOOL) << request << " did not answer a Boolean";
    if (answer.ToBool()) return true;
    com::ComPtr<com::IDispatch> error = DispGet(selector_.Get(), u"Error").ToDispatch();
    lastNumber_ = DispGet(error.Get(), u"Number").ToInt();
    const std::string text = rtl::WideToUtf8(DispGet(error.Get(), u"Description").ToWide());
    lastError_ = std::to_string(lastNumber_) + ": " + text;
    return false;
}

bool HostSelector::Select() { return Checked("Select", DispCall(selector_.Get(), u"Select")); }
bool HostSelector::SortResults(const std::string& keys) {
    return Checked("SortResults", DispCall(selector_.Get(), u"SortResults", {Text(keys)}));
}
bool HostSelector::FilterResults(const std::string& stylesheet, const std::string& rowId) {
    return Checked("FilterResults",
                   DispCall(selector_.Get(), u"FilterResults", {Text(stylesheet), Text(rowId)}));
}
bool HostSelector::Recalculate(const std::string& what, const std::string& rowIds) {
    return Checked("Recalculate",
                   DispCall(selector_.Get(), u"Recalculate", {Text(what), Text(rowIds)}));
}
bool HostSelector::Reload(const std::string& xml) {
    return Checked("Reload", DispCall(selector_.Get(), u"Reload", {Text(xml)}));
}
bool HostSelector::DeleteResults(const std::string& session) {
    // An empty session omits the argument altogether instead of passing an empty string.
    return Checked("DeleteResults", session.empty()
                                        ? DispCall(selector_.Get(), u"DeleteResults")
                                        : DispCall(selector_.Get(), u"DeleteResults", {Text(session)}));
}
bool HostSelector::GetInfo(const std::string& what) {
    return Checked("GetInfo", DispCall(selector_.Get(), u"GetInfo", {Text(what)}));
}

std::string HostSelector::ResultsText() {
    // The format is state of the selector that a test may have set itself, so it is read before
    // being overwritten.
    const std::string format = Parameter("ResultsFormat");
    Parameter("ResultsFormat", "text/xml");
    const std::string text = rtl::WideToUtf8(DispGet(selector_.Get(), u"Results").ToWide());
    Parameter("ResultsFormat", format);
    return text;
}

std::string HostSelector::ResultsDomXml() {
    const std::string format = Parameter("ResultsFormat");
    Parameter("ResultsFormat", "DOMDocument");
    com::ComPtr<com::IDispatch> doc = DispGet(selector_.Get(), u"Results").ToDispatch();
    Parameter("ResultsFormat", format);
    // A null document gives an empty string, since there is no object to ask for its xml property.
    if (!doc) return std::string();
    return rtl::WideToUtf8(DispGet(doc.Get(), u"xml").ToWide());
}

std::string HostSelector::ResultsRecordsetIds() {
    const std::string format = Parameter("ResultsFormat");
    Parameter("ResultsFormat", "Recordset");
    com::ComPtr<com::IDispatch> rs = DispGet(selector_.Get(), u"Results").ToDispatch();
    Parameter("ResultsFormat", format);
    std::string ids;
    if (!rs) return ids;
    // EOF is tested before the first read, so an empty recordset gives "", while rows 3 and 7 give
    // "3,7". The guard ends the loop after 100000 rows, so a recordset that never reports EOF
    // cannot hang the test.
    for (int guard = 0; !DispGet(rs.Get(), u"EOF").ToBool() && guard < 100000; ++guard) {
        ids += (ids.empty() ? "" : ",") + DispGet(rs.Get(), u"Fields", {Variant("id")}).ToText();
        DispCall(rs.Get(), u"MoveNext");
    }
    return ids;
}

std::vector<std::string> RowIdsOf(const std::string& xml) {
    auto doc = xml::XmlDocument::Create();
    EXPECT_TRUE(doc->LoadXmlUtf8(xml)) << xml.substr(0, 300);
    std::vector<std::string> ids;
    for (const xml::XmlNode& row : doc->SelectNodes("//results/row")) ids.push_back(row.GetAttribute("id"));
    return ids;
}

// Unlike RowIdsOf, malformed text does not fail the test here: it gives "", just as a text with no
// parameters element does. The parameter is looked up as an attribute of the first such element.
std::string RecordedParameter(const std::string& xml, const std::string& name) {
    auto doc = xml::XmlDocument::Create();
    if (!doc->LoadXmlUtf8(xml)) return std::string();
    const xml::XmlNode node = doc->SelectSingleNode("//parameters");
    return node ? node.GetAttribute(name) : std::string();
}

}  // namespace zrv::test
