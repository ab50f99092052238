// Files and folders. Paths use '/'. Names are matched without regard to case,
// component by component, as on the original platform: every open goes
// through ResolvePath, which finds "fintype.dat" for "FinType.dat" (an exact
// match is preferred; among several case-insensitive matches the first in
// sorted order). Listings are sorted by name ignoring case, then exactly.
// "Normal files" are regular files whose names do not begin with a dot.
// Writing through a path that differs only in case from an existing file
// replaces that file, as on the original platform.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/DateTime.h"

namespace zrv::rtl {

constexpr char PathDelim = '/';

// The path as it exists on disk, matching each component ignoring case;
// when some component does not exist, the existing prefix resolved and the
// rest as given.
std::string ResolvePath(std::string_view path);

// True when a name from outside (product type, session id, range, fluid,
// catalogue name) may be used as one path component: not empty, no '/',
// '\\' or ':' and not "." or "..", and no ".." inside.
bool IsSafeName(std::string_view name);

bool FileExists(std::string_view path);       // a regular file (resolved)
bool DirectoryExists(std::string_view path);  // a folder (resolved)
bool ForceDirectories(std::string_view path);
bool DeleteFile(std::string_view path);
bool RenameFile(std::string_view from, std::string_view to);  // replaces `to`

std::string IncludeTrailingPathDelimiter(std::string_view path);
std::string ExcludeTrailingPathDelimiter(std::string_view path);
std::string ExtractFilePath(std::string_view path);   // with trailing '/'
std::string ExtractFileDir(std::string_view path);    // without
std::string ExtractFileName(std::string_view path);
std::string ExtractFileExt(std::string_view path);    // with the dot
std::string ChangeFileExt(std::string_view path, std::string_view ext);
std::string ExpandFileName(std::string_view path);    // absolute, normalised
std::string GetCurrentDir();

// Names (not paths) of the normal files in `folder` matching the wildcard
// mask (TMask rules; an empty mask lists all), sorted. A missing folder
// lists nothing. ListFolders lists folders whose names do not begin with a dot.
std::vector<std::string> ListFiles(std::string_view folder, std::string_view mask);
std::vector<std::string> ListFolders(std::string_view folder, std::string_view mask);

// Last-write time as a local TDateTime; raises EInOutError when missing.
TDateTime FileDateTime(std::string_view path);
int64_t FileSize(std::string_view path);  // -1 when missing

// Whole-file read/write in bytes (no conversion). Read raises EFOpenError
// "Cannot open file \"%s\". %s"; write raises EFCreateError.
std::string ReadWholeFile(std::string_view path);
void WriteWholeFile(std::string_view path, std::string_view content);
// Writes to a temporary file in the same folder, then renames it over path,
// so a reader never sees half a file. The temporary name has a fixed length
// (".<16 hex digits>.tmp"), so any name the file system accepts for the
// target can be written.
void WriteFileAtomically(std::string_view path, std::string_view content);

// Binary file stream (read or write) over a resolved path.
class TFileStream {
public:
    enum class Mode { Read, Create, ReadWrite };
    // Raises EFOpenError / EFCreateError.
    TFileStream(std::string_view path, Mode mode);
    ~TFileStream();
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    int64_t Size() const;
    int64_t Position() const;
    void Seek(int64_t position);
    void SeekEnd();
    // Reads up to count bytes, returns how many were read.
    size_t Read(void* buffer, size_t count);
    // Reads exactly count bytes or raises EReadError "Stream read error".
    void ReadBuffer(void* buffer, size_t count);
    void WriteBuffer(const void* buffer, size_t count);
    // Advisory whole-file lock (flock): exclusive while a block is written.
    void LockExclusive();
    void Unlock();
    int Handle() const { return fd_; }

private:
    int fd_ = -1;            // open file descriptor
    std::string path_;       // resolved path, for messages
};

}  // namespace zrv::rtl
