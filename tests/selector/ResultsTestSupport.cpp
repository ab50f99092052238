/*
 * Prepares a scratch library folder, a cache folder and the registry option, builds selectors on
 * them, and reads back their rows, errors and log. SetUp has to run before NewSelector, because
 * the selector's parameters name the folders it makes. The reading helpers take the selector from
 * CheckSelector, so a test can call them between two requests.
 */
#include "ResultsTestSupport.h"

#include <algorithm>
#include <filesystem>

#include "platform/com/DispatchClient.h"
#include "platform/rtl/Files.h"
#include "server/SelectorFactory.h"

namespace zrv::test {

namespace fs = std::filesystem;

void ResultsTest::SetUp() {
    SelectorTest::SetUp();
    WriteRegistryOption(true, "DllDataPath", DllFolder());
    fs::create_directories(DllFolder());
    fs::create_directories(CacheFolder());
    // copy_file without options throws when the target exists, so this relies on a fresh scratch
    // folder.
    fs::copy_file(ZRV_SOURCE_DIR "/data/DllData/SortResults.xsl", DllFolder() + "SortResults.xsl");
}

com::ComPtr<TProductSelector> ResultsTest::NewSelector(const std::string& productType,
                                                       const std::string& session,
                                                       const std::string& cacheMode) {
    auto p = com::MakeObject<TProductSelector>(&CreateSelector);
    p->SetProductType(productType);
    TProdSelect& s = p->CheckSelector();
    s.SetParameter("DataPath", Scratch() + "Data");
    s.SetParameter("CachePath", CacheFolder());
    // An empty argument leaves the parameter unset, which is how a test gets a selector without a
    // session.
    if (!session.empty()) s.SetParameter("SessionID", session);
    if (!cacheMode.empty()) s.SetParameter("CacheMode", cacheMode);
    return p;
}

std::string ResultsTest::ResultsText(const com::ComPtr<TProductSelector>& p) {
    TProdSelect& s = p->CheckSelector();
    const std::string format = s.GetParameter("ResultsFormat");
    s.SetParameter("ResultsFormat", "text/xml");
    const std::string text = s.GetResults().ToText();
    s.SetParameter("ResultsFormat", format);
    return text;
}

int ResultsTest::ErrorNumber(const com::ComPtr<TProductSelector>& p) {
    return com::DispGet(p->CheckSelector().GetError().ToDispatch().Get(), u"Number").ToInt();
}

std::string ResultsTest::ErrorDescription(const com::ComPtr<TProductSelector>& p) {
    return com::DispGet(p->CheckSelector().GetError().ToDispatch().Get(), u"Description").ToText();
}

std::string ResultsTest::ResultsDocument(const std::string& rows, const std::string& defaults) {
    // grp carries no data-type, so a sort key of just "grp" finds a type neither in itself nor in
    // the schema.
    return "<?xml version=\"1.0\"?><selection><parameters/><requirements/>"
           "<schema><field name=\"model\" data-type=\"text\"/>"
           "<field name=\"price\" data-type=\"number\"/><field name=\"grp\"/></schema>"
           "<defaults>" + defaults + "</defaults><results>" + rows + "</results></selection>";
}

std::string ResultsTest::RowValues(xml::XmlDocument& document, const std::string& attribute) {
    std::string joined;
    // The comma depends on the text joined so far, not on the row number: the values "Capacity",
    // "", "", "" give "Capacity,,,", while four empty values give "".
    for (const xml::XmlNode& row : document.SelectNodes("//results/row"))
        joined += (joined.empty() ? "" : ",") + row.GetAttribute(attribute);
    return joined;
}

std::string ResultsTest::RowValues(const std::string& text, const std::string& attribute) {
    auto document = xml::XmlDocument::Create();
    // The marker keeps unreadable text apart from a document without rows, which gives an empty
    // string.
    if (!document->LoadXml(text)) return "(does not parse)";
    return RowValues(*document, attribute);
}

void ResultsTest::WriteSchemaTemplate() {
    WriteFile("dll/dummyTemplate.xml",
              "<selection><parameters/><requirements/><schema><field name=\"model\" "
              "data-type=\"text\"/></schema><results/></selection>");
}

std::vector<std::string> ResultsTest::Log(const com::ComPtr<TProductSelector>& p) {
    TProdSelect& s = p->CheckSelector();
    s.GetLogfile().Close();
    return LogMessages(s.GetParameter("LogfileName"));
}

bool ResultsTest::Logged(const com::ComPtr<TProductSelector>& p, const std::string& line) {
    const std::vector<std::string> lines = Log(p);
    // Whole lines are compared, with the time stamp already cut off; part of a line does not
    // match.
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace zrv::test
