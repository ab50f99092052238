// The requests that make or hand out results: Select, GetInfo, Recalculate,
// GetResults, and ReportError.
#include <cstdio>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "selector/TProdSelect.h"
#include "selector/TPseudoRecordset.h"
#include "support/Utilities.h"

namespace zrv {

bool TProdSelect::Select() {
    ApplyLogLevel();
    ApplyLanguage();
    Logfile->Log("", 1);
    Logfile->Log(ModuleFileName(), 1);
    Logfile->LogFmt("DLL version: %s", FileVersionString(ModuleFileName(), 4));
    Logfile->LogFmt("Software release: %s", GetSoftwareRelease());
    Converter->SetAnsiCodePage(GetAnsiCodePage());
    Logfile->Log("", 1);
    Logfile->Log("Selection starting...", 1);
    const rtl::TDateTime start = rtl::Now();
    InitResults();

    bool ok = false;
    // Also when a step raised: the outcome line and the cache save.
    auto finish = [&] {
        Logfile->LogFmt("Selection result: %s", ok ? "OK" : "Failed");
        SaveResults();
    };
    try {
        PrepareSelection();
        WriteHashToNode(*Parameters, "//parameters");
        WriteHashToNode(*Requirements, "//requirements");
        ok = DoSelection();
        ResultsValid = ok;
        ResultsFiltered = false;
        if (ok) FinishSelection();
    } catch (...) {
        finish();
        throw;
    }
    finish();

    Logfile->LogFmt("Selection finished in %.2g seconds.  %d results.", SecondsSince(start),
                    ResultCount);
    Logfile->Close();
    if (DumperDOM->HasRoot()) DumperDOM->Save(TempDirectory() + "ZRVProductSelector.Dumper.xml");
    return ok;
}

bool TProdSelect::GetInfo(const std::string& WhatInfo) {
    ApplyLogLevel();
    Logfile->Log("", 1);
    Logfile->Log("TProdSelect.GetInfo(\"" + WhatInfo + "\")", 1);
    InitResults();
    if (rtl::SameText(WhatInfo, "RangeList")) {
        PopulateRangeList();
        ListResults(*RangeList);
        return true;
    }
    Logfile->Close();
    return false;
}

bool TProdSelect::Recalculate(const std::string& What, const std::string& RowIDs) {
    bool ok = false;
    try {
        ApplyLogLevel();
        ApplyLanguage();
        Logfile->Log("", 1);
        Logfile->Log("TProdSelect.Recalculate(\"" + What + "\", \"" + RowIDs + "\")", 1);
        const rtl::TDateTime start = rtl::Now();
        // After a filter the document in memory is the filter's output: the
        // recalculation works on the unfiltered results, loaded again from
        // the cache. Without them (no session id, nothing cached) it works on
        // the output as it is, which is never saved: the cache keeps the
        // unfiltered results.
        bool onFilterOutput = ResultsFiltered;
        auto finish = [&] {
            Logfile->LogFmt("Recalculation result: %s", ok ? "OK" : "Failed");
            if (onFilterOutput)
                Logfile->Log("Results are the output of a filter; not saved to cache", 9);
            else
                SaveResults();
        };
        try {
            if (onFilterOutput) onFilterOutput = !LoadResults();
            PrepareRecalculation();
            WriteHashToNode(*Parameters, "//parameters");
            WriteHashToNode(*Requirements, "//requirements");
            ok = DoRecalculate(What, RowIDs);
            // Recalculated filter output is no set of current results.
            ResultsValid = ok && !onFilterOutput;
            ResultsChanged = true;
            ResultsFiltered = onFilterOutput;
            if (ok) AfterRecalculation();
        } catch (...) {
            finish();
            throw;
        }
        finish();
        Logfile->LogFmt("Recalculation finished in %.2g seconds.", SecondsSince(start));
        Logfile->Close();
    } catch (const rtl::Exception& e) {
        // The operator alert of a caught recalculation failure: the process's log.
        std::fprintf(stderr, "ZRVProductSelector: Error recalculating...\n%s\n",
                     e.Message().c_str());
    }
    return ok;
}

com::Variant TProdSelect::GetResults() {
    if (!ResultsFiltered) LoadResults();
    const std::string format = GetParameter("ResultsFormat");
    if (format.empty() || rtl::SameText(format, "DOMDocument")) {
        if (!domContext_ || domContext_->Lock != lock_)
            domContext_ = std::make_shared<TDomContext>(TDomContext{lock_, {}});
        domContext_->SaveFolder = CacheFolder();
        if (!resultsDispatch_ || resultsDispatch_->Document() != ResultsDOM ||
            resultsDispatch_->Context() != domContext_)
            resultsDispatch_ = com::MakeObject<TDomDocument>(ResultsDOM, domContext_);
        return com::Variant(static_cast<com::IDispatch*>(resultsDispatch_.Get()));
    }
    if (rtl::SameText(format, "text/xml"))
        return com::Variant(rtl::Utf8ToWide(ResultsDOM->XmlUtf8()));
    if (rtl::SameText(format, "Recordset")) {
        auto recordset = com::MakeObject<TPseudoRecordset>(ResultsDOM, lock_);
        return com::Variant(static_cast<com::IDispatch*>(recordset.Get()));
    }
    return com::Variant(rtl::Format("Requested results format (%s) was not recognized.", format));
}

com::Variant TProdSelect::GetError() {
    return com::Variant(static_cast<com::IDispatch*>(PseudoError.Get()));
}

void TProdSelect::ReportError(int Code, const std::string& Message,
                              const std::string& Source) noexcept {
    // The error is recorded first; a log that cannot be written (a missing
    // temporary folder, a full disk) only adds its reason to the record.
    std::string failure;
    try {
        PseudoError->SetError(Code, Message, Source);
        Logfile->LogFmt("In %s: Error %d: %s", Source, Code, Message);
        Logfile->Close();
        return;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown failure";
    }
    try {
        PseudoError->SetError(Code, Message + "\nThe log file could not be written: " + failure,
                              Source);
    } catch (...) {
        // Out of memory while building the text: the record keeps its first values.
    }
}

}  // namespace zrv
