// The runtime's exception tree. Every failure inside the system is an
// exception derived from Exception; the COM boundary turns it into an error
// code, a description (Message()) and a source.
#pragma once

#include <exception>
#include <string>

namespace zrv::rtl {

// Common base: carries a message in ANSI text.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    ~Exception() override = default;

    const std::string& Message() const noexcept { return message_; }
    void SetMessage(std::string m) { message_ = std::move(m); }
    const char* what() const noexcept override { return message_.c_str(); }
    // The class name as the original runtime printed it ("EConvertError").
    virtual const char* ClassName() const noexcept { return "Exception"; }

private:
    std::string message_;  // the message text
};

#define ZRV_DECLARE_EXCEPTION(Name, Base)                                   \
    class Name : public Base {                                              \
    public:                                                                 \
        using BaseType = Base;                                              \
        using BaseType::BaseType;                                           \
        const char* ClassName() const noexcept override { return #Name; }   \
    }

ZRV_DECLARE_EXCEPTION(EAbort, Exception);           // silent abort
ZRV_DECLARE_EXCEPTION(EConvertError, Exception);    // text/number conversion, Format
ZRV_DECLARE_EXCEPTION(EListError, Exception);       // string list index and duplicates
ZRV_DECLARE_EXCEPTION(EMaskException, Exception);   // invalid wildcard mask
ZRV_DECLARE_EXCEPTION(EOSError, Exception);         // an operating-system call failed
ZRV_DECLARE_EXCEPTION(EStreamError, Exception);     // file stream errors
ZRV_DECLARE_EXCEPTION(EFOpenError, EStreamError);   // "Cannot open file \"%s\". %s"
ZRV_DECLARE_EXCEPTION(EFCreateError, EStreamError); // "Cannot create file \"%s\". %s"
ZRV_DECLARE_EXCEPTION(EReadError, EStreamError);    // short read
ZRV_DECLARE_EXCEPTION(EWriteError, EStreamError);   // short write

// Floating-point failures (the original FPU raised these).
ZRV_DECLARE_EXCEPTION(EMathError, Exception);
ZRV_DECLARE_EXCEPTION(EInvalidOp, EMathError);      // "Invalid floating point operation"
ZRV_DECLARE_EXCEPTION(EZeroDivide, EMathError);     // "Floating point division by zero"
ZRV_DECLARE_EXCEPTION(EOverflow, EMathError);       // "Floating point overflow"
ZRV_DECLARE_EXCEPTION(EUnderflow, EMathError);      // "Floating point underflow"

// Integer failures.
ZRV_DECLARE_EXCEPTION(EIntError, Exception);
ZRV_DECLARE_EXCEPTION(EDivByZero, EIntError);       // "Division by zero"
ZRV_DECLARE_EXCEPTION(ERangeError, EIntError);      // "Range check error"
ZRV_DECLARE_EXCEPTION(EIntOverflow, EIntError);     // "Integer overflow"

// File input/output failure with the OS error code.
class EInOutError : public Exception {
public:
    EInOutError(std::string message, int errorCode)
        : Exception(std::move(message)), ErrorCode(errorCode) {}
    const char* ClassName() const noexcept override { return "EInOutError"; }
    int ErrorCode;  // errno-style code of the failure
};

// Raise helpers with the runtime's standard messages.
[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseOverflow();
[[noreturn]] void RaiseDivByZero();
[[noreturn]] void RaiseIntOverflow();

}  // namespace zrv::rtl
