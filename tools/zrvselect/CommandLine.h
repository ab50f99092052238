// The command line of zrvselect, parsed into the steps it runs in order.
//
//   zrvselect --type TEXT [-p NAME=VALUE]... [-r NAME=VALUE]... [--lib PATH] ACTION...
//
// Parameters (-p) and requirements (-r) are steps like the actions: each is
// applied where it stands, so a later -p can change, for instance, the
// results format between two --results. --type and --lib are read once.
#pragma once

#include <string>
#include <vector>

namespace zrv::zrvselect {

struct Step {
    enum class Kind {
        SetParameter,    // -p NAME=VALUE
        SetRequirement,  // -r NAME=VALUE
        GetParameter,    // --get-param NAME
        GetRequirement,  // --get-req NAME
        Select,          // --select
        Info,            // --info WHAT
        Sort,            // --sort KEYS
        Filter,          // --filter STYLESHEET [--rowid ID]
        Reload,          // --reload FILE
        Delete,          // --delete [SESSIONID]
        Recalc,          // --recalc WHAT ROWIDS
        Results,         // --results
        Database,        // --db DATABASE (a file or a connection string)
    };
    Kind kind;
    std::string option;  // the option as written ("--select"), for messages
    std::string first;   // NAME, WHAT, KEYS, STYLESHEET, FILE, SESSIONID
    std::string second;  // VALUE, ROWIDS, the row id of --filter
};

struct CommandLine {
    std::string productType;  // --type TEXT
    bool typeGiven = false;   // --type was given (an empty TEXT is allowed)
    std::string libraryPath;  // --lib PATH; empty: the default beside the program
    std::vector<Step> steps;  // everything else, in the order given
};

// Parses argv[1..argc-1]. Raises std::invalid_argument with a one-line
// message for an unknown option, a missing argument, a NAME=VALUE without
// "=", a missing --type or a command line without any action.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage text printed for bad usage and for --help.
const char* UsageText();

}  // namespace zrv::zrvselect
