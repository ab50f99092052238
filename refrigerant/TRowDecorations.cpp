/*
 * Decorates result rows with data taken from the range file and the model name. Model fields,
 * notes and part numbers each follow a fixed sequence here, and virtual hooks supply the family's
 * part at set points in it. Rows are written through the owning selector, which also translates
 * the phrases. The order of steps matters: fixed notes come before mask notes, and the two part
 * number hooks run on either side of the dash clean-up.
 */
#include "refrigerant/TRowDecorations.h"

#include <algorithm>

#include "platform/rtl/Mask.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Text.h"
#include "support/Utilities.h"

namespace zrv {

namespace {

// The three items of a [tc_data] value: the first item, start and length.
struct FieldSlice {
    std::string first;
    int start = 0;
    int length = 0;
};

// Each NextToken call takes one item off the front of rest. "model,3,2" gives first "model", start
// 3 and length 2; a literal such as "Wavy" leaves both numbers at the default 0, which callers
// read as "no slice".
FieldSlice ReadField(THashIniFile& Range, std::string_view Key) {
    std::string rest = Range.ReadString("tc_data", Key, "");
    FieldSlice f;
    std::string item;
    NextToken(rest, ",", f.first);
    NextToken(rest, ",", item);
    f.start = rtl::StrToIntDef(item, 0);
    NextToken(rest, ",", item);
    f.length = rtl::StrToIntDef(item, 0);
    return f;
}

// Up to `length` characters of text from the 1-based position `start`.
std::string Slice(std::string_view text, int start, int length) {
    // These tests must come before the casts and substr: a negative number would turn into a huge
    // size_t, and substr throws for a position beyond the end. From "ABCDEF", start 3 and length 2
    // give "CD", while length 9 gives "CDEF" because substr stops at the end.
    if (start < 1 || length <= 0 || static_cast<size_t>(start) > text.size()) return {};
    return std::string(text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length)));
}

}  // namespace

std::string TRowDecorations::GetModelField(THashIniFile& Range, std::string_view Key,
                                           std::string_view ModelName) {
    const FieldSlice f = ReadField(Range, Key);
    if (f.first != "model" || f.start < 1) return f.first;
    return Slice(ModelName, f.start, f.length);
}

std::string TRowDecorations::SetModelField(THashIniFile& Range, std::string_view ModelName,
                                           std::string_view Key, std::string_view Value) {
    const FieldSlice f = ReadField(Range, Key);
    // Only the start decides here; the first item is not compared with "model" as GetModelField
    // does.
    if (f.start < 1) return std::string(ModelName);
    const size_t start = static_cast<size_t>(f.start);
    // With "ABCDEF", start 3, length 2 and Value "X", the parts are "AB", "X " and "EF", giving
    // "ABX EF". When start lies beyond the name, min keeps the whole name and the value follows it
    // directly, without filling the gap.
    std::string result(ModelName.substr(0, std::min(start - 1, ModelName.size())));
    // The value padded by at most four blanks, cut to the field.
    result += Slice(std::string(Value) + "    ", 1, f.length);
    // The rest of the name from position start + length (a position below
    // 1 counts as 1).
    const int64_t after = std::max<int64_t>(1, static_cast<int64_t>(start) + f.length);
    // The position was summed in 64 bits, so a large start and length cannot overflow int. A field
    // that reaches the end of the name has no tail to add.
    if (static_cast<size_t>(after) <= ModelName.size())
        result += ModelName.substr(static_cast<size_t>(after - 1));
    return result;
}

void TRowDecorations::AddTcData(THashIniFile& Range, const xml::XmlNode& Row,
                                std::string_view ModelName) {
    const std::span<const char* const> fields = TcDataFields();
    // Leaving before AddChildElement keeps an empty tc_data element out of the row.
    if (fields.empty()) return;
    const xml::XmlNode element = owner_.AddChildElement(Row, "tc_data", "");
    for (const char* field : fields)
        owner_.SetAttribute(element, field, GetModelField(Range, field, ModelName));
}

void TRowDecorations::AddNote(const xml::XmlNode& Row, std::string_view Key) {
    // Translating first means that a translator failure is raised before a note element exists, so
    // no half-filled note stays on the row.
    const std::u16string text = owner_.TranslatePhrase(std::string(Key), "Notes");
    xml::XmlNode note = owner_.AddChildElement(Row, "note", "");
    if (!note) return;
    note.SetTextUtf8(rtl::WideToUtf8(text));
    owner_.SetAttribute(note, "name", Key);
}

void TRowDecorations::AddNotes(THashIniFile& Range, const xml::XmlNode& Row,
                               const TRowModel& Model) {
    // Comes before the version test, so the fixed notes are written even when version "0" turns
    // the masks off.
    AddFixedNotes(Range, Row, Model);
    const std::string version = Range.ReadString("Notes", "Version", "0");
    if (version == "0") return;
    const std::string keyText = rtl::LowerCase(NoteKeyText(version, Model));
    rtl::TStringList masks;
    Range.ReadSection("Notes", masks);
    for (int i = 0; i < masks.Count(); ++i) {
        const std::string mask = rtl::LowerCase(masks[i]);
        // For the key text "abc-123" and the mask "ab?", the prefix rule compares only "abc",
        // which matches; the full text would not. A mask longer than the key text sees the whole
        // text.
        const std::string_view text = NoteMasksArePrefixes()
                                          ? std::string_view(keyText).substr(0, mask.size())
                                          : std::string_view(keyText);
        if (!rtl::MatchesMask(text, mask)) continue;
        // The value is looked up under the key as stored, not under its lower-case copy. Keys are
        // not checked for repeats, so two matching masks that list the same key add that note
        // twice.
        std::string items = Range.ReadString("Notes", masks[i], "");
        std::string item;
        while (!items.empty()) {
            NextToken(items, ",", item);
            AddNote(Row, item);
        }
    }
}

std::vector<std::string> TRowDecorations::Segments(std::string_view Part, int Count) {
    // Count must not be negative. "A-B-C-D" with Count 2 gives "A", "B" and "C-D"; Count 0 puts
    // the whole text into the single element.
    std::vector<std::string> segments(static_cast<size_t>(Count) + 1);
    std::string rest(Part);
    for (int i = 0; i < Count; ++i) NextToken(rest, "-", segments[static_cast<size_t>(i)]);
    segments.back() = rest;
    return segments;
}

std::string TRowDecorations::BuildPartNumber(std::string_view Rules,
                                             std::string_view ModelName) const {
    TPartNumber part{std::string(ModelName), false};
    std::string rules(Rules);
    std::string token;
    while (!rules.empty()) {
        NextToken(rules, ",", token);
        // All tokens work on the same part, so a later token sees what the earlier ones changed.
        ApplyPartToken(rtl::UpperCase(rtl::Trim(token)), part);
    }
    // Dashes added by this hook still go through the clean-up below, whereas those added by
    // AfterPartCleanUp stay as written. After the tokens, "AB--C-" becomes "AB-C".
    AfterPartTokens(part);
    part.Text = rtl::StringReplace(part.Text, "--", "-", rtl::rfReplaceAll);
    if (!part.Text.empty() && part.Text.back() == '-') part.Text.pop_back();
    AfterPartCleanUp(part);
    return part.Text;
}

std::u16string TRowDecorations::GetFanTypeText(const TRowModel& Model) {
    // Any fan type other than "A", including an empty one, falls back to "Prop".
    const std::string phrase = Model.FanType == "A" ? AxialFanPhrase() : std::string("Prop");
    std::u16string text = owner_.TranslatePhrase(phrase, "");
    if (Model.Name.find("@@") != std::string_view::npos)
        text += u" " + owner_.TranslatePhrase("Low Speed", "");
    return text;
}

}  // namespace zrv
