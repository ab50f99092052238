#include "tools/zrvselect/CommandLine.h"

#include <stdexcept>
#include <string_view>

namespace zrv::zrvselect {

namespace {

struct Cursor {
    int argc;
    const char* const* argv;
    int index;  // the next argument to read

    bool AtEnd() const { return index >= argc; }
    std::string_view Peek() const { return argv[index]; }
    // The argument of `option`; raises when there is none.
    std::string Take(std::string_view option) {
        if (AtEnd()) throw std::invalid_argument(std::string(option) + " needs an argument");
        return argv[index++];
    }
};

Step NameValueStep(Step::Kind kind, std::string_view option, const std::string& text) {
    size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0)
        throw std::invalid_argument(std::string(option) + " needs NAME=VALUE, got '" + text + "'");
    return Step{kind, std::string(option), text.substr(0, eq), text.substr(eq + 1)};
}

struct OneArgumentAction {
    const char* option;
    Step::Kind kind;
};

constexpr OneArgumentAction kOneArgument[] = {
    {"--get-param", Step::Kind::GetParameter}, {"--get-req", Step::Kind::GetRequirement},
    {"--info", Step::Kind::Info},              {"--sort", Step::Kind::Sort},
    {"--reload", Step::Kind::Reload},          {"--db", Step::Kind::Database},
};

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    Cursor in{argc, argv, 1};
    bool anyAction = false;
    while (!in.AtEnd()) {
        std::string option = in.Take("");
        if (option == "--type") {
            line.productType = in.Take(option);
            line.typeGiven = true;
        } else if (option == "--lib") {
            line.libraryPath = in.Take(option);
        } else if (option == "-p") {
            line.steps.push_back(NameValueStep(Step::Kind::SetParameter, option, in.Take(option)));
        } else if (option == "-r") {
            line.steps.push_back(NameValueStep(Step::Kind::SetRequirement, option, in.Take(option)));
        } else if (option == "--select" || option == "--results") {
            Step::Kind kind = option == "--select" ? Step::Kind::Select : Step::Kind::Results;
            line.steps.push_back(Step{kind, option, {}, {}});
            anyAction = true;
        } else if (option == "--filter") {
            Step step{Step::Kind::Filter, option, in.Take(option), {}};
            if (!in.AtEnd() && in.Peek() == "--rowid") {
                ++in.index;
                step.second = in.Take("--rowid");
            }
            line.steps.push_back(step);
            anyAction = true;
        } else if (option == "--recalc") {
            std::string what = in.Take(option);
            line.steps.push_back(Step{Step::Kind::Recalc, option, what, in.Take(option)});
            anyAction = true;
        } else if (option == "--delete") {
            // The session id is optional: the next argument is it unless it is an option.
            Step step{Step::Kind::Delete, option, {}, {}};
            if (!in.AtEnd() && !in.Peek().starts_with("-")) step.first = in.Take(option);
            line.steps.push_back(step);
            anyAction = true;
        } else if (option == "--rowid") {
            throw std::invalid_argument("--rowid belongs right after --filter STYLESHEET");
        } else {
            bool known = false;
            for (const OneArgumentAction& action : kOneArgument) {
                if (option != action.option) continue;
                line.steps.push_back(Step{action.kind, option, in.Take(option), {}});
                known = true;
                anyAction = anyAction || action.kind != Step::Kind::Database;
                break;
            }
            if (!known) throw std::invalid_argument("unknown option '" + option + "'");
        }
    }
    if (!line.typeGiven) throw std::invalid_argument("--type TEXT is required");
    if (!anyAction) throw std::invalid_argument("no action given");
    return line;
}

const char* UsageText() {
    return "usage: zrvselect --type TEXT [-p NAME=VALUE]... [-r NAME=VALUE]... [--lib PATH] "
           "ACTION...\n"
           "  --get-param NAME  --get-req NAME   print one value (AsText and AsXML work)\n"
           "  --select  --info WHAT  --sort KEYS  --filter STYLESHEET [--rowid ID]\n"
           "  --reload FILE  --delete [SESSIONID]  --recalc WHAT ROWIDS\n"
           "  --results          print Results in the format of the parameter ResultsFormat\n"
           "  --db DATABASE      use a database as the ADOConnection: a SQLite file, or a\n"
           "                     connection string (postgresql://... or Provider=PostgreSQL;...)\n";
}

}  // namespace zrv::zrvselect
