/*
 * Nested scopes form a stack linked through previous_, with the thread's slot pointing at the
 * innermost writer.
 */
#include "fluidcoolers/TDiagnosticLog.h"

namespace zrv {

namespace {
thread_local TLogfileWriter* slot = nullptr;  // the calling thread's writer
}  // namespace

TDiagnosticLog::TDiagnosticLog() : previous_(slot) {
    writer_.SetLogLevel(0);
    slot = &writer_;
}

TDiagnosticLog::~TDiagnosticLog() { slot = previous_; }

TLogfileWriter* TDiagnosticLog::Current() { return slot; }

}  // namespace zrv
