// The selection loop over the ranges, their model files and the candidate
// circuitings of each model, and the result row of a valid circuiting.
#include <cstdint>

#include "fluidcoolers/AbortExceptions.h"
#include "fluidcoolers/Circuiting.h"
#include "fluidcoolers/TGlyCSelect.h"
#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"

namespace zrv {

namespace {

// The literal is split after the degree byte because a hex escape takes in every hex digit that
// follows, so an F in the same literal would become part of the escape.
constexpr const char* kDegreesF = "\xB0" "F";
constexpr int kMaxTubesPerCircuit = 16;  // candidates of a range that is not "Std"

}  // namespace

// Returns true whether or not a row was found. A standard exception from one range's model file is
// logged and the callback still returns true, just as it does for a range that IsValidRange turns
// down. IsValidRange itself runs outside the try, so what it raises is not caught here.
bool TGlyCSelect::DoSelection() {
    Logfile->Log("TGlyCSelect.DoSelection", 1);
    const std::string folder = GetProductDataPath();
    // File names are appended to the folder without a separator, so the path has to end with its
    // own.
    FinMatlTable->SetDataFile(folder + "FinMatl.dat");
    WalkRangeList([&](const std::string& name) {
        if (!IsValidRange(name)) return true;
        // Declared outside the try so that the handler can name the file; it is still empty there
        // if reading the INI entry is what failed.
        std::string modelFile;
        try {
            modelFile = folder + RangeINI->ReadString("Range", "Model File", name + ".mod");
            SelectFromModelFile(name, modelFile);
        } catch (const std::exception& e) {
            Logfile->LogFmtLevel(3, "%s opening model data file %s", e.what(), modelFile);
        }
        return true;
    });
    return true;
}

// Reads the model file record by record. The count of selections is logged
// when the file ends and also when a failure ends the range (which is then
// raised on to the caller); a file that cannot be opened raises at once.
int TGlyCSelect::SelectFromModelFile(const std::string& RangeName, const std::string& ModelFile) {
    // Counts models with at least one row, not rows: a model with three valid circuitings adds
    // three rows but one selection.
    int count = 0;
    Logfile->Log("Model file: " + ModelFile, 1);
    rtl::TFileStream file(ModelFile, rtl::TFileStream::Mode::Read);
    try {
        std::string record(TCoolModel::RecordSize, '\0');
        const int64_t size = file.Size();
        // The loop also enters for a partial last record. With two and a half records in the file,
        // the third read comes up short and raises, so a truncated file is reported instead of
        // losing its tail silently.
        for (int64_t at = 0; at < size; at += TCoolModel::RecordSize) {
            // Cleared before the read, because the handler below tests it: a failing read would
            // otherwise count the previous model a second time.
            modelHasRow_ = false;
            if (file.Read(record.data(), record.size()) != record.size())
                throw rtl::EInOutError("Read beyond end of file", 38);
            const TCoolModel model = TCoolModel::Decode(record);
            Logfile->Log("Model: " + model.ModelName, 1);
            Work.UnitAreaFactor = 1;
            Work.HOUnitFactor = 1;
            // The result of TryCircuitings is not needed, since modelHasRow_ carries the same
            // answer and also survives an exception.
            if (IsValidModel(model)) TryCircuitings(model);
            if (modelHasRow_) ++count;
        }
    } catch (...) {
        // A model that gave a row before the failure counts as a selection.
        if (modelHasRow_) ++count;
        Logfile->LogFmtLevel(3, "%s range: %d selections.", RangeName, count);
        throw;
    }
    Logfile->LogFmtLevel(3, "%s range: %d selections.", RangeName, count);
    return count;
}

// Tries the candidate circuitings of an accepted model; true when at least
// one gave a row.
bool TGlyCSelect::TryCircuitings(const TCoolModel& Model) {
    // A coil without sections, or (standard circuiting) without standard
    // circuits, has no circuiting to try; the model is passed over.
    const bool standard = Range.Circuiting == "Std";
    if (Work.SectionsPerCoil < 1 || (standard && Work.StdCircuits < 1))
        return Reject(5, rtl::Format("%s has no circuiting: %d sections, %d standard circuits",
                                     Model.ModelName, Work.SectionsPerCoil, Work.StdCircuits));
    int first = 1;
    int last = kMaxTubesPerCircuit;
    if (standard) {
        // A standard range has a single candidate: a count of 6 sets both bounds to 6 and the loop
        // runs once. Other ranges try 1 to 16 tubes per circuit, and each valid one gets its own
        // row.
        first = last = CalcTubesPerCircuitCount(Work);
        if (first < 1)
            return Reject(5, rtl::Format("%s has no standard circuiting: %d tubes per circuit",
                                         Model.ModelName, first));
    }
    bool hasRow = false;
    for (int tubes = first; tubes <= last; ++tubes) {
        try {
            // Must come first in the pass, as the log line and the circuit check work on the
            // circuiting it puts into Work.
            ResolveCircuits(tubes, "T", Work);
            Logfile->LogFmt("Total Tubes: %d, TPC: %g", WorkModule(Work).CoilCode().TotalTubes(),
                            Work.TubesPerCircuit);
            if (!IsValidCircuit(Model)) continue;
            WriteResultRow(Model);
            // Set only once the row is complete, so a circuiting that fails while its row is being
            // written does not count. The local flag is lost when another exception leaves this
            // method; the member still tells SelectFromModelFile about earlier rows.
            hasRow = modelHasRow_ = true;
        } catch (const EAbortCircuit&) {
            // Only this tube count is given up; the next one may still be valid.
            continue;
        } catch (const EAbortModel&) {
            // No further tube count is tried for this model, but rows already written still make
            // the result true.
            break;
        }
    }
    return hasRow;
}

// Reads the results that the checks left in Work, so it has to run before the next candidate
// overwrites them. Temperatures, duty and flow are converted from the calculation units to those
// of the requirement, while the pressure drop is given in kPa.
void TGlyCSelect::WriteResultRow(const TCoolModel& Model) {
    ResultRow = AddResultRow();
    const xml::XmlNode& row = ResultRow;
    auto set = [&](const char* name, const auto& value) { SetAttribute(row, name, value); };
    auto phrase = [&](const std::string& text) { return TranslatePhrase(text, ""); };
    auto convert = [&](long double value, std::string_view from, std::string_view to) {
        return Converter->AsNumber(static_cast<double>(value), from, to);
    };
    using rtl::Format;
    const glyc::TRequirementData& r = Required;
    const TRowModel rowModel{Model.ModelName, Model.FanType, Model.FaceVelocity};

    set("range", Model.RangeCode);
    set("model", Model.ModelName);
    set("capacity", Format("%.2f", convert(Work.Duty, "Btu/Hr", r.DutyUnit)));
    set("airon", Format("%.1f", convert(Work.ActualAirOn, kDegreesF, r.AmbientUnit)));
    set("airoff", Format("%.1f", convert(Work.AirOff, kDegreesF, r.AmbientUnit)));
    set("fluid", r.Fluid);
    set("fluidin", Format("%.1f", convert(Work.FluidIn, kDegreesF, r.AmbientUnit)));
    set("fluidout", Format("%.1f", convert(Work.FluidOut, kDegreesF, r.AmbientUnit)));
    set("percent", rtl::IntToStr(Work.Percentage));
    set("fluidpd", Format("%.2f", convert(Work.FluidPD, "FtHd", "kPa")));
    set("flowrate", Format("%.2f", convert(Work.Flow, "gpm", r.FlowRateUnit)));
    set("airvolume", Format("%.1f", Model.AirVolume));
    set("conns", phrase(Work.SameEndConnections ? "Same" : "Opp"));
    set("conntype", phrase("Stub"));
    set("connsize", Converter->AsString(static_cast<double>(Work.ConnSize), Work.ConnUnits.str(), "\""));
    set("circuits", Format("%d", Work.CircuitsPerSection));
    set("sections", Format("%d", Model.Sections));
    set("sparetubes", Format("%d", Work.SpareTubes));
    set("orientation", TranslatePhrase(rtl::IntToStr(r.Orientation), "Orientation"));
    // Frequency 99 stands for a motor for both supplies and 0 for one with no stated supply. At
    // 400 volts and 3 phases, 99 gives "400-3-50/60" and 50 gives "400-3-50". The separate
    // frequency attribute further down still carries the raw number.
    if (Motor.Frequency == 99)
        set("elecsupply", Format("%d-%d-50/60", Motor.Volts, Motor.Phase));
    else if (Motor.Frequency == 0)
        set("elecsupply", phrase("Refer to Factory"));
    else
        set("elecsupply", Format("%d-%d-%d", Motor.Volts, Motor.Phase, Motor.Frequency));
    set("fantype", decorations_.GetFanTypeText(rowModel));
    set("numfans", Format("%d", Model.FansPerRow * Model.FanRows));
    set("fanrows", Format("%d", Model.FanRows));
    set("fansperrow", Format("%d", Model.FansPerRow));
    set("fandia", Format("%d", Model.FanDiameter));
    set("finspacing", Format("%.1f", Work.FinSpacing));
    set("facevelocity", Format("%.1f", Model.FaceVelocity));
    set("airthrow", Format("%.0f", Model.AirThrow));
    set("tubefinmatl", Work.TubeMatl.str() + "/" + r.FinMatl);
    set("surfacearea", Format("%.0f", Model.SurfaceArea));
    set("noise", Format("%d", Model.Noise));
    set("noisetext", Format("%d @ 3 m", Model.Noise));
    set("defrost", phrase(Range.DefrostCode));
    // Without a defrost option these three attributes are absent from the row, not zero, so a
    // reader of the row must allow for that.
    if (r.DefrostOption > 0) {
        set("defcoil", Format("%.4g", Model.DefrostCoil1));
        set("deftray", Format("%.4g", Model.DefrostTray1));
        set("deffans", Format("%.4g", Model.DefrostFans));
    }
    set("length", Format("%d", Model.Length));
    set("width", Format("%d", Model.Width));
    set("height", Format("%d", Model.Height));
    // The empty test guards the access to the first character. Any code starting with A selects
    // the aluminium weight, and an empty code takes the other one.
    const bool aluminium = !Work.FinMatl.empty() && Work.FinMatl.str()[0] == 'A';
    // The fluidweight attribute is this weight plus the fluid content: 500 dry with 40 of fluid is
    // written as 540.
    const int dryWeight = aluminium ? Model.DryWeightAl : Model.DryWeightOther;
    set("dryweight", Format("%d", dryWeight));
    set("fluidweight", Format("%.0f", dryWeight + Work.FluidWeight));
    set("internalvolume", Format("%.2f", Work.InternalVolume));
    set("poles", rtl::IntToStr(Motor.Poles));
    set("speed", Motor.Speed);
    set("volts", rtl::IntToStr(Motor.Volts));
    set("phase", rtl::IntToStr(Motor.Phase));
    set("frequency", rtl::IntToStr(Motor.Frequency));
    set("rpm", rtl::IntToStr(Motor.RPM));
    set("inputpower", rtl::IntToStr(Motor.InputPower));
    set("outputpower", rtl::IntToStr(Motor.OutputPower));
    set("startingcurrent", Format("%.4g", Motor.StartingCurrent));
    set("fullloadcurrent", Format("%.4g", Motor.FullLoadCurrent));
    set("visible", std::string("1"));
    set("price", Format("%.2f", Work.Price));
    set("availability", WebTranslator->TranslateValue(u"0", u"Availability"));
    set("part", decorations_.BuildPartNumber(Range.PartNumberRules, Model.ModelName));
    set("release", GetSoftwareRelease());
    decorations_.AddNotes(*RangeINI, ResultRow, rowModel);
    // Logged after the notes are added so that the text shows the finished row. The level test
    // avoids building the XML when it would not be logged.
    if (ResultRow && Logfile->LogLevel() >= 1) Logfile->Log(ResultRow.Xml(), 1);
}

}  // namespace zrv
