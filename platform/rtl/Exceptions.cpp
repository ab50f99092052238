#include "platform/rtl/Exceptions.h"

namespace zrv::rtl {

void RaiseInvalidOp() { throw EInvalidOp("Invalid floating point operation"); }
void RaiseZeroDivide() { throw EZeroDivide("Floating point division by zero"); }
void RaiseOverflow() { throw EOverflow("Floating point overflow"); }
void RaiseDivByZero() { throw EDivByZero("Division by zero"); }
void RaiseIntOverflow() { throw EIntOverflow("Integer overflow"); }

}  // namespace zrv::rtl
