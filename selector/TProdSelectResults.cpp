// The results document and the dump document: starting them, adding rows,
// attributes and child elements, reading node texts, writing the parameters
// and requirements into them and translating the schema.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"
#include "selector/TProdSelect.h"
#include "support/Utilities.h"

namespace zrv {

namespace {

// The document used when there is no template (and the dump document).
constexpr const char* kBuiltInResults =
    "<?xml version=\"1.0\"?><selection type=\"\"><results /></selection>";

}  // namespace

// Restarts the results inside the existing ResultsDOM object, so any content from an earlier
// request is replaced. Everything taken from the document, such as ResultsNode, has to be fetched
// again after the load.
void TProdSelect::InitResults() {
    // The template is chosen by product type: the type name followed by "Template.xml" in the
    // library's data folder.
    const std::string templateFile =
        GetDllDataPath() + ProductTypeName() + "Template.xml";
    if (rtl::FileExists(templateFile)) {
        ResultsDOM->Load(templateFile);  // a template that does not parse gives no rows
        Logfile->Log("Template=" + templateFile, 1);
    } else {
        ResultsDOM->LoadXml(kBuiltInResults);
        Logfile->Log(std::string("No template found; used: ") + kBuiltInResults, 1);
    }
    // There is no root when the template did not parse. The attributes are then skipped, and
    // without a results element AddResultRow hands out empty nodes and counts nothing.
    xml::XmlNode root = ResultsDOM->DocumentElement();
    if (root) {
        const std::string library = ModuleFileName();
        SetAttribute(root, "version", FileVersionString(library, 4));
        SetAttribute(root, "versiondate", IsoDate(rtl::FileDateTime(library)));
        SetAttribute(root, "type", rtl::LowerCase(GetParameter("ProductType")));
        SetAttribute(root, "databasedate", IsoDate(NewestFileDate(GetProductDataPath() + "*.*")));
    }
    ResultsNode = ResultsDOM->SelectSingleNode("//results");
    ResultCount = 0;
    // The new document holds no results yet; Select sets this flag from the outcome of
    // DoSelection.
    ResultsValid = false;
    ResultsChanged = true;
    // Runs last because it works on the schema fields of the document just loaded. The built-in
    // document has no schema, so there it returns at once.
    TranslateSchema();
}

// Starts the document again, so rows added before the call are lost. Each list entry becomes one
// row with its text in the "data" attribute.
void TProdSelect::ListResults(const rtl::TStringList& List) {
    InitResults();
    for (int i = 0; i < List.Count(); ++i) SetAttribute(AddResultRow(), "data", List[i]);
}

// Row ids follow the count, so the first row after InitResults is "row1" and the next "row2".
// Without a results element the returned node is empty, which SetAttribute and AddChildElement
// accept and ignore.
xml::XmlNode TProdSelect::AddResultRow() {
    if (!ResultsNode) return {};
    xml::XmlNode row = ResultsNode.AppendChild(ResultsDOM->CreateElement("row"));
    ++ResultCount;
    SetAttribute(row, "id", "row" + rtl::IntToStr(ResultCount));
    return row;
}

xml::XmlNode TProdSelect::AddDumperRow() {
    // The dump document is created with its first row. Select saves it only when it has a root, so
    // a run that adds no dump rows to an empty document writes no dump file.
    if (!DumperDOM->HasRoot()) DumperDOM->LoadXml(kBuiltInResults);
    if (!DumperNode) DumperNode = DumperDOM->SelectSingleNode("//results");
    return DumperNode.AppendChild(DumperDOM->CreateElement("row"));
}

void TProdSelect::SetAttribute(const xml::XmlNode& Element, std::string_view Name,
                               std::string_view Value) {
    if (!Element) return;
    // The copy is a handle to the same element, needed because the parameter is const while
    // setting an attribute is not; the change lands in the document.
    xml::XmlNode element = Element;
    element.SetAttribute(Name, Value);
}

void TProdSelect::SetAttribute(const xml::XmlNode& Element, std::string_view Name,
                               std::u16string_view Value) {
    if (!Element) return;
    xml::XmlNode element = Element;
    // Wide text, such as translated phrases, is converted to UTF-8 here, while the narrow overload
    // passes its text on unconverted.
    element.SetAttributeUtf8(Name, rtl::WideToUtf8(Value));
}

xml::XmlNode TProdSelect::AddChildElement(const xml::XmlNode& Parent, std::string_view Name,
                                          std::string_view Text) {
    if (!Parent) return {};
    xml::XmlNode parent = Parent;
    // The child is created by the parent's own document, so the method serves the results and the
    // dump document alike.
    xml::XmlNode child = parent.OwnerDocument()->CreateElement(Name);
    child.SetText(Text);
    return parent.AppendChild(child);
}

namespace {

// The attribute name of a path "@name" whose name is plain ASCII (letters,
// digits, '_', '-', '.'; no prefix); empty for any other path. On an
// element such a path selects exactly the attribute of that name.
std::string_view PlainAttributeName(std::string_view path) {
    // "@price" gives "price", while "price", "@a:b" and "@*" give an empty name and go through
    // XPath. The size test also guarantees that name[0] exists.
    if (path.size() < 2 || path[0] != '@') return {};
    const std::string_view name = path.substr(1);
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!letter(name[0])) return {};
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.') return {};
    return name;
}

}  // namespace

// Default stands for a missing node or attribute only: an attribute that is present but empty
// returns the empty text.
std::string TProdSelect::GetNodeText(const xml::XmlNode& Node, std::string_view Path,
                                     std::string_view Default) {
    if (!Node) return std::string(Default);
    // A row's attribute is read directly rather than through XPath: the
    // rankings read several of every row.
    const std::string_view attribute = PlainAttributeName(Path);
    if (!attribute.empty() && Node.NodeType() == xml::XmlNode::Type::Element) {
        std::string text;
        return Node.FindAttributeText(attribute, text) ? text : std::string(Default);
    }
    xml::XmlNode found = Node.SelectSingleNode(Path);
    return found ? found.Text() : std::string(Default);
}

// Default travels as text through GetNodeText and is converted back. It therefore applies only
// when nothing is found; text that is found but is no number gives 0. With Default 5, a missing
// attribute gives 5 and "abc" gives 0.
double TProdSelect::GetNodeFloat(const xml::XmlNode& Node, std::string_view Path,
                                 double Default) {
    return static_cast<double>(StrToFloatDef(GetNodeText(Node, Path, rtl::FloatToStr(Default)), 0));
}

std::string TProdSelect::FormatParseError(const xml::XmlParseError& Error) {
    return rtl::Format("XML DOM parse error at line %d, column %d\n%s\n%s", Error.Line,
                       Error.LinePos, Error.Reason, Error.SrcText);
}

void TProdSelect::WriteHashToNode(TStringHash& Hash, std::string_view Path) {
    xml::XmlNode node = ResultsDOM->SelectSingleNode(Path);
    // A document without the element, such as the built-in one for "//parameters", is left alone
    // and nothing is logged.
    if (!node) return;
    // Clearing first keeps keys of an earlier run from surviving when Recalculate writes the same
    // element again.
    node.RemoveAllAttributes();
    Hash.Restart();
    while (Hash.Next()) {
        const std::string key = Hash.CurrentKey();
        // Names are lower-cased, so keys that differ only in case would share one attribute and
        // the last one visited would win.
        SetAttribute(node, rtl::LowerCase(key), Hash.GetItem(key));
    }
    // The level is tested first to avoid building the element's XML text when it would not be
    // logged.
    if (Logfile->LogLevel() >= 1) Logfile->Log(node.Xml(), 1);
}

void TProdSelect::TranslateSchema() {
    std::vector<xml::XmlNode> fields = ResultsDOM->SelectNodes("//schema/field");
    if (fields.empty()) return;
    const rtl::TDateTime start = rtl::Now();
    // Needed here as well because GetInfo reaches this point through InitResults without setting
    // the language itself.
    ApplyLanguage();
    Logfile->LogFmt("Translating %d fields using %s%s", static_cast<int>(fields.size()),
                    rtl::WideToAnsi(WebTranslator->InfoTextA()),
                    rtl::WideToAnsi(WebTranslator->InfoTextB()));
    for (xml::XmlNode& field : fields) {
        // The name is the key for both translations, so a field without one keeps its descriptions
        // as the template gave them.
        if (!field.HasAttribute("name")) continue;
        const std::u16string name = rtl::Utf8ToWide(field.GetAttributeUtf8("name"));
        const std::u16string shortText = WebTranslator->Translate(name, u"Short Descriptions");
        std::u16string longText = WebTranslator->Translate(name, u"Long Descriptions");
        if (longText == name) longText = shortText;  // no long description exists
        SetAttribute(field, "shortdesc", shortText);
        SetAttribute(field, "longdesc", longText);
    }
    Logfile->LogFmt("TranslateSchema: %d fields processed in %.9g ms.",
                    static_cast<int>(fields.size()), SecondsSince(start) * 1000);
}

}  // namespace zrv
