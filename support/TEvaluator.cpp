#include "support/TEvaluator.h"

#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Mask.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Text.h"
#include "support/Utilities.h"

namespace zrv {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void SkipBlanks(std::string_view& rest) {
    size_t i = 0;
    while (i < rest.size() && rest[i] == ' ') ++i;
    rest.remove_prefix(i);
}

// Characters that end a plain variable name.
bool EndsVariableName(char c) {
    switch (c) {
        case ' ': case '(': case '+': case '-': case '*': case '/':
        case '&': case '[': case '.': case '<': case '>': case '=':
            return true;
        default:
            return false;
    }
}

// Index of the bracket that closes the one at `open`, nested brackets of the
// same kind counted; npos when there is none.
size_t MatchingBracket(std::string_view text, size_t open, char opening, char closing) {
    int level = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == opening) {
            ++level;
        } else if (text[i] == closing && --level == 0) {
            return i;
        }
    }
    return std::string_view::npos;
}

bool IsArithmeticOperator(const std::string& op) {
    const char c = op[0];
    return c == '&' || c == '*' || c == '+' || c == '-' || c == '/';
}

// Outcome of one of the six comparison operators over values with the usual
// order and the given equality; `known` is cleared for any other operator.
template <class T, class Equal>
bool Compare(const T& a, const T& b, const std::string& op, Equal equal, bool& known) {
    known = true;
    if (op == "=") return equal(a, b);
    if (op == "<>") return !equal(a, b);
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    known = false;
    return false;
}

// Numbers are equal when they differ by at most 0.000001.
bool NearlyEqual(double a, double b) {
    return std::fabs(static_cast<rtl::Extended>(a) - b) <= 0.000001L;
}

}  // namespace

struct TEvaluator::Operand {
    std::string text;     // the operand's value
    bool unread = false;  // a bracket error left the operand in the text
};

double EvaluatorToNumber(std::string_view text) {
    rtl::Extended v = 0;
    if (rtl::TryStrToFloat(text, v, rtl::DecimalSeparator()) || rtl::TryStrToFloat(text, v, '.')) {
        return rtl::CheckedDouble(v);
    }
    // The last attempt raises its own conversion error when it fails too.
    return rtl::CheckedDouble(rtl::StrToFloat(text, ','));
}

void TEvaluator::SetExpression(const std::string& text) {
    if (text != expression_) expression_ = text;
    const std::string stored = expression_;  // a handler may write Expression meanwhile
    std::string r = EvaluateText(stored);
    result_ = std::move(r);
}

std::string TEvaluator::Evaluate(const std::string& text) {
    SetExpression(text);
    return result_;
}

void TEvaluator::Trace(const std::string& msg) {
    if (OnTrace) OnTrace(this, msg);
}

std::string TEvaluator::EvaluateText(std::string_view text) {
    if (depth_ > MaxDepth) throw EExpressionTooDeep("Expression nested too deeply");
    ++depth_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{depth_};
    return EvaluateLevel(text);
}

std::string TEvaluator::EvaluateLevel(std::string_view text) {
    if (OnTrace) Trace("Evaluating: " + std::string(text));
    std::string acc;
    try {
        std::string_view rest = text;
        acc = ReadOperand(rest).text;
        while (!rest.empty()) {
            std::string op;
            if (!ReadOperator(rest, op)) throw EMissingOperator("Missing operator");
            Operand right = ReadOperand(rest);
            if (right.unread) {
                // The bracket character that was left unread fails as an operator.
                ReadOperator(rest, op);
                throw EMissingOperator("Missing operator");
            }
            if (right.text.empty()) throw EMissingOperand("Missing operand");
            acc = IsArithmeticOperator(op) ? Arithmetic(acc, op, right.text)
                                           : Comparison(acc, op, right.text);
        }
    } catch (...) {
        if (OnTrace) Trace("Result = ");
        throw;
    }
    if (OnTrace) Trace("Result = " + acc);
    return acc;
}

TEvaluator::Operand TEvaluator::ReadOperand(std::string_view& rest) {
    SkipBlanks(rest);
    Operand operand;
    if (rest.empty()) return operand;
    const char c = rest[0];
    if (c == '"' || c == '\'') {
        const size_t close = rest.find(c, 1);
        if (close == std::string_view::npos) {
            operand.text = std::string(rest.substr(1));
            rest = {};
        } else {
            operand.text = std::string(rest.substr(1, close - 1));
            rest.remove_prefix(close + 1);
        }
    } else if (c == '(') {
        operand = ReadBracketed(rest);
    } else if (c == '+' || c == ',' || c == '-' || c == '.' || IsDigit(c)) {
        size_t i = 1;
        while (i < rest.size() && (IsDigit(rest[i]) || rest[i] == '.' || rest[i] == ',')) ++i;
        operand.text = std::string(rest.substr(0, i));
        rest.remove_prefix(i);
    } else if (c == '@') {
        operand = ReadFunction(rest);
    } else if (c == '[') {
        operand = ReadBracketedVariable(rest);
    } else {
        size_t i = 1;
        while (i < rest.size() && !EndsVariableName(rest[i])) ++i;
        const std::string name(rest.substr(0, i));
        rest.remove_prefix(i);
        operand.text = VariableValue(name);
    }
    SkipBlanks(rest);
    return operand;
}

TEvaluator::Operand TEvaluator::ReadBracketed(std::string_view& rest) {
    const size_t close = MatchingBracket(rest, 0, '(', ')');
    if (close == std::string_view::npos) {
        Trace("Unmatched round brackets");
        return {std::string(), true};
    }
    const std::string_view inner = rest.substr(1, close - 1);
    rest.remove_prefix(close + 1);
    return {EvaluateText(inner), false};
}

TEvaluator::Operand TEvaluator::ReadFunction(std::string_view& rest) {
    const size_t open = rest.find('(');
    if (open == std::string_view::npos) {
        Trace("@ function must be followed by \"(\"");
        return {std::string(), true};
    }
    const size_t close = MatchingBracket(rest, open, '(', ')');
    if (close == std::string_view::npos) {
        Trace("Unmatched round brackets following @");
        return {std::string(), true};
    }
    const std::string name(rest.substr(1, open - 1));
    const std::string_view args = rest.substr(open + 1, close - open - 1);
    rest.remove_prefix(close + 1);
    return {CallFunction(name, args), false};
}

TEvaluator::Operand TEvaluator::ReadBracketedVariable(std::string_view& rest) {
    const size_t close = MatchingBracket(rest, 0, '[', ']');
    if (close == std::string_view::npos) {
        Trace("Unmatched square brackets");
        return {std::string(), true};
    }
    std::string name(rest.substr(1, close - 1));
    rest.remove_prefix(close + 1);
    return {VariableValue(WorkOut(std::move(name))), false};
}

std::string TEvaluator::WorkOut(std::string text) {
    if (!text.empty() && text[0] == '(') {
        const size_t len = text.size() >= 2 ? text.size() - 2 : 0;
        text = EvaluateText(std::string_view(text).substr(1, len));
    }
    if (!text.empty() && (text[0] == '+' || text[0] == '=')) {
        text = EvaluateText(std::string_view(text).substr(1));
    }
    return text;
}

std::string TEvaluator::VariableValue(const std::string& name) {
    std::string value;
    if (OnGetVariable) OnGetVariable(this, name, value);
    if (rtl::Trim(value).empty()) throw rtl::EAbort("Operation aborted");
    return WorkOut(std::move(value));
}

std::string TEvaluator::CallFunction(const std::string& name, std::string_view args) {
    const std::string upper = rtl::UpperCase(name);
    std::string result;
    if (upper == "INT") {
        const int64_t whole = rtl::Trunc(EvaluatorToNumber(EvaluateText(args)));
        if (whole < INT32_MIN || whole > INT32_MAX) throw rtl::ERangeError("Range check error");
        result = rtl::IntToStr(whole);
    } else if (upper == "MATCH") {
        result = Match(args);
    }
    if (OnTrace) Trace("@" + upper + "(" + std::string(args) + ") = " + result);
    return result;
}

std::string TEvaluator::Match(std::string_view args) {
    const size_t semicolon = args.find(';');
    const std::string value = EvaluateText(args.substr(0, semicolon));
    if (semicolon == std::string_view::npos) return "0";
    rtl::TStringList items;
    SplitToList(";" + std::string(args.substr(semicolon + 1)), items);
    for (int i = 0; i < items.Count(); ++i) {
        if (rtl::MatchesMask(value, EvaluateText(items[i]))) return rtl::IntToStr(i + 1);
    }
    return "0";
}

std::string TEvaluator::Arithmetic(const std::string& l, std::string op, const std::string& r) {
    double a = 0, b = 0;
    if (op != "&") {
        try {
            a = EvaluatorToNumber(l);
            b = EvaluatorToNumber(r);
        } catch (const rtl::Exception&) {
            if (op != "+") throw;
            op = "&";
        }
    }
    std::string result;
    switch (op[0]) {
        case '&': result = l + r; break;
        case '*': result = rtl::FloatToStr(rtl::Mul(a, b)); break;
        case '+': result = rtl::FloatToStr(rtl::Add(a, b)); break;
        case '-': result = rtl::FloatToStr(rtl::Sub(a, b)); break;
        default: result = rtl::FloatToStr(rtl::Div(a, b)); break;
    }
    if (OnTrace) Trace(l + " " + op + " " + r + " = " + result);
    return result;
}

std::string TEvaluator::Comparison(const std::string& l, const std::string& op,
                                   const std::string& r) {
    bool numeric = true;
    double a = 0, b = 0;
    try {
        a = EvaluatorToNumber(l);
        b = EvaluatorToNumber(r);
    } catch (const rtl::Exception&) {
        numeric = false;
    }
    bool known = false;
    bool holds = numeric ? Compare(a, b, op, NearlyEqual, known) : false;
    std::string left = l, right = r;
    if (!known) {
        // Texts: upper-cased, trimmed and compared byte by byte.
        left = rtl::Trim(rtl::UpperCase(l));
        right = rtl::Trim(rtl::UpperCase(r));
        holds = Compare(std::string_view(left), std::string_view(right), op,
                        std::equal_to<std::string_view>(), known);
        if (!known) throw rtl::Exception("Unexpected comparison operator '" + op + "'");
    }
    const std::string result = holds ? "1" : "0";
    if (OnTrace) Trace(left + " " + op + " " + right + " = " + result);
    return result;
}

bool TEvaluator::ReadOperator(std::string_view& rest, std::string& op) {
    SkipBlanks(rest);
    if (rest.empty()) return false;
    const char c = rest[0];
    switch (c) {
        case '&': case '*': case '+': case '-': case '/': case '=':
            op.assign(1, c);
            rest.remove_prefix(1);
            break;
        case '<': case '>':
            if (rest.size() > 1 && (rest[1] == '=' || rest[1] == '>')) {
                op = std::string(rest.substr(0, 2));
                rest.remove_prefix(2);
            } else {
                op.assign(1, c);
                rest.remove_prefix(1);
            }
            break;
        default:
            Trace(std::string("Invalid operator: ") + c);
            return false;
    }
    SkipBlanks(rest);
    return true;
}

}  // namespace zrv
