// The data folder link and the table component built on it.
#include "coilcalc/TDataPath.h"

#include <gtest/gtest.h>

#include "coilcalc/TLUComponent.h"
#include "tests/coilcalc/lookup/TestFiles.h"

namespace zrv {
namespace {

// Counts the notices of a changed folder.
class Counting : public TDPComponent {
public:
    int changes = 0;
    bool readInside = false;  // read Path() from inside the notice
    std::string seenInside;   // what that read gave

protected:
    void DataPathChanged() override {
        ++changes;
        if (readInside) seenInside = Path();
    }
};

TEST(DataPathTest, LinkedComponentNoticesANewFolderOnItsNextRead) {
    TDataPath folder;
    Counting c;
    c.readInside = true;
    c.SetDataPath(&folder);
    EXPECT_EQ(c.changes, 1);
    c.SetDataPath(&folder);  // same link again: nothing
    EXPECT_EQ(c.changes, 1);

    folder.SetPath("/data/");
    EXPECT_EQ(c.changes, 1);  // writing the folder notifies nobody
    EXPECT_EQ(c.Path(), "/data/");
    EXPECT_EQ(c.changes, 2);
    EXPECT_EQ(c.seenInside, "/data/");  // and a read inside sees no further change
    EXPECT_EQ(c.Path(), "/data/");
    EXPECT_EQ(c.changes, 2);

    folder.SetPath("/DATA/");  // a change of case is a change
    EXPECT_EQ(c.Path(), "/DATA/");
    EXPECT_EQ(c.changes, 3);
}

TEST(DataPathTest, UnlinkingNotifiesAndEmptiesThePath) {
    TDataPath folder;
    folder.SetPath("/data");
    Counting c;
    c.SetDataPath(&folder);
    EXPECT_EQ(c.Path(), "/data");
    const int before = c.changes;
    c.SetDataPath(nullptr);
    EXPECT_EQ(c.changes, before + 1);
    EXPECT_EQ(c.Path(), "");
    EXPECT_EQ(c.changes, before + 2);  // the cached text was not empty
    EXPECT_EQ(c.Path(), "");
    EXPECT_EQ(c.changes, before + 2);
}

class Table : public TLUComponent {
public:
    using TLUComponent::TLUComponent;
    const char* ClassName() const override { return "TTable"; }
};

TEST(LUComponentTest, JoinsFolderAndFileName) {
    TDataPath folder;
    Table t;
    t.SetDataFile("fin.dat");
    EXPECT_EQ(t.GetFullFileName(), "fin.dat");  // no folder linked
    t.SetDataPath(&folder);
    EXPECT_EQ(t.GetFullFileName(), "fin.dat");  // an empty folder
    for (const char* path : {"/data/", "c:", "/data"}) {
        folder.SetPath(path);
        const std::string expected =
            std::string(path) == "/data" ? "/data/fin.dat" : std::string(path) + "fin.dat";
        EXPECT_EQ(t.GetFullFileName(), expected);
    }
}

TEST(LUComponentTest, OpensItsTableFromTheFolderAndReportsProblems) {
    test::TempFolder dir;
    TDataPath folder;
    Table t;
    t.SetName("Fin");
    t.SetDataPath(&folder);
    t.SetDataFile("t.dat");  // no such file: the write itself raises nothing
    EXPECT_FALSE(t.Lookup().Valid());
    try {
        t.CheckLookup();
        FAIL();
    } catch (const ELookupError& e) {
        EXPECT_EQ(e.Message(), "TTable Fin: file t.dat does not exist");
    }

    dir.Write("t.dat", "k\t2\t1\r\n");  // keys out of order
    folder.SetPath(dir.Dir());
    try {
        t.CheckLookup();
        FAIL();
    } catch (const ELookupError& e) {
        EXPECT_EQ(e.Message(),
                  "TTable Fin: file " + dir.Dir() + "/t.dat does not contain a valid lookup table");
    }

    dir.Write("t.dat", "k\t1\t2\r\n");
    EXPECT_NO_THROW(t.CheckLookup());  // re-opened while not Valid
    EXPECT_TRUE(t.Lookup().Valid());
    EXPECT_EQ(t.Lookup().Owner(), &t);

    Table unnamed;  // an empty DataFile raises nothing
    EXPECT_NO_THROW(unnamed.CheckLookup());
    EXPECT_EQ(unnamed.Info(), "Unnamed TLookup owned by  has not been initialized.");
}

}  // namespace
}  // namespace zrv
