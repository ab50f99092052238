// TDiagnosticLog: a diagnostic log writer that a work routine holds in a
// per-thread slot for the length of one call. The writer runs at log level
// 0, so the routine's messages (all of level 1 or above) are dropped and no
// file is ever written; the slot lets a routine's helpers find the writer of
// the call in hand.
//
// Make one on the stack at the top of the routine: the constructor creates
// the writer and puts it in the calling thread's slot, the destructor takes
// it out again (restoring whatever the slot held before) and frees it, so
// the writer is released on every path, also when the routine raises.
// REQUIRES: scopes on one thread end in the reverse order of their creation
// (automatic storage guarantees it).
#pragma once

#include "support/TLogfileWriter.h"

namespace zrv {

class TDiagnosticLog {
public:
    TDiagnosticLog();
    ~TDiagnosticLog();
    TDiagnosticLog(const TDiagnosticLog&) = delete;
    TDiagnosticLog& operator=(const TDiagnosticLog&) = delete;

    // The writer of this scope; valid until the scope ends.
    TLogfileWriter& Log() { return writer_; }

    // The writer in the calling thread's slot, or nullptr outside a scope.
    static TLogfileWriter* Current();

private:
    TLogfileWriter writer_;     // the call's writer, log level 0
    TLogfileWriter* previous_;  // what the slot held before this scope
};

}  // namespace zrv
