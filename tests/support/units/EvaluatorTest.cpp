/*
 * Feeds expressions to an evaluator and checks the text it returns, the exception it raises or the
 * trace it leaves. The fixture answers variable requests from a map and records names and trace
 * lines in order, so a test fills the map, evaluates, then reads the records. The decimal
 * separator belongs to the process, not the evaluator, so it is set before each test and reset
 * after it.
 */
#include "support/TEvaluator.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"

namespace zrv {
namespace {

// An evaluator whose variables come from a map and whose trace is kept.
class EvaluatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        rtl::SetDecimalSeparator('.');
        // An unknown name leaves the value as the evaluator passed it; the tests expect that to
        // end in EAbort, the same as a blank value.
        eval.OnGetVariable = [this](rtl::TComponent*, const std::string& name, std::string& value) {
            asked.push_back(name);
            auto it = vars.find(name);
            if (it != vars.end()) value = it->second;
        };
        eval.OnTrace = [this](rtl::TComponent* sender, const std::string& msg) {
            EXPECT_EQ(sender, &eval);
            trace.push_back(msg);
        };
    }
    void TearDown() override { rtl::SetDecimalSeparator('.'); }

    bool Traced(const std::string& line) const {
        for (const auto& t : trace) {
            if (t == line) return true;
        }
        return false;
    }

    TEvaluator eval;
    std::map<std::string, std::string> vars;
    std::vector<std::string> asked;
    std::vector<std::string> trace;
};

// The second text is the expected result in one test and the expected trace line in another.
struct Case {
    const char* expression;
    const char* result;
};

// Each step works on the value so far: "7 / 2 * 2" goes to 3.5, then 7. @INT cuts toward zero, so
// 2.9 * 2 = 5.8 gives 5 and -2.7 gives -2. @MATCH gives the position of the matching pattern
// counted from 1, or 0.
TEST_F(EvaluatorTest, EvaluatesLeftToRightOverTexts) {
    const Case cases[] = {
        {"", ""},
        {"2 + 3 * 4", "20"},             // (2 + 3) * 4, no precedence
        {"1 + 1 = 2", "1"},              // (1 + 1) = 2
        {"10 / 4", "2.5"},
        {"1.5 + 1,5", "3"},              // "1,5" reads with the comma as separator
        {"7 / 2 * 2", "7"},
        {"(1 + 2) * (3 + 4)", "21"},
        {"2 - -3", "5"},
        {"0,5*4", "2"},
        {"1,234.5", "1,234.5"},          // a lone operand is returned as written
        {"3 = 3.0000001", "1"},          // within 0.000001
        {"3 = 3.00001", "0"},
        {"2 <= 1.9999999", "0"},         // only "=" and "<>" are tolerant
        {"10 <> 9", "1"},
        {"2 >= 2", "1"},
        {"10 < 9", "0"},                 // numbers
        {"'10' < 'A'", "1"},             // texts compared as bytes: '1' < 'A'
        {"'abc' = ' ABC '", "1"},        // texts upper-cased and trimmed
        {"'b' > 'a'", "1"},
        {"'ab' & 'cd'", "abcd"},
        {"5 & 6", "56"},
        {"'a' + 1", "a1"},               // "+" joins when a side is no number
        {"\"x'y\" & 'z", "x'yz"},        // unclosed quote runs to the end
        {"@INT(-2.7)", "-2"},
        {"@int(2.9 * 2)", "5"},
        {"@FOO(1)", ""},
        {"@MATCH('b1'; 'A*'; 'B*')", "2"},
        {"@MATCH('c'; 'A*'; 'B*')", "0"},
        {"@MATCH('a')", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(eval.Evaluate(c.expression), c.result);
    }
}

// The successful call comes first: the later ones throw, so a result of "2" at the end shows that
// a failure doesn't overwrite it.
TEST_F(EvaluatorTest, FailuresRaiseTheirExceptionsAndKeepTheResult) {
    EXPECT_EQ(eval.Evaluate("1 + 1"), "2");
    EXPECT_THROW(eval.Evaluate("2 3"), EMissingOperator);
    EXPECT_TRUE(Traced("Invalid operator: 3"));
    EXPECT_THROW(eval.Evaluate("2 +"), EMissingOperand);
    EXPECT_THROW(eval.Evaluate("1e5"), EMissingOperator);  // the number stops before "e"
    // An unknown function yields an empty text, which counts as no operand after "+".
    EXPECT_THROW(eval.Evaluate("1 + @FOO(1)"), EMissingOperand);
    EXPECT_THROW(eval.Evaluate("'a' * 2"), rtl::EConvertError);
    EXPECT_THROW(eval.Evaluate("1 / 0"), rtl::EZeroDivide);
    EXPECT_THROW(eval.Evaluate("0 / 0"), rtl::EInvalidOp);
    // 3000000000 is above 2147483647, the largest signed 32-bit value.
    EXPECT_THROW(eval.Evaluate("@INT(3000000000)"), rtl::ERangeError);
    try {
        eval.Evaluate("1 >> 2");
        ADD_FAILURE() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Unexpected comparison operator '>>'");
    }
    // This text already had to throw above; here only the message is compared, which EXPECT_THROW
    // can't do.
    try {
        eval.Evaluate("2 +");
    } catch (const EMissingOperand& e) {
        EXPECT_EQ(e.Message(), "Missing operand");
    }
    try {
        eval.Evaluate("2 3");
    } catch (const EMissingOperator& e) {
        EXPECT_EQ(e.Message(), "Missing operator");
    }
    EXPECT_EQ(eval.Result(), "2");
    // The failed call still ends its trace with a result line, but with an empty text instead of
    // the kept "2".
    EXPECT_EQ(trace.back(), "Result = ");
}

TEST_F(EvaluatorTest, BracketErrorsAreTracedAndEndInMissingOperator) {
    const Case cases[] = {
        {"(1 + 2", "Unmatched round brackets"},
        {"1 + (2", "Unmatched round brackets"},
        {"[abc", "Unmatched square brackets"},
        {"@INT", "@ function must be followed by \"(\""},
        {"@INT(1", "Unmatched round brackets following @"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        // The first two cases expect the same line, so without clearing, the trace of one would
        // satisfy the other.
        trace.clear();
        EXPECT_THROW(eval.Evaluate(c.expression), EMissingOperator);
        EXPECT_TRUE(Traced(c.result));
    }
}

TEST_F(EvaluatorTest, VariablesComeFromTheHandler) {
    // Values starting with "=" or "(" are worked out before use, while a plain "30" is taken as it
    // is. The keys "2" and "3" are reached through brackets whose content is itself a formula.
    vars = {{"abc", "1"}, {"Type", "b1"}, {"X", "=Y*2"}, {"Y", "4"}, {"3", "30"},
            {"2", "(5 + 5)"}, {"blank", " \t"}};
    EXPECT_EQ(eval.Evaluate("abc = 1"), "1");
    EXPECT_EQ(asked.front(), "abc");
    EXPECT_EQ(eval.Evaluate("@MATCH([Type]; 'A*'; 'B*')"), "2");
    EXPECT_EQ(eval.Evaluate("[X] + 1"), "9");      // X holds a formula: 4 * 2, then + 1
    EXPECT_EQ(eval.Evaluate("[(1+2)] + 0"), "30");  // the name "(1+2)" works out as "3"
    EXPECT_EQ(eval.Evaluate("[=1+1]"), "10");       // name "2"; its value "(5 + 5)"
    EXPECT_THROW(eval.Evaluate("blank"), rtl::EAbort);
    EXPECT_THROW(eval.Evaluate("1 + missing"), rtl::EAbort);
}

TEST_F(EvaluatorTest, TracesEachStep) {
    eval.Evaluate("2 + 3");
    const std::vector<std::string> expected = {"Evaluating: 2 + 3", "2 + 3 = 5", "Result = 5"};
    // Comparing the whole list also fixes the order and rules out extra lines.
    EXPECT_EQ(trace, expected);
    trace.clear();
    eval.Evaluate("@INT(2)");
    EXPECT_TRUE(Traced("@INT(2) = 2"));
    trace.clear();
    eval.Evaluate("'abc' = ' ABC '");
    EXPECT_TRUE(Traced("ABC = ABC = 1"));
}

TEST_F(EvaluatorTest, ConversionsLeaveTheProcessSeparatorAlone) {
    rtl::SetDecimalSeparator(',');
    EXPECT_EQ(eval.Evaluate("1.5 + 1,5"), "3");
    EXPECT_EQ(eval.Evaluate("1,5 * 3"), "4,5");  // results use the current separator
    EXPECT_EQ(rtl::DecimalSeparator(), ',');
    // A conversion that fails must leave the separator alone too.
    EXPECT_THROW(eval.Evaluate("'x' - 1"), rtl::EConvertError);
    EXPECT_EQ(rtl::DecimalSeparator(), ',');
}

TEST_F(EvaluatorTest, NestingBeyondTheDepthLimitFails) {
    const auto nested = [](int depth) {
        return std::string(depth, '(') + "1" + std::string(depth, ')');
    };
    EXPECT_EQ(eval.Evaluate(nested(200)), "1");
    EXPECT_THROW(eval.Evaluate(nested(100000)), EExpressionTooDeep);
    std::string calls = "1";
    for (int i = 0; i < 1000; ++i) calls = "@INT(" + calls + ")";
    EXPECT_THROW(eval.Evaluate(calls), EExpressionTooDeep);
    // Each look-up of X asks for X again, so only the depth limit ends it.
    vars = {{"X", "=[X]"}};  // a variable that refers to itself
    EXPECT_THROW(eval.Evaluate("[X]"), EExpressionTooDeep);
    // Depth counted during the failed calls must be given back, or even three brackets would still
    // be over the limit.
    EXPECT_EQ(eval.Evaluate(nested(3)), "1");  // the evaluator stays usable
}

}  // namespace
}  // namespace zrv
