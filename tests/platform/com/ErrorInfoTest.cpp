#include "platform/com/ErrorInfo.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/rtl/Exceptions.h"

using namespace zrv::com;

TEST(ErrorInfo, GuardTurnsExceptionsIntoCodesAndText) {
    struct Case {
        const char* name;
        void (*raise)();
        HRESULT code;
        const char16_t* description;
    };
    const Case cases[] = {
        {"runtime", [] { throw zrv::rtl::EConvertError("'x' is not a valid integer value"); },
         E_FAIL, u"'x' is not a valid integer value"},
        {"standard", [] { throw std::runtime_error("plain"); }, E_FAIL, u"plain"},
        {"com code", [] { throw EOleSysError("Class not registered", REGDB_E_CLASSNOTREG); },
         REGDB_E_CLASSNOTREG, u"Class not registered"},
        {"other", [] { throw 42; }, E_UNEXPECTED, u"Unknown exception"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GuardCall(u"Test.Source", c.raise), c.code) << c.name;
        ErrorText text;
        ASSERT_TRUE(TakeErrorText(text)) << c.name;
        EXPECT_EQ(text.Source, u"Test.Source") << c.name;
        EXPECT_EQ(text.Description, c.description) << c.name;
        EXPECT_FALSE(TakeErrorText(text)) << c.name;  // taking empties the slot
    }
    // A nested failure keeps the source of the object that failed first.
    EXPECT_EQ(GuardCall(u"Outer", [] { throw EOleException("inner failed", E_FAIL, "Inner"); }),
              E_FAIL);
    ErrorText text;
    ASSERT_TRUE(TakeErrorText(text));
    EXPECT_EQ(text.Source, u"Inner");
}

TEST(ErrorInfo, SuccessClearsStaleInfo) {
    SetErrorText(u"old", u"stale");
    EXPECT_EQ(GuardCall(u"x", [] { return S_FALSE; }), S_FALSE);
    ErrorText text;
    EXPECT_FALSE(TakeErrorText(text));
}

TEST(ErrorInfo, RaiseUsesTheCalleesMessage) {
    SetErrorText(u"Lib.Class", u"caf\u00E9 failed");
    try {
        RaiseComError(E_FAIL);
        FAIL() << "no exception";
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Message(), "caf\xE9 failed");  // back to ANSI
        EXPECT_EQ(e.Source(), "Lib.Class");
        EXPECT_EQ(e.ErrorCode(), E_FAIL);
    }
    try {
        OleCheck(REGDB_E_CLASSNOTREG);
        FAIL() << "no exception";
    } catch (const EOleException&) {
        FAIL() << "no error info was stored";
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.Message(), "Class not registered");
    }
    EXPECT_EQ(OleCheck(S_FALSE), S_FALSE);
}

TEST(ErrorInfo, OnePerThread) {
    SetErrorText(u"main", u"main thread");
    bool seenInOther = true;
    std::thread([&] {
        ErrorText t;
        seenInOther = TakeErrorText(t);
        SetErrorText(u"other", u"left at thread end");  // released when the thread ends
    }).join();
    EXPECT_FALSE(seenInOther);
    ErrorText text;
    ASSERT_TRUE(TakeErrorText(text));
    EXPECT_EQ(text.Description, u"main thread");
}
