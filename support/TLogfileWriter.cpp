/*
 * Gathers formatted lines in buffer_ and writes them out as one locked block when the buffer
 * overflows or a caller flushes. Log feeds the buffer, and Flush opens the file through Append if
 * needed, so no explicit open is required. Close flushes before releasing the stream, and changing
 * the name of an open writer goes through Close.
 */
#include "support/TLogfileWriter.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/Text.h"
#include "support/Utilities.h"

namespace zrv {

TLogfileWriter::TLogfileWriter(rtl::TComponent* Owner) : rtl::TComponent(Owner) {}

TLogfileWriter::~TLogfileWriter() {
    try {
        Close();
    } catch (...) {
        // A destructor cannot raise; callers that need the error call Close.
    }
}

std::string TLogfileWriter::DefaultFilename(std::string_view TempDir, std::string_view Library,
                                            uint32_t ProcessId, uint32_t ThreadId) {
    return rtl::Format("%s%s_%.4x_%.4x.log", TempDir, Library, ProcessId, ThreadId);
}

std::string TLogfileWriter::Filename() const {
    // The default name is worked out anew on each call with the calling thread's id; an open
    // stream stays on the file it was opened with.
    if (!filename_.empty()) return filename_;
    const std::string library = rtl::ChangeFileExt(rtl::ExtractFileName(ModuleFileName()), "");
    return DefaultFilename(TempDirectory(), library, rtl::ProcessId(), rtl::ThreadId());
}

void TLogfileWriter::SetFilename(std::string Value) {
    if (rtl::AnsiSameText(Value, filename_)) return;
    // Lines buffered while no file is open are not flushed here and go to the new name.
    if (IsOpen()) Close();
    filename_ = std::move(Value);
}

void TLogfileWriter::SetBufferCount(int Value) {
    if (Value < bufferCount_) Flush();
    bufferCount_ = Value;
}

void TLogfileWriter::OpenStream(rtl::TFileStream::Mode Mode) {
    stream_ = std::make_unique<rtl::TFileStream>(Filename(), Mode);
}

void TLogfileWriter::Open() {
    if (IsOpen()) Close();
    if (buffer_.empty()) return;
    OpenStream(rtl::TFileStream::Mode::Create);
}

void TLogfileWriter::Append() {
    // Flush calls Append only while the writer is closed, so this Close cannot lead back into
    // Append.
    if (IsOpen()) Close();
    if (buffer_.empty()) return;
    if (rtl::FileExists(Filename())) {
        OpenStream(rtl::TFileStream::Mode::ReadWrite);
    } else {
        Open();
    }
}

void TLogfileWriter::Close() {
    Flush();
    stream_.reset();
}

void TLogfileWriter::Flush() {
    if (buffer_.empty()) return;
    if (!IsOpen()) Append();

    std::string block;
    for (const std::string& line : buffer_) {
        block += line;
        block += "\r\n";
    }
    // The block goes at the end of the file as one write under an exclusive
    // lock, so other writers' blocks never land inside it.
    stream_->LockExclusive();
    try {
        // The end is sought under the lock, because another writer may have lengthened the file
        // since it was opened.
        stream_->SeekEnd();
        stream_->WriteBuffer(block.data(), block.size());
    } catch (...) {
        stream_->Unlock();
        throw;
    }
    stream_->Unlock();
    // Reached only after a successful write, so a failed block stays buffered for the next flush.
    buffer_.clear();
}

void TLogfileWriter::Log(std::string_view Msg, int Level) {
    if (Level > logLevel_) return;

    std::string prefix;
    if (timeStamp_) prefix = rtl::DateTimeToStr(rtl::Now());
    if (levelStamp_) {
        if (!prefix.empty()) prefix += ' ';
        prefix = rtl::Format("%s(%d)\t", prefix, Level);
    }
    // An empty buffer marks the start of a block. The user line counts towards BufferCount: at
    // 1000, it and 999 messages fit, and the next message flushes.
    if (nameStamp_ && buffer_.empty()) {
        buffer_.push_back(rtl::Format("%sUser '%s' on computer '%s'", prefix, CurrentUserName(),
                                      CurrentComputerName()));
    }
    prefix += Msg;
    buffer_.push_back(std::move(prefix));
    // The signed comparison makes a negative BufferCount flush on every message, as 0 does; an
    // unsigned one would turn it into a huge limit.
    if (static_cast<int64_t>(buffer_.size()) > bufferCount_) Flush();
}

}  // namespace zrv
