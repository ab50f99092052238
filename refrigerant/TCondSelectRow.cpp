// The result row of a selected condenser.
#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"
#include "refrigerant/TCondSelect.h"
#include "refrigerant/TRankResults.h"
#include "refrigerant/TRowAttributes.h"

namespace zrv {

// Adds the row before anything else, since WriteRowAttributes and WriteMotorAttributes both write
// into the member ResultRow. The notes and the tc data follow the attributes, so a row whose
// attributes fail gets neither. The caller's Copy is changed on the way: connection texts are
// filled in and the category may be cleared.
void TCondSelect::WriteResultRow(TCondModel& Copy) {
    ResultRow = AddResultRow();
    try {
        WriteRowAttributes(Copy);
        decorations_.AddNotes(*RangeINI, ResultRow, TRowModel{Copy.ModelName, {}, 0});
        decorations_.AddTcData(*RangeINI, ResultRow, Copy.ModelName);
    } catch (const std::exception& e) {
        // The row keeps what it got, marked so that the ranking leaves it
        // out; the failure then ends the range.
        MarkFailedRow(*this, ResultRow, e.what());
        throw;
    }
    // The level is tested here as well as passed on, so the row's XML text is built only when it
    // will be logged. A failed row never gets this far.
    if (ResultRow && Logfile->LogLevel() >= 9) Logfile->Log(ResultRow.Xml(), 9);
}

// The attributes in their writing order. Copy is the evaluation's working
// copy (model name fields, refrigerant charge); the connection sizes are
// translated into it here.
void TCondSelect::WriteRowAttributes(TCondModel& Copy) {
    const xml::XmlNode& row = ResultRow;
    auto set = [&](const char* name, const auto& value) { SetAttribute(row, name, value); };
    auto tr = [&](const std::string& text) { return TranslatePhrase(text, ""); };
    using rtl::Format;
    // Above 1, the circuits and sections are written per coil count: 2 coils with 12 circuits give
    // "2 x 12", while 1 coil gives plain "12".
    const int coils = Range.CoilsPerUnit;
    // Either flag replaces the connection sizes with "TBC". Only ConnectionsTBC also clears the
    // pressure category further down, so the two flags must stay distinguishable.
    const bool tbc = Range.RefrigerantSuffix || Range.ConnectionsTBC;

    set("range", Copy.RangeCode);
    set("model", Copy.ModelName);
    set("acttd", Format("%.1f", Work.ActualTD));
    set("actduty", Format("%.2f", Work.ActualDuty));
    set("ambient", Format("%.2f", Required.Ambient));
    set("airoff", Format("%.2f", rtl::Div(Required.Duty, Copy.AirVolume) + Required.Ambient));
    set("thr", Format("%.2f", Required.Duty > 0 ? Required.Duty : Work.ActualDuty));
    set("condtemp", Format("%.2f", Work.ActualTD + Required.Ambient));
    set("hotgas", Format("%.2f", Work.HotGasTemperature));
    set("tubefinmatl", Work.TubeMaterial + "/" + Work.FinMaterial);
    set("tubematl", Work.TubeMaterial);
    set("finmatl", Work.FinMaterial);
    set("internalvolume", Format("%.1f", Copy.InternalVolume));
    set("airvol", Format("%.1f", Copy.AirVolume));
    set("coilsperunit", Format("%d", coils));
    const int circuits = Copy.Circuits;
    const int sections = Copy.Sections;
    set("circuits", coils > 1 ? Format("%d x %d", coils, circuits) : Format("%d", circuits));
    set("sections", coils > 1 ? Format("%d x %d", coils, sections) : Format("%d", sections));
    set("sectionspercoil",
        coils > 1 ? Format("%.0f", rtl::Div(sections, coils)) : Format("%d", sections));
    set("circuitspersection", Format("%d", circuits));
    set("surface", Format("%.1f", Copy.Surface));
    WriteNoiseAttributes(*this, row, Work.ModelNoise, Work.ModelNoiseMean, Work.SoundPower,
                         Required.NoiseDistance, Required.NoiseDistanceUnit);

    // A failed connection lookup does not fail the row. It is logged with the model name and the
    // row goes on with whatever connection texts Copy then holds. The lookup has to come before
    // "connunitsystem", which is judged by the first letter of the inlet text: a small m gives
    // "M", anything else, an empty text included, gives "I".
    try {
        ObtainConnData(Copy, Required.ConnUnitSystem, *ImpMetConnTable);
    } catch (const std::exception& e) {
        Logfile->LogFmt("%s %s", Copy.ModelName, e.what());
    }
    set("connunitsystem", std::string(Copy.InletConnection.starts_with('m') ? "M" : "I"));
    // The unit system above is written in both cases; only the end and the four size attributes
    // are replaced.
    if (tbc) {
        for (const char* name : {"conns", "inconnsize", "outconnsize", "inconndia", "outconndia"})
            set(name, tr("TBC"));
    } else {
        set("conns", tr(Copy.LengthSameEnd == 0 ? "Opp" : "Same"));
        set("inconnsize", Copy.InletConnection);
        set("outconnsize", Copy.OutletConnection);
        set("inconndia", GetConnDiameter(Copy.InletConnection));
        set("outconndia", GetConnDiameter(Copy.OutletConnection));
    }
    set("refcharge", Format("%.2f", Copy.Charge));
    set("cop", Format("%.2f", Work.COP));

    // The footprint of the unit as installed: the opposite-end length when
    // the connections are at opposite ends.
    const bool opposite = (Required.SubcoolingSection && Copy.SubcoolOppositeEnd != 0) ||
                          Copy.LengthSameEnd == 0;
    // A subcooler connected at the opposite end is enough to take the longer-form length, even
    // where "conns" reads "Same". A LengthSameEnd of 0 means the model has no same-end length, so
    // the opposite-end one is used. The result stays in Work as well as in the row.
    Work.UnitLength = opposite ? Copy.LengthOppositeEnd : Copy.LengthSameEnd;
    Work.UnitWidth = Required.Vertical ? Copy.WidthVertical : Copy.WidthHorizontal;
    // Square millimetres to square metres: a length of 3000 and a width of 1200 give 3,600,000 /
    // 1,000,000, written as "3.60".
    Work.Footprint = Work.UnitLength * Work.UnitWidth / 1000000;
    set("footprint", Format("%.2f", Work.Footprint));
    set("length", Format("%.0f", Work.UnitLength));

    WriteFanAttributes(*this, row, Range.VBank, coils, Copy.FanRows, Copy.FansPerRow);

    // Without a subcooling section "subcooldegrees" and "subconns" are left out of the row
    // altogether, while "subcooling" says "NO" and the four size attributes are present but empty.
    // Code that reads the row has to tell absent from empty.
    const bool sub = Required.SubcoolingSection;
    if (sub) set("subcooldegrees", Format("%.1f", Work.SubcoolDegrees));
    set("subcooling", sub ? tr(Work.SubcoolingName) : tr("NO"));
    if (sub) set("subconns", tbc ? tr("TBC") : tr(Copy.SubcoolOppositeEnd != 0 ? "Opp" : "Same"));
    // The order of the tests matters: a unit without subcooling gets an empty text even in a range
    // whose connections are "TBC".
    auto subSize = [&](const char* name, const std::string& size) {
        if (!sub) set(name, std::string());
        else if (tbc) set(name, tr("TBC"));
        else set(name, size);
    };
    subSize("subinconnsize", Copy.SubInletConnection);
    subSize("suboutconnsize", Copy.SubOutletConnection);
    // The argument is evaluated before subSize can decide anything, so the test on sub is repeated
    // here to keep GetConnDiameter from being called for a connection that is not there.
    subSize("subinconndia", sub ? GetConnDiameter(Copy.SubInletConnection) : std::string());
    subSize("suboutconndia", sub ? GetConnDiameter(Copy.SubOutletConnection) : std::string());

    // A V-bank has one fixed arrangement, so the required orientation is ignored and the
    // horizontal dimensions apply. For the others the air leaves at right angles to the
    // orientation: a vertical unit discharges horizontally. The casts to int drop any fraction
    // instead of rounding it.
    if (Range.VBank) {
        set("orientation", std::string("V-Bank"));
        set("airdischdirection", tr("Vertical"));
        set("height", Format("%d", static_cast<int>(Copy.HeightHorizontal)));
        set("width", Format("%d", static_cast<int>(Copy.WidthHorizontal)));
    } else {
        set("orientation", tr(Required.Vertical ? "Vertical" : "Horizontal"));
        set("airdischdirection", tr(Required.Vertical ? "Horizontal" : "Vertical"));
        set("height", Format("%d", static_cast<int>(Required.Vertical ? Copy.HeightVertical
                                                                       : Copy.HeightHorizontal)));
        set("width", Format("%d", static_cast<int>(Required.Vertical ? Copy.WidthVertical
                                                                      : Copy.WidthHorizontal)));
    }
    // Only the first letter is tested, so each fin material code beginning with a capital A takes
    // the aluminium weight.
    const bool aluminium = Work.FinMaterial.starts_with('A');
    set("dryweight", Format("%d", static_cast<int>(aluminium ? Copy.DryWeightAl : Copy.DryWeightOther)));
    set("energyrating", Copy.EnergyRating);
    // Reads the members Motor and CoilCode, which must already describe this model.
    WriteMotorAttributes(Copy);
    WriteOctaveBandAttributes(*this, row, Copy.OctaveNoise);

    // Clearing the field in Copy itself sends it down the same path as a model without a category,
    // so both read "TBC". Later readers of Copy see the empty category too.
    if (Range.ConnectionsTBC) Copy.Category.clear();
    if (Copy.Category.empty())
        set("pedcat", tr("TBC"));
    else
        set("pedcat", Copy.Category);
    set("fluidgroup", Work.FluidGroup);
    set("psmax", Format("%.0f", Work.PSMax));
    set("tsmax", std::string("120"));
    set("coilcode", Copy.CoilCode.substr(0, 15) + " " + Work.FinMaterial);
    // The pitch is scaled by 25.4 from inches to millimetres. A pitch of 0 falls back to 31.75 mm
    // per tube, so 40 tubes high give a coil width of 1270.
    const rtl::Extended pitch = FinData->TubePitch();
    const int tubesHigh = CoilCode->TubesHigh();
    set("coilwidth", Format("%.0f", pitch == 0 ? tubesHigh * 31.75L : tubesHigh * pitch * 25.4L));
    set("coillength", Format("%d", CoilCode->FinnedLength()));
    set("visible", std::string("1"));
    set("price", Format("%.2f", Work.Price));
    set("priceincopt", Format("%.2f", Work.Price));
    set("availability", WebTranslator->TranslateValue(u"0", u"Availability"));
    set("part", decorations_.BuildPartNumber(Range.PartNumberRules, Copy.ModelName));
    set("release", GetSoftwareRelease());
}

// The motor's attributes (poles to elecsupply).
// Apart from the dry cooler's: inputpowertotal "%.4g", finspacingmm "%.1g" of the
// coil code, elecsupply written last.
void TCondSelect::WriteMotorAttributes(const TCondModel& Copy) {
    // ResultRow must already have been added. Unlike the setter in WriteRowAttributes, this one
    // takes text only, so each number is formatted at its call.
    const xml::XmlNode& row = ResultRow;
    auto set = [&](const char* name, const std::string& value) { SetAttribute(row, name, value); };
    using rtl::Format;
    using rtl::IntToStr;
    set("poles", IntToStr(Motor.Poles));
    set("speed", GetSpeedText(Copy, Motor));
    set("volts", IntToStr(Motor.Volts));
    set("phase", IntToStr(Motor.Phase));
    set("frequency", IntToStr(Motor.Frequency));
    set("rpm", IntToStr(Motor.RPM));
    set("inputpower", IntToStr(Motor.InputPower));
    set("inputpowertotal", Format("%.4g", Copy.InputPowerTotal));
    set("outputpower", IntToStr(Motor.OutputPower));
    set("startingcurrent", Format("%.4g", Motor.StartingCurrent));
    set("fullloadcurrent", Format("%.4g", Motor.FullLoadCurrent));
    set("maxstartingcurrent", Format("%.4g", Motor.MaxStartingCurrent));
    set("maxfullloadcurrent", Format("%.4g", Motor.MaxFullLoadCurrent));
    set("fandiameter", IntToStr(Motor.FanDiameter));
    set("fansetmanufacturer", Copy.FansetMaker);
    set("minfantemp", Format("%.4g", Motor.MinFanTemp));
    set("maxfantemp", Format("%.4g", Motor.MaxFanTemp));
    set("finspacingmm", Format("%.1g", CoilCode->FinSpacing()));
    set("maxrpm", IntToStr(Motor.MaxRPM));
    set("controlvoltage", Format("%.4g", Motor.ControlVoltage));
    // Frequency 99 is a code, not a number of hertz, and is spelled out here as "50/60": 230 volts
    // and 1 phase give "230-1-50/60", whereas 400, 3 and 50 give "400-3-50". The "frequency"
    // attribute above still carries the bare 99.
    if (Motor.Frequency == 99)
        set("elecsupply", Format("%d-%d-50/60", Motor.Volts, Motor.Phase));
    else
        set("elecsupply", Format("%d-%d-%d", Motor.Volts, Motor.Phase, Motor.Frequency));
}

}  // namespace zrv
