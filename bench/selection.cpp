// Selections at a real catalogue's size: the sample catalogue with every
// model file repeated x1, x10 and x100, driven as a host drives the library
// (ProductSelector made through the library's exports, called by late
// binding). See bench/README.md for how to run and read it.
//
// Every figure carries "xfloor": its time over the floor's, the time it
// takes only to read the bytes of every model file of the same catalogue.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/ado/Connection.h"
#include "platform/ado/dispatch/AdoConnectionObject.h"
#include "platform/com/Creation.h"
#include "platform/com/DispatchClient.h"
#include "platform/com/ErrorInfo.h"
#include "platform/rtl/Text.h"
#include "platform/webutil/WebUtilClient.h"
#include "selector/TypeLibrary.h"
#include "tools/catalogue/ScaledCatalogue.h"

namespace {

namespace fs = std::filesystem;
using zrv::com::ComPtr;
using zrv::com::DispCall;
using zrv::com::DispGet;
using zrv::com::DispPut;
using zrv::com::IDispatch;
using zrv::com::Variant;
using Clock = std::chrono::steady_clock;

const std::string kLibrary = ZRV_BINARY_DIR "/lib/libZRVProductSelector.so";
const std::string kBuiltData = ZRV_BINARY_DIR "/lib/Data";
const std::string kSources = ZRV_SOURCE_DIR "/data/catalogue/";

// The bench's own folder: registry, temporary files, scaled catalogues; one
// per build, so that two builds measured side by side never share them.
fs::path BenchFolder() {
    static const fs::path folder =
        fs::temp_directory_path() /
        ("zrv_bench_selection_" + std::to_string(std::hash<std::string>{}(ZRV_BINARY_DIR) % 1000000));
    return folder;
}

std::u16string Wide(const std::string& s) { return zrv::rtl::Utf8ToWide(s); }
std::string Utf8(const Variant& v) { return zrv::rtl::WideToUtf8(v.ToWide()); }

// --- The scaled catalogues and their floor -----------------------------------

// The data folder of the catalogue xN (with a trailing separator), written
// once per run.
const std::string& Catalogue(int times) {
    static std::mutex mutex;
    static std::map<int, std::string> folders;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = folders.find(times);
    if (it != folders.end()) return it->second;
    const fs::path folder = BenchFolder() / ("x" + std::to_string(times)) / "Data";
    fs::remove_all(folder);
    zrv::catalogue::WriteScaledCatalogue(kBuiltData, folder.string(), times);
    return folders.emplace(times, folder.string() + "/").first->second;
}

std::vector<std::string> ModelFiles(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && zrv::rtl::SameText(e.path().extension().string(), ".mod"))
            files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Reads every byte of every model file once; gives the bytes read.
size_t ReadFloor(const std::vector<std::string>& files, std::vector<char>& buffer) {
    size_t total = 0;
    for (const std::string& f : files) {
        std::ifstream in(f, std::ios::binary);
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
            total += static_cast<size_t>(in.gcount());
        benchmark::DoNotOptimize(buffer.data());
    }
    return total;
}

// The floor of the catalogue xN in seconds: the median of 31 passes.
double FloorSeconds(int times) {
    static std::map<int, double> floors;
    auto it = floors.find(times);
    if (it != floors.end()) return it->second;
    const std::vector<std::string> files = ModelFiles(Catalogue(times));
    std::vector<char> buffer(1 << 16);
    std::vector<double> passes;
    for (int i = 0; i < 31; ++i) {
        const auto start = Clock::now();
        ReadFloor(files, buffer);
        passes.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::nth_element(passes.begin(), passes.begin() + 15, passes.end());
    return floors[times] = passes[15];
}

// Times measured sections of a benchmark (manual time) and sets the
// counter "xfloor": the mean section over the floor of the catalogue.
class Sections {
public:
    Sections(benchmark::State& state, int times) : state_(state), floor_(FloorSeconds(times)) {}
    ~Sections() {
        if (count_ > 0) state_.counters["xfloor"] = total_ / count_ / floor_;
    }
    template <class Work>
    void Time(Work&& work) {
        const auto start = Clock::now();
        work();
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        state_.SetIterationTime(s);
        total_ += s;
        ++count_;
    }
    double MeanSeconds() const { return count_ ? total_ / count_ : 0; }

private:
    benchmark::State& state_;
    double floor_;
    double total_ = 0;
    int64_t count_ = 0;
};

// --- The product families and their selectors --------------------------------

struct Family {
    const char* name;                        // in the benchmark names
    const char* productType;                 // selector word, product folder
    const char* folder;                      // product folder of its model files
    const char* layout;                      // its record layout (for the record size)
    std::vector<std::string> requirements;   // a selection that gives rows
};

const std::vector<Family>& Families() {
    static const std::vector<Family> families = {
        {"cool", "cool,COOL", "COOL", "COOL/cool.layout",
         {"Duty=10", "TD=8", "EvapTemp=-8", "Refrigerant=R404A", "FinMatl=AL", "Circulation=0"}},
        {"cond", "cond,COND", "COND", "COND/cond.layout",
         {"Duty=10", "Noise=70", "TDTolMin=12", "TDTolMax=5", "PriceImportance=1",
          "COPImportance=1"}},
        {"dryc", "dryc,DRYC", "DRYC", "DRYC/dryc.layout",
         {"Fluid=Water", "FlowRate=2", "FluidIn=45", "FluidOut=35", "Ambient=25",
          "TolsLowPDOption=True"}},
        {"glyc", "glyc", "COOL", "COOL/cool.layout",
         {"Duty=10", "Ambient=10", "FluidIn=-2", "FluidOut=2"}},
    };
    return families;
}

const Family& FamilyNamed(const std::string& name) {
    for (const Family& f : Families())
        if (name == f.name) return f;
    throw std::runtime_error("no family " + name);
}

// The records in the family's model files of the catalogue xN.
int64_t Models(const Family& f, int times) {
    std::ifstream layout(kSources + f.layout);
    std::string word;
    int64_t size = 0;
    while (layout >> word)
        if (word == "record" && layout >> size) break;
    if (size <= 0) throw std::runtime_error(std::string("no record size in ") + f.layout);
    int64_t bytes = 0;
    for (const std::string& file : ModelFiles(Catalogue(times) + f.folder))
        bytes += static_cast<int64_t>(fs::file_size(file));
    return bytes / size;
}

ComPtr<IDispatch> NewSelector(const Family& f, int times,
                              const std::vector<std::pair<std::string, std::string>>& parameters = {}) {
    ComPtr<IDispatch> s;
    zrv::com::OleCheck(zrv::com::CreateInstanceFromLibrary(kLibrary, zrv::CLSID_ProductSelector,
                                                           IDispatch::Iid, s.OutVoid()));
    DispPut(s.Get(), u"ProductType", {Variant(Wide(f.productType))});
    DispPut(s.Get(), u"Parameters", {Variant(u"DataPath"), Variant(Wide(Catalogue(times)))});
    for (const auto& [name, value] : parameters)
        DispPut(s.Get(), u"Parameters", {Variant(Wide(name)), Variant(Wide(value))});
    for (const std::string& r : f.requirements) {
        const size_t eq = r.find('=');
        DispPut(s.Get(), u"Requirements",
                {Variant(Wide(r.substr(0, eq))), Variant(Wide(r.substr(eq + 1)))});
    }
    return s;
}

void SetFormat(IDispatch* s, const char16_t* format) {
    DispPut(s, u"Parameters", {Variant(u"ResultsFormat"), Variant(format)});
}

void Select(IDispatch* s) {
    if (!DispCall(s, u"Select").ToBool()) throw std::runtime_error("Select returned False");
}

int32_t RowCount(IDispatch* s) {
    SetFormat(s, u"Recordset");
    ComPtr<IDispatch> rs = DispGet(s, u"Results").ToDispatch();
    SetFormat(s, u"");
    return DispGet(rs.Get(), u"RecordCount").ToInt();
}

// The field names a host reads: "id", the schema's fields, then the further
// attributes of the first row (as zrvselect lists them).
std::vector<std::u16string> FieldNames(IDispatch* s) {
    SetFormat(s, u"");
    ComPtr<IDispatch> doc = DispGet(s, u"Results").ToDispatch();
    std::vector<std::u16string> names{u"id"};
    auto add = [&](std::u16string name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    };
    auto each = [&](std::u16string_view xpath, auto&& f) {
        ComPtr<IDispatch> list = DispCall(doc.Get(), u"selectNodes", {Variant(xpath)}).ToDispatch();
        const int32_t n = DispGet(list.Get(), u"length").ToInt();
        for (int32_t i = 0; i < n; ++i) f(DispGet(list.Get(), u"item", {Variant(i)}).ToDispatch());
    };
    each(u"//schema/field", [&](ComPtr<IDispatch> field) {
        Variant name = DispCall(field.Get(), u"getAttribute", {Variant(u"name")});
        if (!name.IsNull()) add(name.ToWide());
    });
    each(u"(//results/row)[1]/@*",
         [&](ComPtr<IDispatch> a) { add(DispGet(a.Get(), u"nodeName").ToWide()); });
    return names;
}

void Fail(benchmark::State& state, const std::exception& e) { state.SkipWithError(e.what()); }

// --- The benchmarks ------------------------------------------------------------

void BM_Floor(benchmark::State& state) {
    const int times = static_cast<int>(state.range(0));
    const std::vector<std::string> files = ModelFiles(Catalogue(times));
    std::vector<char> buffer(1 << 16);
    Sections sections(state, times);
    size_t bytes = 0;
    for (auto _ : state) sections.Time([&] { bytes = ReadFloor(files, buffer); });
    state.counters["bytes"] = static_cast<double>(bytes);
}

// One Select of the family, after a first one that loads the tables.
void BM_Select(benchmark::State& state, const std::string& family) try {
    const Family& f = FamilyNamed(family);
    const int times = static_cast<int>(state.range(0));
    ComPtr<IDispatch> s = NewSelector(f, times);
    Select(s.Get());
    const int64_t models = Models(f, times);
    Sections sections(state, times);
    for (auto _ : state) sections.Time([&] { Select(s.Get()); });
    state.counters["models"] = static_cast<double>(models);
    state.counters["rows"] = RowCount(s.Get());
    state.counters["models/s"] = models / std::max(sections.MeanSeconds(), 1e-12);
} catch (const std::exception& e) {
    Fail(state, e);
}

// The air coolers' results of the catalogue xN, selected once per benchmark.
ComPtr<IDispatch> SelectedCoolers(int times) {
    ComPtr<IDispatch> s = NewSelector(FamilyNamed("cool"), times);
    Select(s.Get());
    return s;
}

// Results in one format: the object or the text handed to the host.
void BM_Results(benchmark::State& state, const std::u16string& format) try {
    const int times = static_cast<int>(state.range(0));
    ComPtr<IDispatch> s = SelectedCoolers(times);
    SetFormat(s.Get(), format.c_str());
    Sections sections(state, times);
    for (auto _ : state) sections.Time([&] { benchmark::DoNotOptimize(DispGet(s.Get(), u"Results")); });
    state.counters["rows"] = RowCount(s.Get());
} catch (const std::exception& e) {
    Fail(state, e);
}

// Printing the results as text/xml: the text read and written out (UTF-8).
void BM_PrintTextXml(benchmark::State& state) try {
    const int times = static_cast<int>(state.range(0));
    ComPtr<IDispatch> s = SelectedCoolers(times);
    SetFormat(s.Get(), u"text/xml");
    Sections sections(state, times);
    std::string out;
    for (auto _ : state)
        sections.Time([&] {
            out = Utf8(DispGet(s.Get(), u"Results"));
            benchmark::DoNotOptimize(out.data());
        });
    state.counters["rows"] = RowCount(s.Get());
    state.counters["bytes"] = static_cast<double>(out.size());
} catch (const std::exception& e) {
    Fail(state, e);
}

// A full Recordset walk: Results as a record set, then page by page every
// field of every row, written out as text (as zrvselect prints it).
void BM_RecordsetWalk(benchmark::State& state) try {
    const int times = static_cast<int>(state.range(0));
    ComPtr<IDispatch> s = SelectedCoolers(times);
    const std::vector<std::u16string> names = FieldNames(s.Get());
    SetFormat(s.Get(), u"Recordset");
    Sections sections(state, times);
    std::string out;
    for (auto _ : state)
        sections.Time([&] {
            out.clear();
            ComPtr<IDispatch> rs = DispGet(s.Get(), u"Results").ToDispatch();
            const int32_t pageSize = DispGet(rs.Get(), u"PageSize").ToInt();
            for (int32_t page = 1; !DispGet(rs.Get(), u"EOF").ToBool(); ++page) {
                DispPut(rs.Get(), u"AbsolutePage", {Variant(page)});
                for (int32_t row = 0; row < pageSize && !DispGet(rs.Get(), u"EOF").ToBool(); ++row) {
                    for (const std::u16string& name : names) {
                        out += Utf8(DispGet(rs.Get(), u"Fields", {Variant(name)}));
                        out += '\t';
                    }
                    out += '\n';
                    DispCall(rs.Get(), u"MoveNext");
                }
            }
            benchmark::DoNotOptimize(out.data());
        });
    state.counters["rows"] = RowCount(s.Get());
    state.counters["fields"] = static_cast<double>(names.size());
} catch (const std::exception& e) {
    Fail(state, e);
}

// SortResults, by price and by model in turn.
void BM_SortResults(benchmark::State& state) try {
    const int times = static_cast<int>(state.range(0));
    ComPtr<IDispatch> s = SelectedCoolers(times);
    Sections sections(state, times);
    int i = 0;
    for (auto _ : state)
        sections.Time([&] {
            DispCall(s.Get(), u"SortResults", {Variant((i++ & 1) ? u"model,a" : u"price,d,n")});
        });
    state.counters["rows"] = RowCount(s.Get());
} catch (const std::exception& e) {
    Fail(state, e);
}

// An XSL filter that keeps every second row. A filter replaces the results,
// so each is made on the results reloaded (untimed).
void BM_FilterResults(benchmark::State& state) try {
    const int times = static_cast<int>(state.range(0));
    ComPtr<IDispatch> s = SelectedCoolers(times);
    const fs::path stylesheet = BenchFolder() / "EverySecondRow.xsl";
    std::ofstream(stylesheet)
        << "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
           "<xsl:template match=\"@*|node()\"><xsl:copy><xsl:apply-templates select=\"@*|node()\"/>"
           "</xsl:copy></xsl:template>"
           "<xsl:template match=\"results/row[position() mod 2 = 0]\"/></xsl:stylesheet>";
    SetFormat(s.Get(), u"text/xml");
    const Variant text = DispGet(s.Get(), u"Results");
    SetFormat(s.Get(), u"");
    Sections sections(state, times);
    for (auto _ : state) {
        DispCall(s.Get(), u"Reload", {text});
        sections.Time([&] {
            if (!DispCall(s.Get(), u"FilterResults", {Variant(Wide(stylesheet.string()))}).ToBool())
                throw std::runtime_error("FilterResults returned False");
        });
    }
    state.counters["rows"] = RowCount(s.Get());
} catch (const std::exception& e) {
    Fail(state, e);
}

// The results cache of a session: in a file or in a SQLite table.
struct Cache {
    std::vector<std::pair<std::string, std::string>> parameters;
    ComPtr<IDispatch> connection;  // SQLite: the ADOConnection
};

Cache MakeCache(bool sqlite, int times) {
    const fs::path folder = BenchFolder() / "cache";
    fs::create_directories(folder);
    Cache c;
    c.parameters = {{"SessionID", "bench" + std::to_string(times)},
                    {"CacheMode", sqlite ? "ado" : "file"},
                    {"CachePath", folder.string() + "/"}};
    if (sqlite) {
        c.connection = zrv::ado::MakeConnectionObject();
        DispCall(c.connection.Get(), u"Open", {Variant(Wide((folder / "cache.db").string()))});
        zrv::ado::EnsureResultsCacheTable(*zrv::ado::ConnectionOf(c.connection.Get()));
    }
    return c;
}

ComPtr<IDispatch> CachedCoolers(const Cache& c, int times) {
    ComPtr<IDispatch> s = NewSelector(FamilyNamed("cool"), times, c.parameters);
    if (c.connection)
        zrv::com::DispPutRef(s.Get(), u"ADOConnection", {Variant(static_cast<IDispatch*>(c.connection.Get()))});
    return s;
}

// Cache save: a SortResults that saves the sorted results (compare with
// SortResults, which saves nothing).
void BM_CacheSave(benchmark::State& state, bool sqlite) try {
    const int times = static_cast<int>(state.range(0));
    const Cache c = MakeCache(sqlite, times);
    ComPtr<IDispatch> s = CachedCoolers(c, times);
    Select(s.Get());
    Sections sections(state, times);
    int i = 0;
    for (auto _ : state)
        sections.Time([&] {
            if (!DispCall(s.Get(), u"SortResults", {Variant((i++ & 1) ? u"model,a" : u"price,d,n")}).ToBool())
                throw std::runtime_error("SortResults returned False");
        });
    state.counters["rows"] = RowCount(s.Get());
} catch (const std::exception& e) {
    Fail(state, e);
}

// Cache load: a new ProductSelector of the session hands out its results,
// read from the cache.
void BM_CacheLoad(benchmark::State& state, bool sqlite) try {
    const int times = static_cast<int>(state.range(0));
    const Cache c = MakeCache(sqlite, times);
    int32_t rows = 0;
    {
        ComPtr<IDispatch> s = CachedCoolers(c, times);
        Select(s.Get());
        rows = RowCount(s.Get());
    }
    Sections sections(state, times);
    for (auto _ : state)
        sections.Time([&] {
            ComPtr<IDispatch> s = CachedCoolers(c, times);
            SetFormat(s.Get(), u"Recordset");
            ComPtr<IDispatch> rs = DispGet(s.Get(), u"Results").ToDispatch();
            if (DispGet(rs.Get(), u"RecordCount").ToInt() != rows)
                throw std::runtime_error("the cached results differ");
        });
    state.counters["rows"] = rows;
} catch (const std::exception& e) {
    Fail(state, e);
}

// k ProductSelectors in k threads, partition index 1..k of partition count
// k; k = 1 is the single selection without partitions. "speedup" is the
// single selection's time over this one's (both of this run).
void BM_Partitions(benchmark::State& state, const std::string& family) try {
    static std::map<std::string, double> single;
    const Family& f = FamilyNamed(family);
    const int times = static_cast<int>(state.range(0));
    const int k = static_cast<int>(state.range(1));
    std::vector<ComPtr<IDispatch>> selectors;
    for (int i = 1; i <= k; ++i)
        selectors.push_back(k == 1 ? NewSelector(f, times)
                                   : NewSelector(f, times, {{"PartitionIndex", std::to_string(i)},
                                                            {"PartitionCount", std::to_string(k)}}));
    for (auto& s : selectors) Select(s.Get());
    Sections sections(state, times);
    for (auto _ : state)
        sections.Time([&] {
            std::vector<std::thread> threads;
            std::vector<std::string> failures(selectors.size());
            for (size_t i = 0; i < selectors.size(); ++i)
                threads.emplace_back([&, i] {
                    try {
                        Select(selectors[i].Get());
                    } catch (const std::exception& e) {
                        failures[i] = e.what();
                    }
                });
            for (auto& t : threads) t.join();
            for (const std::string& failure : failures)
                if (!failure.empty()) throw std::runtime_error(failure);
        });
    int32_t rows = 0;
    for (auto& s : selectors) rows += RowCount(s.Get());
    state.counters["rows"] = rows;
    if (k == 1) single[family] = sections.MeanSeconds();
    else if (single.count(family)) state.counters["speedup"] = single[family] / sections.MeanSeconds();
} catch (const std::exception& e) {
    Fail(state, e);
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    return 0;
}

// 10,000 Selects on one ProductSelector: "rss_kB" is the growth of the
// resident memory over them (after 100 that fill the caches).
void BM_ResidentGrowth(benchmark::State& state, const std::string& family) try {
    const Family& f = FamilyNamed(family);
    ComPtr<IDispatch> s = NewSelector(f, 1);
    for (int i = 0; i < 100; ++i) Select(s.Get());
    Sections sections(state, 1);
    long before = 0, after = 0;
    for (auto _ : state) {
        before = ResidentKilobytes();
        sections.Time([&] {
            for (int i = 0; i < 10000; ++i) Select(s.Get());
        });
        after = ResidentKilobytes();
    }
    state.counters["rss_kB"] = static_cast<double>(after - before);
} catch (const std::exception& e) {
    Fail(state, e);
}

// --- Registration --------------------------------------------------------------

void Scales(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);
}

void Register() {
    benchmark::RegisterBenchmark("Floor", BM_Floor)->Apply(Scales);
    for (const Family& f : Families())
        benchmark::RegisterBenchmark(("Select/" + std::string(f.name)).c_str(), BM_Select, f.name)
            ->Apply(Scales);
    for (const char16_t* format : {u"DOMDocument", u"text/xml", u"Recordset"})
        benchmark::RegisterBenchmark(("Results/" + zrv::rtl::WideToUtf8(format)).c_str(), BM_Results,
                                     std::u16string(format))
            ->Apply(Scales);
    benchmark::RegisterBenchmark("PrintTextXml", BM_PrintTextXml)->Apply(Scales);
    benchmark::RegisterBenchmark("RecordsetWalk", BM_RecordsetWalk)->Apply(Scales);
    benchmark::RegisterBenchmark("SortResults", BM_SortResults)->Apply(Scales);
    benchmark::RegisterBenchmark("FilterResults", BM_FilterResults)->Apply(Scales);
    for (bool sqlite : {false, true}) {
        const std::string where = sqlite ? "/sqlite" : "/file";
        benchmark::RegisterBenchmark(("CacheSave" + where).c_str(), BM_CacheSave, sqlite)->Apply(Scales);
        benchmark::RegisterBenchmark(("CacheLoad" + where).c_str(), BM_CacheLoad, sqlite)->Apply(Scales);
    }
    for (const char* family : {"cond", "dryc"})
        benchmark::RegisterBenchmark(("Partitions/" + std::string(family)).c_str(), BM_Partitions,
                                     std::string(family))
            ->Args({100, 1})->Args({100, 2})->Args({100, 4})
            ->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ResidentGrowth/cond", BM_ResidentGrowth, std::string("cond"))
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// The bench's own registry (the server and the web utility library of this
// build registered into it) and temporary folder (logs, cache files).
void Prepare() {
    fs::create_directories(BenchFolder() / "registry");
    fs::create_directories(BenchFolder() / "tmp");
    setenv("ZRV_REGISTRY_DIR", (BenchFolder() / "registry").c_str(), 1);
    setenv("TMPDIR", (BenchFolder() / "tmp").c_str(), 1);
    for (const std::string& lib : {kLibrary, zrv::webutil::WebUtilLibraryBeside(kLibrary)})
        zrv::com::OleCheck(zrv::com::RegisterServerLibrary(lib));
}

}  // namespace

int main(int argc, char** argv) {
    Prepare();
    Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
