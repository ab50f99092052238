// The host side of zrvselect: loads the server library, makes sure the
// classes it needs are registered, creates one ProductSelector through the
// library's exports and drives it by late binding (IDispatch), as any host
// would.
#pragma once

#include <iosfwd>
#include <string>

#include "platform/com/Dispatch.h"
#include "platform/com/Unknown.h"
#include "tools/zrvselect/CommandLine.h"

namespace zrv::zrvselect {

// Exit statuses.
inline constexpr int kExitOk = 0;          // every request succeeded
inline constexpr int kExitFalse = 1;       // a request returned False
inline constexpr int kExitFailure = 2;     // bad usage or a failed call

class Host {
public:
    Host(const CommandLine& line, std::ostream& out, std::ostream& err);

    // Runs the steps in order and gives the exit status. A failed call
    // stops at once (its message on err, status 2); a request that returns
    // False is reported and the later steps still run.
    int Run();

    // The library beside the program: <program folder>/../lib/libZRVProductSelector.so.
    static std::string DefaultLibraryPath();

private:
    // Registers the server and the web utility library beside it when
    // their classes are not registered (or registered to a missing file).
    void EnsureRegistered(const std::string& library);
    // One step; false when a request returned False.
    bool RunStep(const Step& step);
    // A request's Success; on False prints the report and the recorded error.
    bool Report(const Step& step, const com::Variant& success);
    // Opens the database (a SQLite file, created when missing, or a server's
    // connection string) with its results cache table and hands it to the
    // ProductSelector as ADOConnection.
    void UseDatabase(const std::string& database);
    void PrintResults();
    void PrintRecordset(com::IDispatch* recordset);

    const CommandLine& line_;                // what to do
    std::ostream& out_;                      // values and results
    std::ostream& err_;                      // reports of False and failures
    com::ComPtr<com::IDispatch> selector_;   // the ProductSelector
};

}  // namespace zrv::zrvselect
