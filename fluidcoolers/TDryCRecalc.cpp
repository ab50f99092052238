// Recalculation of chosen dry cooler rows (capacity, air on, connections)
// and the capacity iteration that the automatic duty adjustment shares.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "fluidcoolers/DryCWork.h"
#include "fluidcoolers/TDryCSelect.h"
#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"
#include "support/Utilities.h"

namespace zrv {

namespace {

// The literal is split because a hex escape takes every hex digit that follows: written as one
// piece, the F would become part of the character code.
constexpr const char* kDegreesF = "\xB0" "F";  // "°F" in the ANSI code page

// The capacity iteration: start duty, closeness band, repeat test and
// relaxation of each round, and the search window of the LMTD routine.
constexpr long double kStartDuty = 1;
// The band is relative to the target duty: for a target of 100000 Btu/hr a capacity from 99900 to
// 100100 ends the iteration.
constexpr long double kCloseLow = 0.999L;
constexpr long double kCloseHigh = 1.001L;
// An absolute difference between the LMTDs of two rounds, not a ratio like the closeness band.
constexpr long double kRepeatTest = 0.0001L;
constexpr long double kRelaxation = 0.3L;
constexpr long double kAirOnBound = 10000;
// Rounds the iteration may take. Each round closes the gap between duty
// and capacity by about 30 %, so physical coils settle within a few dozen
// rounds; a coil that has not settled by then is reported as a failed
// circuiting rather than searched for ever.
constexpr int kMaxCapacityRounds = 1000;

// Clears Work.Recalculating when the recalculation ends, on every path.
class RecalculatingFlag {
public:
    // The guard keeps a reference, so the record must outlive it; copying is deleted because the
    // first copy to end would clear the flag too early.
    explicit RecalculatingFlag(TWorkData& Work) : work_(Work) { work_.Recalculating = true; }
    ~RecalculatingFlag() { work_.Recalculating = false; }
    RecalculatingFlag(const RecalculatingFlag&) = delete;
    RecalculatingFlag& operator=(const RecalculatingFlag&) = delete;

private:
    TWorkData& work_;  // the record whose flag is held
};

// The row ids of a comma list: items cut at each comma, leading blanks
// removed (trailing ones kept).
std::vector<std::string> SplitRowIDs(const std::string& RowIDs) {
    // "3, 5" gives "3" and "5". An empty list gives no ids, and DoRecalculate then returns false
    // without touching a row.
    std::vector<std::string> ids;
    std::string rest = RowIDs;
    std::string item;
    while (!rest.empty()) {
        NextToken(rest, ",", item);
        ids.push_back(rtl::TrimLeft(item));
    }
    return ids;
}

// A count attribute of a row: read as a decimal number (-999 when it is
// none) and rounded to a whole number; a count beyond the record's 16 bits
// raises ERangeError.
int16_t RowCount(const xml::XmlNode& Row, const char* Name) {
    // The range is tested on the 64-bit value before narrowing, so a count of 40000 raises instead
    // of wrapping round to a negative number.
    const int64_t n = rtl::Round(TProdSelect::StrToFloatDotDef(Row.GetAttribute(Name), -999));
    if (n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max())
        throw rtl::ERangeError(rtl::Format("Row attribute %s is out of range", Name));
    return static_cast<int16_t>(n);
}

// The row element below the results element whose id is Id; empty when none.
xml::XmlNode FindRow(xml::XmlDocument& Results, const std::string& Id) {
    // The first row with the id wins. A row without an id attribute never matches, even when Id is
    // empty.
    const xml::XmlNode results = Results.SelectSingleNode("//results");
    if (!results) return {};
    for (const xml::XmlNode& row : results.SelectNodes("row"))
        if (row.HasAttribute("id") && row.GetAttribute("id") == Id) return row;
    return {};
}

}  // namespace

// Works through the rows in the order of the list. For each one it loads the range and model,
// takes over the row's circuiting, runs the calculation named by What and writes the outcome as
// "recalc" attributes on the row. An exception ends the whole run, while rows already finished
// keep their attributes.
bool TDryCSelect::DoRecalculate(const std::string& What, const std::string& RowIDs) {
    Logfile->Log("TDryCSelect.DoRecalculate", 1);
    bool result = false;
    // Raised before the copy below is taken, so the copy carries the flag as true and restoring it
    // for a later row does not end the recalculation state.
    RecalculatingFlag recalculating(Work);
    // Each row is worked out from the requirements: a capacity
    // recalculation revises the duty, flow and fluid temperatures in the
    // work record, which must not carry over into the next row.
    const TWorkData required = Work;
    const std::vector<std::string> ids = SplitRowIDs(RowIDs);
    const int count = static_cast<int>(ids.size());
    for (int n = 1; n <= count; ++n) {
        const std::string& id = ids[static_cast<size_t>(n - 1)];
        // The first row uses the record as it was handed in, which still equals the copy.
        if (n > 1) Work = required;
        Logfile->LogFmtLevel(5, "Recalculation %d of %d: %s", n, count, id);
        // Without a results document the node stays empty, so the row is reported in the same way
        // as an unknown id.
        const xml::XmlNode row = ResultsDOM ? FindRow(*ResultsDOM, id) : xml::XmlNode();
        if (!row) throw rtl::Exception(rtl::Format("Result row '%s' does not exist", id));
        // The level is tested first so that the row's XML is built only when it will be logged.
        if (Logfile->LogLevel() >= 5) Logfile->Log("Current Row: " + row.Xml(), 5);

        const std::string rangeName = row.GetAttribute("range");
        IsValidRange(rangeName);
        // A range check that stopped early leaves another range's values in
        // Range and Work: the row cannot be worked out from them.
        if (!rangeShortfall_.empty())
            throw rtl::Exception(rtl::Format("Result row '%s' of range %s cannot be recalculated: %s", id,
                                             rangeName, rangeShortfall_));
        Logfile->Log("IsValidModel", 5);
        TDryCModel model;
        if (!CheckRowModel(rangeName, row.GetAttribute("originalmodel"), model)) return result;

        // The circuiting comes from the row itself. RecalcConnections later needs the first two
        // counts to find the total number of circuits.
        Work.SectionsPerCoil = RowCount(row, "sectionspercoil");
        Work.CircuitsPerSection = RowCount(row, "circuitspersection");
        Work.TubesPerCircuit = RowCount(row, "tubespercircuit");

        // A What that matches none of the three names leaves outcome false, and no attributes are
        // written.
        bool outcome = false;
        if (rtl::SameText(What, "Capacity")) {
            PrepareRecalcRow(row, false);
            outcome = RecalcCapacity(row, model);
        } else if (rtl::SameText(What, "Air On")) {
            PrepareRecalcRow(row, true);
            outcome = RecalcAirOn(row);
        } else if (rtl::SameText(What, "Connections")) {
            // Connections skips PrepareRecalcRow: it needs the flow and the circuit counts, not
            // the coil and fluid factors.
            outcome = RecalcConnections(row);
        }
        result = outcome;
    }
    return result;
}

// Scans the range's model file record by record up to the first one with the given name and passes
// it to IsValidModel. Model is overwritten by each record read, so after a false result it must
// not be taken for the wanted model.
bool TDryCSelect::CheckRowModel(const std::string& RangeName, const std::string& ModelName,
                                TDryCModel& Model) {
    if (!RangeINI) return false;
    const std::string path = ModelFilePath(RangeName);
    rtl::TFileStream file(path, rtl::TFileStream::Mode::Read);
    std::string record(TDryCModel::RecordSize, '\0');
    const int64_t size = file.Size();
    for (int64_t at = 0; at < size; at += static_cast<int64_t>(TDryCModel::RecordSize)) {
        file.ReadBuffer(record.data(), record.size());
        Model = TDryCModel::Decode(record);
        if (Model.ModelName != ModelName) continue;
        // Both factors are copied to the work record because the later calculations read them
        // there; CapacityIteration multiplies its capacity by UnitAreaFactor.
        Work.UnitAreaFactor = Model.UnitAreaFactor;
        Work.HOUnitFactor = Model.HOUnitFactor;
        return IsValidModel(Model);
    }
    // No record carries the name: the model data in hand belong to another
    // model, so the row cannot be worked out.
    Logfile->LogFmtLevel(5, "Model %s not found in %s", ModelName, path);
    return false;
}

// The preparation that "Capacity" and "Air On" share.
void TDryCSelect::PrepareRecalcRow(const xml::XmlNode& Row, bool AirOn) {
    // Sets up the fluid, coil code, fin and RA objects of the data module together with the
    // matching work fields. The steps build on each other: the fluid's temperature comes before
    // the fluid-side values, and the coil code before the fin type, fin spacing and rows read from
    // it.
    TDryCDataModule& module = *DataModule;
    Logfile->Log(AirOn ? "Recalculation of Air On" : "Recalculation of Capacity", 5);
    LogDebug("AirOn: %.2f, FluidOn: %.2f, FluidOff: %.2f, FlowRate: %.2f", Work.AirOn, Work.FluidIn,
             Work.FluidOut, Work.Flow);
    // With fluid on at 104 F and off at 95 F this gives 99.5 F; with fluid on still 0 it gives 95
    // + 5 = 100 F.
    Work.FluidOpTemp = CalcFluidOpTemp(Work);
    LogDebug("OpTemp: %.4f", Work.FluidOpTemp);
    // The balance routines take density and specific heat at the fluid's current operating
    // temperature, so it has to be set before any of them runs.
    module.Fluid().SetOperatingTemperature(rtl::CheckedSingle(Work.FluidOpTemp));
    LogDebug("Fluid OpTemp: %.4f", module.Fluid().OperatingTemperature());

    module.CoilCode().SetCoilCode(Row.GetAttribute("coilcode"));
    LogDebug("CoilCode: %s", module.CoilCode().CoilCode());
    module.Fin().SetFinType(module.CoilCode().FinType());

    Work.FluidVelocity = CalcFluidVelocity(Work);
    if (AirOn)
        LogDebug("Fluid Vel: %.4f; Flow Rate Per Coil: %.4f", Work.FluidVelocity, Work.FlowPerCoil);
    else
        LogDebug("Fluid Vel: %.4f", Work.FluidVelocity);
    Work.Reynolds = CalcReynolds(Work);
    LogDebug("Reynolds: %d", Work.Reynolds);
    Work.FluidPD = CalcFluidPD(Work);
    LogDebug("Fluid PD: %.4f", Work.FluidPD);

    // A factor of 1 switches the correction off, as these values are only multiplied into HI and U
    // later.
    Work.Fac07Fluid = Work.Use07Factors ? CalcFac07Fluid(Work) : 1;
    Work.Fac07FLen = Work.Use07Factors ? CalcFac07FLen(Work) : 1;
    LogDebug("Fac07Fluid: %.4f", Work.Fac07Fluid);
    LogDebug("Fac07FLen: %.4f", Work.Fac07FLen);

    // From here on face area and duty are those of the whole unit.
    Work.FaceArea = rtl::Mul(Work.FaceArea, Range.CoilsPerUnit);

    // The fin data may be absent, in which case only its fin type is left unset; spacing, rows and
    // heater holes are still passed on.
    TRA& ra = module.RA();
    if (ra.FinData() != nullptr) ra.FinData()->SetFinType(module.Fin().FinType());
    ra.SetFinSpacingMM(module.CoilCode().FinSpacing());
    LogDebug("Fin Spacing: %.4g mm", ra.FinSpacingMM());
    ra.SetRows(module.CoilCode().RowsDeep());
    LogDebug("Rows Deep: %d", ra.Rows());
    ra.SetHeaterHoles(Range.HeaterHoles);
    LogDebug("Heater Holes: %d", ra.HeaterHoles() ? 1 : 0);

    Work.TDDFactor = GetTDDFactor(Work);
    LogDebug("TDDFactor: %.4f", Work.TDDFactor);
    Work.Fac07Amb = Work.Use07Factors ? CalcFac07Amb(Work) : 1;
    LogDebug("Fac07Amb: %.4f", Work.Fac07Amb);
}

// Finds the capacity at the given air on. PrepareRecalcRow must have run first, since the
// iteration reads the factors, the face area of the whole unit and the RA settings it leaves
// behind.
bool TDryCSelect::RecalcCapacity(const xml::XmlNode& Row, const TDryCModel& Model) {
    Work.SHRFactor = 1;
    LogDebug("FaceVelocity: %.4f", Work.FaceVelocity);
    // An empty field gives an empty code here, because substr(0, 1) of an empty string does not
    // raise.
    Work.FinTypeCode = GetModelField("fin_type", Model.ModelName).substr(0, 1);
    CalcAirSideHO(Model.CoilCode);

    const long double capacity = CapacityIteration();
    Logfile->LogFmtLevel(5, "We have a result: %.1f", capacity);
    // The fluid side is balanced against Work.Duty, the iteration's last target, while the row's
    // duty is written from capacity. After a finish inside the closeness band the two differ by
    // about 0.1 % at most.
    ReviseFluidSide();
    ResultRow = Row;
    WriteCapacityAttributes(Row, capacity);
    return true;
}

// The reverse of RecalcCapacity: the duty stays as required and the air on is searched for. HI, U
// and the air temperature difference are worked out once, then the search adjusts ActualAirOn
// within its window against the target LMTD. No iteration over the duty is needed, so flow and
// fluid temperatures are written as they stand.
bool TDryCSelect::RecalcAirOn(const xml::XmlNode& Row) {
    TDryCDataModule& module = *DataModule;
    Work.HI = CalcHI(Work);
    LogDebug("HI: %.4f", Work.HI);
    // The factors are applied before CalcU, which takes the whole record and so sees the corrected
    // HI.
    Work.HI = rtl::Mul(rtl::Mul(rtl::Mul(Work.HI, Work.HIFactor), Work.Fac07Fluid), Work.Fac07FLen);
    LogDebug("HI (with Factors): %.4f", Work.HI);
    Work.U = CalcU(Work);
    LogDebug("U: %.4f", Work.U);
    LogDebug("A: %.2f; R: %.2f", module.RA().A(), module.RA().R());
    Work.U = rtl::Mul(rtl::Mul(Work.U, Work.TDDFactor), Work.Fac07Amb);
    LogDebug("U: %.4f", Work.U);

    Work.AirTD = CalcAirTD(Work);
    LogDebug("AirTD: %.4f; AirVol: %4.f", Work.AirTD, Work.AirVolume);
    Work.FOMFFactor = GetFOMFFactor(Work);
    LogDebug("FOMF Factor: %.4f", Work.FOMFFactor);

    // The required duty of the whole unit, matching the unit's face area.
    Work.DutyPerCoil = Work.Duty;
    Work.ActualAirOn = Work.AirOn;
    LogDebug("ActualAirOn: %.4f; ActualDuty: %.4f", Work.ActualAirOn, Work.Duty);
    // The search window from half to twice the air on (F); below 0 F half
    // the air on is the warmer end, so the ends are ordered to contain it.
    const long double half = rtl::Div(Work.ActualAirOn, 2);
    // An air on of 90 F gives a window of 45 to 180 F. At -10 F half is -5 and twice is -20, so
    // the ordering below makes the window -20 to -5.
    const long double twice = rtl::Mul(Work.ActualAirOn, 2);
    Work.AirOnLow = std::min(half, twice);
    Work.AirOnHigh = std::max(half, twice);
    Work.TargetLMTD = CalcTargetLMTD(Work);
    LogDebug("Target LMTD: %.4f", Work.TargetLMTD);
    // The failure is logged and passed on unchanged. As the attributes are written only after the
    // search, the row gets none of them.
    try {
        UpdateActualDryCLMTD(Work);
    } catch (const rtl::Exception& e) {
        LogDebug("%s", e.Message());
        throw;
    }
    LogDebug("Actual LMTD: %.4f", Work.ActualLMTD);
    LogDebug("Recalculated air on: %.2f", Work.ActualAirOn);
    Logfile->LogFmtLevel(5, "We have a result: %.1f", Work.ActualAirOn);

    ResultRow = Row;
    const std::string& ambientUnit = Required.AmbientUnit;
    SetAttribute(Row, "recalc", std::string("1"));
    SetAttribute(Row, "recalcduty", UnitText("%.2f", Work.Duty, "Btu/Hr", Required.DutyUnit.str()));
    // The air on found by the search is written here, whereas WriteCapacityAttributes writes the
    // given Work.AirOn.
    SetAttribute(Row, "recalcairon", UnitText("%.3f", Work.ActualAirOn, kDegreesF, ambientUnit));
    SetAttribute(Row, "recalcairoff", UnitText("%.3f", Work.AirOff, kDegreesF, ambientUnit));
    SetAttribute(Row, "recalcfluidon", UnitText("%.1f", Work.FluidIn, kDegreesF, ambientUnit));
    SetAttribute(Row, "recalcfluidoff", UnitText("%.1f", Work.FluidOut, kDegreesF, ambientUnit));
    SetAttribute(Row, "recalcfluidpd", UnitText("%.2f", Work.FluidPD, "FtHd", "kPa"));
    SetAttribute(Row, "recalcflowrate", UnitText("%.2f", Work.Flow, "gpm", "l/s"));
    return true;
}

// Sizes the connections for the flow of one coil and spreads the row's circuits over the resulting
// sections. The total number of circuits per coil is the fixed quantity; sections and circuits per
// section change around it.
bool TDryCSelect::RecalcConnections(const xml::XmlNode& Row) {
    using rtl::Format;
    Logfile->Log("Recalculation of Connections", 5);
    LogDebug("FlowRate: %.2f, Sections: %d, ConnType: %s", Work.Flow, Required.Sections,
             Required.ConnType.str());
    // Taken before SectionsPerCoil is overwritten below, or the row's own circuit total would be
    // lost. The product is formed in 64 bits.
    const int64_t circuitTotal =
        static_cast<int64_t>(Work.SectionsPerCoil) * static_cast<int64_t>(Work.CircuitsPerSection);
    // A requirement of 0 or less keeps the section count of the row.
    if (Required.Sections > 0) {
        if (Required.Sections > std::numeric_limits<int16_t>::max())
            throw rtl::ERangeError(Format("Sections %d is out of range", Required.Sections));
        Work.SectionsPerCoil = static_cast<int16_t>(Required.Sections);
    }
    Work.ConnTypeText = rtl::LowerCase(Required.ConnType.str());

    TConnections& conns = *ConnTable;
    conns.SetDataFile(GetDataPath() + "CONNS.DAT");
    // The sizer works on one coil: 60 gall/min through a unit of two coils is sized as 30.
    conns.SetFlowRate(rtl::Div(Work.Flow, Range.CoilsPerUnit));
    if (Work.ConnTypeText == "stub")
        conns.SetConnectionType(ctStub);
    else if (Work.ConnTypeText == "bsp")
        conns.SetConnectionType(ctBSP);
    else if (Work.ConnTypeText == "flange")
        conns.SetConnectionType(ctFlange);
    conns.SetSections(Work.SectionsPerCoil);

    // The results are read only after flow, type and sections have all been set, and the count is
    // read back since it may differ from the one passed in.
    const int sections = conns.Sections();  // the sizer may raise the count
    Work.SectionsPerCoil = static_cast<int16_t>(sections);
    Work.ConnSize = conns.Size();
    Work.ConnUnits = conns.Units();
    switch (conns.ConnectionType()) {
        case ctStub: Work.ConnTypeText = "Stub"; break;
        case ctBSP: Work.ConnTypeText = "BSP"; break;
        case ctFlange: Work.ConnTypeText = "Flange"; break;
    }
    // A row of 2 sections x 12 circuits has 24 circuits per coil; with 4 sections each one gets 6.
    Work.CircuitsPerSection = static_cast<int16_t>(rtl::IntDiv(circuitTotal, sections));

    const int coils = Range.CoilsPerUnit;
    const int circuits = Work.CircuitsPerSection;
    Logfile->LogFmtLevel(5, "We have a result: %d coils x %d sections x %d circuits; %.4g %s %s",
                         coils, sections, circuits, Work.ConnSize, Work.ConnUnits.str(),
                         Work.ConnTypeText.str());

    ResultRow = Row;
    SetAttribute(Row, "recalc", std::string("1"));
    SetAttribute(Row, "recalcconntype", TranslatePhrase(Work.ConnTypeText.str(), ""));
    SetAttribute(Row, "recalcsectionspercoil", Format("%d", sections));
    SetAttribute(Row, "recalcconnsize", Format("%.4g %s", Work.ConnSize, Work.ConnUnits.str()));
    SetAttribute(Row, "recalccircuits",
                 coils > 1 ? Format("%d x %d", coils, circuits) : Format("%d", circuits));
    SetAttribute(Row, "recalcsections",
                 coils > 1 ? Format("%d x %d", coils, sections) : Format("%d", sections));
    SetAttribute(Row, "recalccircuiting",
                 Format("%d coils x %d sections x %d circuits", coils, sections, circuits));
    // Built last because the dry cooler's part number suffix is formatted from the sections,
    // circuits and connection fields updated above.
    SetAttribute(Row, "recalcpart", BuildPartNumber(Row.GetAttribute("model")));
    return true;
}

// Finds the duty at which the coil's capacity equals the duty assumed for it. Each round works out
// HI, U, the air temperature difference and the LMTD from the record holding the current target,
// forms the capacity and moves the target towards it. Returns the last capacity and leaves
// Work.Duty at the last target, so the duty held before the call is gone.
long double TDryCSelect::CapacityIteration() {
    using rtl::Mul;
    TDryCDataModule& module = *DataModule;
    Work.Duty = kStartDuty;
    // The -1 marks rounds that have not happened yet. beforeLast holds a calculated LMTD only from
    // the third round on, so the repeat test normally cannot succeed earlier.
    long double last = -1;        // L1: the LMTD of the round before
    long double beforeLast = -1;  // L2: the LMTD two rounds before
    for (int round = 0; round < kMaxCapacityRounds; ++round) {
        LogDebug("AirOn: %.2f, FluidOn: %.2f, FluidOff: %.2f, FlowRate: %.2f", Work.AirOn,
                 Work.FluidIn, Work.FluidOut, Work.Flow);
        Work.HI = CalcHI(Work);
        LogDebug("HI: %.4f", Work.HI);
        Work.HI = Mul(Mul(Mul(Work.HI, Work.HIFactor), Work.Fac07Fluid), Work.Fac07FLen);
        LogDebug("HI (with Factors): %.4f", Work.HI);
        Work.U = CalcU(Work);
        LogDebug("U: %.4f", Work.U);
        LogDebug("A: %.2f; R: %.2f", module.RA().A(), module.RA().R());
        Work.U = Mul(Mul(Work.U, Work.TDDFactor), Work.Fac07Amb);
        LogDebug("U: %.4f", Work.U);
        Work.AirTD = CalcAirTD(Work);
        LogDebug("AirTD: %.4f; AirVol: %.4f", Work.AirTD, Work.AirVolume);
        LogDebug("ActualAirOn: %.4f;", Work.ActualAirOn);
        Work.FOMFFactor = GetFOMFFactor(Work);
        LogDebug("FOMF Factor: %.4f", Work.FOMFFactor);

        // Set again in every round together with ActualAirOn, so each LMTD starts from the given
        // air on and the full window, whatever the previous round left in the record.
        Work.AirOnLow = -kAirOnBound;
        Work.AirOnHigh = kAirOnBound;
        Work.ActualAirOn = Work.AirOn;
        long double lmtd = CalcDryCLMTD(Work);
        LogDebug("LMTD: %.4f", lmtd);
        // An LMTD equal to that of two rounds before has either settled or is swinging between two
        // values. The mean of the last two serves both cases: with 10 and 12 in turn it gives 11.
        if (std::fabs(rtl::Sub(lmtd, beforeLast)) < kRepeatTest) {
            lmtd = rtl::Div(rtl::Add(last, beforeLast), 2);
            LogDebug("Ping-pong situation detected: Adjusted LMTD: %.4f", lmtd);
        }
        // FaceArea already covers all coils of the unit, so this is the capacity of the whole unit
        // and needs no further factor for the coil count.
        const long double capacity = Mul(Mul(Mul(Mul(Mul(Mul(module.RA().A(), Work.U), Work.FaceArea),
                                                     module.CoilCode().RowsDeep()),
                                                 lmtd),
                                             Work.EmpDFactor),
                                         Work.UnitAreaFactor);
        LogDebug("Closeness: %.4f", rtl::Div(capacity, Work.Duty));
        // The repeat test runs again on the adjusted LMTD. If the values had settled, the mean is
        // still within 0.0001 of beforeLast and the round ends the search. For a swing between 10
        // and 12 the mean of 11 is 1 away, so the search goes on unless the capacity is inside the
        // band.
        if (std::fabs(rtl::Sub(lmtd, beforeLast)) < kRepeatTest ||
            (Mul(kCloseLow, Work.Duty) <= capacity && capacity <= Mul(kCloseHigh, Work.Duty)))
            return capacity;
        // From a target of 1 and a capacity of 1000 the next target is 1 + 0.3 x 999 = 300.7. If
        // the capacity stayed at 1000, the gap would shrink to 70 % each round and fall below 0.1
        // % after about 20 rounds.
        Work.Duty = rtl::Add(Work.Duty, Mul(kRelaxation, rtl::Sub(capacity, Work.Duty)));
        LogDebug("Actual Duty: %.4f; New Target: %.4f", capacity, Work.Duty);
        beforeLast = last;
        last = lmtd;
    }
    // DoRecalculate does not catch this, so the remaining rows are not worked out; the
    // recalculating flag is still cleared on the way out.
    throw EAbortCircuit(rtl::Format("capacity iteration did not converge in %d rounds",
                                    kMaxCapacityRounds));
}

// Brings the fluid side into line with the new duty. A temperature of 0 counts as not given and is
// derived from the other one, the duty and the flow still in the record.
void TDryCSelect::ReviseFluidSide() {
    if (Work.FluidIn == 0) {
        Work.FluidIn = CalcFluidInFromOut(Work);
        Logfile->LogFmt("Fluid On: %.2f \xB0" "F", Work.FluidIn);
    }
    if (Work.FluidOut == 0) {
        Work.FluidOut = CalcFluidOutFromIn(Work);
        Logfile->LogFmt("Fluid Off: %.2f \xB0" "F", Work.FluidOut);
    }
    // Must come last, as it divides by the difference of both fluid temperatures. When both were
    // given, the flow takes up the whole change: twice the duty over the same difference needs
    // twice the flow.
    Work.Flow = CalcFlowFromDuty(Work);
    Logfile->LogFmt("Revised Flow Rate: %.4f gall/min", Work.Flow);
}

void TDryCSelect::WriteCapacityAttributes(const xml::XmlNode& Row, long double Capacity) {
    const std::string& dutyUnit = Required.DutyUnit;
    const std::string& ambientUnit = Required.AmbientUnit;
    // Converted once to the unit of the required duty, so the same value serves the duty text and
    // the comparison at the end.
    const long double duty = ToUnit(Capacity, "Btu/Hr", dutyUnit);
    SetAttribute(Row, "recalc", std::string("1"));
    SetAttribute(Row, "recalcduty", rtl::Format("%.2f", duty));
    SetAttribute(Row, "recalcairon", UnitText("%.3f", Work.AirOn, kDegreesF, ambientUnit));
    SetAttribute(Row, "recalcairoff", UnitText("%.3f", Work.AirOff, kDegreesF, ambientUnit));
    SetAttribute(Row, "recalcfluidon", UnitText("%.1f", Work.FluidIn, kDegreesF, ambientUnit));
    SetAttribute(Row, "recalcfluidoff", UnitText("%.1f", Work.FluidOut, kDegreesF, ambientUnit));
    SetAttribute(Row, "recalcfluidpd", UnitText("%.2f", Work.FluidPD, "FtHd", "kPa"));
    SetAttribute(Row, "recalcflowrate", UnitText("%.2f", Work.Flow, "gpm", "l/s"));
    // The value is a ratio: 110 against a required 100 gives "1.10". Without a required duty above
    // 0 it is "0", which also avoids the division.
    SetAttribute(Row, "recalcpercent", Required.Duty > 0
                                           ? rtl::Format("%.2f", rtl::Div(duty, Required.Duty))
                                           : std::string("0"));
}

}  // namespace zrv
