// Results between requests: the cache mode and folder, loading and saving
// the results, deleting their cached copy, and reloading them from text.
//
// The cache is keyed by the parameter SessionID alone. In file mode it is
// the file "ZRVProductSelector_<session id>.xml" in the cache folder,
// written through a temporary file that is renamed over it, so a reader
// (also in another process) never sees half a file. In table mode it is the
// row of ResultsCache whose SessionID is the session id, reached through
// the host's connection; the session id is only ever a bound parameter.
#include <memory>
#include <vector>

#include "platform/ado/Connection.h"
#include "platform/ado/RecordSet.h"
#include "platform/ado/dispatch/AdoConnectionObject.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "selector/TProdSelect.h"
#include "support/Utilities.h"

namespace zrv {

namespace {

constexpr const char* kSelectXml = "SELECT XMLData FROM ResultsCache WHERE SessionID = ?";
constexpr const char* kSelectRow = "SELECT * FROM ResultsCache WHERE SessionID = ?";
constexpr const char* kDeleteRow = "DELETE FROM ResultsCache WHERE SessionID = ?";

// The database connection behind the host's ADOConnection; raises when the
// host gave none or gave an object that is no database connection.
std::shared_ptr<ado::Connection> HostConnection(const com::ComPtr<com::IDispatch>& object) {
    if (!object) throw rtl::Exception("No ADOConnection was given for the results cache");
    std::shared_ptr<ado::Connection> connection = ado::ConnectionOf(object.Get());
    if (!connection) throw rtl::Exception("The ADOConnection is not an ADO connection object");
    return connection;
}

// Logs `first`, runs `work` and logs its outcome as "OK" or "Failed"; an
// exception passes on after the "Failed" line.
template <class Work>
bool LoggedOperation(TLogfileWriter& log, const std::string& first, Work&& work) {
    log.Log(first, 1);
    bool ok = false;
    try {
        ok = work();
    } catch (...) {
        log.Log("Failed", 1);
        throw;
    }
    log.Log(ok ? "OK" : "Failed", 1);
    return ok;
}

}  // namespace

std::string TProdSelect::GetCacheMode() {
    if (GetParameter("SessionID").empty()) return {};
    const std::string mode = rtl::LowerCase(GetParameter("CacheMode"));
    if (mode.empty()) return ADOConnection ? "a" : "f";
    if (mode[0] == 'f') return "f";
    if (mode[0] == 'a') return "a";
    return {};
}

std::string TProdSelect::CacheFolder() {
    const std::string given = GetParameter("CachePath");
    return rtl::IncludeTrailingPathDelimiter(given.empty() ? TempDirectory() : given);
}

std::string TProdSelect::GetCachePath() {
    const std::string path = CacheFolder();
    if (path != GetParameter("CachePath")) SetParameter("CachePath", path);
    return path;
}

bool TProdSelect::LoadResults() {
    ApplyLogLevel();
    if (ResultsValid) {
        Logfile->Log("Results were already in memory; not reloaded from cache", 9);
        // The host may have replaced the content through the DOM (loadXML).
        if (!ResultsNode) ResultsNode = ResultsDOM->SelectSingleNode("//results");
        return true;
    }
    const std::string mode = GetCacheMode();
    bool ok = false;
    if (mode == "f") ok = LoadResultsFromFile();
    else if (mode == "a") ok = LoadResultsFromADO();
    ResultsNode = ResultsDOM->SelectSingleNode("//results");
    ResultsValid = ok;
    return ok;
}

bool TProdSelect::SaveResults() {
    ApplyLogLevel();
    if (!ResultsChanged) {
        Logfile->Log("Results were not changed; not saved to cache", 9);
        return true;
    }
    const std::string mode = GetCacheMode();
    bool ok = false;
    if (mode == "f") ok = SaveResultsToFile();
    else if (mode == "a") ok = SaveResultsToADO();
    ResultsChanged = !ok;
    return ok;
}

bool TProdSelect::ClearResultsCache() {
    ApplyLogLevel();
    // Whatever the outcome, also when the deletion raises, the results in
    // memory are neither current nor waiting to be saved any more.
    struct ResetFlags {
        TProdSelect& self;
        ~ResetFlags() {
            self.ResultsValid = false;
            self.ResultsChanged = false;
        }
    } reset{*this};
    const std::string mode = GetCacheMode();
    if (mode == "f") return DeleteResultsFile();
    if (mode == "a") return DeleteResultsFromADO();
    return false;
}

// --- File --------------------------------------------------------------------

bool TProdSelect::LoadResultsFromFile() {
    const std::string session = GetParameter("SessionID");
    const std::string folder = GetCachePath();
    return LoggedOperation(
        *Logfile, rtl::Format("Loading results for session %s from %s.", session, folder), [&] {
            if (!rtl::IsSafeName(session)) {
                ResultsDOM->Clear();
                return false;
            }
            const std::string file = folder + "ZRVProductSelector_" + session + ".xml";
            return ResultsDOM->Load(file) && ResultsDOM->HasRoot();
        });
}

bool TProdSelect::SaveResultsToFile() {
    const std::string session = GetParameter("SessionID");
    const std::string folder = GetCachePath();
    return LoggedOperation(
        *Logfile, rtl::Format("Saving results for session %s to %s.", session, folder), [&] {
            if (!rtl::IsSafeName(session)) return false;
            ResultsDOM->Save(folder + "ZRVProductSelector_" + session + ".xml");
            return true;
        });
}

bool TProdSelect::DeleteResultsFile() {
    const std::string session = GetParameter("SessionID");
    const std::string file = GetCachePath() + "ZRVProductSelector_" + session + ".xml";
    Logfile->LogFmt("Deleting results cache file for %s.", session);
    return LoggedOperation(*Logfile, file, [&] {
        if (!rtl::IsSafeName(session)) return false;
        return !rtl::FileExists(file) || rtl::DeleteFile(file);
    });
}

// --- Table -------------------------------------------------------------------

bool TProdSelect::LoadResultsFromADO() {
    const std::string session = GetParameter("SessionID");
    return LoggedOperation(
        *Logfile, rtl::Format("Loading results for session %s from ADO.", session), [&] {
            std::shared_ptr<ado::Connection> connection = HostConnection(ADOConnection);
            ado::RecordSet rows;
            rows.Open(kSelectXml, {ado::FieldValue::Ansi(session)}, connection,
                      ado::RecordSet::Mode::ForwardOnlyReadOnly);
            bool ok = false;
            if (!rows.Eof()) {
                const std::string text = rows.Field("XMLData").AsUtf8();
                // A row whose text does not parse holds no results.
                ok = ResultsDOM->LoadXmlUtf8(text) && ResultsDOM->HasRoot();
            }
            rows.Close();
            return ok;
        });
}

bool TProdSelect::SaveResultsToADO() {
    const std::string session = GetParameter("SessionID");
    return LoggedOperation(
        *Logfile, rtl::Format("Saving results for session %s to ADO.", session), [&] {
            std::shared_ptr<ado::Connection> connection = HostConnection(ADOConnection);
            const std::string xml = ResultsDOM->XmlUtf8();
            // The row is found by SessionID alone (also in a host's table
            // without a primary key), and the update adds it only when no
            // writer did so meanwhile: the last save wins. Two attempts: when
            // a writer that works otherwise adds the session's row between
            // our read and our insert, the second attempt updates that row.
            for (int attempt = 1;; ++attempt) {
                ado::RecordSet row;
                row.Open(kSelectRow, {ado::FieldValue::Ansi(session)}, connection,
                         ado::RecordSet::Mode::ForwardOnlyOptimistic);
                row.SetKeyFields({"SessionID"});
                const bool added = row.Eof();
                if (added) {
                    row.AddNew();
                    row.SetField("SessionID", ado::FieldValue::Ansi(session));
                }
                row.SetField("XMLData", ado::FieldValue::Utf8(xml));
                row.SetField("TimeLastModified", ado::FieldValue::DateTime(rtl::Now()));
                try {
                    row.Update();
                } catch (const ado::EAdoError&) {
                    if (!added || attempt == 2) throw;
                    continue;
                }
                row.Close();
                return true;
            }
        });
}

bool TProdSelect::DeleteResultsFromADO() {
    const std::string session = GetParameter("SessionID");
    return LoggedOperation(
        *Logfile, rtl::Format("Deleting results for session %s from ADO.", session), [&] {
            HostConnection(ADOConnection)->Execute(kDeleteRow, {ado::FieldValue::Ansi(session)});
            return true;
        });
}

// --- Reload ------------------------------------------------------------------

// Logs each attribute of the element `path` selects with the current value
// of the entry of that name, and sets the entries whose attribute is not
// empty (names compare ignoring case, so existing entries change in place).
template <class Get, class Set>
static void RestoreEntries(TLogfileWriter& log, xml::XmlDocument& document, const char* path,
                           const char* label, const char* updated, Get&& get, Set&& set) {
    xml::XmlNode element = document.SelectSingleNode(path);
    if (!element) return;
    for (const xml::XmlNode& attribute : element.Attributes()) {
        const std::string name = attribute.Name();
        const std::string value = attribute.Text();
        log.Log(label + name + "=" + get(name), 1);
        if (value.empty()) continue;
        set(name, value);
        log.Log(updated + name + "=" + get(name), 1);
    }
}

// A document whose parameters would set a product type that leaves the data
// folders is refused before anything changes: the results, parameters and
// requirements stay as they were.
static void RefuseUnsafeProductType(const std::string& utf8) {
    if (rtl::Pos("producttype", rtl::LowerCase(utf8)) == 0) return;  // no such attribute
    std::shared_ptr<xml::XmlDocument> probe = xml::XmlDocument::Create();
    if (!probe->LoadXmlUtf8(utf8)) return;  // a text that does not parse restores nothing
    xml::XmlNode parameters = probe->SelectSingleNode("//parameters");
    if (!parameters) return;
    for (const xml::XmlNode& attribute : parameters.Attributes())
        if (rtl::SameText(attribute.Name(), "ProductType"))
            TProdSelect::CheckProductType(attribute.Text());
}

bool TProdSelect::Reload(const std::string& ResultsXml) {
    return Reload(rtl::AnsiToWide(ResultsXml));
}

bool TProdSelect::Reload(const std::u16string& ResultsXml) {
    ApplyLogLevel();
    ApplyLanguage();
    Logfile->Log("", 1);
    Logfile->Log("TProdSelect.Reload", 1);
    bool ok = false;
    const rtl::TDateTime start = rtl::Now();
    const std::string text = rtl::WideToUtf8(ResultsXml);
    try {
        RefuseUnsafeProductType(text);
        ok = ResultsDOM->LoadXmlUtf8(text) && ResultsDOM->HasRoot();
    } catch (...) {
        Logfile->Log("Failed", 1);
        throw;
    }
    Logfile->Log(ok ? "OK" : "Failed", 1);

    ResultsNode = ResultsDOM->SelectSingleNode("//results");
    ResultCount = ResultsNode ? static_cast<int>(ResultsNode.ChildCount()) : 0;
    ResultsValid = ok;
    ResultsChanged = true;
    ResultsFiltered = false;

    RestoreEntries(
        *Logfile, *ResultsDOM, "//parameters", "Parameter: ", "updated:   ",
        [&](const std::string& n) { return GetParameter(n); },
        [&](const std::string& n, const std::string& v) { SetParameter(n, v); });
    RestoreEntries(
        *Logfile, *ResultsDOM, "//requirements", "Requirements: ", "updated:      ",
        [&](const std::string& n) { return GetRequirement(n); },
        [&](const std::string& n, const std::string& v) { SetRequirement(n, v); });

    Logfile->LogFmt("Reload finished in %.2g seconds.", SecondsSince(start));
    Logfile->Close();
    return ok;
}

}  // namespace zrv
