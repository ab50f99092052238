#include "tools/zrvselect/Host.h"

#include <ostream>
#include <vector>

#include "platform/ado/dispatch/AdoConnectionObject.h"
#include "platform/com/Creation.h"
#include "platform/com/DispatchClient.h"
#include "platform/com/ErrorInfo.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/Text.h"
#include "platform/webutil/WebUtilClient.h"
#include "platform/webutil/WebUtilInterfaces.h"
#include "selector/TypeLibrary.h"

namespace zrv::zrvselect {

namespace {

using com::DispCall;
using com::DispGet;
using com::DispPut;
using com::Variant;

// A failed COM call, reported with its message and exit status 2.
struct CallFailed {
    std::string message;
};

std::string Utf8(const Variant& v) { return rtl::WideToUtf8(v.ToWide()); }
std::u16string Wide(const std::string& utf8) { return rtl::Utf8ToWide(utf8); }

// Whether a class is registered to a library file that exists.
bool RegisteredToExistingFile(const com::CLSID& clsid) {
    std::string path;
    if (com::Failed(com::GetRegisteredServerPath(clsid, path))) return false;
    return rtl::FileExists(path);
}

void Register(const std::string& library) {
    const com::HRESULT hr = com::RegisterServerLibrary(library);
    if (com::Failed(hr)) {
        com::ErrorText text;
        std::string why = com::TakeErrorText(text) ? rtl::WideToUtf8(text.Description)
                                                    : com::HResultMessage(hr);
        throw CallFailed{"cannot register " + library + ": " + why};
    }
}

std::string ReadWholeText(const std::string& path) {
    if (!rtl::FileExists(path)) throw CallFailed{"file not found: " + path};
    return rtl::ReadWholeFile(path);
}

}  // namespace

Host::Host(const CommandLine& line, std::ostream& out, std::ostream& err)
    : line_(line), out_(out), err_(err) {}

std::string Host::DefaultLibraryPath() {
    const std::string program = rtl::ModuleFileName();
    return rtl::ExpandFileName(rtl::ExtractFilePath(program) + "../lib/libZRVProductSelector.so");
}

void Host::EnsureRegistered(const std::string& library) {
    if (!RegisteredToExistingFile(CLSID_ProductSelector)) Register(library);
    const std::string webUtil = webutil::WebUtilLibraryBeside(library);
    if (!RegisteredToExistingFile(webutil::CLSID_WebTranslator) ||
        !RegisteredToExistingFile(webutil::CLSID_PriceCalculator) ||
        !RegisteredToExistingFile(webutil::CLSID_AvailabilityChecker))
        Register(webUtil);
}

int Host::Run() {
    try {
        const std::string library =
            line_.libraryPath.empty() ? DefaultLibraryPath() : rtl::ExpandFileName(line_.libraryPath);
        if (!rtl::FileExists(library)) throw CallFailed{"library not found: " + library};
        EnsureRegistered(library);
        com::OleCheck(com::CreateInstanceFromLibrary(library, CLSID_ProductSelector,
                                                     com::IDispatch::Iid, selector_.OutVoid()));
        DispPut(selector_.Get(), u"ProductType", {Variant(Wide(line_.productType))});
        bool allTrue = true;
        for (const Step& step : line_.steps) allTrue = RunStep(step) && allTrue;
        return allTrue ? kExitOk : kExitFalse;
    } catch (const CallFailed& e) {
        err_ << "zrvselect: " << e.message << "\n";
    } catch (const rtl::Exception& e) {
        err_ << "zrvselect: " << rtl::AnsiToUtf8(e.Message()) << "\n";
    }
    return kExitFailure;
}

bool Host::RunStep(const Step& step) {
    com::IDispatch* s = selector_.Get();
    const Variant first(Wide(step.first));
    const Variant second(Wide(step.second));
    switch (step.kind) {
        case Step::Kind::SetParameter: DispPut(s, u"Parameters", {first, second}); return true;
        case Step::Kind::SetRequirement: DispPut(s, u"Requirements", {first, second}); return true;
        case Step::Kind::GetParameter:
            out_ << Utf8(DispGet(s, u"Parameters", {first})) << "\n";
            return true;
        case Step::Kind::GetRequirement:
            out_ << Utf8(DispGet(s, u"Requirements", {first})) << "\n";
            return true;
        case Step::Kind::Select: return Report(step, DispCall(s, u"Select"));
        case Step::Kind::Info: return Report(step, DispCall(s, u"GetInfo", {first}));
        case Step::Kind::Recalc: return Report(step, DispCall(s, u"Recalculate", {first, second}));
        case Step::Kind::Sort: return Report(step, DispCall(s, u"SortResults", {first}));
        case Step::Kind::Filter:
            // An omitted row id is left out of the call, as a host omits it.
            return Report(step, step.second.empty()
                                    ? DispCall(s, u"FilterResults", {first})
                                    : DispCall(s, u"FilterResults", {first, second}));
        case Step::Kind::Reload:
            return Report(step, DispCall(s, u"Reload", {Variant(Wide(ReadWholeText(step.first)))}));
        case Step::Kind::Delete:
            return Report(step, step.first.empty() ? DispCall(s, u"DeleteResults")
                                                   : DispCall(s, u"DeleteResults", {first}));
        case Step::Kind::Database: UseDatabase(step.first); return true;
        case Step::Kind::Results: PrintResults(); return true;
    }
    return true;
}

void Host::UseDatabase(const std::string& database) {
    com::ComPtr<com::IDispatch> connection = ado::MakeConnectionObject();
    DispCall(connection.Get(), u"Open", {Variant(Wide(database))});
    ado::EnsureResultsCacheTable(*ado::ConnectionOf(connection.Get()));
    com::DispPutRef(selector_.Get(), u"ADOConnection",
                    {Variant(static_cast<com::IDispatch*>(connection.Get()))});
}

bool Host::Report(const Step& step, const Variant& success) {
    if (success.ToBool()) return true;
    err_ << step.option << " returned False\n";
    Variant error = DispGet(selector_.Get(), u"Error");
    com::ComPtr<com::IDispatch> object = error.ToDispatch();
    const int32_t number = DispGet(object.Get(), u"Number").ToInt();
    if (number != 0)
        err_ << "Error " << number << " (" << Utf8(DispGet(object.Get(), u"Source"))
             << "): " << Utf8(DispGet(object.Get(), u"Description")) << "\n";
    return false;
}

void Host::PrintResults() {
    Variant results = DispGet(selector_.Get(), u"Results");
    if (results.Type() != com::VT_DISPATCH) {
        std::string text = Utf8(results);
        out_ << text << (text.empty() || text.back() != '\n' ? "\n" : "");
        return;
    }
    com::ComPtr<com::IDispatch> object = results.ToDispatch();
    com::DISPID id;
    if (com::Succeeded(com::DispGetId(object.Get(), u"RecordCount", id))) {
        PrintRecordset(object.Get());
        return;
    }
    std::string xml = Utf8(DispGet(object.Get(), u"xml"));
    out_ << xml << (xml.empty() || xml.back() != '\n' ? "\n" : "");
}

// The field names of the rows: "id", the schema's fields, then any further
// attribute of the first row. The record set has no list of names, so they
// are read from the document, with ResultsFormat switched for one read.
static std::vector<std::u16string> FieldNames(com::IDispatch* selector) {
    const Variant format = DispGet(selector, u"Parameters", {Variant(u"ResultsFormat")});
    DispPut(selector, u"Parameters", {Variant(u"ResultsFormat"), Variant(u"DOMDocument")});
    Variant document = DispGet(selector, u"Results");
    DispPut(selector, u"Parameters", {Variant(u"ResultsFormat"), format});

    std::vector<std::u16string> names{u"id"};
    auto add = [&](std::u16string name) {
        for (const std::u16string& n : names)
            if (n == name) return;
        names.push_back(std::move(name));
    };
    com::ComPtr<com::IDispatch> doc = document.ToDispatch();
    auto nodes = [&](std::u16string_view xpath, auto&& each) {
        com::ComPtr<com::IDispatch> list =
            DispCall(doc.Get(), u"selectNodes", {Variant(xpath)}).ToDispatch();
        const int32_t length = DispGet(list.Get(), u"length").ToInt();
        for (int32_t i = 0; i < length; ++i)
            each(DispGet(list.Get(), u"item", {Variant(i)}).ToDispatch());
    };
    nodes(u"//schema/field", [&](com::ComPtr<com::IDispatch> field) {
        Variant name = DispCall(field.Get(), u"getAttribute", {Variant(u"name")});
        if (!name.IsNull()) add(name.ToWide());
    });
    nodes(u"(//results/row)[1]/@*", [&](com::ComPtr<com::IDispatch> attribute) {
        add(DispGet(attribute.Get(), u"nodeName").ToWide());
    });
    return names;
}

void Host::PrintRecordset(com::IDispatch* recordset) {
    const std::vector<std::u16string> names = FieldNames(selector_.Get());
    const int32_t count = DispGet(recordset, u"RecordCount").ToInt();
    const int32_t pageSize = DispGet(recordset, u"PageSize").ToInt();
    out_ << "RecordCount: " << count << "\nPageSize: " << pageSize << "\n";
    for (size_t i = 0; i < names.size(); ++i)
        out_ << (i ? "\t" : "") << rtl::WideToUtf8(names[i]);
    out_ << "\n";
    for (int32_t page = 1; !DispGet(recordset, u"EOF").ToBool(); ++page) {
        DispPut(recordset, u"AbsolutePage", {Variant(page)});
        out_ << "Page " << page << "\n";
        for (int32_t row = 0; row < pageSize && !DispGet(recordset, u"EOF").ToBool(); ++row) {
            for (size_t i = 0; i < names.size(); ++i)
                out_ << (i ? "\t" : "") << Utf8(DispGet(recordset, u"Fields", {Variant(names[i])}));
            out_ << "\n";
            DispCall(recordset, u"MoveNext");
        }
    }
}

}  // namespace zrv::zrvselect
