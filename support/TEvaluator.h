// TEvaluator: evaluates a text expression strictly from left to right,
// without precedence, over values that are all texts.
//
//   2 + 3 * 4         -> "20"   ((2 + 3) * 4)
//   1 + 1 = 2         -> "1"    (comparisons give "1" or "0")
//   'ab' & 'cd'       -> "abcd" ("&" joins texts)
//   @INT(-2.7)        -> "-2"
//   @MATCH([Type]; 'A*'; 'B*')  -> "2" when the variable Type holds "b1"
//
// Operands: quoted texts ('...' or "..."), bracketed expressions, number
// texts (a sign, ",", "." or a digit followed by digits, "." and ","),
// function calls "@NAME(args)", bracketed variables "[name]" and plain
// variable names. Operators: & * + - / = < > <= >= <> (">>" is read but
// rejected). Arithmetic converts its operands to numbers with the current
// decimal separator, then "." and then ","; the process-wide separator is
// never changed.
//
// Variables are supplied by OnGetVariable. A variable whose value is blank
// stops the evaluation with rtl::EAbort. This system has no operator to ask
// for a missing value, so OnSetVariable is never called; it is kept so that
// a host can assign it.
//
// Every nested evaluation (brackets, function arguments, bracketed variable
// names and variable values that are themselves formulas) counts toward one
// depth limit (MaxDepth); deeper input raises EExpressionTooDeep instead of
// exhausting the stack.
//
// Not thread-safe: one evaluator is used by one thread at a time.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/rtl/Component.h"
#include "platform/rtl/Exceptions.h"

namespace zrv {

// (Sender, Variable, Value): a handler sets Value to the variable's value.
using TUserInOutEvent =
    std::function<void(rtl::TComponent* sender, const std::string& variable, std::string& value)>;
// (Sender, Msg): receives one trace line.
using TTraceEvent = std::function<void(rtl::TComponent* sender, const std::string& msg)>;

// Errors of an evaluation, derived from the common exception base.
#define ZRV_EVALUATOR_EXCEPTION(Name)                                        \
    class Name : public rtl::Exception {                                    \
    public:                                                                 \
        using rtl::Exception::Exception;                                    \
        const char* ClassName() const noexcept override { return #Name; }   \
    }
// "Missing operator": two operands without an operator between them, or a
// character where an operator is due.
ZRV_EVALUATOR_EXCEPTION(EMissingOperator);
// "Missing operand": an operator at the end, or an operand that reads empty.
ZRV_EVALUATOR_EXCEPTION(EMissingOperand);
// "Expression nested too deeply": more than MaxDepth nested evaluations.
ZRV_EVALUATOR_EXCEPTION(EExpressionTooDeep);
#undef ZRV_EVALUATOR_EXCEPTION

class TEvaluator : public rtl::TComponent {
public:
    // Nested evaluations allowed below the outermost one.
    static constexpr int MaxDepth = 256;

    using rtl::TComponent::TComponent;
    const char* ClassName() const override { return "TEvaluator"; }

    const std::string& Expression() const { return expression_; }
    // Stores `text` (when it differs) and evaluates the stored text. On
    // success Result() holds the outcome; on failure Result() keeps its
    // earlier value and the exception is passed on.
    void SetExpression(const std::string& text);
    // The result of the last successful evaluation ("" before any).
    const std::string& Result() const { return result_; }
    // SetExpression(text), then Result().
    std::string Evaluate(const std::string& text);

    TUserInOutEvent OnGetVariable;  // supplies variable values; may be empty
    TUserInOutEvent OnSetVariable;  // never called here (see above)
    TTraceEvent OnTrace;            // receives trace lines; may be empty

private:
    struct Operand;

    std::string EvaluateText(std::string_view text);
    std::string EvaluateLevel(std::string_view text);
    Operand ReadOperand(std::string_view& rest);
    bool ReadOperator(std::string_view& rest, std::string& op);
    Operand ReadBracketed(std::string_view& rest);
    Operand ReadFunction(std::string_view& rest);
    Operand ReadBracketedVariable(std::string_view& rest);
    std::string WorkOut(std::string text);
    std::string VariableValue(const std::string& name);
    std::string CallFunction(const std::string& name, std::string_view args);
    std::string Match(std::string_view args);
    std::string Arithmetic(const std::string& l, std::string op, const std::string& r);
    std::string Comparison(const std::string& l, const std::string& op, const std::string& r);
    void Trace(const std::string& msg);

    std::string expression_;  // the stored expression
    std::string result_;      // result of the last successful evaluation
    int depth_ = 0;           // nested evaluations in progress
};

// The evaluator's number conversion: the text with the current decimal
// separator, then with ".", then with ","; raises the last EConvertError
// when none reads. Never changes the process-wide separator. A text whose
// value lies outside the double range raises rtl::EOverflow.
double EvaluatorToNumber(std::string_view text);

}  // namespace zrv
