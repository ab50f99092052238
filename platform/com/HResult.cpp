/*
 * Turns a result code into text a person can read, as a pure lookup with no shared state. Known
 * codes map to fixed English sentences through a switch, and any other value falls through to a
 * hexadecimal rendering, so the result is never empty.
 */
#include "platform/com/HResult.h"

#include <cstdio>

namespace zrv::com {

std::string HResultMessage(HRESULT hr) {
    // Two constants with the same value would be duplicate case labels and fail to compile, so
    // each listed code has a single text. Success codes are listed too: S_FALSE is 1 and has its
    // own sentence.
    switch (hr) {
        case S_OK: return "The operation completed successfully.";
        case S_FALSE: return "The operation completed with a false result.";
        case E_NOTIMPL: return "Not implemented";
        case E_NOINTERFACE: return "No such interface supported";
        case E_POINTER: return "Invalid pointer";
        case E_ABORT: return "Operation aborted";
        case E_FAIL: return "Unspecified error";
        case E_UNEXPECTED: return "Catastrophic failure";
        case E_ACCESSDENIED: return "Access is denied.";
        case E_OUTOFMEMORY: return "Out of memory";
        case E_INVALIDARG: return "The parameter is incorrect.";
        case DISP_E_UNKNOWNINTERFACE: return "Unknown interface.";
        case DISP_E_MEMBERNOTFOUND: return "Member not found.";
        case DISP_E_PARAMNOTFOUND: return "Parameter not found.";
        case DISP_E_TYPEMISMATCH: return "Type mismatch.";
        case DISP_E_UNKNOWNNAME: return "Unknown name.";
        case DISP_E_NONAMEDARGS: return "No named arguments.";
        case DISP_E_BADVARTYPE: return "Bad variable type.";
        case DISP_E_EXCEPTION: return "Exception occurred.";
        case DISP_E_OVERFLOW: return "Out of present range.";
        case DISP_E_BADPARAMCOUNT: return "Invalid number of parameters.";
        case CLASS_E_NOAGGREGATION: return "Class does not support aggregation";
        case CLASS_E_CLASSNOTAVAILABLE: return "ClassFactory cannot supply requested class";
        case REGDB_E_CLASSNOTREG: return "Class not registered";
        case SELFREG_E_CLASS: return "Failed to register or unregister the class";
        case CO_E_CLASSSTRING: return "Invalid class string";
        case CO_E_DLLNOTFOUND: return "Library for class not found";
        case CO_E_ERRORINDLL: return "Error in the library for class";
        default: break;
    }
    char text[32];
    // The cast to unsigned prints the 32 bits as they stand, padded to eight digits: code 2 gives
    // "Error 0x00000002". That is 16 characters and a terminator, well within the buffer.
    std::snprintf(text, sizeof text, "Error 0x%08X", static_cast<unsigned>(hr));
    return text;
}

}  // namespace zrv::com
