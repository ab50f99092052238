// zrvselect filtering with a stylesheet named by an http or https URL, from
// a server of the test on 127.0.0.1 whose certificate comes from a test
// authority the program trusts through ZRV_CA_FILE; a certificate that the
// authority did not sign is refused, and the filter fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "EndToEndSupport.h"
#include "LoopbackServer.h"

namespace zrv::test {
namespace {

// Keeps the row whose id is the parameter rowid.
const char kOneRow[] =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:param name=\"rowid\"/><xsl:template match=\"/\"><selection><results>"
    "<xsl:copy-of select=\"//results/row[@id=$rowid]\"/></results></selection>"
    "</xsl:template></xsl:stylesheet>";

class HttpsFilterTest : public EndToEndTest {
protected:
    void SetUp() override {
        EndToEndTest::SetUp();
        ClearProxySettings();
        certs_ = Scratch() + "certs/";
        std::filesystem::create_directories(certs_);
        MakeTestCertificates(certs_);
        ::setenv("ZRV_CA_FILE", (certs_ + "ca.pem").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("ZRV_CA_FILE");
        EndToEndTest::TearDown();
    }
    std::unique_ptr<LoopbackServer> Server(const std::string& cert) const {
        if (cert.empty()) return std::make_unique<LoopbackServer>(files_);
        return std::make_unique<LoopbackServer>(files_, certs_ + cert + ".pem",
                                                certs_ + cert + ".key");
    }
    RunResult Filter(const std::string& url) {
        return Run({"--type", "dummy", "-p", "Limit=3", "-p", "ResultsFormat=text/xml", "--select",
                    "--filter", url, "--rowid", "row2", "--results"});
    }

    std::string certs_;  // the test authority and server certificates
    std::map<std::string, std::string> files_ = {{"/one.xsl", kOneRow}};
};

TEST_F(HttpsFilterTest, FiltersFromHttpAndHttpsUrlsApply) {
    for (const std::string cert : {"", "good"}) {
        auto server = Server(cert);
        RunResult filtered = Filter(server->Url("/one.xsl"));
        ASSERT_EQ(filtered.status, 0) << filtered.err;
        auto rows = RowsOf(filtered.out);
        ASSERT_EQ(rows.size(), 1u) << filtered.out;
        EXPECT_EQ(rows[0][0], (std::pair<std::string, std::string>("id", "row2")));
    }
}

TEST_F(HttpsFilterTest, AServerWithACertificateNobodyVouchesForIsRefused) {
    auto server = Server("stranger");
    RunResult refused = Filter(server->Url("/one.xsl"));
    const std::string all = refused.out + refused.err;
    EXPECT_NE(all.find("3000"), std::string::npos) << all;
    EXPECT_NE(all.find("certificate"), std::string::npos) << all;
    EXPECT_NE(all.find("--filter returned False"), std::string::npos) << all;
}

}  // namespace
}  // namespace zrv::test
