// Date-times, process facts and the component base.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Process.h"

using namespace zrv::rtl;

// Checks date arithmetic, what the process reports about itself, and the ownership tree of
// components. A date-time is one number with days in the whole part and the time of day in the
// fraction, so dates and times are added together and decoded separately. The process facts are
// compared with system calls or read after changing TMPDIR, which the whole process shares. Probe
// objects write their names to a common log as they die, which makes the order of deletion
// visible.
TEST(DateTime, DaysSince1899AndTexts) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1970, 1, 1), 25569.0);
    // 2000-01-01: 25569 + 30 years of 365 days + 7 leap days (72..96) = 36526.
    EXPECT_EQ(EncodeDate(2000, 1, 1), 36526.0);
    // 18 of 24 hours is 0.75 of a day.
    EXPECT_EQ(EncodeTime(18, 0, 0, 0), 0.75);
    int y, m, d, h, n, s, ms;
    DecodeDate(36526.75, y, m, d);
    DecodeTime(36526.75, h, n, s, ms);
    EXPECT_EQ((std::vector<int>{y, m, d, h, n, s, ms}), (std::vector<int>{2000, 1, 1, 18, 0, 0, 0}));
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    TDateTime dt = EncodeDate(2024, 2, 29) + EncodeTime(7, 5, 3, 9);
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", dt), "2024-02-29 07:05:03.009");
    // Single letters drop the leading zero, and 'm' means the month in d/m but minutes after 'h',
    // hence 05 and not 02. Quoted text is copied as it is.
    EXPECT_EQ(FormatDateTime("d/m/yy h:mm 'at' ddd", dt), "29/2/24 7:05 at Thu");
    EXPECT_EQ(DateTimeToStr(dt), "29/02/2024 07:05:03");
    // A time of exactly midnight is left out of the text.
    EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 2, 29)), "29/02/2024");
    EXPECT_EQ(FormatDateTime("dddd", 36526.0), "Saturday");
    EXPECT_LT(Now() - Date(), 1.0);
    EXPECT_GE(Now() - Date(), 0.0);
}

TEST(ProcessFacts, IdsNamesFoldersAndVersion) {
    EXPECT_EQ(ProcessId(), static_cast<uint32_t>(getpid()));
    uint32_t other = 0;
    // The join completes before the next line reads the variable, so the two threads never touch
    // it at once.
    std::thread([&] { other = ThreadId(); }).join();
    EXPECT_NE(other, ThreadId());
    EXPECT_EQ(ThreadId(), ProcessId());  // the main thread's id is the process id
    EXPECT_TRUE(FileExists(ModuleFileName())) << ModuleFileName();
    EXPECT_FALSE(CurrentUserName().empty());
    EXPECT_FALSE(CurrentComputerName().empty());
    // "major.minor.release.build": four numbers joined by three points.
    std::string version = LibraryVersion();
    int points = 0;
    bool digitsOnly = !version.empty() && version.front() != '.' && version.back() != '.';
    for (size_t i = 0; i < version.size(); ++i) {
        if (version[i] == '.') {
            ++points;
            // Catches two points in a row. At the last character, i + 1 equals size(), where
            // std::string yields a null character, so the look-ahead is defined.
            digitsOnly &= version[i + 1] != '.';
        } else {
            digitsOnly &= version[i] >= '0' && version[i] <= '9';
        }
    }
    EXPECT_TRUE(digitsOnly && points == 3) << version;
    std::string saved = GetEnv("TMPDIR");
    setenv("TMPDIR", "/var/tmp", 1);
    // The variable has no final '/', the result does; callers can append a file name directly.
    EXPECT_EQ(TempDirectory(), "/var/tmp/");
    unsetenv("TMPDIR");
    EXPECT_EQ(TempDirectory(), "/tmp/");
    if (!saved.empty()) setenv("TMPDIR", saved.c_str(), 1);
}

namespace {
// Records its destruction in a shared log.
class Probe : public TComponent {
public:
    Probe(TComponent* owner, std::string name, std::vector<std::string>& log)
        : TComponent(owner), log_(log) {
        SetName(std::move(name));
    }
    // This body runs before the base destructor, so the name can still be read.
    ~Probe() override { log_.push_back(Name()); }
    const char* ClassName() const override { return "TProbe"; }

private:
    // Held by reference, so the log has to outlive each Probe that writes to it.
    std::vector<std::string>& log_;  // where destruction is recorded
};
}  // namespace

TEST(Component, OwnerFreesOwnedComponentsLastInsertedFirst) {
    std::vector<std::string> log;
    auto* root = new Probe(nullptr, "Root", log);
    // The pointer is not kept: the owner passed in deletes the object.
    new Probe(root, "First", log);
    auto* second = new Probe(root, "Second", log);
    new Probe(second, "Grandchild", log);
    auto* third = new Probe(root, "Third", log);
    EXPECT_EQ(root->ComponentCount(), 3);
    EXPECT_EQ(root->FindComponent("SECOND"), second);
    EXPECT_EQ(root->FindComponent("none"), nullptr);
    EXPECT_EQ(second->Owner(), root);
    EXPECT_STREQ(third->ClassName(), "TProbe");
    delete third;  // freed first: leaves its owner
    EXPECT_EQ(root->ComponentCount(), 2);
    // The owner's own destructor body runs first, then its components go,
    // the last inserted first, each with its own components.
    delete root;
    // "Third" comes from the explicit delete above. "Grandchild" precedes "First" because Second
    // takes its own components along before the root moves on.
    EXPECT_EQ(log, (std::vector<std::string>{"Third", "Root", "Second", "Grandchild", "First"}));
    auto* early = new Probe(nullptr, "Early", log);
    new Probe(early, "Child", log);
    // Frees the children but not the owner, which stays usable and needs its own delete.
    early->DestroyComponents();
    EXPECT_EQ(early->ComponentCount(), 0);
    EXPECT_EQ(log.back(), "Child");
    delete early;
}
