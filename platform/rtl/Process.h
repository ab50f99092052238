// Facts about the running process and its machine.
#pragma once

#include <cstdint>
#include <string>

namespace zrv::rtl {

// Full path of the shared library or program that contains this code
// (dladdr of an address inside platform/rtl), not the host's program.
std::string ModuleFileName();
// The temporary folder: $TMPDIR, else "/tmp"; with a trailing '/'.
std::string TempDirectory();
std::string CurrentUserName();      // user of the calling thread
std::string CurrentComputerName();  // host name
uint32_t ProcessId();
uint32_t ThreadId();                 // kernel thread id of the caller
// Environment variable or empty.
std::string GetEnv(const char* name);
// The system's default locale id, as the selectors log it. There is no
// Windows locale here: 1033 (English, United States), the locale whose
// decimal separator is the point the process starts with.
uint32_t DefaultLocaleId();
// The library's version "major.minor.release.build", set at build time.
const char* LibraryVersion();

}  // namespace zrv::rtl
