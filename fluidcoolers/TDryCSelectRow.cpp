// The result row of one valid circuiting of a dry cooler.
#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "fluidcoolers/TDryCSelect.h"
#include "refrigerant/TRankResults.h"
#include "refrigerant/TRowAttributes.h"

namespace zrv {

namespace {

// The literal is split because F is also a hex digit: written as one string, "\xB0F" would be read
// as a single, too large escape.
constexpr const char* kDegreesF = "\xB0" "F";  // "°F" in the ANSI code page
// Longest model name, in characters, that CompleteResult keeps after rewriting a field of the
// name.
constexpr size_t kModelNameLength = 20;

// The parameter read as an integer, 0 when it is none.
bool IsOne(const std::string& Text) { return rtl::StrToIntDef(Text, 0) == 1; }

}  // namespace

// The value passes through CheckedDouble before the converter sees it, so one beyond Double range
// raises instead of reaching the row as infinity. While a row is being written, AddResult marks
// the row and passes the failure on.
long double TDryCSelect::ToUnit(long double Value, std::string_view FromUoM,
                                std::string_view ToUoM) {
    return Converter->AsNumber(rtl::CheckedDouble(Value), FromUoM, ToUoM);
}

// Converts first and formats afterwards, so rounding happens once, in the unit shown. Pattern must
// hold exactly one floating-point specifier, since the converted number is the only argument.
std::string TDryCSelect::UnitText(std::string_view Pattern, long double Value,
                                  std::string_view FromUoM, std::string_view ToUoM) {
    return rtl::Format(Pattern, ToUnit(Value, FromUoM, ToUoM));
}

// The row is created and stored in the member ResultRow before anything is worked out, because the
// writers below take it from there rather than as a parameter. A failure halfway therefore still
// leaves a row behind.
void TDryCSelect::AddResult(TDryCModel& Model, const std::string& OriginalModel) {
    ResultRow = AddResultRow();
    try {
        CompleteResult(Model, OriginalModel);
    } catch (const std::exception& e) {
        // The row keeps what it got, marked so that the ranking leaves it
        // out; the selection loop then handles the failure.
        MarkFailedRow(*this, ResultRow, e.what());
        // A bare throw passes on the same exception, so the caller still sees its original type.
        throw;
    }
}

// The steps depend on their order. The name must be final before the attributes, since "model" and
// "part" are both built from it, and the notes and the tc data are given the same name.
// OriginalModel stays untouched and is what the row shows as "originalmodel".
void TDryCSelect::CompleteResult(TDryCModel& Model, const std::string& OriginalModel) {
    // The name of the unit as ordered; kept in the loop's copy, so the
    // model's later circuitings find it already changed.
    if (Required.Vertical)
        Model.ModelName = TRowDecorations::SetModelField(*RangeINI, Model.ModelName, "orientation", "V")
                              .substr(0, kModelNameLength);
    // Starts from the name that the orientation step may have changed and cut, so a vertical unit
    // with this wiring carries both fields.
    if (Required.MotorWiringL)
        Model.ModelName = TRowDecorations::SetModelField(*RangeINI, Model.ModelName, "motor_wiring", "L")
                              .substr(0, kModelNameLength);
    WriteRowAttributes(Model, OriginalModel);

    decorations_.AddNotes(*RangeINI, ResultRow, TRowModel{Model.ModelName, {}, 0});
    // Only a parameter that reads as the integer 1 switches this on; "0", "2" or a word such as
    // "true" leaves the duty as selected.
    if (IsOne(GetParameter("AutoRecalcDuty"))) {
        const xml::XmlNode row = ResultRow;
        // The flag lives in the work record, which outlasts this row, so it has to be cleared on
        // both ways out. Left set after a failure, it would make later work look like part of a
        // recalculation.
        Work.Recalculating = true;
        try {
            DoRecalcDuty(row);
        } catch (...) {
            // Catches everything, including exceptions not derived from std::exception, which the
            // handler in AddResult does not intercept.
            Work.Recalculating = false;
            throw;
        }
        Work.Recalculating = false;
    }
    decorations_.AddTcData(*RangeINI, ResultRow, Model.ModelName);
    // The level is tested before the call so that the row is turned into XML text only when it
    // will be logged.
    if (ResultRow && Logfile->LogLevel() >= 5) Logfile->Log(ResultRow.Xml(), 5);
}

// The attributes in their writing order.
void TDryCSelect::WriteRowAttributes(TDryCModel& Model, const std::string& OriginalModel) {
    const xml::XmlNode& row = ResultRow;
    // The value's own type selects how SetAttribute is called. That is why fixed texts below are
    // wrapped in std::string: a bare literal would be handed on as a char array.
    auto set = [&](const char* name, const auto& value) { SetAttribute(row, name, value); };
    auto tr = [&](const char* phrase) { return TranslatePhrase(phrase, ""); };
    using rtl::Format;
    TDryCDataModule& module = *DataModule;
    const int coils = Range.CoilsPerUnit;
    const bool vertical = Required.Vertical;
    // Selects the connection text, the "length" attribute and the length used for the footprint,
    // so these three agree.
    const bool sameEnd = Work.SameEndConnections;
    // One unit serves both the air and the fluid temperatures of the row.
    const std::string& ambientUnit = Required.AmbientUnit;

    // Identity.
    set("range", Model.RangeCode);
    set("originalmodel", OriginalModel);
    set("model", Model.ModelName);

    // Performance and fluid; the search worked with the duty and flow raised
    // for the altitude, the row shows those asked for.
    set("capacity", UnitText("%.2f", rtl::Mul(Work.Duty, Work.AltitudeFactor), "Btu/Hr",
                             Required.DutyUnit.str()));
    set("airon", UnitText("%.3f", Work.ActualAirOn, kDegreesF, ambientUnit));
    set("airoff", UnitText("%.3f", Work.AirOff, kDegreesF, ambientUnit));
    set("fluid", Required.Fluid);
    set("fluidin", UnitText("%.1f", Work.FluidIn, kDegreesF, ambientUnit));
    set("fluidout", UnitText("%.1f", Work.FluidOut, kDegreesF, ambientUnit));
    set("percent", rtl::IntToStr(Required.Percentage));
    set("fluidpd", UnitText("%.2f", Work.FluidPD, "FtHd", "kPa"));
    set("flowrate", UnitText("%.2f", rtl::Mul(Work.Flow, Work.AltitudeFactor), "gpm",
                             Required.FlowRateUnit));
    set("fluidvel", UnitText("%.2f", Work.FluidVelocity, "ft/s", Required.AltitudeUnit + "/s"));
    set("surfacearea", Format("%.1f", Model.Surface));
    set("tubefinmatl", "CU/" + Required.FinMatl);
    set("tubematl", std::string("CU"));
    set("finmatl", Required.FinMatl);
    set("airvolume", Format("%.1f", Model.AirVolume));

    // Connections and circuiting.
    const int sections = Work.SectionsPerCoil;
    // With 2 coils, 3 sections and 4 circuits, "circuits" reads "2 x 4" and "sections" reads "2 x
    // 3". With a single coil they are plain numbers, and "sections" then comes from the model
    // record instead of the work record.
    const int circuits = Work.CircuitsPerSection;
    set("conns", tr(sameEnd ? "Same" : "Opp"));
    set("length", Format("%d", static_cast<int>(sameEnd ? Model.LengthSameEnd : Model.LengthOppositeEnd)));
    set("conntype", tr("Flange"));
    set("connsize", Format("%.4g %s", Work.ConnSize, Work.ConnUnits.str()));
    set("conndia", GetConnDiameter(rtl::FloatToStr(Work.ConnSize, '.')));
    set("connunitsystem", std::string(Work.ConnUnits.str().starts_with('m') ? "M" : "I"));
    set("coilsperunit", Format("%d", coils));
    set("sectionspercoil", Format("%d", sections));
    set("circuitspersection", Format("%d", circuits));
    set("circuiting", Format("%d coils x %d sections x %d circuits", coils, sections, circuits));
    set("circuits", coils > 1 ? Format("%d x %d", coils, circuits) : Format("%d", circuits));
    set("sections", coils > 1 ? Format("%d x %d", coils, sections)
                              : Format("%d", static_cast<int>(Model.Sections)));
    set("sparetubes", Format("%d", static_cast<int>(Work.SpareTubes)));
    set("tubespercircuit", Format("%g", Work.TubesPerCircuit));

    // Noise, performance ratio and footprint.
    WriteNoiseAttributes(*this, row, Work.Noise, Work.NoiseMean, Work.SoundPower,
                         Required.NoiseDistance, Required.NoiseDistanceUnit);
    set("cop", Format("%.2f", Work.COP));
    // Length, width and footprint are stored in the work record as well as used here, so they
    // remain available after the row is written.
    Work.UnitLength = sameEnd ? Model.LengthSameEnd : Model.LengthOppositeEnd;
    Work.UnitWidth = vertical ? Model.WidthVertical : Model.WidthHorizontal;
    // A length of 5000 and a width of 1200 give 6000000 / 1000000, shown as "6.00".
    Work.Footprint = rtl::Div(rtl::Mul(Work.UnitLength, Work.UnitWidth), 1000000);
    set("footprint", Format("%.2f", Work.Footprint));

    // Fans, orientation and dimensions.
    WriteFanAttributes(*this, row, Range.VBank, coils, Model.FanRows, Model.FansPerRow);
    set("orientation", tr(vertical ? "Vertical" : "Horizontal"));
    set("airdischdirection", tr(vertical ? "Horizontal" : "Vertical"));
    set("height", Format("%d", static_cast<int>(vertical ? Model.HeightVertical : Model.HeightHorizontal)));
    set("width", Format("%d", static_cast<int>(vertical ? Model.WidthVertical : Model.WidthHorizontal)));
    // Must stay after the general settings above: for a V-bank range it sets the same four
    // attributes again, with the horizontal dimensions and vertical discharge, whichever
    // orientation was required.
    if (Range.VBank) {
        set("orientation", std::string("V-Bank"));
        set("airdischdirection", tr("Vertical"));
        set("height", Format("%d", static_cast<int>(Model.HeightHorizontal)));
        set("width", Format("%d", static_cast<int>(Model.WidthHorizontal)));
    }

    // Weights and motor.
    const double dryWeight = Required.FinMatl.starts_with('A') ? Model.DryWeightAl : Model.DryWeightOther;
    set("dryweight", Format("%.0f", dryWeight));
    set("fluidweight", Format("%.0f", dryWeight > 0 ? rtl::Add(dryWeight, Work.FluidWeight)
                                                    : static_cast<long double>(dryWeight)));
    set("energyrating", Model.EnergyRating);
    // Takes the motor from the member Motor, which must already hold the data for this model.
    WriteMotorAttributes(Model);
    WriteOctaveBandAttributes(*this, row, Model.OctaveNoise);

    // Commercial data, part number and coil.
    if (Model.Category.empty())
        set("pedcat", tr("TBC"));
    else
        set("pedcat", Model.Category);
    set("fluidgroup", Work.FluidGroup.str());
    set("psmax", Format("%.0f", Work.PSMax));
    set("tsmax", std::string("105"));
    set("price", Format("%.2f", Work.Price));
    set("priceincopt", Format("%.2f", Work.Price));
    set("internalvolume", Format("%.1f", Work.InternalVolume));
    set("visible", std::string("1"));
    set("availability", WebTranslator->TranslateValue(u"0", u"Availability"));
    set("part", BuildPartNumber(Model.ModelName));
    set("release", GetSoftwareRelease());
    // The coil belongs to the shared data module, so it must still be set up for this circuiting
    // when the row is written. For the width, 20 tubes high at a pitch of 1.5 give 20 x 1.5 x 25.4
    // = 762.
    TCoilCode& coil = module.CoilCode();
    set("coilcode", coil.CoilCode());
    set("coilwidth", Format("%.0f", rtl::Mul(rtl::Mul(coil.TubesHigh(), module.Fin().TubePitch()), 25.4L)));
    set("coillength", Format("%d", coil.FinnedLength()));
}

// The motor's attributes, poles to controlvoltage.
// Apart from the condenser's: inputpowertotal "%.5g", finspacingmm "%.2g" of the
// coil surface, elecsupply after phase.
void TDryCSelect::WriteMotorAttributes(const TDryCModel& Model) {
    const xml::XmlNode& row = ResultRow;
    // Accepts strings only, unlike the setter in WriteRowAttributes, so each number is formatted
    // before it is passed.
    auto set = [&](const char* name, const std::string& value) { SetAttribute(row, name, value); };
    using rtl::Format;
    using rtl::IntToStr;
    set("poles", IntToStr(Motor.Poles));
    set("speed", GetSpeedText(Model, Motor));
    set("volts", IntToStr(Motor.Volts));
    set("phase", IntToStr(Motor.Phase));
    // 99 is a marker, not a supply frequency: 400 volts and 3 phases give "400-3-50/60", while a
    // frequency of 50 gives "400-3-50". The "frequency" attribute still shows the 99.
    if (Motor.Frequency == 99)
        set("elecsupply", Format("%d-%d-50/60", Motor.Volts, static_cast<int>(Motor.Phase)));
    else
        set("elecsupply", Format("%d-%d-%d", Motor.Volts, static_cast<int>(Motor.Phase),
                                 static_cast<int>(Motor.Frequency)));
    set("frequency", IntToStr(Motor.Frequency));
    set("rpm", IntToStr(Motor.RPM));
    set("inputpower", IntToStr(Motor.InputPower));
    set("inputpowertotal", Format("%.5g", Model.InputPowerTotal));
    set("outputpower", IntToStr(Motor.OutputPower));
    set("startingcurrent", Format("%.4g", Motor.StartingCurrent));
    set("fullloadcurrent", Format("%.4g", Motor.FullLoadCurrent));
    set("maxstartingcurrent", Format("%.4g", Motor.MaxStartingCurrent));
    set("maxfullloadcurrent", Format("%.4g", Motor.MaxFullLoadCurrent));
    set("fandiameter", IntToStr(Motor.FanDiameter));
    set("fansetmanufacturer", Model.FansetMaker);
    set("minfantemp", Format("%.4g", Motor.MinAirTemp));
    set("maxfantemp", Format("%.4g", Motor.MaxAirTemp));
    set("finspacingmm", Format("%.2g", DataModule->RA().FinSpacingMM()));
    set("maxrpm", IntToStr(Motor.MaxRPM));
    set("controlvoltage", Format("%.4g", Motor.ControlVoltage));
}

}  // namespace zrv
