/*
 * Runs the buffered log writer against real files and compares their lines. Logging only queues a
 * line; the queue reaches the file on Flush or Close, or as soon as it holds more than BufferCount
 * lines. With the name stamp on, each flushed block starts with a line naming the user and
 * computer. Most tests switch the time stamp off, since its text changes from run to run.
 */
#include "support/TLogfileWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Process.h"
#include "support/Utilities.h"
#include "tests/support/core/TempFolder.h"

namespace zrv {
namespace {

using zrv::testing::TempFolder;

// The file's lines; every line must end in CR LF.
std::vector<std::string> FileLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t end = bytes.find("\r\n", pos);
        if (end == std::string::npos) {
            // A non-fatal failure is used because fatal gtest checks cannot stand in a function
            // that returns a value. The lines found so far are still returned.
            ADD_FAILURE() << "line without CR LF: " << bytes.substr(pos);
            break;
        }
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

// The names depend on the machine, so the expected line is built at run time. The prefix is the
// stamp text, such as "(1)" and a tab.
std::string UserLine(const std::string& prefix) {
    return prefix + "User '" + CurrentUserName() + "' on computer '" + CurrentComputerName() + "'";
}

// The test framework builds a new fixture object for each test, so each one starts with an empty
// folder.
class LogWriter : public ::testing::Test {
protected:
    // A writer on dir/log.txt without time stamps, so lines are exact.
    void Plain(TLogfileWriter& log) {
        log.SetFilename(file);
        log.SetTimeStamp(false);
    }
    std::vector<std::string> Written() const { return FileLines(dir.Read("log.txt")); }

    // Must stay declared before file, whose initializer calls dir.File; members are built in the
    // order of their declaration.
    TempFolder dir;
    std::string file = dir.File("log.txt");
};

TEST_F(LogWriter, DefaultsGiveUserLineAndMessageWithTheSamePrefix) {
    TLogfileWriter log;
    log.SetFilename(file);
    EXPECT_EQ(log.BufferCount(), 1000);
    EXPECT_EQ(log.LogLevel(), 1);
    log.Log("hello", 1);
    EXPECT_FALSE(dir.Exists("log.txt"));  // buffered only
    log.Close();
    const auto lines = Written();
    // Stops the test here if a line is missing, because lines[1] is read below.
    ASSERT_EQ(lines.size(), 2u);
    // "dd/mm/yyyy hh:nn:ss (1)<TAB>hello": the time, a blank, the level.
    const std::string tail = " (1)\thello";
    ASSERT_GT(lines[1].size(), tail.size());
    // The time cannot be known beforehand, so the fixed tail is cut off and what remains is taken
    // as the time.
    const std::string time = lines[1].substr(0, lines[1].size() - tail.size());
    EXPECT_EQ(lines[1].substr(time.size()), tail);
    ASSERT_GE(time.size(), 10u) << lines[1];
    EXPECT_EQ(time[2], '/');
    EXPECT_EQ(time[5], '/');
    EXPECT_EQ(time.find('\t'), std::string::npos);
    EXPECT_EQ(lines[0], UserLine(time + " (1)\t"));
}

TEST_F(LogWriter, StampsAndLevels) {
    TLogfileWriter log;
    Plain(log);
    log.SetNameStamp(false);
    // A message passes when its level is not above LogLevel: 5 and 3 pass, 7 and 9 do not.
    log.SetLogLevel(5);
    log.Log("five", 5);
    log.Log("seven", 7);  // above LogLevel: dropped
    log.LogFmtLevel(3, "%s=%d", "N", 42);
    log.LogFmtLevel(9, "%s=%d", "N", 43);
    // Dropping the level stamp also drops the tab after it, so the next line is the bare text. The
    // %x conversion gives capital digits: 255 becomes FF.
    log.SetLevelStamp(false);
    log.LogFmt("%.2f|%x", 1.5, 255);
    log.SetLogLevel(0);
    log.Log("one", 1);  // LogLevel 0 drops level 1 ...
    log.Log("zero", 0);  // ... but not level 0
    log.Close();
    EXPECT_EQ(Written(), (std::vector<std::string>{"(5)\tfive", "(3)\tN=42", "1.50|FF", "zero"}));
}

TEST_F(LogWriter, BufferCountBoundsEachBlock) {
    TLogfileWriter log;
    Plain(log);
    log.SetBufferCount(2);
    log.Log("a", 1);  // user line + a: 2 lines, not more than 2
    EXPECT_FALSE(dir.Exists("log.txt"));
    // The line that exceeds the limit goes out with its block, so the file gets three lines
    // although BufferCount is 2.
    log.Log("b", 1);  // the third line flushes
    EXPECT_EQ(Written().size(), 3u);
    log.Log("c", 1);  // a new block with its own user line
    log.Close();
    log.Close();  // harmless
    const std::string user = UserLine("(1)\t");
    EXPECT_EQ(Written(), (std::vector<std::string>{user, "(1)\ta", "(1)\tb", user, "(1)\tc"}));

    // Lowering BufferCount flushes what is buffered.
    log.Log("d", 1);
    // The queue holds a user line and d, two lines against a limit of 1, so it is written at once:
    // 5 + 2 = 7.
    log.SetBufferCount(1);
    EXPECT_EQ(Written().size(), 7u);
}

TEST_F(LogWriter, OpenCreatesOnlyWithBufferedLinesAndEmptiesTheFile) {
    TLogfileWriter log;
    Plain(log);
    log.Open();
    EXPECT_FALSE(dir.Exists("log.txt"));
    EXPECT_FALSE(log.IsOpen());

    dir.Write("log.txt", "old\r\n");
    log.SetNameStamp(false);
    log.Log("new", 1);
    // Open empties an existing file, while a flush on a closed writer appends to it. The queued
    // line survives and is written by Close.
    log.Open();
    EXPECT_TRUE(log.IsOpen());
    EXPECT_EQ(dir.Read("log.txt"), "");  // emptied, nothing flushed yet
    log.Close();
    EXPECT_EQ(Written(), (std::vector<std::string>{"(1)\tnew"}));

    // A closed writer appends on its next flush.
    log.Log("more", 1);
    log.Close();
    EXPECT_EQ(Written(), (std::vector<std::string>{"(1)\tnew", "(1)\tmore"}));
}

TEST_F(LogWriter, FilenameChanges) {
    TLogfileWriter log;
    Plain(log);
    log.SetNameStamp(false);
    log.Log("first", 1);
    log.Flush();
    ASSERT_TRUE(log.IsOpen());
    // File names are compared without case. The writer keeps its open file and the first spelling,
    // even where the file system would treat the two names as different files.
    log.SetFilename(dir.Path() + "LOG.TXT");  // same name in another case
    EXPECT_TRUE(log.IsOpen());
    EXPECT_EQ(log.Filename(), file);

    log.Log("to old", 1);
    log.SetFilename(dir.File("other.txt"));  // closes: the buffer goes to the old file
    EXPECT_FALSE(log.IsOpen());
    EXPECT_EQ(Written(), (std::vector<std::string>{"(1)\tfirst", "(1)\tto old"}));
    log.Log("to new", 1);
    log.Close();
    EXPECT_EQ(FileLines(dir.Read("other.txt")), (std::vector<std::string>{"(1)\tto new"}));
}

TEST_F(LogWriter, WritersSharingAFileAppendWholeBlocks) {
    TLogfileWriter a, b;
    Plain(a);
    Plain(b);
    a.SetNameStamp(false);
    b.SetNameStamp(false);
    a.Log("a1", 1);
    a.Flush();  // a keeps the file open
    // The second writer must add to a file that the first one still holds open, without emptying
    // it.
    b.Log("b1", 1);
    b.Flush();
    a.Log("a2", 1);
    a.Flush();  // lands after b's block, not over it
    a.Close();
    b.Close();
    EXPECT_EQ(Written(), (std::vector<std::string>{"(1)\ta1", "(1)\tb1", "(1)\ta2"}));
}

TEST_F(LogWriter, FailedFlushRaisesAndKeepsTheBuffer) {
    TLogfileWriter log;
    Plain(log);
    log.SetNameStamp(false);
    // File only composes the path; the folders do not exist and the writer does not make them.
    log.SetFilename(dir.File("missing/folder/log.txt"));
    log.SetBufferCount(1);
    log.Log("kept", 1);
    EXPECT_THROW(log.Flush(), rtl::EStreamError);
    EXPECT_THROW(log.Close(), rtl::EStreamError);
    // The second line exceeds the limit of 1, so Log itself flushes and raises. The line is
    // already queued by then and is not lost.
    EXPECT_THROW(log.Log("overflow", 1), rtl::EStreamError);  // raised where it flushed
    // No file is open at this point, so the change of name writes nothing and the queue moves on
    // to the new file.
    log.SetFilename(file);
    log.Close();
    EXPECT_EQ(Written(), (std::vector<std::string>{"(1)\tkept", "(1)\toverflow"}));
}

TEST(LogWriterName, DefaultNameCarriesProcessAndThreadInHex) {
    // Numbers are padded to four hex digits but not cut: 4660 is 1234, 10 becomes 000A, and
    // 0x12345 keeps five digits.
    EXPECT_EQ(TLogfileWriter::DefaultFilename("/tmp/", "libZRVProductSelector", 4660, 10),
              "/tmp/libZRVProductSelector_1234_000A.log");
    EXPECT_EQ(TLogfileWriter::DefaultFilename("/t/", "m", 0x12345, 0xABCDEF), "/t/m_12345_ABCDEF.log");

    TLogfileWriter log;
    const std::string name = log.Filename();
    const std::string tail = rtl::Format("_%.4x_%.4x.log", rtl::ProcessId(), rtl::ThreadId());
    EXPECT_EQ(name.rfind(TempDirectory(), 0), 0u) << name;
    // Guards the subtraction below, which is unsigned and would wrap around for a shorter name.
    ASSERT_GE(name.size(), tail.size());
    EXPECT_EQ(name.substr(name.size() - tail.size()), tail);
}

}  // namespace
}  // namespace zrv
