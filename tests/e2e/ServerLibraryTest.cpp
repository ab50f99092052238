// The server library as a host sees it: its exports, registration, and a
// whole session by late binding (IDispatch), including the results
// document's DOM, the paged record set and the error object.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "EndToEndSupport.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/Creation.h"
#include "platform/com/Registry.h"
#include "platform/com/Server.h"
#include "platform/rtl/Text.h"
#include "tests/common/DispatchNames.h"

namespace zrv::test {
namespace {

// Loads the built selector library into the test process and checks what comes back from its
// exports and from calls made by name. Create makes an object straight from the library file;
// Dummy builds on it with a product type, a row limit and a successful Select, and the tests then
// read Parameters, Results or Error. ProductType has to be set before the other properties are
// used, and tests that need a working selector call RegisterWebUtility first. The tests depend on
// shared state: the test's registry, the scratch folder, the current folder and the library's live
// objects.
constexpr com::CLSID kProductSelector = com::MakeGuid("{A2F99790-B71D-4B9B-B766-5587F4D13A88}");

// Create goes by the library's path, so these helpers need no registry entry for the class; only
// the registration test creates its object through one.
class ServerLibraryTest : public EndToEndTest {
protected:
    // A new ProductSelector from the library's exports.
    com::ComPtr<com::IDispatch> Create(const std::string& library = kSelectorLibrary) {
        com::ComPtr<com::IDispatch> selector;
        // The ASSERT macros work only in functions that return void, so a failed creation is
        // recorded here and the caller still gets the pointer.
        EXPECT_EQ(com::CreateInstanceFromLibrary(library, kProductSelector, com::IDispatch::Iid,
                                                 selector.OutVoid()),
                  com::S_OK);
        return selector;
    }
    // The order matters: the type picks the selector, the limit is then set on it, and Select runs
    // last. Callers get an object that already holds results.
    com::ComPtr<com::IDispatch> Dummy(int limit) {
        auto s = Create();
        DispPut(s.Get(), u"ProductType", {Variant("dummy")});
        // The limit is passed as a number here and as text in other tests; both forms have to
        // work.
        DispPut(s.Get(), u"Parameters", {Variant("Limit"), Variant(limit)});
        EXPECT_TRUE(DispCall(s.Get(), u"Select").ToBool());
        return s;
    }
    // Parameters("DataPath") of a new selector of the given library.
    std::string DataPathOf(const std::string& library) {
        // Each call makes a new object, so the answer reflects the option sources as they stand at
        // that moment. Reading a parameter needs no Select.
        auto s = Create(library);
        DispPut(s.Get(), u"ProductType", {Variant("pump")});
        return DispGet(s.Get(), u"Parameters", {Variant("DataPath")}).ToText();
    }
};

TEST_F(ServerLibraryTest, OnlyTheFourExportsAreVisible) {
    // The dynamic symbol table (-D) is what a host can link to, and --defined-only leaves out the
    // symbols the library imports.
    FILE* nm = popen(("nm -D --defined-only " + kSelectorLibrary + " 2>/dev/null").c_str(), "r");
    ASSERT_NE(nm, nullptr);
    std::set<std::string> text;
    char address[64], kind[8], name[512];
    // Each width is one less than its buffer, which leaves room for the terminating zero. Only
    // kind T, a global function in the code section, is collected; weak and data symbols are not
    // compared.
    while (std::fscanf(nm, "%63s %7s %511s", address, kind, name) == 3)
        if (kind[0] == 'T') text.insert(name);
    const int status = pclose(nm);
    // A shell that cannot find nm ends with a non-zero status and prints no symbols, so both
    // conditions together mean a skip. If symbols were read, they are compared whatever the
    // status.
    if (status != 0 && text.empty()) GTEST_SKIP() << "nm is not available";
    EXPECT_EQ(text, (std::set<std::string>{"DllCanUnloadNow", "DllGetClassObject",
                                           "DllRegisterServer", "DllUnregisterServer"}));
}

TEST_F(ServerLibraryTest, RegistrationWritesTheClassAndItsProgramId) {
    RegisterWebUtility();
    // Everything up to the unregistering relies on this entry: the program id, the server path and
    // the creation by class id are all looked up from it.
    ASSERT_EQ(com::RegisterServerLibrary(kSelectorLibrary), com::S_OK);
    com::CLSID clsid;
    ASSERT_EQ(com::CLSIDFromProgID("ZRVProductSelector.ProductSelector", clsid), com::S_OK);
    EXPECT_TRUE(clsid == kProductSelector);
    std::string path;
    ASSERT_EQ(com::GetRegisteredServerPath(kProductSelector, path), com::S_OK);
    // The recorded path must equal the one used to register, character for character.
    EXPECT_EQ(path, kSelectorLibrary);
    // Creation through the registry, as a host without the library's path.
    com::ComPtr<com::IDispatch> s;
    ASSERT_EQ(com::CoCreateInstance(kProductSelector, nullptr, com::IDispatch::Iid, s.OutVoid()),
              com::S_OK);
    DispPut(s.Get(), u"ProductType", {Variant("pump")});
    EXPECT_EQ(DispGet(s.Get(), u"Parameters", {Variant("SelectorType")}).ToText(), "pump");

    // The selector s is still alive here; removing the class entry does not wait for its objects
    // to go.
    ASSERT_EQ(com::UnregisterServerLibrary(kSelectorLibrary), com::S_OK);
    EXPECT_FALSE(com::IsClassRegistered(kProductSelector));
}

TEST_F(ServerLibraryTest, UnloadOnlyWithoutLiveObjects) {
    RegisterWebUtility();
    // Opening the same file again gives the copy already loaded in the process, so canUnload
    // reports on the very objects that Dummy creates. This handle also keeps the function pointer
    // valid until dlclose.
    void* library = dlopen(kSelectorLibrary.c_str(), RTLD_NOW);
    ASSERT_NE(library, nullptr);
    auto canUnload =
        reinterpret_cast<com::DllCanUnloadNowFunc>(dlsym(library, "DllCanUnloadNow"));
    ASSERT_NE(canUnload, nullptr);
    {
        // The inner block sets the lifetime of the error object: it is released at the closing
        // brace, just before the second check.
        auto s = Dummy(3);
        com::ComPtr<com::IDispatch> error = DispGet(s.Get(), u"Error").ToDispatch();
        // The selector has to go first. While it is held, S_FALSE would say nothing about whether
        // the error object counts as a live object.
        s.Reset();
        EXPECT_EQ(canUnload(), com::S_FALSE);  // the error object is still held
    }
    EXPECT_EQ(canUnload(), com::S_OK);
    dlclose(library);
}

TEST_F(ServerLibraryTest, WithoutTheWebUtilityNoSelectorIsMade) {
    auto s = Create();  // nothing is registered in this test's registry
    DispPut(s.Get(), u"ProductType", {Variant("dummy")});  // still succeeds
    // The assignment is remembered even though no selector could be made for it; the failure shows
    // only at the next property that needs one.
    EXPECT_EQ(DispGet(s.Get(), u"ProductType").ToText(), "dummy");
    try {
        DispGet(s.Get(), u"Parameters", {Variant("ProductType")});
        // Reached only if the call returns normally. The try block is used in place of
        // EXPECT_THROW so that the message can be compared as well.
        ADD_FAILURE() << "the call did not fail";
    } catch (const com::EOleException& e) {
        EXPECT_EQ(e.Message(),
                  "You must set the ProductType property before accessing any other properties "
                  "or methods of the ProductSelector object.");
    }
}

// The sources are added from weakest to strongest and none is removed, so each new answer proves
// that the latest source wins over all the earlier ones: default, registry, options file beside
// the library, options file in the current folder.
TEST_F(ServerLibraryTest, DataFolderFromOptionsBesideTheLibraryAndInTheCurrentFolder) {
    RegisterWebUtility();
    // A copy of the library in a folder of its own, with an options file.
    const std::string folder = Scratch() + "server/";
    std::filesystem::create_directories(folder);
    // Both the default data folder and the options file are looked for beside the library, so a
    // copy lets the test write there without touching the build's own folder.
    std::filesystem::copy_file(kSelectorLibrary, folder + "libZRVProductSelector.so");
    const std::string copy = folder + "libZRVProductSelector.so";
    // The test never creates this Data folder; the parameter is a path worked out from the
    // library's place, not a folder that was found.
    EXPECT_EQ(DataPathOf(copy), folder + "Data/");  // the default beside the copy
    com::RegWriteString(com::Hive::CurrentUser,
                        "Software\\DOVER\\Tarnel32\\3.0\\ZRVProductSelector\\Options", "DataPath",
                        "/from/registry");
    // A closing slash is added to the configured value: /from/registry is read back as
    // /from/registry/.
    EXPECT_EQ(DataPathOf(copy), "/from/registry/");
    WriteFile("server/ZRVProductSelector.ini", "[Options]\nDataPath=/beside/library\n");
    EXPECT_EQ(DataPathOf(copy), "/beside/library/");
    WriteFile("here/ZRVProductSelector.ini", "[Options]\nDataPath=/current/folder\n");
    // The options file just written has no effect until this call makes its folder current. The
    // change applies to the whole process.
    std::filesystem::current_path(Scratch() + "here");
    EXPECT_EQ(DataPathOf(copy), "/current/folder/");
}

TEST_F(ServerLibraryTest, ResultsDocumentThroughItsDom) {
    RegisterWebUtility();
    auto s = Create();
    DispPut(s.Get(), u"ProductType", {Variant("dummy")});
    DispPut(s.Get(), u"Parameters", {Variant("Limit"), Variant("4")});
    DispPut(s.Get(), u"Parameters", {Variant("Language"), Variant("English")});
    // An empty requirement must not narrow the selection: all four rows that the limit allows are
    // expected below.
    DispPut(s.Get(), u"Requirements", {Variant("Colour"), Variant("")});
    ASSERT_TRUE(DispCall(s.Get(), u"Select").ToBool());

    // With no ResultsFormat set, Results hands out a document object and not text.
    com::ComPtr<com::IDispatch> doc = DispGet(s.Get(), u"Results").ToDispatch();
    ASSERT_TRUE(doc);
    CheckOutput(DispGet(doc.Get(), u"xml").ToText());
    com::ComPtr<com::IDispatch> rows =
        DispCall(doc.Get(), u"selectNodes", {Variant("//results/row")}).ToDispatch();
    ASSERT_EQ(DispGet(rows.Get(), u"length").ToInt(), 4);
    // The list counts from 0, so item 3 is the fourth row, row4, and item 4 is already past the
    // end. Reading past the end gives an empty object, not an error.
    com::ComPtr<com::IDispatch> last = DispGet(rows.Get(), u"item", {Variant(3)}).ToDispatch();
    EXPECT_EQ(DispCall(last.Get(), u"getAttribute", {Variant("id")}).ToText(), "row4");
    // A missing attribute reads as Null, which a host can tell from an attribute that is present
    // but empty.
    EXPECT_TRUE(DispCall(last.Get(), u"getAttribute", {Variant("nothing")}).IsNull());
    EXPECT_FALSE(DispGet(rows.Get(), u"item", {Variant(4)}).ToDispatch());  // Nothing

    // The schema carries the English descriptions.
    com::ComPtr<com::IDispatch> field =
        DispCall(doc.Get(), u"selectSingleNode", {Variant("//schema/field[@name='model']")})
            .ToDispatch();
    ASSERT_TRUE(field);
    EXPECT_EQ(DispCall(field.Get(), u"getAttribute", {Variant("shortdesc")}).ToText(), "Model");
    EXPECT_EQ(DispCall(field.Get(), u"getAttribute", {Variant("longdesc")}).ToText(),
              "Model name");
    // A search without a match also succeeds and gives an empty object.
    EXPECT_FALSE(DispCall(doc.Get(), u"selectSingleNode", {Variant("//nothing")}).ToDispatch());

    // The document is live: a new selection shows in the object the host holds.
    DispPut(s.Get(), u"Parameters", {Variant("Limit"), Variant("2")});
    ASSERT_TRUE(DispCall(s.Get(), u"Select").ToBool());
    // The document is the one fetched before the second Select; only the node list is asked for
    // again, and it must now count 2 rows where it counted 4.
    EXPECT_EQ(DispGet(DispCall(doc.Get(), u"selectNodes", {Variant("//results/row")})
                          .ToDispatch()
                          .Get(),
                      u"length")
                  .ToInt(),
              2);
    // Its old node objects are now empty: a call fails instead of reading freed memory.
    EXPECT_THROW(DispGet(last.Get(), u"xml"), com::EOleException);
}

// The ids of the rows of a Results read in the format text/xml.
std::string RowIds(com::IDispatch* selector) {
    // The format stays set on the selector after the call, so a caller that wants another form of
    // the results has to set it again.
    DispPut(selector, u"Parameters", {Variant("ResultsFormat"), Variant("text/xml")});
    const std::string text = rtl::WideToUtf8(DispGet(selector, u"Results").ToWide());
    CheckOutput(text);
    // A semicolon follows every id, also the last: two rows give "row1;row2;" and no rows give an
    // empty text.
    std::string ids;
    for (const auto& row : RowsOf(text))
        for (const auto& [name, value] : row)
            if (name == "id") ids += value + ";";
    return ids;
}

TEST_F(ServerLibraryTest, AWriteThroughTheDomIsWhatTheNextResultsHandsOut) {
    RegisterWebUtility();
    const std::string cache = Scratch() + "cache/";
    std::filesystem::create_directories(cache);
    // Every object made here has the same session id and cache folder, so a second one can read
    // what the first one saved without a Select of its own.
    auto session = [&] {
        auto s = Create();
        DispPut(s.Get(), u"ProductType", {Variant("dummy")});
        DispPut(s.Get(), u"Parameters", {Variant("Limit"), Variant("3")});
        DispPut(s.Get(), u"Parameters", {Variant("SessionID"), Variant("dom-edit")});
        DispPut(s.Get(), u"Parameters", {Variant("CachePath"), Variant(cache)});
        return s;
    };
    auto s = session();
    ASSERT_TRUE(DispCall(s.Get(), u"Select").ToBool());
    com::ComPtr<com::IDispatch> doc = DispGet(s.Get(), u"Results").ToDispatch();

    // The host drops row2, marks row1 and adds a row of its own.
    com::ComPtr<com::IDispatch> results =
        DispCall(doc.Get(), u"selectSingleNode", {Variant("//results")}).ToDispatch();
    // The rows are indexed from 0: item 1 is row2. Item 0 is row1 both before and after the
    // removal, so the next step marks the intended row.
    com::ComPtr<com::IDispatch> rows =
        DispCall(doc.Get(), u"getElementsByTagName", {Variant("row")}).ToDispatch();
    DispCall(results.Get(), u"removeChild",
             {Variant(DispGet(rows.Get(), u"item", {Variant(1)}).ToDispatch().Get())});
    DispCall(DispGet(rows.Get(), u"item", {Variant(0)}).ToDispatch().Get(), u"setAttribute",
             {Variant("note"), Variant("checked")});
    com::ComPtr<com::IDispatch> own =
        DispCall(doc.Get(), u"createElement", {Variant("row")}).ToDispatch();
    DispCall(own.Get(), u"setAttribute", {Variant("id"), Variant("row9")});
    // The new element belongs to no place in the tree until it is appended; at the end of results
    // it becomes the last row.
    DispCall(results.Get(), u"appendChild", {Variant(own.Get())});

    EXPECT_EQ(RowIds(s.Get()), "row1;row3;row9;");
    // RowIds left the format at text/xml, so it has to be changed before a record set can be read.
    DispPut(s.Get(), u"Parameters", {Variant("ResultsFormat"), Variant("Recordset")});
    com::ComPtr<com::IDispatch> rs = DispGet(s.Get(), u"Results").ToDispatch();
    EXPECT_EQ(DispGet(rs.Get(), u"RecordCount").ToInt(), 3);
    // A new record set stands on its first record, here row1, the one row the host marked. The
    // attribute the host added is readable as a field.
    EXPECT_EQ(DispGet(rs.Get(), u"Fields", {Variant("note")}).ToText(), "checked");

    // Sorting saves what the host wrote; a new object of the session reads it
    // back (ids as text, descending: row9, row3, row1).
    EXPECT_TRUE(DispCall(s.Get(), u"SortResults", {Variant("id,d,t")}).ToBool());
    // The temporary object lives until the end of the full expression, so the raw pointer stays
    // valid while RowIds uses it.
    EXPECT_EQ(RowIds(session().Get()), "row9;row3;row1;");

    // loadXML replaces the results the selector hands out next.
    EXPECT_TRUE(DispCall(doc.Get(), u"loadXML",
                         {Variant("<selection><results><row id=\"row5\"/></results></selection>")})
                    .ToBool());
    // The text was loaded into doc, yet it is read through the selector: both work on the same
    // results.
    EXPECT_EQ(RowIds(s.Get()), "row5;");
    // and a later sort works on them, recording its key on their results element.
    EXPECT_TRUE(DispCall(s.Get(), u"SortResults", {Variant("id,d,t")}).ToBool());
    DispPut(s.Get(), u"Parameters", {Variant("ResultsFormat"), Variant("text/xml")});
    EXPECT_NE(DispGet(s.Get(), u"Results").ToText().find(
                  "<results sort-key=\"id\" sort-order=\"descending\"><row id=\"row5\"/>"),
              std::string::npos);

    // save writes into the cache folder only.
    DispCall(doc.Get(), u"save", {Variant("copy.xml")});
    // A bare file name is taken relative to the session's cache folder, not to the current folder.
    EXPECT_TRUE(std::filesystem::exists(cache + "copy.xml"));
    // The cache folder lies directly inside the scratch folder, so this name would lead to
    // copy.xml in the scratch folder. The call must fail and leave no file there.
    EXPECT_THROW(DispCall(doc.Get(), u"save", {Variant("../copy.xml")}), com::EOleException);
    EXPECT_FALSE(std::filesystem::exists(Scratch() + "copy.xml"));
}

TEST_F(ServerLibraryTest, PagingThroughARecordsetLikeAScriptingHost) {
    RegisterWebUtility();
    auto s = Dummy(25);
    DispPut(s.Get(), u"Parameters", {Variant("ResultsFormat"), Variant("Recordset")});
    com::ComPtr<com::IDispatch> rs = DispGet(s.Get(), u"Results").ToDispatch();
    ASSERT_TRUE(rs);
    EXPECT_EQ(DispGet(rs.Get(), u"RecordCount").ToInt(), 25);
    // Do While Not rs.EOF ... rs.MoveNext ... Loop, with rs("id") as the default member.
    int visited = 0;
    while (!DispGet(rs.Get(), u"EOF").ToBool()) {
        ++visited;
        Variant name(u"id");
        // One positional argument and no named ones, which is how rs("id") arrives from a script.
        com::DISPPARAMS params{&name, nullptr, 1, 0};
        Variant value;
        // The default member is reached by its fixed id and not by a name, so the test calls
        // Invoke directly.
        ASSERT_EQ(rs->Invoke(com::DISPID_VALUE, com::GUID_NULL, 0, com::DISPATCH_PROPERTYGET,
                             &params, value.Out(), nullptr, nullptr),
                  com::S_OK);
        // The counter is raised before the check, so the first record is compared with row1.
        EXPECT_EQ(value.ToText(), "row" + std::to_string(visited));
        DispCall(rs.Get(), u"MoveNext");
        // Ends the test if EOF never becomes true; without it a MoveNext that does not advance
        // would loop forever.
        ASSERT_LE(visited, 25);
    }
    EXPECT_EQ(visited, 25);
    // The loop left the record set at its end, and setting a page moves it back. With 10 records
    // to a page, page 3 starts at (3 - 1) * 10 + 1 = 21.
    DispPut(rs.Get(), u"AbsolutePage", {Variant(3)});
    EXPECT_EQ(DispGet(rs.Get(), u"AbsolutePosition").ToInt(), 21);
    // Field names are matched without regard to case: the attribute is written id.
    EXPECT_EQ(DispGet(rs.Get(), u"Fields", {Variant("ID")}).ToText(), "row21");

    // The record set keeps the document alive after the ProductSelector is gone.
    s.Reset();
    EXPECT_EQ(DispGet(rs.Get(), u"Fields", {Variant("id")}).ToText(), "row21");
}

TEST_F(ServerLibraryTest, TextFormatUnknownFormatAndTheErrorOfABaseSelector) {
    RegisterWebUtility();
    auto s = Dummy(5);
    DispPut(s.Get(), u"Parameters", {Variant("ResultsFormat"), Variant("text/xml")});
    Variant text = DispGet(s.Get(), u"Results");
    // The text format gives a plain string where the default gives an object, so the type is
    // checked before the content.
    ASSERT_EQ(text.Type(), com::VT_BSTR);
    CheckOutput(text.ToText());
    EXPECT_EQ(RowsOf(rtl::WideToUtf8(text.ToWide())).size(), 5u);
    DispPut(s.Get(), u"Parameters", {Variant("ResultsFormat"), Variant("XLS")});
    // An unknown format does not make the call fail: the message comes back as the value of
    // Results, with the name as the host wrote it.
    EXPECT_EQ(DispGet(s.Get(), u"Results").ToText(),
              "Requested results format (XLS) was not recognized.");

    // The same object changes its product type after use; from here on the calls go to the pump
    // selector.
    DispPut(s.Get(), u"ProductType", {Variant("pump")});
    Variant ok = DispCall(s.Get(), u"Select");
    // A selection that fails answers False instead of raising an error, so a host has to read the
    // Error object to learn the reason.
    EXPECT_EQ(ok.Type(), com::VT_BOOL);
    EXPECT_FALSE(ok.ToBool());
    com::ComPtr<com::IDispatch> error = DispGet(s.Get(), u"Error").ToDispatch();
    EXPECT_EQ(DispGet(error.Get(), u"Number").ToInt(), 1000);
    EXPECT_EQ(DispGet(error.Get(), u"Source").ToText(), "TProductSelector.Select");
}

}  // namespace
}  // namespace zrv::test
