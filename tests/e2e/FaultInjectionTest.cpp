// Faults of the disk and the database under a host's requests: a cache
// folder that cannot be written, a write that fails part way, a data file
// that disappears or is cut short between two selections, a Converter.ini
// that cannot be read, a database locked by another writer past the busy
// timeout, and a database that cannot be written or is damaged. Each
// request answers False with an error that says what failed, or its log
// (the operator's alert) says so; a cache entry that existed before stays
// as it was; and the next request works once the fault is gone.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "EndToEndSupport.h"
#include "HostSupport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/RecordSet.h"
#include "platform/ado/dispatch/AdoConnectionObject.h"
#include "platform/com/DispatchClient.h"

namespace zrv::test {
namespace {

namespace fs = std::filesystem;

// Limits the size of every file the process writes while it lives (writes
// beyond the limit fail with EFBIG instead of raising SIGXFSZ).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};  // the limit before
};

class FaultInjectionTest : public EndToEndTest {
protected:
    void SetUp() override {
        EndToEndTest::SetUp();
        RegisterWebUtility();
        fs::create_directories(Cache());
    }
    std::string Cache() const { return Scratch() + "cache/"; }
    std::string CacheFile(const std::string& session) const {
        return Cache() + "ZRVProductSelector_" + session + ".xml";
    }
    // A dummy selector of `rows` results on the session, cached in the
    // folder ("f") or the database connection ("a").
    std::unique_ptr<HostSelector> Dummy(int rows, const std::string& session, const std::string& mode,
                                        com::IDispatch* connection = nullptr) {
        auto s = std::make_unique<HostSelector>("dummy");
        s->Parameter("Limit", std::to_string(rows));
        s->Parameter("SessionID", session);
        s->Parameter("CacheMode", mode);
        s->Parameter("CachePath", Cache());
        s->Parameter("LogLevel", "3");
        if (connection) s->Connection(connection);
        return s;
    }
    // Empties the selector's log file.
    void EmptyLog(HostSelector& s) {
        const std::string log = s.Parameter("LogfileName");
        if (fs::exists(log)) fs::resize_file(log, 0);
    }
    // The selector's log so far.
    std::string LogOf(HostSelector& s) { return ReadFileBytes(s.Parameter("LogfileName")); }
    // Either the request answered False with an error holding `what`, or
    // the log says the step failed and names `what`; in both cases the log
    // names the step (`step`, "" for any).
    void ExpectReported(HostSelector& s, bool answer, const std::string& what,
                        const std::string& step = "") {
        const std::string log = LogOf(s);
        EXPECT_NE(log.find(step), std::string::npos) << log;
        if (!answer) {
            EXPECT_NE(s.LastError().find(what), std::string::npos) << s.LastError();
            return;
        }
        EXPECT_NE(log.find("Failed"), std::string::npos) << log;
        EXPECT_NE(log.find(what), std::string::npos) << log;
    }
    // The XMLData of the session's row ("" when none).
    static std::string CachedRow(const std::string& database, const std::string& session) {
        auto connection = ado::Connection::Create();
        connection->Open(database);
        ado::RecordSet row;
        row.Open("SELECT XMLData FROM ResultsCache WHERE SessionID = ?",
                 {ado::FieldValue::Ansi(session)}, connection, ado::RecordSet::Mode::ForwardOnlyReadOnly);
        return row.Eof() ? std::string() : row.Field("XMLData").AsUtf8();
    }
    std::string NewDatabase() {
        const std::string database = Scratch() + "cache.db";
        auto connection = ado::Connection::Create();
        connection->Open(database);
        ado::EnsureResultsCacheTable(*connection);
        return database;
    }
    static com::ComPtr<com::IDispatch> Open(const std::string& database, int busyMs = 10000) {
        auto connection = ado::Connection::Create();
        connection->Open(database);
        connection->SetBusyTimeout(busyMs);
        return ado::MakeConnectionObject(connection);
    }
};

// A cache folder below a file: no folder can be made there.
TEST_F(FaultInjectionTest, CacheFolderThatCannotBeMade) {
    WriteFile("plain-file", "x");
    auto s = Dummy(3, "blocked", "f");
    s->Parameter("CachePath", Scratch() + "plain-file/cache/");
    ExpectReported(*s, s->Select(), "plain-file");
    s->Parameter("CachePath", Cache());
    ASSERT_TRUE(s->SortResults("model")) << s->LastError();
    EXPECT_EQ(RowIdsOf(ReadFileBytes(CacheFile("blocked"))).size(), 3u);
}

// A folder the process may not write (permissions, checked in a child
// process that gives up root): the earlier cache file stays as it was.
TEST_F(FaultInjectionTest, CacheFolderWithoutWritePermission) {
    {
        auto s = Dummy(2, "perm", "f");
        ASSERT_TRUE(s->Select()) << s->LastError();
    }
    const std::string before = ReadFileBytes(CacheFile("perm"));
    ASSERT_FALSE(before.empty());
    // Everything the child reads is readable by others; its log folder writable.
    for (const auto& entry : fs::recursive_directory_iterator(Scratch()))
        fs::permissions(entry.path(), fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::add);
    fs::permissions(Scratch(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(TempFolder(), fs::perms::all, fs::perm_options::add);
    fs::permissions(Cache(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::string report = Scratch() + "tmp/child.txt";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        HostSelector s("dummy");
        s.Parameter("Limit", "7");
        s.Parameter("SessionID", "perm");
        s.Parameter("CacheMode", "f");
        s.Parameter("CachePath", Cache());
        s.Parameter("LogLevel", "3");
        const bool ok = s.Select();
        std::ofstream(report) << (ok ? "True\n" : "False\n") << s.LastError() << "\n"
                              << ReadFileBytes(s.Parameter("LogfileName"));
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    fs::permissions(Cache(), fs::perms::owner_all, fs::perm_options::add);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string said = ReadFileBytes(report);
    if (said.rfind("True", 0) == 0) {
        EXPECT_NE(said.find("Failed"), std::string::npos) << said;
    }
    EXPECT_NE(said.find("Permission denied"), std::string::npos) << said;
    EXPECT_EQ(ReadFileBytes(CacheFile("perm")), before);
    // Writable again: the next request saves.
    auto s = Dummy(7, "perm", "f");
    ASSERT_TRUE(s->Select()) << s->LastError();
    EXPECT_EQ(RowIdsOf(ReadFileBytes(CacheFile("perm"))).size(), 7u);
}

// RLIMIT_FSIZE stops a write part way; the write goes to a new file that
// replaces the cache file only once it is whole.
TEST_F(FaultInjectionTest, WriteThatFailsPartWayKeepsTheCacheFile) {
    {
        auto s = Dummy(2, "part", "f");
        ASSERT_TRUE(s->Select()) << s->LastError();
    }
    const std::string before = ReadFileBytes(CacheFile("part"));
    ASSERT_LT(before.size(), 4096u);
    auto s = Dummy(100, "part", "f");
    // A log of its own, so that only the cache file outgrows the limit.
    // Its log starts empty and takes little, so that only the cache
    // outgrows the limit.
    s->Parameter("LogLevel", "0");
    EmptyLog(*s);
    bool answer = false;
    {
        FileSizeLimit limit(4096);
        answer = s->Select();
    }
    EXPECT_FALSE(answer);
    EXPECT_EQ(s->LastError(), "1000: Stream write error");
    EXPECT_EQ(ReadFileBytes(CacheFile("part")), before);
    for (const auto& entry : fs::directory_iterator(Cache()))
        EXPECT_EQ(entry.path().filename().string().rfind("ZRVProductSelector_part.xml", 0), 0u)
            << "a partial file was left: " << entry.path();
    ASSERT_TRUE(s->SortResults("model")) << s->LastError();
    EXPECT_EQ(RowIdsOf(ReadFileBytes(CacheFile("part"))).size(), 100u);
}

// The same for the database: the save's transaction fails as a whole.
TEST_F(FaultInjectionTest, DatabaseWriteThatFailsPartWayKeepsTheRow) {
    const std::string database = NewDatabase();
    auto connection = Open(database);
    {
        auto s = Dummy(2, "dbpart", "a", connection.Get());
        ASSERT_TRUE(s->Select()) << s->LastError();
    }
    const std::string before = CachedRow(database, "dbpart");
    ASSERT_FALSE(before.empty());
    auto s = Dummy(100, "dbpart", "a", connection.Get());
    // Its log starts empty and takes little, so that only the cache
    // outgrows the limit.
    s->Parameter("LogLevel", "0");
    EmptyLog(*s);
    bool answer = false;
    {
        FileSizeLimit limit(fs::file_size(database) + 1024);
        answer = s->Select();
    }
    EXPECT_FALSE(answer);
    EXPECT_EQ(s->LastError(), "1000: disk I/O error");
    EXPECT_EQ(CachedRow(database, "dbpart"), before);
    // Once the fault is gone the same connection saves again, to the file.
    ASSERT_TRUE(s->Select()) << s->LastError();
    EXPECT_EQ(RowIdsOf(CachedRow(database, "dbpart")).size(), 100u);
}

// Another writer holds the database past the busy timeout.
TEST_F(FaultInjectionTest, DatabaseLockedPastTheBusyTimeout) {
    const std::string database = NewDatabase();
    auto connection = Open(database, 200);
    {
        auto s = Dummy(2, "locked", "a", connection.Get());
        ASSERT_TRUE(s->Select()) << s->LastError();
    }
    const std::string before = CachedRow(database, "locked");
    auto other = ado::Connection::Create();
    other->Open(database);
    other->Execute("BEGIN EXCLUSIVE");
    auto s = Dummy(5, "locked", "a", connection.Get());
    ExpectReported(*s, s->Select(), "database is locked", "Saving results for session locked to ADO.");
    other->Execute("ROLLBACK");
    EXPECT_EQ(CachedRow(database, "locked"), before);
    ASSERT_TRUE(s->SortResults("model")) << s->LastError();
    EXPECT_EQ(RowIdsOf(CachedRow(database, "locked")).size(), 5u);
}

// A database that cannot be written: its journal cannot be made (a folder
// stands where the journal file would go).
TEST_F(FaultInjectionTest, DatabaseThatCannotBeWritten) {
    const std::string database = NewDatabase();
    auto connection = Open(database);
    {
        auto s = Dummy(2, "ro", "a", connection.Get());
        ASSERT_TRUE(s->Select()) << s->LastError();
    }
    const std::string before = CachedRow(database, "ro");
    fs::create_directories(database + "-journal");
    auto s = Dummy(4, "ro", "a", connection.Get());
    const bool answer = s->Select();
    ExpectReported(*s, answer, "I/O error", "Saving results for session ro to ADO.");
    fs::remove(database + "-journal");
    EXPECT_EQ(CachedRow(database, "ro"), before);
    ASSERT_TRUE(s->SortResults("model")) << s->LastError();
    EXPECT_EQ(RowIdsOf(CachedRow(database, "ro")).size(), 4u);
}

// A damaged database file: the request says so; a sound file works again.
TEST_F(FaultInjectionTest, DamagedDatabaseFile) {
    const std::string database = Scratch() + "damaged.db";
    WriteFile("damaged.db", std::string(4096, '\x5a'));
    auto s = std::make_unique<HostSelector>("dummy");
    s->Parameter("Limit", "3");
    s->Parameter("SessionID", "dmg");
    s->Parameter("CacheMode", "a");
    s->Parameter("LogLevel", "3");
    com::ComPtr<com::IDispatch> connection = ado::MakeConnectionObject();
    com::DispCall(connection.Get(), u"Open", {com::Variant(database)});
    s->Connection(connection.Get());
    ExpectReported(*s, s->Select(), "not a database");
    fs::remove(database);
    auto sound = NewDatabase();
    auto good = Open(sound);
    auto again = Dummy(3, "dmg", "a", good.Get());
    ASSERT_TRUE(again->Select()) << again->LastError();
    EXPECT_EQ(RowIdsOf(CachedRow(sound, "dmg")).size(), 3u);
}

// A copy of the library in a folder of the test's own, with its data
// folder files and the sample catalogue beside it (the unit converter reads
// the "Converter.ini" beside the library).
class DataFaultTest : public FaultInjectionTest {
protected:
    void SetUp() override {
        FaultInjectionTest::SetUp();
        fs::create_directories(Server());
        for (const auto& entry : fs::directory_iterator(ZRV_BINARY_DIR "/lib"))
            if (entry.is_regular_file() && entry.path().extension() != ".so")
                fs::copy_file(entry.path(), Server() + entry.path().filename().string());
        fs::copy_file(kSelectorLibrary, Library());
        fs::copy(ZRV_BINARY_DIR "/lib/Data", Server() + "Data", fs::copy_options::recursive);
    }
    std::string Server() const { return Scratch() + "server/"; }
    std::string Library() const { return Server() + "libZRVProductSelector.so"; }
    std::string Data() const { return Server() + "Data/"; }
    std::unique_ptr<HostSelector> Cool() {
        auto s = std::make_unique<HostSelector>("cool,COOL", Library());
        s->Parameter("DataPath", Data());
        s->Parameter("LogLevel", "3");
        s->Requirement("RangeNameFilter", "CUB");
        return s;
    }
};

// The model file is cut short, then removed, between selections.
TEST_F(DataFaultTest, ModelFileCutShortOrGoneBetweenSelections) {
    auto s = Cool();
    ASSERT_TRUE(s->Select()) << s->LastError();
    const size_t rows = RowIdsOf(s->ResultsText()).size();
    ASSERT_GT(rows, 0u);
    const std::string file = Data() + "COOL/CUB.mod";
    const std::string whole = ReadFileBytes(file);
    fs::resize_file(file, 327 + 100);  // one record and a piece of the next
    // The range ends where its file does; the log says why.
    EmptyLog(*s);
    ASSERT_TRUE(s->Select()) << s->LastError();
    EXPECT_LE(RowIdsOf(s->ResultsText()).size(), 1u);
    EXPECT_NE(LogOf(*s).find("Read beyond end of file opening model data file " + file),
              std::string::npos)
        << LogOf(*s);
    fs::remove(file);
    EmptyLog(*s);
    ASSERT_TRUE(s->Select()) << s->LastError();
    EXPECT_TRUE(RowIdsOf(s->ResultsText()).empty());
    EXPECT_NE(LogOf(*s).find("opening model data file " + file), std::string::npos) << LogOf(*s);
    std::ofstream(file, std::ios::binary) << whole;
    ASSERT_TRUE(s->Select()) << s->LastError();
    EXPECT_EQ(RowIdsOf(s->ResultsText()).size(), rows);
}

// A Converter.ini that cannot be read (a folder stands in its place).
TEST_F(DataFaultTest, ConverterIniThatCannotBeRead) {
    const std::string ini = Data() + "Converter.ini";
    const std::string content = ReadFileBytes(ini);
    auto s = Cool();
    ASSERT_TRUE(s->Select()) << s->LastError();
    const size_t rows = RowIdsOf(s->ResultsText()).size();
    fs::remove(ini);
    fs::create_directories(ini);
    // Without its settings (degree signs ignored, aliases, formulas) the
    // first conversion fails and names the file.
    auto blocked = Cool();
    EXPECT_FALSE(blocked->Select());
    EXPECT_EQ(blocked->LastError().rfind("1000: Unable to convert ", 0), 0u) << blocked->LastError();
    const std::string tail = " using INI file " + ini;
    EXPECT_TRUE(blocked->LastError().ends_with(tail)) << blocked->LastError();
    fs::remove(ini);
    std::ofstream(ini, std::ios::binary) << content;
    auto again = Cool();
    again->Requirement("TD", "14");
    again->Requirement("TDUnit", "F");
    ASSERT_TRUE(again->Select()) << again->LastError();
    EXPECT_FALSE(RowIdsOf(again->ResultsText()).empty());
    auto plain = Cool();
    ASSERT_TRUE(plain->Select()) << plain->LastError();
    EXPECT_EQ(RowIdsOf(plain->ResultsText()).size(), rows);
}

}  // namespace
}  // namespace zrv::test
