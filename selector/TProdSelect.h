// TProdSelect: the base of every selector. It holds what all selectors
// share (the host's parameters and requirements, the product INI file, the
// range list, the results and dump documents, the log writer, the unit
// converter, the error object, the web utility objects and the host's
// database connection), finds the data folders and options, and runs the
// requests of a ProductSelector through its virtual operations.
//
// A descendant supplies CheckRequirements and DoSelection (the base raises
// EAbstractError "Abstract Error" for both, so a selection on a base
// selector fails while its other members work) and may override
// FinishSelection, DoRecalculate and the other virtual operations. Its
// constructor runs the inherited one first; the owner then calls
// AttachLock and SetupProduct (TProductSelector does both).
//
// Text: every name and value is ANSI text (std::string); wide texts are the
// translator's results and attribute values given as such.
//
// Ownership: the selector owns every member below; the results document,
// the error object and the web utility objects are shared (counted) and may
// outlive it while a host holds them. A selector is used by one thread at a
// time: its ProductSelector's lock serialises the calls.
//
// The code lives in several files by concern: TProdSelect.cpp (members,
// lifecycle, parameters, options, data folders, range list),
// TProdSelectFlow.cpp (requests), TProdSelectResults.cpp (results and dump
// documents), TProdSelectHelpers.cpp (helpers for product selectors),
// TProdSelectSorting.cpp and TProdSelectCache.cpp (results between
// requests).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/com/Dispatch.h"
#include "platform/com/ObjectLock.h"
#include "platform/com/Variant.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"
#include "platform/webutil/WebUtilClient.h"
#include "platform/xml/XmlDocument.h"
#include "selector/TDomDocument.h"
#include "selector/TPseudoError.h"
#include "support/THash.h"
#include "support/THashIniFile.h"
#include "support/TConverter.h"
#include "support/TListFilter.h"
#include "support/TLogfileWriter.h"

namespace zrv {

// The registry key path under which the options live; its last component
// names the options file ("ZRVProductSelector.ini").
// Raised by the abstract operations of the base selector ("Abstract Error").
class EAbstractError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const noexcept override { return "EAbstractError"; }
};

inline constexpr const char* kRegistryRoot = "Software\\DOVER\\Tarnel32\\3.0\\ZRVProductSelector";

class TProdSelect : public rtl::TObject {
public:
    // Makes the members in their order (see TProdSelect.cpp). Raises when
    // one cannot be made, among them the web utility objects when their
    // classes are not registered.
    TProdSelect();
    // Frees every member in its order; a failure while freeing one is
    // written to stderr and the freeing goes on. Never throws.
    ~TProdSelect() override;

    // The lock of the owning ProductSelector, shared with the objects this
    // selector hands out (error object, results document, record sets).
    // REQUIRES: called before any of them is handed out.
    void AttachLock(com::ObjectLockPtr lock);
    const com::ObjectLockPtr& Lock() const { return lock_; }

    // --- Virtual operations, in their order in the class. ---
    // The parameter DataPath, else GetDefaultDataPath; written back to the
    // parameter; ends in '/'.
    virtual std::string GetDataPath();
    // ReadOption "DataPath", else the folder "Data" beside the library.
    virtual std::string GetDefaultDataPath();
    // GetDataPath + parameter ProductType + '/'.
    virtual std::string GetProductDataPath();
    // ReadOption "DllDataPath", else the library's folder.
    virtual std::string GetDllDataPath();
    // The error object as an IDispatch VARIANT (the same object each time).
    virtual com::Variant GetError();
    // The results in the format of the parameter ResultsFormat.
    virtual com::Variant GetResults();
    // The parameter AnsiCodePage, else the process's ANSI code page.
    virtual int GetAnsiCodePage();
    // First line of "SoftwareRelease.txt" in the data folder, trimmed.
    virtual std::string GetSoftwareRelease();
    // CheckRequirements, then PopulateRangeList.
    virtual void PrepareSelection();
    // Walks RangeList adding result rows; true when the selection ran.
    virtual bool DoSelection();
    // SortResults of the parameter SortKeys.
    virtual void FinishSelection();
    // CheckRequirements.
    virtual void PrepareRecalculation();
    // Reworks the rows named by RowIDs; the base changes nothing (false).
    virtual bool DoRecalculate(const std::string& What, const std::string& RowIDs);
    virtual void AfterRecalculation();
    // Reads, defaults and writes back the requirements the selector knows.
    virtual void CheckRequirements();
    // The range files of the product folder that pass RangeNameFilter.
    virtual void PopulateRangeList();
    // Short and long descriptions of the schema fields of the results.
    virtual void TranslateSchema();
    // The translation of Phrase in Section ("Phrases" when empty); "" for "".
    virtual std::u16string TranslatePhrase(const std::string& Phrase, const std::string& Section);
    virtual bool Select();
    virtual bool GetInfo(const std::string& WhatInfo);
    virtual bool SortResults(const std::string& SortKeys);
    // Reworks the results in memory through DoRecalculate. After a filter
    // it first loads the unfiltered results from the cache; without them it
    // works on the filter's output and saves nothing to the cache.
    virtual bool Recalculate(const std::string& What, const std::string& RowIDs);
    // Log file name, parameter LogfileName, product INI file. Called once,
    // right after construction and AttachLock.
    virtual void SetupProduct();

    // --- Parameters, requirements, options. ---
    // The value, "" when missing; "AsText" and "AsXML" (case ignored) give
    // the whole set. The reference-free result is a copy.
    std::string GetParameter(const std::string& Name);
    // Sets or adds the entry. The parameter ProductType (name compared
    // ignoring case) refuses a value that leaves the data folders
    // (CheckProductType) and keeps its old value.
    void SetParameter(const std::string& Name, const std::string& Value);
    std::string GetRequirement(const std::string& Name);
    void SetRequirement(const std::string& Name, const std::string& Value);
    // The first non-empty value of the option: options file (the key path's
    // last component + ".ini", section "Options") in the current folder,
    // then beside the library; the registry subkey "Options" of the key
    // path under the current user, then the local machine; else "".
    std::string ReadOption(const std::string& KeyPath, const std::string& Name);

    // Raises "The product type "%s" names no folder inside the data folder"
    // when the product type holds "/", "\", ":" or "..": it names folders
    // and files inside the data folders and may not lead out of them.
    static void CheckProductType(const std::string& ProductType);

    // Stores the host's connection (a counted reference; null clears).
    void SetADOConnection(com::ComPtr<com::IDispatch> Connection);

    // --- Error reporting. ---
    // Stores the three values in the error object, logs "In %s: Error %d: %s"
    // and closes the log. Never raises: when the log cannot be written, the
    // recorded description is Message, a line feed and "The log file could
    // not be written: " with the reason.
    void ReportError(int Code, const std::string& Message, const std::string& Source) noexcept;

    // --- Results document (TProdSelectResults.cpp). ---
    void InitResults();
    // InitResults, then one row per text with the attribute data.
    void ListResults(const rtl::TStringList& List);
    // A new row appended to the results element, numbered "row<n>"; an
    // empty handle when the document has no results element.
    xml::XmlNode AddResultRow();
    // A new row of the dump document (filled with the built-in text first).
    xml::XmlNode AddDumperRow();
    // Sets (replacing) an attribute; nothing for an empty element.
    void SetAttribute(const xml::XmlNode& Element, std::string_view Name, std::string_view Value);
    void SetAttribute(const xml::XmlNode& Element, std::string_view Name,
                      std::u16string_view Value);
    // A new child element with its text; an empty handle for an empty parent.
    xml::XmlNode AddChildElement(const xml::XmlNode& Parent, std::string_view Name,
                                 std::string_view Text);
    // Text of the first node Path selects below Node; Default when none.
    std::string GetNodeText(const xml::XmlNode& Node, std::string_view Path,
                            std::string_view Default);
    // GetNodeText with Default as a number text, read as a number (0 when
    // the text found is no number).
    double GetNodeFloat(const xml::XmlNode& Node, std::string_view Path, double Default);
    static std::string FormatParseError(const xml::XmlParseError& Error);
    // Replaces the attributes of the node Path selects by the hash's entries.
    void WriteHashToNode(TStringHash& Hash, std::string_view Path);

    // --- Sorting and filtering (TProdSelectSorting.cpp). ---
    std::string GetSortKeys(const std::string& SortKeys);
    // Raises, leaving the results as they were, when the stylesheet does
    // not parse (recorded as 3002 first), its transformation fails, or its
    // output does not read back as an XML document with one root element.
    bool FilterResults(const std::string& Stylesheet, const std::string& RowID);

    // --- Results between requests (TProdSelectCache.cpp). ---
    // "f", "a" or "" (no cache: always without a session id).
    std::string GetCacheMode();
    std::string GetCachePath();
    // The cache folder GetCachePath gives, without writing it back.
    std::string CacheFolder();
    bool LoadResults();
    bool SaveResults();
    bool ClearResultsCache();
    // Raises CheckProductType's failure, before anything changes, for a
    // document whose parameters carry a product type that leaves the data
    // folders.
    bool Reload(const std::string& ResultsXml);
    // The same for the host's wide text: characters outside the ANSI code
    // page (translated descriptions) survive the round trip.
    bool Reload(const std::u16string& ResultsXml);
    // The six cache operations. Each logs its first line and "OK" or
    // "Failed" (also when it raises). A session id that is no safe file
    // name (rtl::IsSafeName) names no cache file: the file operations then
    // return false (a load leaves an empty document). The table operations
    // pass the session id only as a bound parameter; they raise when
    // ADOConnection is missing or is not a database connection object.
    bool LoadResultsFromFile();
    bool LoadResultsFromADO();
    bool SaveResultsToFile();
    bool SaveResultsToADO();
    bool DeleteResultsFile();
    bool DeleteResultsFromADO();

    // --- Helpers for product selectors (TProdSelectHelpers.cpp). ---
    // Sound level at Distance from one given at StandardDistance; raises for
    // a standard distance outside 3 to 20 m.
    double GetNoiseAtDistance(double Level, double StandardDistance, double Distance);
    // The text read with a point as decimal separator (process setting
    // untouched); raises rtl::EConvertError for a text that is no number.
    static rtl::Extended StrToFloatDot(std::string_view Text);
    static rtl::Extended StrToFloatDotDef(std::string_view Text, rtl::Extended Default);
    // The fin spacing coded in a model name or two-character code; -1 when
    // none is coded.
    static double GetFinSpacing(std::string_view Code);

    // Flags, for the host-facing objects and tests.
    bool IsResultsValid() const { return ResultsValid; }
    bool IsResultsChanged() const { return ResultsChanged; }
    bool IsResultsFiltered() const { return ResultsFiltered; }
    int GetResultCount() const { return ResultCount; }
    const std::shared_ptr<xml::XmlDocument>& GetResultsDOM() const { return ResultsDOM; }
    TLogfileWriter& GetLogfile() { return *Logfile; }

protected:
    // The opening of a product selector's requirement check: logs Title, the
    // locale id, the ANSI code page and the decimal separator (level 1),
    // then sets the process-wide decimal separator to a point, where it
    // stays for the rest of the process.
    void BeginRequirementCheck(const std::string& Title);
    // Writes a checked requirement back as text and logs "Name=Value" at
    // level 1.
    void WriteBackRequirement(const std::string& Name, const std::string& Value);
    // The requirement's text, Default when it is empty; written back.
    std::string ReadRequirementText(const std::string& Name, const std::string& Default);
    // The requirement read as a whole number (StrToIntDef: Default when it
    // is empty or no whole number); written back as its decimal text.
    int ReadRequirementInteger(const std::string& Name, int Default);
    // StrToBool of the requirement (empty: False); written back as "True" or
    // "False".
    bool ReadRequirementBoolean(const std::string& Name);

    // An electrical supply text "volts-phase-frequency": the text before
    // the first "-" gives the volts, the text up to the next "-" the phase,
    // the rest the frequency, each 0 when it is missing or no whole number;
    // a rest of exactly "EC" gives the frequency 99 (an EC motor).
    struct TElecSupply {
        int Volts = 0;
        int Phase = 0;
        int Frequency = 0;
    };
    static TElecSupply ParseElecSupply(std::string Text);
    // A fin spacing text "number unit": the text before the first blank read
    // as a number (0 when it is none); with the unit "fpi" (any case) the
    // number is fins per inch and the spacing 25.4 divided by it, else
    // millimetres. Raises rtl::EZeroDivide for 0 fpi and rtl::EOverflow for
    // a spacing beyond a Single.
    static float ParseFinSpacing(std::string Text);

    // Frees the range file in hand (a failure while freeing is ignored) and
    // opens FileName as the new RangeINI (keys without regard to case).
    THashIniFile& OpenRangeFile(const std::string& FileName);
    // The status filter of a range: [Range] Status of RangeINI (default
    // "Current") in lower case, "|" followed by it trimmed, must pass the
    // requirement RangeStatusFilter. Empty when it does; else the rejection
    // "Range status '%s' is not wanted." with the lower-cased status, which
    // the caller logs (level 3).
    std::string UnwantedRangeStatus();
    // The range walk of a product search: logs "About to process %d ranges."
    // (level 1) and "Using status filter '%s'." with the requirement
    // RangeStatusFilter (level 3); then, for each name of RangeList in
    // order, an empty line and "Range: " followed by the name (level 3),
    // and ProcessRange(name). A false answer ends the walk.
    void WalkRangeList(const std::function<bool(const std::string& RangeName)>& ProcessRange);
    // Fills RangeList with the upper-cased names, without extension, of the
    // product folder's files matching Pattern that pass RangeNameFilter, and
    // logs how many were found.
    void ListRangeFiles(const std::string& Pattern);
    // Log level from the parameter LogLevel (a whole number, default 0).
    void ApplyLogLevel();
    // The translator's language from the parameter Language.
    void ApplyLanguage();
    // The parameter ProductType for use in a path, checked again
    // (CheckProductType), so no path is ever built from an unsafe one.
    std::string ProductTypeName();
    // "yyyy-mm-dd" of a date-time.
    static std::string IsoDate(rtl::TDateTime When);

    // The members of the Part, in their order.
    std::unique_ptr<TLogfileWriter> Logfile;        // the selector's log
    std::unique_ptr<TConverter> Converter;          // unit conversions; code page set by Select
    std::unique_ptr<TStringHash> Parameters;        // host parameters, names ignoring case
    std::unique_ptr<TStringHash> Requirements;      // host requirements, names ignoring case
    std::unique_ptr<THashIniFile> ProductINI;       // the product INI file (SetupProduct)
    std::unique_ptr<rtl::TStringList> RangeList;    // ranges of the product folder
    std::unique_ptr<THashIniFile> RangeINI;         // range file in hand (product selectors)
    std::shared_ptr<xml::XmlDocument> ResultsDOM;   // the results document
    xml::XmlNode ResultsNode;                       // its results element
    int ResultCount = 0;                            // rows added since InitResults
    bool ResultsValid = false;                      // the results in memory are current
    bool ResultsChanged = false;                    // changed since last saved to the cache
    bool ResultsFiltered = false;                   // ResultsDOM is a filter's output
    com::ComPtr<TPseudoError> PseudoError;          // the last error recorded
    std::shared_ptr<xml::XmlDocument> DumperDOM;    // the dump document
    xml::XmlNode DumperNode;                        // its results element
    std::string SoftwareRelease;                    // cache of GetSoftwareRelease
    std::optional<webutil::WebTranslator> WebTranslator;              // translations
    std::optional<webutil::PriceCalculator> PriceCalculator;          // prices
    std::optional<webutil::AvailabilityChecker> AvailabilityChecker;  // availability
    com::ComPtr<com::IDispatch> ADOConnection;      // the host's connection, or null
    std::unique_ptr<TListFilter> ModelNameFilter;   // model-name tests of the selectors
    xml::XmlNode ResultRow;                         // the row in hand

private:
    // Frees one member inside the destructor, reporting a failure on stderr.
    template <class Free>
    static void FreeMember(const char* Name, Free&& FreeIt) noexcept;
    com::ObjectLockPtr lock_;                // the owning ProductSelector's lock
    com::ComPtr<TDomDocument> resultsDispatch_;  // host view of ResultsDOM (same object per document)
    TDomContextPtr domContext_;                  // lock and save folder of the host's DOM objects
};

}  // namespace zrv
