/*
 * Creates one folder on the first call and removes it at normal exit; an abort skips the removal.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <filesystem>

namespace zrv::fuzz {

std::string ScratchFolder() {
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::filesystem::path base = tmp && *tmp ? tmp : "/tmp";
        base /= "zrv_fuzz_" + std::to_string(::getpid());
        std::filesystem::create_directories(base);
        // Static since an atexit handler cannot capture; built before registration, so it outlives
        // the handler's run.
        static const std::string made = base.string();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        });
        // Callers append names directly, so the slash must stay.
        return base.string() + "/";
    }();
    return folder;
}

}  // namespace zrv::fuzz
