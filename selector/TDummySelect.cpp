/*
 * Makes random models and keeps those that lie near the requirements. CheckRequirements must run
 * first, since it fills Required; DoSelection then alternates GenerateModel, which overwrites
 * Work, with CheckModel, which tests Work and turns a model that passes into a result row. A
 * requirement of 0 or an empty text switches its test off, so a selection without requirements
 * keeps each model it makes.
 */
#include "selector/TDummySelect.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/com/Variant.h"
#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"
#include "support/TListFilter.h"
#include "support/Utilities.h"

namespace zrv {

// GenerateModel draws its indexes with the literal sizes 3 and 6, so a change in the length of a
// table must be made there too.
const char* const TDummySelect::RangeNames[3] = {"Arctic", "Boreal", "Cirrus"};
const char* const TDummySelect::Colours[6] = {"Red", "White", "Blue", "Green", "Brown", "Grey"};

TDummySelect::TDummySelect()
    : random_(static_cast<std::mt19937::result_type>(
          std::chrono::steady_clock::now().time_since_epoch().count())) {}

int TDummySelect::Random(int n) {
    // Both bounds are inclusive, hence n - 1; n must be at least 1, since the distribution does
    // not allow an empty range.
    return std::uniform_int_distribution<int>(0, n - 1)(random_);
}

void TDummySelect::CheckRequirements() {
    Logfile->Log("TDummySelect.CheckRequirements", 1);
    // Text that is no whole number becomes 0, which CheckModel reads as no requirement: "abc" is
    // written back as "0" and the height is not tested.
    Required.Height = rtl::StrToIntDef(GetRequirement("Height"), 0);
    SetRequirement("Height", rtl::IntToStr(Required.Height));
    Required.Length = rtl::StrToIntDef(GetRequirement("Length"), 0);
    SetRequirement("Length", rtl::IntToStr(Required.Length));
    Required.Width = rtl::StrToIntDef(GetRequirement("Width"), 0);
    SetRequirement("Width", rtl::IntToStr(Required.Width));
    // A number beyond Double range raises (EOverflow) rather than becoming
    // an infinity in the written-back requirement.
    Required.Capacity = rtl::CheckedDouble(StrToFloatDef(GetRequirement("Capacity"), 0));
    SetRequirement("Capacity", rtl::FloatToStr(Required.Capacity));
    Required.Colour = GetRequirement("Colour");
    SetRequirement("Colour", Required.Colour);
}

bool TDummySelect::DoSelection() {
    Logfile->Log("TDummySelect.DoSelection", 1);
    // Limit counts the models made, not those accepted: 500 is cut to 100, and 0 or a negative
    // number makes none. The result is still true then, as it is when no model passes.
    int count = rtl::StrToIntDef(GetParameter("Limit"), 25);
    if (count > 100) count = 100;
    int accepted = 0;
    for (int i = 0; i < count; ++i) {
        GenerateModel();
        if (CheckModel()) ++accepted;
    }
    Logfile->LogFmt("Selected %d models.", accepted);
    return true;
}

void TDummySelect::FinishSelection() { TProdSelect::FinishSelection(); }

void TDummySelect::GenerateModel() {
    // Neither a new selection nor SeedRandom resets the count: after a first run of 25 models the
    // next one is numbered 026.
    ++Work.ModelCount;
    Work.RangeName = RangeNames[Random(3)];
    Work.ModelName = Work.RangeName + rtl::Format("%.3d", Work.ModelCount);
    Work.Height = Random(2000);
    Work.Width = Random(3000);
    Work.Length = Random(7500);
    Work.Colour = Colours[Random(6)];
    Work.Capacity = Random(1000);
    Work.PriceBasis = Random(10000);
}

bool TDummySelect::Reject(const std::string& line) {
    Logfile->Log(line, 5);
    return false;
}

namespace {

// The difference of two whole numbers exceeds 100; computed in 64 bits, so
// a requirement near the end of the Integer range cannot wrap into range.
bool OutsideTolerance(int required, int actual) {
    // With 1500 required, 1400 to 1600 pass and 1601 fails.
    return required != 0 && std::llabs(int64_t{required} - actual) > 100;
}

}  // namespace

// Stops at the first failing test, so one reason is logged per rejected model, and adds the row
// after the last test, so a rejected model leaves nothing in the results.
bool TDummySelect::CheckModel() {
    const std::string& model = Work.ModelName;
    if (!MatchesFilter(Work.RangeName, GetRequirement("RangeNameFilter")))
        return Reject(rtl::Format("%s: Range (%s) does not match filter", model, Work.RangeName));
    if (!MatchesFilter(Work.ModelName, GetRequirement("ModelNameFilter")))
        return Reject(rtl::Format("%s: Model (%s) does not match filter", model, model));
    if (OutsideTolerance(Required.Height, Work.Height))
        return Reject(rtl::Format("%s: Height (%d) outside tolerance", model, Work.Height));
    if (OutsideTolerance(Required.Length, Work.Length))
        return Reject(rtl::Format("%s: Length (%d) outside tolerance", model, Work.Length));
    if (OutsideTolerance(Required.Width, Work.Width))
        return Reject(rtl::Format("%s: Width (%d) outside tolerance", model, Work.Width));
    if (Required.Capacity != 0 && std::abs(Required.Capacity - Work.Capacity) > 100)
        return Reject(rtl::Format("%s: Capacity (%g) outside tolerance", model, Work.Capacity));
    // Tests the untranslated name from Colours; translation happens when the row is written, so
    // the filter has to use names such as "Red" whatever the language.
    if (!Required.Colour.empty() && !MatchesFilter(Work.Colour, Required.Colour))
        return Reject(rtl::Format("%s: Colour (%s) does not match filter", model, Work.Colour));

    ResultRow = AddResultRow();
    SetAttribute(ResultRow, "range", Work.RangeName);
    SetAttribute(ResultRow, "model", Work.ModelName);
    SetAttribute(ResultRow, "capacity", rtl::Format("%.1f", Work.Capacity));
    SetAttribute(ResultRow, "height", rtl::Format("%d", Work.Height));
    SetAttribute(ResultRow, "width", rtl::Format("%d", Work.Width));
    SetAttribute(ResultRow, "length", rtl::Format("%d", Work.Length));
    SetAttribute(ResultRow, "colour",
                 WebTranslator->TranslateValue(rtl::AnsiToWide(Work.Colour), u""));
    SetAttribute(ResultRow, "price",
                 PriceCalculator->CalculatePrice(Work.PriceBasis, rtl::AnsiToWide(Work.RangeName))
                     .ToWide());
    SetAttribute(ResultRow, "availability",
                 AvailabilityChecker
                     ->CheckAvailability(rtl::AnsiToWide(Work.ModelName),
                                         rtl::AnsiToWide(Work.RangeName))
                     .ToWide());
    if (ResultRow) Logfile->Log(ResultRow.Xml(), 1);
    return true;
}

bool TDummySelect::MatchesFilter(const std::string& Value, const std::string& Filter) {
    // A missing requirement reads as empty and so lets the value pass; otherwise the value passes
    // when the filter leaves anything of it.
    if (Filter.empty()) return true;
    TListFilter filter;
    filter.SetOriginalString("|" + rtl::Trim(Value));
    filter.SetFilterString(Filter);
    return !filter.ResultString().empty();
}

}  // namespace zrv
