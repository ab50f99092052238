// TLogfileWriter: collects log lines in memory and appends them to a text
// file in blocks.
//
// A line is [time stamp][" "][(level)TAB]message: with the defaults
// "dd/mm/yyyy hh:nn:ss (1)\tmessage". Each block begins with a line naming
// the user and the computer under the same prefix:
// "... (1)\tUser 'name' on computer 'host'". Messages above LogLevel are
// dropped (level 0 messages always pass). The buffer is written out as soon
// as it holds more than BufferCount lines, on Flush and on Close; each
// written line ends in CR LF.
//
// Files: the first flush of a closed writer appends (creating the file when
// missing); Open creates the file anew. Each block is written under an
// exclusive advisory lock on the file, so blocks of writers sharing a file
// never interleave.
//
// Errors creating, opening or writing the file (rtl::EStreamError family)
// propagate to the caller of whatever flushed: Log when the buffer
// overflows, Flush, Close, Open/Append, SetFilename, SetBufferCount. The
// buffer keeps its lines when a flush fails. Destruction closes the writer
// and swallows a failure (call Close first to see it).
//
// A writer is used by one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"

namespace zrv {

class TLogfileWriter : public rtl::TComponent {
public:
    explicit TLogfileWriter(rtl::TComponent* Owner = nullptr);
    ~TLogfileWriter() override;
    const char* ClassName() const override { return "TLogfileWriter"; }

    // The file written: the name set, or when none is set the default name
    // DefaultFilename(TempDirectory(), library file name without folder and
    // extension, process id, calling thread's id).
    std::string Filename() const;
    // A name equal to the current one ignoring case changes nothing;
    // otherwise an open file is closed first (its buffer goes to the old
    // file) and the name is stored. "" selects the default name.
    void SetFilename(std::string Value);
    // "<TempDir><Library>_<pid>_<tid>.log", ids in upper-case hex, at least
    // four digits: ("/tmp/", "lib", 4660, 10) -> "/tmp/lib_1234_000A.log".
    static std::string DefaultFilename(std::string_view TempDir, std::string_view Library,
                                       uint32_t ProcessId, uint32_t ThreadId);

    int BufferCount() const { return bufferCount_; }
    // A value below the current one flushes first.
    void SetBufferCount(int Value);
    bool NameStamp() const { return nameStamp_; }
    void SetNameStamp(bool Value) { nameStamp_ = Value; }
    bool TimeStamp() const { return timeStamp_; }
    void SetTimeStamp(bool Value) { timeStamp_ = Value; }
    bool LevelStamp() const { return levelStamp_; }
    void SetLevelStamp(bool Value) { levelStamp_ = Value; }
    int LogLevel() const { return logLevel_; }
    void SetLogLevel(int Value) { logLevel_ = Value; }

    // Closes an open file; then, when lines are buffered, creates the file
    // anew (emptying an existing one) and keeps it open. With an empty
    // buffer nothing is created.
    void Open();
    // Closes an open file; then, when lines are buffered, opens the file for
    // appending (Open creates it when missing).
    void Append();
    // Flush, then the file is released. Harmless on a closed writer.
    void Close();
    // Writes the buffered lines as one block at the end of the file and
    // empties the buffer; nothing when it is empty.
    void Flush();
    bool IsOpen() const { return stream_ != nullptr; }

    // Buffers Msg when Level <= LogLevel (see the line layout above).
    void Log(std::string_view Msg, int Level);
    // rtl::Format(Pattern, Args...) logged at level 1. The text is only
    // formatted when the level passes.
    template <class... A>
    void LogFmt(std::string_view Pattern, const A&... Args) {
        LogFmtLevel(1, Pattern, Args...);
    }
    // rtl::Format(Pattern, Args...) logged at Level.
    template <class... A>
    void LogFmtLevel(int Level, std::string_view Pattern, const A&... Args) {
        if (Level > logLevel_) return;
        Log(rtl::Format(Pattern, Args...), Level);
    }

private:
    // Opens the stream in the given mode (the file must exist for ReadWrite).
    void OpenStream(rtl::TFileStream::Mode Mode);

    std::string filename_;                     // name set; empty means default
    int bufferCount_ = 1000;                   // flush when more lines are buffered
    bool nameStamp_ = true;                    // user line at the head of each block
    bool timeStamp_ = true;                    // lines begin with date and time
    bool levelStamp_ = true;                   // lines carry "(level)\t"
    int logLevel_ = 1;                         // highest level written
    std::vector<std::string> buffer_;          // lines not yet written
    std::unique_ptr<rtl::TFileStream> stream_; // open file; null while closed
};

}  // namespace zrv
