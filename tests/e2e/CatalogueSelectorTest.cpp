// The catalogue-document selector through the command-line host: a sample
// catalogue served sorted by its own default, the order reversed by a later
// process of the same session, and a missing catalogue reported.
#include <gtest/gtest.h>

#include "EndToEndSupport.h"

namespace zrv::test {
namespace {

using CatalogueSelectorTest = EndToEndTest;

std::string Models(const std::string& xml) {
    std::string joined;
    for (const auto& row : RowsOf(xml))
        for (const auto& [name, value] : row)
            if (name == "model") joined += (joined.empty() ? "" : ",") + value;
    return joined;
}

TEST_F(CatalogueSelectorTest, ServedSortedThenReversedByTheNextProcess) {
    const std::vector<std::string> session = {"--type", "other", "-p", "SessionID=cat1",
                                              "-p", "CachePath=" + Scratch(),
                                              "-p", "ResultsFormat=text/xml"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = session;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // Sample prices: AX-300 145, AX-350 180, AX-450 260, AX-500 340, AX-630 520.
    RunResult first = Run(with({"-r", "Range=Fans", "--select", "--results"}));
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(Models(first.out), "AX-630,AX-500,AX-450,AX-350,AX-300");

    // An empty sort text reverses the last sort, which the cache kept.
    RunResult second = Run(with({"--sort", "", "--results"}));
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(Models(second.out), "AX-300,AX-350,AX-450,AX-500,AX-630");
    EXPECT_NE(second.out.find("sort-order=\"ascending\""), std::string::npos);
}

TEST_F(CatalogueSelectorTest, MissingCatalogueReportsError1001) {
    RunResult r = Run({"--type", "other", "-r", "Range=Pumps", "--select"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Error 1001 (TOtherSelect.DoSelection): Catalogue file '" + kLibDir +
                         "Data/other/PumpsCatalogue.xml' not found."),
              std::string::npos)
        << r.err;
}

}  // namespace
}  // namespace zrv::test
