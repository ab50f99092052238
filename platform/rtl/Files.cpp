#include "platform/rtl/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Mask.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/Text.h"

namespace zrv::rtl {

namespace {

// The system's description of an error number, in English whatever the
// process's message locale.
std::string ErrorText(int err) {
    const char* msg = strerrordesc_np(err);
    return msg ? msg : "Unknown error " + std::to_string(err);
}

// Name order of listings: ignoring case, then exact.
bool NameLess(const std::string& a, const std::string& b) {
    int c = AnsiCompareText(a, b);
    if (c != 0) return c < 0;
    return a < b;
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Entry names of a folder (without "." and ".."); empty when unreadable.
std::vector<std::string> ReadFolder(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return names;
    while (dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        names.emplace_back(e->d_name);
    }
    ::closedir(dir);
    return names;
}

// The name in `folder` that matches `name` ignoring case: the exact name
// when present, else the first match in name order; empty when none.
std::string FindEntry(const std::string& folder, std::string_view name) {
    std::string best;
    for (auto& e : ReadFolder(folder)) {
        if (!AnsiSameText(e, name)) continue;
        if (best.empty() || NameLess(e, best)) best = std::move(e);
    }
    return best;
}

bool IsKind(std::string_view path, mode_t kind) {
    struct stat st;
    std::string p = ResolvePath(path);
    return ::stat(p.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

std::vector<std::string> List(std::string_view folder, std::string_view mask, mode_t kind) {
    std::string dir = ResolvePath(folder);
    std::string prefix = dir.empty() ? std::string() : IncludeTrailingPathDelimiter(dir);
    TMask m(mask.empty() ? std::string_view("*") : mask);
    std::vector<std::string> out;
    for (auto& name : ReadFolder(dir)) {
        if (name[0] == '.') continue;
        struct stat st;
        if (::stat((prefix + name).c_str(), &st) != 0 || (st.st_mode & S_IFMT) != kind) continue;
        if (m.Matches(name)) out.push_back(std::move(name));
    }
    std::sort(out.begin(), out.end(), NameLess);
    return out;
}

[[noreturn]] void RaiseOpen(const std::string& path, int err) {
    throw EFOpenError("Cannot open file \"" + path + "\". " + ErrorText(err));
}

[[noreturn]] void RaiseCreate(const std::string& path, int err) {
    throw EFCreateError("Cannot create file \"" + path + "\". " + ErrorText(err));
}

void WriteAll(int fd, std::string_view content, const std::string& path) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            throw EWriteError("Stream write error");
        }
        p += w;
        left -= static_cast<size_t>(w);
    }
}

}  // namespace

std::string ResolvePath(std::string_view path) {
    if (path.empty()) return std::string();
    std::string out;
    size_t i = 0;
    if (path[0] == '/') {
        out = "/";
        while (i < path.size() && path[i] == '/') ++i;
    }
    bool resolving = true;
    while (i < path.size()) {
        size_t end = path.find('/', i);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(i, end - i);
        i = end;
        while (i < path.size() && path[i] == '/') ++i;
        if (part.empty()) continue;
        if (!out.empty() && out.back() != '/') out.push_back('/');
        if (!resolving || part == "." || part == "..") {
            out.append(part);
            continue;
        }
        std::string candidate = out + std::string(part);
        if (Exists(candidate)) {
            out = std::move(candidate);
            continue;
        }
        std::string found = FindEntry(out.empty() ? "." : out, part);
        if (found.empty()) {
            resolving = false;  // the rest as given
            out = std::move(candidate);
        } else {
            out += found;
        }
    }
    if (path.size() > 1 && path.back() == '/' && out.back() != '/') out.push_back('/');
    return out;
}

bool IsSafeName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    return name.find("..") == std::string_view::npos;
}

bool FileExists(std::string_view path) { return IsKind(path, S_IFREG); }
bool DirectoryExists(std::string_view path) { return IsKind(path, S_IFDIR); }

bool ForceDirectories(std::string_view path) {
    std::string p = ExcludeTrailingPathDelimiter(ResolvePath(path));
    if (p.empty()) return false;
    if (DirectoryExists(p)) return true;
    std::string parent = ExtractFileDir(p);
    if (!parent.empty() && parent != p && !ForceDirectories(parent)) return false;
    return ::mkdir(p.c_str(), 0777) == 0 || (errno == EEXIST && DirectoryExists(p));
}

bool DeleteFile(std::string_view path) { return ::unlink(ResolvePath(path).c_str()) == 0; }

bool RenameFile(std::string_view from, std::string_view to) {
    return ::rename(ResolvePath(from).c_str(), ResolvePath(to).c_str()) == 0;
}

std::string IncludeTrailingPathDelimiter(std::string_view path) {
    std::string s(path);
    if (s.empty() || s.back() != PathDelim) s.push_back(PathDelim);
    return s;
}

std::string ExcludeTrailingPathDelimiter(std::string_view path) {
    std::string s(path);
    if (s.size() > 1 && s.back() == PathDelim) s.pop_back();
    return s;
}

std::string ExtractFilePath(std::string_view path) {
    size_t p = path.rfind(PathDelim);
    return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

std::string ExtractFileDir(std::string_view path) {
    size_t p = path.rfind(PathDelim);
    if (p == std::string_view::npos) return std::string();
    if (p == 0) return "/";
    return std::string(path.substr(0, p));
}

std::string ExtractFileName(std::string_view path) {
    size_t p = path.rfind(PathDelim);
    return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

std::string ExtractFileExt(std::string_view path) {
    size_t p = path.find_last_of("./");
    if (p == std::string_view::npos || path[p] != '.') return std::string();
    return std::string(path.substr(p));
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
    size_t p = path.find_last_of("./");
    std::string_view stem = (p == std::string_view::npos || path[p] != '.') ? path : path.substr(0, p);
    return std::string(stem) + std::string(ext);
}

std::string ExpandFileName(std::string_view path) {
    std::string full = (!path.empty() && path[0] == '/')
                           ? std::string(path)
                           : IncludeTrailingPathDelimiter(GetCurrentDir()) + std::string(path);
    std::vector<std::string_view> parts;
    size_t i = 0;
    std::string_view f = full;
    while (i < f.size()) {
        size_t end = f.find('/', i);
        if (end == std::string_view::npos) end = f.size();
        std::string_view part = f.substr(i, end - i);
        i = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out;
    for (auto p : parts) {
        out.push_back('/');
        out.append(p);
    }
    if (out.empty()) out = "/";
    else if (f.back() == '/') out.push_back('/');
    return out;
}

std::string GetCurrentDir() {
    char buf[PATH_MAX];
    if (!::getcwd(buf, sizeof buf)) return std::string();
    return buf;
}

std::vector<std::string> ListFiles(std::string_view folder, std::string_view mask) {
    return List(folder, mask, S_IFREG);
}

std::vector<std::string> ListFolders(std::string_view folder, std::string_view mask) {
    return List(folder, mask, S_IFDIR);
}

TDateTime FileDateTime(std::string_view path) {
    std::string p = ResolvePath(path);
    struct stat st;
    if (::stat(p.c_str(), &st) != 0) {
        int err = errno;
        throw EInOutError("Cannot read the date of \"" + p + "\". " + ErrorText(err), err);
    }
    return UnixToDateTime(static_cast<int64_t>(st.st_mtime)) +
           static_cast<double>(st.st_mtim.tv_nsec) / 1e9 / 86400.0;
}

int64_t FileSize(std::string_view path) {
    struct stat st;
    if (::stat(ResolvePath(path).c_str(), &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

std::string ReadWholeFile(std::string_view path) {
    TFileStream f(path, TFileStream::Mode::Read);
    std::string content;
    int64_t size = f.Size();
    if (size > 0) {
        content.resize(static_cast<size_t>(size));
        content.resize(f.Read(content.data(), content.size()));
    }
    char buf[4096];  // a file that grew meanwhile, or one without a size
    while (size_t n = f.Read(buf, sizeof buf)) content.append(buf, n);
    return content;
}

void WriteWholeFile(std::string_view path, std::string_view content) {
    TFileStream f(path, TFileStream::Mode::Create);
    f.WriteBuffer(content.data(), content.size());
}

void WriteFileAtomically(std::string_view path, std::string_view content) {
    static std::atomic<uint32_t> counter{0};
    std::string target = ResolvePath(path);
    // The temporary file sits in the target's folder (so the rename stays on
    // one file system) under a name of fixed length, whatever the length of
    // the target's name: a target whose name is as long as the file system
    // allows can still be written. The leading dot keeps it out of listings.
    const std::string folder = ExtractFilePath(target);
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, ".%08X%08X.tmp", static_cast<unsigned>(ProcessId()),
                      static_cast<unsigned>(counter.fetch_add(1)));
        temp = folder + name;
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // A name left behind by an earlier process with the same id: take the next.
        if (fd < 0 && (errno != EEXIST || attempt == 100)) RaiseCreate(target, errno);
    }
    try {
        WriteAll(fd, content, temp);
        if (::fsync(fd) != 0) throw EWriteError("Stream write error");
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    ::close(fd);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        RaiseCreate(target, err);
    }
}

// ---------------------------------------------------------------- TFileStream

TFileStream::TFileStream(std::string_view path, Mode mode) : path_(ResolvePath(path)) {
    int flags = O_CLOEXEC;
    switch (mode) {
    case Mode::Read: flags |= O_RDONLY; break;
    case Mode::Create: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    case Mode::ReadWrite: flags |= O_RDWR; break;
    }
    do {
        fd_ = ::open(path_.c_str(), flags, 0666);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        if (mode == Mode::Create) RaiseCreate(path_, errno);
        RaiseOpen(path_, errno);
    }
    struct stat st;
    if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        RaiseOpen(path_, EISDIR);
    }
}

TFileStream::~TFileStream() {
    if (fd_ >= 0) ::close(fd_);
}

int64_t TFileStream::Size() const {
    struct stat st;
    return ::fstat(fd_, &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
}

int64_t TFileStream::Position() const { return static_cast<int64_t>(::lseek(fd_, 0, SEEK_CUR)); }

void TFileStream::Seek(int64_t position) {
    if (::lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0)
        throw EStreamError("Stream seek error");
}

void TFileStream::SeekEnd() {
    if (::lseek(fd_, 0, SEEK_END) < 0) throw EStreamError("Stream seek error");
}

size_t TFileStream::Read(void* buffer, size_t count) {
    char* p = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < count) {
        ssize_t r = ::read(fd_, p + done, count - done);
        if (r < 0) {
            if (errno == EINTR) continue;
            throw EReadError("Stream read error");
        }
        if (r == 0) break;
        done += static_cast<size_t>(r);
    }
    return done;
}

void TFileStream::ReadBuffer(void* buffer, size_t count) {
    if (Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TFileStream::WriteBuffer(const void* buffer, size_t count) {
    WriteAll(fd_, std::string_view(static_cast<const char*>(buffer), count), path_);
}

void TFileStream::LockExclusive() {
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) throw EStreamError("Cannot lock file \"" + path_ + "\"");
    }
}

void TFileStream::Unlock() { ::flock(fd_, LOCK_UN); }

}  // namespace zrv::rtl
