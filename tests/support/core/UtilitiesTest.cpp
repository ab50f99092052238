/*
 * Checks the free helper functions with literal inputs and with files in temporary folders: tokens
 * and list texts, booleans and numbers, hash output, paths, file dates and the library's version.
 * The token functions cut the piece they return off the caller's text, so these tests also compare
 * what remains. File names are looked up without regard to case, and several expectations rest on
 * that. The decimal separator is shared state and is restored by the test that changes it.
 */
#include "support/Utilities.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Process.h"
#include "support/THash.h"
#include "tests/support/core/TempFolder.h"

namespace zrv {
namespace {

using zrv::testing::TempFolder;

TEST(Utilities, Tokens) {
    struct Case { std::string text, separator, token, rest; bool trim; };
    // The text is cut at the first separator, which belongs to neither part: "a::b::c" gives "a"
    // and "b::c". Without a separator the whole text is the token and the rest is empty. Trimming
    // applies to the start of the text before the cut, so the rest " y" keeps its blank.
    const Case cases[] = {
        {"a,b", ",", "a", "b", false},
        {"a", ",", "a", "", false},
        {",b", ",", "", "b", false},
        {"a::b::c", "::", "a", "b::c", false},
        {"a,b", "", "a,b", "", false},  // empty separator: no occurrence
        {" a ,b", ",", " a ", "b", false},  // not trimmed
        {"  x , y", ",", "x ", " y", true},  // trimmed on the left only
        {"\t\x01x", ",", "x", "", true},  // control characters count as blanks
    };
    for (const Case& c : cases) {
        // The token starts as "old" so that the case with an empty token shows it is really
        // overwritten.
        std::string text = c.text, token = "old";
        if (c.trim) {
            NextTokenTrimLeft(text, c.separator, token);
        } else {
            NextToken(text, c.separator, token);
        }
        EXPECT_EQ(token, c.token) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(Utilities, ListTexts) {
    rtl::TStringList list;
    EXPECT_EQ(JoinList(list, "|"), "");
    list.Add("a");
    list.Add("b");
    // The separator goes before each item, the first included. The joined text therefore begins
    // with its own separator, which is how SplitToList recognizes it.
    EXPECT_EQ(JoinList(list, "|"), "|a|b");
    EXPECT_EQ(JoinList(list, ", "), ", a, b");

    SplitToList("", list);  // unchanged
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"a", "b"}));
    struct Case { const char* text; std::vector<std::string> items; };
    // Blanks are trimmed on the left of an item only. A separator at the very end adds no empty
    // item, so "|" gives none, while the gap in "|a||b" does count as one.
    const Case cases[] = {
        {"|", {}},
        {"|a| b|", {"a", "b"}},
        {"|a||b", {"a", "", "b"}},
        {",x, y", {"x", "y"}},
        {"+a+b", {"a", "b"}},
        {"|a |", {"a "}},
    };
    for (const Case& c : cases) {
        // The list still holds the items of the previous case, so equality also shows that a split
        // replaces the content.
        SplitToList(c.text, list);
        EXPECT_EQ(list.Items(), c.items) << c.text;
    }
}

TEST(Utilities, BooleansAndNumbers) {
    for (const char* t : {"Yes", "true", "1", "-1", "T", "y", "10"}) EXPECT_TRUE(StrToBool(t)) << t;
    // The rule is not "non-zero is true": "-2" is false although "-1" is true. Blanks are not
    // skipped either, so " 1" is false.
    for (const char* t : {"-2", "0", "No", "", " 1", "False", "-"}) EXPECT_FALSE(StrToBool(t)) << t;
    EXPECT_EQ(BoolToStr(false, "1", "0"), "0");
    EXPECT_EQ(BoolToStr(true, "1", "0"), "1");
    EXPECT_EQ(BoolToStr(true), "True");
    EXPECT_EQ(BoolToStr(false), "False");
    // Giving only the text for true leaves "False" in place for the other value.
    EXPECT_EQ(BoolToStr(false, "yes"), "False");

    EXPECT_TRUE(SameWithin(1.0000005L, 1, 0.000001L));
    // The difference of 1 equals the tolerance, so the limit itself still counts as the same.
    EXPECT_TRUE(SameWithin(1, 2, -1));  // the tolerance's absolute value
    EXPECT_FALSE(SameWithin(1, 2.5L, 1));
    EXPECT_FALSE(SameWithin(1, 1.1L, 0));

    EXPECT_EQ(StrToFloatDef("abc", 7), 7);
    EXPECT_EQ(StrToFloatDef("", 7), 7);
    EXPECT_EQ(StrToFloatDef(" -2.5E1 ", 7), -25);
    EXPECT_EQ(StrToFloatDef("2,5", 7), 7);
    // The same text "2,5" was refused two lines above; only this setting makes it a number. It is
    // put back below because other tests expect ".".
    rtl::SetDecimalSeparator(',');
    EXPECT_EQ(StrToFloatDef("2,5", 7), 2.5);
    rtl::SetDecimalSeparator('.');
}

TEST(Utilities, HashTexts) {
    TStringHash h;
    h.SetItem("B", "");
    h.SetItem("A", "1");  // "A" (bucket 97) comes before "B" (98)
    // An empty value is written as a self-closing tag. Each entry brings its own line feed in
    // front, which is why the text without an outer tag starts with one.
    EXPECT_EQ(HashToXml(h, "req"), "<req>\n<A>1</A>\n<B />\n</req>");
    EXPECT_EQ(HashToXml(h, ""), "\n<A>1</A>\n<B />");
    EXPECT_EQ(HashToParamString(h), "A=1;B=");

    TStringHash params;
    params.SetIgnoreCase(true);
    EXPECT_EQ(HashToParamString(params), "");
    EXPECT_EQ(HashToXml(params, "p"), "<p>\n</p>");
    params.SetItem("LogLevel", "5");
    // A hash that ignores case stores its keys in upper case, so the parameter name comes out as
    // LOGLEVEL.
    EXPECT_EQ(HashToParamString(params), "LOGLEVEL=5");
}

TEST(Utilities, LongPathNameTakesTheCaseOnDisk) {
    TempFolder dir;
    dir.Write("SubDir/File.txt", "x");
    dir.Write(".Hidden/f", "x");
    const std::string root = LongPathName(dir.Path());
    // The expectations below are built on root, so the test stops if the temporary path itself is
    // changed by the call.
    ASSERT_EQ(root, dir.Path());  // the folder exists as written
    struct Case { std::string path, expected; };
    // Each part of the path is looked up in turn. In "subdir/nothere/file.txt" the first part
    // takes the spelling on disk, SubDir; the second is not found, so it and the part after it
    // stay as given.
    const Case cases[] = {
        {root + "subdir/FILE.TXT", root + "SubDir/File.txt/"},  // a file gets a '/' too
        {root + "SUBDIR/", root + "SubDir/"},
        {root + "subdir", root + "SubDir/"},
        {root + "subdir/nothere/file.txt", root + "SubDir/nothere/file.txt/"},
        {root + ".hidden/f", root + ".hidden/f/"},  // dot names are taken as given
        {"", "/"},
        {"/", "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(LongPathName(c.path), c.expected) << c.path;
}

TEST(Utilities, LibraryFoldersEndInSlash) {
    const std::string module = ModuleFileName();
    ASSERT_FALSE(module.empty());
    EXPECT_EQ(module, rtl::ModuleFileName());
    EXPECT_EQ(ModuleDirectory(), LongPathName(rtl::ExtractFilePath(module)));
    EXPECT_EQ(ModuleDirectory().back(), '/');
    EXPECT_EQ(TempDirectory().back(), '/');
    EXPECT_TRUE(rtl::DirectoryExists(TempDirectory()));
    EXPECT_FALSE(CurrentUserName().empty());
    EXPECT_FALSE(CurrentComputerName().empty());
}

TEST(Utilities, FilesAndDates) {
    TempFolder dir;
    // The length is needed because of the zero byte: a, CR, LF, b, zero and c make 6. Built from
    // the bare literal, the string would end after b.
    const std::string bytes("a\r\nb\0c", 6);
    dir.Write("data.bin", bytes);
    EXPECT_EQ(ReadFileToString(dir.File("DATA.BIN")), bytes);
    EXPECT_THROW(ReadFileToString(dir.File("missing.bin")), rtl::EFOpenError);

    // Two matching files a day apart; a newer folder, hidden file and other
    // extension do not count.
    namespace fs = std::filesystem;
    const auto now = fs::file_time_type::clock::now();
    // Sets each file's age explicitly, so the result does not depend on the order or speed of
    // writing.
    auto touch = [&](const std::string& name, std::chrono::hours age) {
        fs::last_write_time(dir.File(name), now - age);
    };
    dir.Write("old.mod", "1");
    dir.Write("new.MOD", "2");
    dir.Write(".hidden.mod", "3");
    dir.Write("other.txt", "4");
    fs::create_directory(dir.File("folder.mod"));
    touch("old.mod", std::chrono::hours(48));
    touch("new.MOD", std::chrono::hours(24));
    // The entries that must not count are made one hour old, newer than the right answer at 24
    // hours. If one of them were counted, the result would change.
    touch(".hidden.mod", std::chrono::hours(1));
    touch("other.txt", std::chrono::hours(1));
    touch("folder.mod", std::chrono::hours(1));
    const rtl::TDateTime newest = NewestFileDate(dir.File("*.mod"));
    EXPECT_EQ(newest, rtl::FileDateTime(dir.File("new.MOD")));
    // About one day (in days) before now.
    EXPECT_NEAR(rtl::Now() - newest, 1.0, 0.01);
    // No match gives 0 and no exception, and so does a folder that does not exist.
    EXPECT_EQ(NewestFileDate(dir.File("*.none")), 0);
    EXPECT_EQ(NewestFileDate(dir.File("nofolder/*.mod")), 0);

    // A file search's "*.*" names every file, one without an extension too;
    // "motor.*" finds "MOTOR" itself. A folder alone names no file.
    dir.Write("MOTOR", "5");
    touch("MOTOR", std::chrono::hours(12));
    // Makes other.txt and data.bin older than MOTOR at 12 hours. Otherwise they would be the
    // newest matches for "*.*". The hidden file and the folder stay at one hour and must still be
    // passed over.
    touch("other.txt", std::chrono::hours(36));
    touch("data.bin", std::chrono::hours(40));
    const rtl::TDateTime motor = rtl::FileDateTime(dir.File("MOTOR"));
    EXPECT_EQ(NewestFileDate(dir.File("*.*")), motor);
    EXPECT_EQ(NewestFileDate(dir.File("motor.*")), motor);
    EXPECT_EQ(NewestFileDate(dir.File("*.mod")), newest);
    EXPECT_EQ(NewestFileDate(dir.Path()), 0);

    // Ten seconds ago is 10 / 86400 days.
    EXPECT_NEAR(SecondsSince(rtl::Now() - 10.0 / 86400), 10.0, 1.0);
}

TEST(Utilities, FileVersionOnlyForTheLibrarysOwnFile) {
    const std::string version = rtl::LibraryVersion();  // "major.minor.release.build"
    const std::string module = ModuleFileName();
    EXPECT_EQ(FileVersionString(module, 4), version);
    // Part counts outside 1 to 4, here 0 and 9, give the full version.
    EXPECT_EQ(FileVersionString(module, 0), version);
    EXPECT_EQ(FileVersionString(module, 9), version);
    const size_t second = version.find('.', version.find('.') + 1);
    EXPECT_EQ(FileVersionString(module, 2), version.substr(0, second));
    EXPECT_EQ(FileVersionString(module, 1), version.substr(0, version.find('.')));

    TempFolder dir;
    // For a file other than the library's own the result is empty, whether the file exists or not.
    EXPECT_EQ(FileVersionString(dir.Write("plain.so", "x"), 4), "");
    EXPECT_EQ(FileVersionString(dir.File("missing.so"), 4), "");
    EXPECT_EQ(FileVersionString("", 4), "");
}

TEST(Utilities, NextCommaItemTakesTheItemsAsWritten) {
    std::string rest = "1,,0.95, x ";
    EXPECT_EQ(NextCommaItem(rest), "1");
    EXPECT_EQ(rest, ",0.95, x ");
    EXPECT_EQ(NextCommaItem(rest), "");  // an empty item
    EXPECT_EQ(NextCommaItem(rest), "0.95");
    EXPECT_EQ(NextCommaItem(rest), " x ");  // blanks kept; the last item is the rest
    EXPECT_EQ(rest, "");
    // An exhausted text gives "" just as an empty item does, so the result alone does not tell a
    // caller that the end has been reached.
    EXPECT_EQ(NextCommaItem(rest), "");  // nothing left
}

}  // namespace
}  // namespace zrv
