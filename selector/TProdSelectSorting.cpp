// Sorting and filtering results.
//
// Sorting turns a key text ("price,d;model") into xsl:sort instructions,
// puts them at the marker "<?sort-keys?>" of the sort stylesheet
// "SortResults.xsl" in the library's data folder and transforms the results
// document with it into itself: the document object stays, so the host's
// reference and every record set over it see the sorted rows. A sort field
// must be an XML name (blanks around it removed), so host text never
// becomes stylesheet markup.
//
// Filtering transforms the results with the host's own stylesheet (a file
// or URL), optionally with the stylesheet parameter "rowid"; the output
// becomes the results document when it reads back as an XML document with
// one root element.
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/xml/XslTemplate.h"
#include "selector/TProdSelect.h"
#include "support/Utilities.h"

namespace zrv {

namespace {

constexpr const char* kSortMarker = "<?sort-keys?>";

// The parts of a key text separated by `separator`, in order (an empty text
// gives one empty part).
std::vector<std::string> SplitParts(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

bool IsNameStart(unsigned char c) {
    // ASCII letters and '_', and the letters of the upper half of the code
    // page (every byte from 0xC0 except the multiplication and division signs).
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

bool IsNameChar(unsigned char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7;
}

// True when the field is an XML name without a prefix: what an attribute
// of a row can be called.
bool IsFieldName(const std::string& field) {
    if (field.empty() || !IsNameStart(static_cast<unsigned char>(field[0]))) return false;
    for (char c : field)
        if (!IsNameChar(static_cast<unsigned char>(c))) return false;
    return true;
}

struct SortKey {
    std::string Field;  // row attribute, lower case
    std::string Order;  // "ascending" or "descending"
    std::string Type;   // "number", "text" or the schema expression
};

// One key of a key text: field, order, type, each lower-cased.
SortKey ParseSortKey(const std::string& key) {
    const std::vector<std::string> parts = SplitParts(key, ',');
    auto part = [&](size_t i) {
        return i < parts.size() ? rtl::Trim(rtl::LowerCase(parts[i])) : std::string();
    };
    SortKey sort;
    sort.Field = part(0);
    if (!IsFieldName(sort.Field))
        throw rtl::Exception("Invalid sort field \"" + rtl::Trim(parts[0]) +
                             "\" in the sort keys \"" + key + "\": a field must be an XML name");
    sort.Order = part(1) == "d" ? "descending" : "ascending";
    const std::string type = part(2);
    if (type == "n") sort.Type = "number";
    else if (type == "t") sort.Type = "text";
    else sort.Type = "{string(//schema/field[@name = '" + sort.Field + "']/@data-type)}";
    return sort;
}

// The sort attributes of a results element, to put back after a failed sort.
struct SortAttributes {
    bool hasKey = false, hasOrder = false;
    std::string key, order;

    static SortAttributes Of(const xml::XmlNode& results) {
        SortAttributes a;
        if (!results) return a;
        a.hasKey = results.HasAttribute("sort-key");
        a.key = results.GetAttribute("sort-key");
        a.hasOrder = results.HasAttribute("sort-order");
        a.order = results.GetAttribute("sort-order");
        return a;
    }
    void RestoreTo(xml::XmlNode results) const {
        if (!results) return;
        if (hasKey) results.SetAttribute("sort-key", key);
        else results.RemoveAttribute("sort-key");
        if (hasOrder) results.SetAttribute("sort-order", order);
        else results.RemoveAttribute("sort-order");
    }
};

}  // namespace

std::string TProdSelect::GetSortKeys(const std::string& SortKeys) {
    const std::string current = ResultsNode ? ResultsNode.GetAttribute("sort-key") : std::string();
    if (SortKeys.empty() && current.empty()) {
        const std::string keys = GetNodeText(ResultsDOM->AsNode(),
                                             "//defaults/default[@name=\"initial-sort\"]/@value", "");
        Logfile->Log("Applying default sort: " + keys, 1);
        return keys;
    }
    if (SortKeys.empty() || rtl::SameText(SortKeys, current)) {
        const std::string order = ResultsNode.GetAttribute("sort-order");
        const std::string keys = current + "," + (!order.empty() && order[0] == 'a' ? "d" : "a");
        Logfile->Log("Applying reverse sort: " + keys, 1);
        return keys;
    }
    Logfile->Log("Applying specified sort: " + SortKeys, 1);
    return SortKeys;
}

bool TProdSelect::SortResults(const std::string& SortKeys) {
    if (!LoadResults()) return false;
    const std::string keys = GetSortKeys(SortKeys);
    if (keys.empty()) return false;

    // Every key is checked before anything changes.
    std::vector<SortKey> sorts;
    for (const std::string& key : SplitParts(keys, ';')) sorts.push_back(ParseSortKey(key));
    std::string lines;
    for (const SortKey& sort : sorts)
        lines = rtl::Format("%s<xsl:sort select=\"@%s\" order=\"%s\" data-type=\"%s\" />",
                            lines.empty() ? lines : lines + "\n", sort.Field, sort.Order,
                            sort.Type);
    Logfile->Log("SortKeys=" + lines, 1);

    const std::string file = GetDllDataPath() + "SortResults.xsl";
    std::string text = rtl::ReadWholeFile(file);
    const size_t at = rtl::Pos(rtl::LowerCase(kSortMarker), rtl::LowerCase(text));
    if (at != 0) text.replace(at - 1, std::string(kSortMarker).size(), rtl::AnsiToUtf8(lines));

    auto stylesheet = xml::XmlDocument::Create();
    if (!stylesheet->LoadXmlUtf8(text, file))
        throw rtl::Exception(FormatParseError(stylesheet->ParseError()));
    auto compiled = xml::XslTemplate::Compile(*stylesheet);
    // The first key is recorded on the results element, which the sort
    // copies; a sort that fails leaves the element as it was.
    const SortAttributes before = SortAttributes::Of(ResultsNode);
    SetAttribute(ResultsNode, "sort-key", sorts.front().Field);
    SetAttribute(ResultsNode, "sort-order", sorts.front().Order);
    try {
        compiled->Transform(*ResultsDOM, *ResultsDOM, xml::XslParams());
    } catch (...) {
        before.RestoreTo(ResultsNode);
        throw;
    }

    ResultsNode = ResultsDOM->SelectSingleNode("//results");
    const int sorted = ResultsNode ? static_cast<int>(ResultsNode.ChildElementCount("row")) : 0;
    Logfile->LogFmt("Sorted %d results.", sorted);
    ResultsChanged = true;
    ResultsFiltered = false;
    return SaveResults();
}

bool TProdSelect::FilterResults(const std::string& Stylesheet, const std::string& RowID) {
    if (!LoadResults()) return false;
    std::shared_ptr<xml::XmlDocument> output = xml::XmlDocument::Create();
    std::shared_ptr<xml::XmlDocument> stylesheet = xml::XmlDocument::Create();
    if (!stylesheet->Load(Stylesheet)) {
        const std::string message =
            FormatParseError(stylesheet->ParseError()) + " [" + Stylesheet + "]";
        ReportError(3002, message, "TProdSelect.FilterResults");
        throw rtl::Exception(message);
    }
    xml::XslParams params;
    if (!RowID.empty()) params.Add("rowid", RowID);
    xml::XslTemplate::Compile(*stylesheet)->Transform(*ResultsDOM, *output, params);
    // The output becomes the results document, so it must read back as one:
    // text output, several top-level elements or none fail the filter, and
    // the results stay as they were.
    std::shared_ptr<xml::XmlDocument> check = xml::XmlDocument::Create();
    if (!check->LoadXmlUtf8(output->XmlUtf8()) || !check->HasRoot())
        throw rtl::Exception("The output of the stylesheet is not an XML document with one root "
                             "element: " + FormatParseError(check->ParseError()) + " [" +
                             Stylesheet + "]");

    ResultsDOM = std::move(output);
    ResultsValid = false;
    ResultsNode = {};
    ResultsFiltered = true;
    return true;
}

}  // namespace zrv
