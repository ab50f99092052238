// The translator: phrases looked up in the table of the current language,
// the text itself when the table has no entry (or there is no table).
#include <memory>
#include <mutex>

#include "TabFile.h"
#include "TranslationTable.h"
#include "WebUtilObjects.h"
#include "platform/com/DispatchTable.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/Text.h"
#include "platform/webutil/WebUtilInterfaces.h"

namespace zrv::webutil {

namespace {

using com::Bstr;
using com::BstrView;
using com::DispatchCall;
using com::Variant;

// Calls arrive either through the interface methods with BSTR arguments or through the dispatch
// table, and both routes end in the same helpers below. The helpers that touch members lock mutex_
// themselves, so one must not call another while it holds the lock; std::mutex is not recursive.
class WebTranslatorObject : public com::DispatchObject<WebTranslatorObject, IWebTranslator> {
public:
    static const com::DispatchTable<WebTranslatorObject>& Members();

    HRESULT Version(BSTR* text) override { return Text(text, [] { return Ver(); }); }
    HRESULT InfoTextA(BSTR* text) override { return Text(text, [this] { return InfoA(); }); }
    HRESULT SetDataPath(BSTR path) override {
        return Guarded([&] { ChangeDataPath(BstrView(path)); });
    }
    HRESULT InfoTextB(BSTR* text) override { return Text(text, [this] { return InfoB(); }); }
    HRESULT SetLanguage(BSTR language) override {
        return Guarded([&] { ChangeLanguage(BstrView(language)); });
    }
    HRESULT Language(BSTR* language) override {
        return Text(language, [this] { return CurrentLanguage(); });
    }
    HRESULT DataPath(BSTR* path) override {
        return Text(path, [this] { return CurrentDataPath(); });
    }
    HRESULT Translate(BSTR text, BSTR section, BSTR* result) override {
        return Text(result, [&] { return DoTranslate(BstrView(text), BstrView(section), false); });
    }
    HRESULT TranslateValue(BSTR text, BSTR section, BSTR* result) override {
        return Text(result, [&] { return DoTranslate(BstrView(text), BstrView(section), true); });
    }

    static std::u16string Ver() { return rtl::AnsiToWide(rtl::LibraryVersion()); }
    std::u16string InfoA();
    std::u16string InfoB();
    void ChangeDataPath(std::u16string_view path);
    void ChangeLanguage(std::u16string_view language);
    std::u16string CurrentLanguage();
    std::u16string CurrentDataPath();
    std::u16string DoTranslate(std::u16string_view text, std::u16string_view section, bool value);

private:
    // Runs body under the guard and hands its text out through out.
    template <class Body>
    HRESULT Text(BSTR* out, Body&& body) {
        if (!out) return com::E_POINTER;
        *out = nullptr;
        // The Bstr is built inside the guarded body, so an exception leaves *out at the null set
        // above. Detach hands the string over to the caller.
        return Guarded([&] { *out = Bstr(body()).Detach(); });
    }
    void LoadTable();  // REQUIRES: mutex_ held

    std::mutex mutex_;                                // guards the members below
    std::string dataPath_ = DefaultDataPath();        // with a trailing '/'
    std::u16string language_;                         // as set; empty: none
    std::shared_ptr<const TranslationTable> table_;   // null: no table
    std::string tableFile_;                           // where table_ came from
    rtl::TDateTime tableTime_ = 0;                    // its last-write time when read
    int64_t tableSize_ = -1;                          // its size when read
};

const com::DispatchTable<WebTranslatorObject>& WebTranslatorObject::Members() {
    using T = WebTranslatorObject;
    // Built once, on the first call, and shared by all translator objects; the language guarantees
    // that concurrent first calls wait for it. This is why the handlers capture nothing and get
    // their object as a parameter.
    static const auto table = [] {
        com::DispatchTable<T> t(u"ZRVWebUtil.WebTranslator");
        t.Method(u"Version", 1, [](T&, DispatchCall& c) { c.Return(Variant(Ver())); })
            .Method(u"InfoTextA", 2, [](T& s, DispatchCall& c) { c.Return(Variant(s.InfoA())); })
            .Method(u"SetDataPath", 3, {1, 1},
                    [](T& s, DispatchCall& c) { s.ChangeDataPath(c.Arg(0).Wide()); })
            .Method(u"InfoTextB", 4, [](T& s, DispatchCall& c) { c.Return(Variant(s.InfoB())); })
            .Method(u"SetLanguage", 5, {1, 1},
                    [](T& s, DispatchCall& c) { s.ChangeLanguage(c.Arg(0).Wide()); })
            .Method(u"Language", 6,
                    [](T& s, DispatchCall& c) { c.Return(Variant(s.CurrentLanguage())); })
            .Method(u"DataPath", 7,
                    [](T& s, DispatchCall& c) { c.Return(Variant(s.CurrentDataPath())); })
            .Method(u"Translate", 8, {1, 2},
                    [](T& s, DispatchCall& c) {
                        // The section falls back to empty text, which makes the lookup skip the
                        // section step and use the shared entries.
                        c.Return(Variant(s.DoTranslate(c.Arg(0).Wide(), c.Arg(1).WideOr(u""), false)));
                    })
            .Method(u"TranslateValue", 9, {1, 2}, [](T& s, DispatchCall& c) {
                c.Return(Variant(s.DoTranslate(c.Arg(0).Wide(), c.Arg(1).WideOr(u""), true)));
            });
        return t;
    }();
    return table;
}

std::u16string WebTranslatorObject::InfoA() {
    std::lock_guard<std::mutex> hold(mutex_);
    return language_.empty() ? std::u16string(u"no language") : u"language " + language_;
}

std::u16string WebTranslatorObject::InfoB() {
    std::lock_guard<std::mutex> hold(mutex_);
    if (!table_) return u", no translation table";
    // Starts with a comma so that it reads on from InfoA, as in "language de, 120 phrases from"
    // and the file name.
    return rtl::AnsiToWide(", " + std::to_string(table_->Count()) + " phrases from " + tableFile_);
}

void WebTranslatorObject::ChangeDataPath(std::u16string_view path) {
    std::lock_guard<std::mutex> hold(mutex_);
    // An empty path goes back to the default. The trailing delimiter matters because LoadTable
    // appends "Translations/" directly.
    dataPath_ = path.empty() ? DefaultDataPath()
                             : rtl::IncludeTrailingPathDelimiter(rtl::WideToAnsi(path));
    // The path is already stored here, so if LoadTable throws, the new path stays in force and the
    // object is left without a table.
    LoadTable();
}

void WebTranslatorObject::ChangeLanguage(std::u16string_view language) {
    std::string name = rtl::WideToAnsi(language);
    // The name becomes part of a file name in LoadTable, so it is checked in the same converted
    // form that is used there. The throw comes before any member changes, so a refused name leaves
    // the old language and table working. An empty name is accepted and turns translation off.
    if (!language.empty() && !rtl::IsSafeName(name))
        throw com::EOleSysError("'" + name + "' is not a valid language name", com::E_INVALIDARG);
    std::lock_guard<std::mutex> hold(mutex_);
    language_ = std::u16string(language);
    // Setting the current language again is not a no-op: LoadTable then compares the file with
    // what was read and picks up a changed one.
    LoadTable();
}

std::u16string WebTranslatorObject::CurrentLanguage() {
    std::lock_guard<std::mutex> hold(mutex_);
    return language_;
}

std::u16string WebTranslatorObject::CurrentDataPath() {
    std::lock_guard<std::mutex> hold(mutex_);
    return rtl::AnsiToWide(dataPath_);
}

std::u16string WebTranslatorObject::DoTranslate(std::u16string_view text,
                                                std::u16string_view section, bool value) {
    // Held until the result is copied, since the pointer found below refers into table_, which a
    // change of language or path in another thread could replace.
    std::lock_guard<std::mutex> hold(mutex_);
    if (table_) {
        const std::u16string* t = value ? table_->FindValue(text, section) : table_->Find(text, section);
        if (t) return *t;
    }
    return std::u16string(text);
}

// Brings table_ in line with language_ and dataPath_. It ends with the matching table, with no
// table when no language is set or the file's size is negative, or with no table and an exception
// when reading fails.
void WebTranslatorObject::LoadTable() {
    if (language_.empty()) {
        // tableTime_ and tableSize_ may keep old values here, because the reuse test below first
        // asks for a non-null table_.
        table_.reset();
        tableFile_.clear();
        return;
    }
    std::string path = dataPath_ + "Translations/" + rtl::WideToAnsi(language_) + ".txt";
    std::string resolved = rtl::ResolvePath(path);
    int64_t size = rtl::FileSize(resolved);
    // A language without a readable size is not an error: the call succeeds and texts come back
    // untranslated.
    if (size < 0) {
        table_.reset();
        tableFile_.clear();
        return;
    }
    // Size and time are taken before the file is read. If it is rewritten during the read, the
    // stored values differ from the file's at the next call and it is read again.
    rtl::TDateTime time = rtl::FileDateTime(resolved);
    // Path, time and size must all agree to keep the table: the same path and time with a size of
    // 5120 instead of 5000 causes a new read.
    if (table_ && resolved == tableFile_ && time == tableTime_ && size == tableSize_) return;
    try {
        TabFile file = ReadTabFile(resolved);
        table_ = std::make_shared<const TranslationTable>(file);
        tableFile_ = file.Path;
        tableTime_ = time;
        tableSize_ = size;
    } catch (...) {
        // A table that cannot be read translates nothing; the call reports why.
        table_.reset();
        tableFile_.clear();
        // Only the table is dropped; language_ and dataPath_ keep the new values, so a later call
        // can try the same file again.
        throw;
    }
}

}  // namespace

com::ComPtr<com::IUnknown> CreateWebTranslator() {
    return com::ComPtr<com::IUnknown>(com::MakeObject<WebTranslatorObject>().Get());
}

}  // namespace zrv::webutil
