#include "platform/rtl/Process.h"

#include <dlfcn.h>
#include <pwd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/rtl/Files.h"

#ifndef ZRV_LIBRARY_VERSION
#define ZRV_LIBRARY_VERSION "0.0.0.0"
#endif

namespace zrv::rtl {

namespace {
// An address inside this library, for dladdr.
void Anchor() {}
}  // namespace

std::string ModuleFileName() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&Anchor), &info) != 0 && info.dli_fname &&
        info.dli_fname[0] != '\0') {
        char real[PATH_MAX];
        if (realpath(info.dli_fname, real)) return real;
        return ExpandFileName(info.dli_fname);
    }
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) return std::string(buf, static_cast<size_t>(n));
    return std::string();
}

std::string TempDirectory() {
    std::string dir = GetEnv("TMPDIR");
    if (dir.empty()) dir = "/tmp";
    return IncludeTrailingPathDelimiter(dir);
}

std::string CurrentUserName() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
    struct passwd pw;
    struct passwd* result = nullptr;
    if (getpwuid_r(geteuid(), &pw, buf.data(), buf.size(), &result) == 0 && result &&
        result->pw_name)
        return result->pw_name;
    std::string user = GetEnv("USER");
    return user.empty() ? std::to_string(geteuid()) : user;
}

std::string CurrentComputerName() {
    char buf[256] = {};
    if (gethostname(buf, sizeof buf - 1) != 0) return std::string();
    return buf;
}

uint32_t ProcessId() { return static_cast<uint32_t>(getpid()); }

uint32_t ThreadId() { return static_cast<uint32_t>(syscall(SYS_gettid)); }

std::string GetEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

const char* LibraryVersion() { return ZRV_LIBRARY_VERSION; }

}  // namespace zrv::rtl
