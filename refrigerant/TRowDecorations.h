// TRowDecorations: what every product family adds to its result rows
// beyond their attributes: model-name fields and the tc_data element, the
// notes, the part number and (air-cooler family) the fan type text.
//
// The rules the families share are implemented here once; each family
// plugs in a variant (a subclass) that supplies only what differs: its
// tc_data fields, its fixed notes and note key texts, whether its note
// masks match as prefixes, its part number tokens and the fan type phrase
// of an axial model. A variant reads its own selector's records when a
// hook runs, so it lives as long as that selector.
//
// Range files: [tc_data] maps a field name to a literal ("Wavy") or to a
// slice of the model name ("model,start,length", start counted from 1).
// [Notes] holds "Version" (which key text the masks see, default "0": no
// mask notes) and masks (wildcards, case ignored) whose values are comma
// lists of note keys.
//
// A note is a child element note of the row whose text is the key
// translated in the section "Notes" and whose attribute name is the key.
// Every call that writes to a row does nothing for an empty row handle.
// Failures (an invalid mask, the translator) are raised to the row writer.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/XmlNode.h"
#include "selector/TProdSelect.h"
#include "support/THashIniFile.h"

namespace zrv {

// What the decorations read of the model a row stands for.
struct TRowModel {
    std::string_view Name;     // catalogue model name
    std::string_view FanType;  // "P" or "A" (air-cooler family); else empty
    double FaceVelocity = 0;   // m/s, after the family's own corrections
};

// A part number while its rule tokens are applied.
struct TPartNumber {
    std::string Text;    // the part number so far
    bool Paired = false; // a token marked the unit as a pair (condenser X2)
};

class TRowDecorations {
public:
    // Owner: the selector whose rows are decorated (translation and the
    // results document). REQUIRES: Owner outlives the decorations.
    explicit TRowDecorations(TProdSelect& Owner) : owner_(Owner) {}
    virtual ~TRowDecorations() = default;
    TRowDecorations(const TRowDecorations&) = delete;
    TRowDecorations& operator=(const TRowDecorations&) = delete;

    // --- Model-name fields ---------------------------------------------
    // The [tc_data] field Key for a model name: the literal (the text before
    // the first ","), or the slice "model,start,length" of the name (at most
    // length characters from start; empty beyond the name). "model" is
    // compared with case; a start below 1 gives the first item. A missing
    // key gives "".
    static std::string GetModelField(THashIniFile& Range, std::string_view Key,
                                     std::string_view ModelName);
    // ModelName with the slice of field Key overwritten by the first length
    // characters of Value followed by four blanks; unchanged when the field
    // has no start of 1 or more.
    static std::string SetModelField(THashIniFile& Range, std::string_view ModelName,
                                     std::string_view Key, std::string_view Value);
    // Appends a child tc_data to Row with the family's fields as attributes,
    // in the family's order. Nothing for a family without fields.
    void AddTcData(THashIniFile& Range, const xml::XmlNode& Row, std::string_view ModelName);

    // --- Notes ----------------------------------------------------------
    // The family's fixed notes, then the [Notes] masks that match the key
    // text of the section's version (keys in the range file's order).
    void AddNotes(THashIniFile& Range, const xml::XmlNode& Row, const TRowModel& Model);

    // --- Part numbers -----------------------------------------------------
    // The model name changed by the comma list of rule tokens (trimmed,
    // upper-cased, applied in order; tokens the family does not know are
    // ignored), then every "--" made "-" and one trailing "-" removed.
    std::string BuildPartNumber(std::string_view Rules, std::string_view ModelName) const;

    // --- Fan type text (air-cooler family) ----------------------------------
    // "Prop", or for a fan type exactly "A" the family's axial phrase, each
    // translated; followed by a blank and "Low Speed" translated when the
    // model name holds "@@".
    std::u16string GetFanTypeText(const TRowModel& Model);

    // Splits a part number at "-": Count segments, then the rest after the
    // last split (Count + 1 texts; missing ones empty).
    static std::vector<std::string> Segments(std::string_view Part, int Count);

protected:
    // --- What a family supplies ---
    // The tc_data attribute names, in writing order (empty: no element).
    virtual std::span<const char* const> TcDataFields() const = 0;
    // Adds the family's fixed notes (AddNote) in the family's order.
    virtual void AddFixedNotes(THashIniFile& Range, const xml::XmlNode& Row,
                               const TRowModel& Model) = 0;
    // The key text that the masks are matched against for a [Notes]
    // version other than "0" (empty for a version the family does not know).
    virtual std::string NoteKeyText(std::string_view Version, const TRowModel& Model) const = 0;
    // True when the key text is first cut to the length of each mask, so a
    // mask matches a prefix of the key text (air-cooler family).
    virtual bool NoteMasksArePrefixes() const = 0;
    // Applies one rule token (trimmed, upper case) to the part number.
    virtual void ApplyPartToken(std::string_view Token, TPartNumber& Part) const = 0;
    // After the tokens, before the clean-up (condenser: the pair prefix).
    virtual void AfterPartTokens(TPartNumber& Part) const {}
    // After the clean-up (dry cooler: the circuiting suffix).
    virtual void AfterPartCleanUp(TPartNumber& Part) const {}
    // The phrase for an axial model's fan type text. Families without fan
    // type texts keep the default "Prop".
    virtual std::string AxialFanPhrase() const { return "Prop"; }

    // Adds one note to Row.
    void AddNote(const xml::XmlNode& Row, std::string_view Key);
    TProdSelect& Owner() const { return owner_; }
    TLogfileWriter& Log() const { return owner_.GetLogfile(); }

private:
    TProdSelect& owner_;  // the selector whose rows are decorated
};

}  // namespace zrv
