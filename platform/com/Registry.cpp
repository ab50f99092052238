/*
 * Stores registry hives as text files and answers queries and edits on them. Reads go through
 * LoadHive, which returns a shared, read-only tree and parses the file again only when its
 * identity on disk has changed. Edits go through RegEdit, which takes a lock file, parses the
 * current file into a private tree, lets a callback change it and replaces the file by rename. The
 * cache is the state shared between threads, guarded by its mutex; edits neither use nor update
 * it, since the replaced file no longer matches the cached identity.
 */
#include "platform/com/Registry.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/com/ErrorInfo.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/Text.h"

namespace zrv::com {

namespace {

// A parsed hive file and the identity of the file it came from.
struct CachedHive {
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    struct timespec Modified {};
    // Const and shared: a reader may go on using its tree after another thread has put a newer one
    // in the cache.
    std::shared_ptr<const RegistryTree> Tree;
};

std::mutex cacheMutex;                        // guards cache
std::map<std::string, CachedHive> cache;      // by hive file name

// Device and inode catch a file replaced by rename; size and the modification time, to the
// nanosecond, catch one rewritten in place.
bool SameFile(const CachedHive& c, const struct stat& st) {
    return c.Device == st.st_dev && c.Inode == st.st_ino && c.Size == st.st_size &&
           c.Modified.tv_sec == st.st_mtim.tv_sec && c.Modified.tv_nsec == st.st_mtim.tv_nsec;
}

// Reads a whole file by descriptor; false on a read error.
bool ReadAll(int fd, std::string& out) {
    out.clear();
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal may interrupt the read before any data arrives; that is no error, so it is
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buffer, static_cast<size_t>(n));
    }
}

void ParseOrRaise(const std::string& file, const std::string& text, RegistryTree& tree) {
    int badLine = 0;
    if (!tree.Parse(text, badLine))
        throw EOleError("Registry file \"" + file + "\" is damaged at line " +
                        std::to_string(badLine));
}

// The hive as it is on disk now (empty when the file does not exist).
std::shared_ptr<const RegistryTree> LoadHive(Hive hive) {
    std::string file = HiveFileName(hive);
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that a part of the folder path is not a directory, so the hive cannot
        // exist there either.
        if (errno == ENOENT || errno == ENOTDIR) return std::make_shared<RegistryTree>();
        throw EOleError("Cannot read registry file \"" + file + "\". " + std::strerror(errno));
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        // Saved at once, because close may overwrite errno.
        int err = errno;
        ::close(fd);
        throw EOleError("Cannot read registry file \"" + file + "\". " + std::strerror(err));
    }
    {
        std::lock_guard<std::mutex> hold(cacheMutex);
        auto it = cache.find(file);
        if (it != cache.end() && SameFile(it->second, st)) {
            ::close(fd);
            return it->second.Tree;
        }
    }
    std::string text;
    bool ok = ReadAll(fd, text);
    int err = errno;
    ::close(fd);
    if (!ok) throw EOleError("Cannot read registry file \"" + file + "\". " + std::strerror(err));
    // Reading and parsing run without the mutex, so two threads may parse the same file at once;
    // the later one replaces the cache entry and both trees stay valid. A damaged file raises
    // here, before anything is cached.
    auto tree = std::make_shared<RegistryTree>();
    ParseOrRaise(file, text, *tree);
    std::lock_guard<std::mutex> hold(cacheMutex);
    cache[file] = CachedHive{st.st_dev, st.st_ino, st.st_size, st.st_mtim, tree};
    return tree;
}

// Returns false in every case, so that callers can write "return WriteFailed(...)". The error code
// is passed in because cleanup calls made before this one may change errno.
bool WriteFailed(const std::string& what, const std::string& file, int err) {
    std::string text = what + " \"" + file + "\". " + std::strerror(err);
    // An exception while storing the text is dropped, so a failed write still ends in false.
    try {
        SetErrorText(u"Registry", rtl::AnsiToWide(text));
    } catch (...) {
    }
    return false;
}

// Holds the hive's lock file open and locked for the length of an edit.
class HiveLock {
public:
    // Waits until the current holder is done. Each instance opens the file itself, and flock locks
    // belong to the open file, so this also keeps out other threads of the same process.
    explicit HiveLock(const std::string& lockFile) {
        fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) return;
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd_);
                fd_ = -1;
                return;
            }
        }
    }
    // The lock file stays on disk. Were it deleted, a waiter could get the lock on the removed
    // file while another process locks a newly created one.
    ~HiveLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;  // the open, locked lock file
};

// Writes a temporary file beside the hive, syncs it, then renames it over the hive, so a reader
// sees either the old or the new contents in full. It must be in the same folder because rename
// does not work across file systems.
bool WriteAtomically(const std::string& file, const std::string& text, mode_t mode) {
    std::string temp = file + ".tmp." + std::to_string(rtl::ProcessId()) + "." +
                       std::to_string(rtl::ThreadId());
    // The umask reduces the mode given to open, so fchmod sets the exact bits afterwards.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return WriteFailed("Cannot write registry file", file, errno);
    ::fchmod(fd, mode);
    size_t done = 0;
    while (done < text.size()) {
        // write may take only part of the data: after 4096 of 10000 bytes the next round goes on
        // at offset 4096.
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            return WriteFailed("Cannot write registry file", file, err);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return WriteFailed("Cannot write registry file", file, err);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return WriteFailed("Cannot write registry file", file, err);
    }
    return true;
}

}  // namespace

std::string RegistryFolder() {
    std::string dir = rtl::GetEnv("ZRV_REGISTRY_DIR");
    // HiveFileName adds its own '/', so a trailing one is removed here.
    if (!dir.empty()) return rtl::ExcludeTrailingPathDelimiter(dir);
    std::string config = rtl::GetEnv("XDG_CONFIG_HOME");
    if (!config.empty()) return rtl::IncludeTrailingPathDelimiter(config) + "zrv/registry";
    std::string home = rtl::GetEnv("HOME");
    if (home.empty()) {
        // Without HOME, the home directory comes from the user's password entry.
        if (const struct passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir ? pw->pw_dir : "";
    }
    if (home.empty()) home = "/tmp";
    return rtl::IncludeTrailingPathDelimiter(home) + ".config/zrv/registry";
}

std::string HiveFileName(Hive hive) {
    return RegistryFolder() + (hive == Hive::CurrentUser ? "/CurrentUser.reg" : "/LocalMachine.reg");
}

bool RegKeyExists(Hive hive, std::string_view key) { return LoadHive(hive)->KeyExists(key); }

bool RegReadString(Hive hive, std::string_view key, std::string_view name, std::string& value) {
    // The local pointer keeps the tree alive while v points into it. `value` is written only when
    // the value was found.
    auto tree = LoadHive(hive);
    const std::string* v = tree->Value(key, name);
    if (!v) return false;
    value = *v;
    return true;
}

std::vector<std::string> RegSubKeyNames(Hive hive, std::string_view key) {
    return LoadHive(hive)->SubKeys(key);
}

std::vector<std::string> RegValueNames(Hive hive, std::string_view key) {
    return LoadHive(hive)->ValueNames(key);
}

// Holds the lock from before the read until after the rename; a shorter hold would let another
// process's edit get lost. The callback must not start another edit of the same hive: that would
// wait for the lock held here and never return.
bool RegEdit(Hive hive, const std::function<bool(RegistryTree& tree)>& edit) {
    std::string folder = RegistryFolder();
    std::string file = HiveFileName(hive);
    if (!rtl::DirectoryExists(folder) && !rtl::ForceDirectories(folder))
        return WriteFailed("Cannot create registry folder", folder, errno ? errno : EACCES);
    HiveLock lock(file + ".lock");
    if (!lock.Held()) return WriteFailed("Cannot lock registry file", file, errno);

    RegistryTree tree;
    // Used for a new hive; an existing one passes its permission bits on to its replacement.
    mode_t mode = 0644;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st;
        if (::fstat(fd, &st) == 0) mode = st.st_mode & 07777;
        std::string text;
        bool ok = ReadAll(fd, text);
        int err = errno;
        ::close(fd);
        if (!ok) return WriteFailed("Cannot read registry file", file, err);
        int badLine = 0;
        if (!tree.Parse(text, badLine)) {
            SetErrorText(u"Registry",
                         rtl::AnsiToWide("Registry file \"" + file + "\" is damaged at line " +
                                         std::to_string(badLine)));
            return false;
        }
        // Rename needs write permission on the folder only, so without this test a read-only hive
        // would be replaced.
        if (::access(file.c_str(), W_OK) != 0)
            return WriteFailed("Cannot write registry file", file, errno);
    } else if (errno != ENOENT) {
        return WriteFailed("Cannot read registry file", file, errno);
    }
    // Nothing changed counts as success, and the file is left as it is.
    if (!edit(tree)) return true;
    return WriteAtomically(file, tree.Save(), mode);
}

bool RegOpenKey(Hive hive, std::string_view key, bool canCreate) {
    // The first test takes no lock. If another process creates the key in between, CreateKey
    // simply keeps it.
    if (RegKeyExists(hive, key)) return true;
    if (!canCreate) return false;
    return RegEdit(hive, [&](RegistryTree& tree) {
        tree.CreateKey(key);
        return true;
    });
}

bool RegWriteString(Hive hive, std::string_view key, std::string_view name,
                    std::string_view value) {
    return RegEdit(hive, [&](RegistryTree& tree) {
        tree.SetValue(key, name, value);
        return true;
    });
}

bool RegDeleteValue(Hive hive, std::string_view key, std::string_view name) {
    // DeleteValue returns false for an absent value, which RegEdit takes as "no change": no write,
    // but still true.
    return RegEdit(hive, [&](RegistryTree& tree) { return tree.DeleteValue(key, name); });
}

bool RegDeleteKey(Hive hive, std::string_view key) {
    return RegEdit(hive, [&](RegistryTree& tree) { return tree.DeleteKey(key); });
}

}  // namespace zrv::com
