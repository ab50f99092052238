// zrvselect: the command-line host of the product selector library.
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "tools/zrvselect/CommandLine.h"
#include "tools/zrvselect/Host.h"

int main(int argc, char** argv) {
    using namespace zrv::zrvselect;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << UsageText();
            return kExitOk;
        }
    }
    CommandLine line;
    try {
        line = ParseCommandLine(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "zrvselect: " << e.what() << "\n" << UsageText();
        return kExitFailure;
    }
    Host host(line, std::cout, std::cerr);
    return host.Run();
}
