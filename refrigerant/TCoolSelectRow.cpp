// The result row of a selected air cooler.
#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "refrigerant/TCoolSelect.h"

namespace zrv {

// Works in two stages that fail differently. If the row cannot be created there is nothing to
// mark, so the error is only logged. Once the row exists, a failure leaves it in the results with
// an errormessage attribute. ResultRow is a member, which is how WriteRowAttributes reaches the
// new row without being passed it.
void TCoolSelect::WriteResultRow(const TCoolModel& Copy) {
    try {
        ResultRow = AddResultRow();
    } catch (const std::exception& e) {
        Logfile->LogFmt("Error \"%s\" creating XML data for model \"%s\"", e.what(), Copy.ModelName);
        // When AddResultRow throws, the assignment above does not take place, so going on could
        // write this model's values into whatever row ResultRow still refers to.
        return;
    }
    // Nothing is rolled back on an exception. If BuildPartNumber throws, for example, the row
    // keeps its attributes up to availability, but gets no part, none of the later attributes, and
    // neither notes nor tc data.
    try {
        WriteRowAttributes(Copy);
        decorations_.AddNotes(*RangeINI, ResultRow,
                              TRowModel{Copy.ModelName, Copy.FanType, Copy.FaceVelocity});
        decorations_.AddTcData(*RangeINI, ResultRow, Copy.ModelName);
    } catch (const std::exception& e) {
        Logfile->Log(std::string("Error updating XML results: ") + e.what(), 1);
        SetAttribute(ResultRow, "errormessage", std::string_view(e.what()));
    }
    // The level is tested first so that the row is turned into text only when that text will be
    // logged.
    if (ResultRow && Logfile->LogLevel() >= 9) Logfile->Log(ResultRow.Xml(), 9);
}

// The attributes in their writing order. Copy is the evaluation's working
// copy (axial air data and effective materials applied).
void TCoolSelect::WriteRowAttributes(const TCoolModel& Copy) {
    const xml::XmlNode& row = ResultRow;
    auto set = [&](const char* name, const auto& value) { SetAttribute(row, name, value); };
    auto translated = [&](const std::string& text, const char* section) {
        return TranslatePhrase(text, section);
    };
    using rtl::Format;

    set("refrigerant", translated(Required.Refrigerant, "Refrigerant"));
    set("dutymethod", translated(Required.DutyMethod, "DutyMethod"));
    set("circulation", translated(Required.Circulation, "Circulation"));
    set("tdmethod", translated(Required.TDMethod, ""));
    set("tdtype", translated(Required.TDType, ""));
    set("finmatl", translated(Required.FinMatl, ""));
    set("orientation", translated(rtl::IntToStr(Required.Orientation), "Orientation"));
    set("defrost", translated(Range.DefrostCode, ""));
    set("finspacing", Format("%.1g", Work.ModelFinSpacing));
    set("finsperinch", Format("%.1g", rtl::Div(25.4L, Work.ModelFinSpacing)));
    // Two frequency values are codes rather than numbers to print. With 400 volts and 3 phases, 99
    // gives "400-3-50/60" and 50 gives "400-3-50", while 0 drops volts and phase and gives the
    // translated factory text.
    if (Motor.Frequency == 99)
        set("elecsupply", Format("%d-%d-50/60", Motor.Volts, Motor.Phase));
    else if (Motor.Frequency == 0)
        set("elecsupply", translated("Refer to Factory", ""));
    else
        set("elecsupply", Format("%d-%d-%d", Motor.Volts, Motor.Phase, Motor.Frequency));
    set("fantype", decorations_.GetFanTypeText(TRowModel{Copy.ModelName, Copy.FanType, Copy.FaceVelocity}));
    // With a nonzero required duty this method writes no duty attribute; the calculated value is
    // then found in actduty alone.
    if (Required.Duty == 0) set("duty", Format("%.3g", Work.FirstDuty));
    set("range", Copy.RangeCode);
    set("model", Copy.ModelName);
    set("acttd", Format("%.4g", Work.ActualTD));
    set("actduty", Format("%.3g", Work.FirstDuty));
    set("facevel", Format("%.4g", Copy.FaceVelocity));
    set("airvol", Format("%.4g", Copy.AirVolume));
    set("airthrow", Format("%.0f", Copy.AirThrow));
    set("surface", Format("%.0f", Copy.SurfaceArea));
    set("noise", Format("%d", Copy.Noise));
    set("noisetext", Format("%d @ 3 m", Copy.Noise));
    set("listprice", Format("%.2f", Work.Price));
    set("price", Format("%.2f", Work.Price));
    set("availability", translated("0", "Availability"));
    set("part", decorations_.BuildPartNumber(Range.PartNumberRules, Copy.ModelName));
    set("release", GetSoftwareRelease());
    set("airon", Format("%.4g", Required.EvapTemp + Work.ActualTD));
    set("tubematl", translated(Work.TubeMaterial, ""));
    set("tubefinmatl", Work.TubeMaterial + "/" + Required.FinMatl);
    set("inconnsize", Copy.InletConnection);
    set("outconnsize", Copy.OutletConnection);
    set("sections", Format("%d", Copy.Sections));
    set("circuits", Format("%d", Copy.Circuits));
    set("refcharge", Format("%.2f", RefrigerantCharge(Copy)));
    set("fanrows", Format("%d", Copy.FanRows));
    set("fansperrow", Format("%d", Copy.FansPerRow));
    set("numfans", Format("%d", Copy.FanRows * Copy.FansPerRow));
    set("fandia", Format("%d", Copy.FanDiameter));
    set("rpm", rtl::IntToStr(Motor.RPM));
    set("inputpower", rtl::IntToStr(Motor.InputPower));
    set("startingcurrent", Format("%.4g", Motor.StartingCurrent));
    set("fullloadcurrent", Format("%.4g", Motor.FullLoadCurrent));
    // Option 1 takes the first coil and tray pair and option 2 the second. Options above 6 have a
    // tray value but no coil, so 7 writes deftray from DefrostTray1 only. For 0 and 3 to 6 both
    // attributes stay absent.
    if (Required.DefrostOption == 1) {
        set("defcoil", Format("%.4g", Copy.DefrostCoil1));
        set("deftray", Format("%.4g", Copy.DefrostTray1));
    } else if (Required.DefrostOption == 2) {
        set("defcoil", Format("%.4g", Copy.DefrostCoil2));
        set("deftray", Format("%.4g", Copy.DefrostTray2));
    } else if (Required.DefrostOption > 6) {
        set("deftray", Format("%.4g", Copy.DefrostTray1));
    }
    // Independent of the chain above: option 3 writes deffans although it has neither defcoil nor
    // deftray.
    if (Required.DefrostOption > 0 && Copy.FanType != "P")
        set("deffans", Format("%.4g", Copy.DefrostFans));
    set("length", Format("%d", Copy.Length));
    set("width", Format("%d", Copy.Width));
    set("height", Format("%d", Copy.Height));
    // Only the first character counts, and it must be a capital A. The empty test has to come
    // before the index; an empty material takes the other dry weight.
    const bool aluminium = !Work.FinMaterial.empty() && Work.FinMaterial[0] == 'A';
    set("dryweight", Format("%d", aluminium ? Copy.DryWeightAl : Copy.DryWeightOther));
    // A rating of 0 or less leaves out all three attributes. The limit is exclusive: 90 gives
    // tsmax "80", 91 gives "100".
    if (Copy.PressureRating > 0) {
        set("pedcat", Copy.Category);
        set("psmax", Format("%d", Copy.PressureRating));
        set("tsmax", std::string(Copy.PressureRating > 90 ? "100" : "80"));
    }
    set("visible", std::string("1"));
}

// The record's charge scaled by the refrigerant's charge factor (column "6"
// of "Refrig.dat" in the refrigerant's row, which the glide selected); the
// charge as stored when the table has no factor.
double TCoolSelect::RefrigerantCharge(const TCoolModel& Copy) {
    // Sets only the column, so the table must already stand on the refrigerant's row. A stored
    // charge of 4 with a factor of 1.25 gives 5. A failed lookup is handled here and gives 4, so
    // the caller goes on writing attributes and the row is not marked as failed.
    try {
        RefrigTable->SetColumnKey("6");
        const float factor = RefrigTable->Value();
        return static_cast<double>(Copy.RefrigerantCharge) * factor;
    } catch (const std::exception& e) {
        Logfile->LogFmtLevel(3, "Error reading Refrigerant Charge: %s", e.what());
        return Copy.RefrigerantCharge;
    }
}

}  // namespace zrv
