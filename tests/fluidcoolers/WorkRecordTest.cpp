// The work record, its bounded texts, the abort exceptions and the
// per-thread diagnostic writer.
#include <thread>

#include "platform/rtl/Format.h"

#include "WorkFixture.h"

namespace zrv::fctest {
namespace {

TEST(WorkRecord, StartsZeroFilled) {
    TWorkData work;
    EXPECT_EQ(work.DataModule, nullptr);
    EXPECT_EQ(work.AirOn, 0);
    EXPECT_EQ(work.TubesPerCircuit, 0);
    EXPECT_EQ(work.Reynolds, 0);
    EXPECT_EQ(work.AirOption, aoStandard);
    EXPECT_FALSE(work.Vertical);
    EXPECT_TRUE(work.FomfFile.empty());
    EXPECT_TRUE(work.DumpRow.IsEmpty());
    // WorkModule raises while DataModule is null, so a record must be given its module before a
    // routine that asks for it, as WorkTest::SetUp does.
    EXPECT_THROW(WorkModule(work), rtl::Exception);
}

TEST(WorkRecord, ShortTextsKeepTheirLength) {
    TWorkData work;
    work.FinMatl = "ALUMINIUM-EPOXY-COATED-FINS";  // 27 characters, 20 kept
    // Two characters fit here, so "CUX" is cut to "CU" without an error; FinTypeCode below keeps
    // one, so "AB" becomes "A".
    work.TubeMatl = "CUX";
    work.ConnUnits = std::string("millimetres");
    work.FomfFile = "Fomf";
    work.FinTypeCode = "AB";
    EXPECT_EQ(work.FinMatl.str(), "ALUMINIUM-EPOXY-COAT");
    EXPECT_TRUE(work.TubeMatl == "CU");
    EXPECT_EQ(work.ConnUnits.str(), "millimetre");  // 11 characters, 10 kept
    EXPECT_EQ(work.FomfFile.str() + "H.dat", "FomfH.dat");
    EXPECT_EQ(work.FinTypeCode.str(), "A");
    EXPECT_EQ(rtl::Format("%s/%s", work.TubeMatl, work.FinTypeCode), "CU/A");
    // A saved copy restores the whole record.
    TWorkData saved = work;
    // Changing the original after the copy shows that the saved record holds its own text.
    work.FinMatl = "X";
    work = saved;
    EXPECT_EQ(work.FinMatl.str(), "ALUMINIUM-EPOXY-COAT");
}

TEST(WorkRecord, AbortExceptionsAreSeparateClassesWithAMessage) {
    try {
        throw EAbortModel("capacity is too high");
    } catch (const EAbortCircuit&) {
        FAIL() << "an EAbortModel is no EAbortCircuit";
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.ClassName(), "EAbortModel");
        EXPECT_EQ(e.Message(), "capacity is too high");
    }
    EXPECT_STREQ(EAbortRange("r").ClassName(), "EAbortRange");
    EXPECT_STREQ(EAbortSelection("s").ClassName(), "EAbortSelection");
}

TEST(DiagnosticLog, HoldsTheWriterForOneScopeOnItsThread) {
    EXPECT_EQ(TDiagnosticLog::Current(), nullptr);
    {
        TDiagnosticLog outer;
        EXPECT_EQ(TDiagnosticLog::Current(), &outer.Log());
        EXPECT_EQ(outer.Log().LogLevel(), 0);
        {
            TDiagnosticLog inner;
            EXPECT_EQ(TDiagnosticLog::Current(), &inner.Log());
        }
        // The end of the inner scope puts the outer writer back instead of clearing the slot.
        EXPECT_EQ(TDiagnosticLog::Current(), &outer.Log());
        // Starts non-null, so the null checked below can only come from the thread; join()
        // completes that write before the read.
        TLogfileWriter* other = &outer.Log();
        std::thread([&other] { other = TDiagnosticLog::Current(); }).join();
        EXPECT_EQ(other, nullptr);  // another thread has a slot of its own
    }
    EXPECT_EQ(TDiagnosticLog::Current(), nullptr);
    // Unwinding destroys the scope before the handler runs, so the slot is emptied on an exception
    // too.
    try {
        TDiagnosticLog scope;
        throw EAbortCircuit("x");
    } catch (const EAbortCircuit&) {
    }
    EXPECT_EQ(TDiagnosticLog::Current(), nullptr);
}

}  // namespace
}  // namespace zrv::fctest
