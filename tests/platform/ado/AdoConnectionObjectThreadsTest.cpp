// The connection object is called from several threads without a call lock:
// reading ConnectionString while another thread opens must not race.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

#include "platform/ado/dispatch/AdoConnectionObject.h"
#include "platform/com/DispatchClient.h"

namespace {

using zrv::com::DispCall;
using zrv::com::DispGet;
using zrv::com::Variant;

TEST(AdoConnectionObjectThreads, ConnectionStringReadWhileAnotherThreadOpens) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("zrv_ado_obj_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "threads.db").string();
    zrv::com::ComPtr<zrv::com::IDispatch> object = zrv::ado::MakeConnectionObject();
    zrv::com::IDispatch* c = object.Get();

    // Texts longer than any short-string buffer, of changing length, so an
    // unguarded write reallocates under the reader.
    std::atomic<bool> done{false};
    std::string failure;
    std::thread writer([&] {
        try {
            for (int i = 0; i < 300; ++i) {
                std::string text = "Data Source=" + file + ";Note=" + std::string(40 + i % 97, 'x');
                DispCall(c, u"Open", {Variant(text)});
                DispCall(c, u"Close", {});
            }
        } catch (const std::exception& e) {
            failure = e.what();
        }
        done = true;
    });
    size_t reads = 0;
    bool wellFormed = true;
    while (!done) {
        std::string seen = DispGet(c, u"ConnectionString").ToText();
        // Every text read is one that was written (or the initial empty one).
        if (!seen.empty() && seen.rfind("Data Source=" + file + ";Note=x", 0) != 0) wellFormed = false;
        ++reads;
    }
    writer.join();
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(wellFormed);
    EXPECT_GT(reads, 0u);
    std::filesystem::remove_all(dir);
}

}  // namespace
