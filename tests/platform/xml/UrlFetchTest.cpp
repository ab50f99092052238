// Stylesheets and documents named by http and https URLs, fetched from a
// server of the test on 127.0.0.1. The https server's certificate comes
// from a test authority made here, which the fetch trusts through the
// certificate authority file setting; certificate checks stay on, so a
// certificate the authority did not sign, or one for another host name,
// is refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "LoopbackServer.h"
#include "platform/xml/UrlFetch.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XslTemplate.h"

namespace zrv::test {
namespace {

using xml::XmlDocument;

const std::string kHead =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"";

// Names every row by its id; the included part writes the root.
const std::string kRows = kHead + R"X(>
  <xsl:include href="root.xsl"/>
  <xsl:template match="row"><picked id="{@id}"/></xsl:template>
</xsl:stylesheet>)X";
const std::string kRoot = kHead + R"X(>
  <xsl:template match="/"><picked-rows><xsl:apply-templates select="//row"/></picked-rows></xsl:template>
</xsl:stylesheet>)X";
// Tries to write a file beside the test's folder.
std::string Writer(const std::string& target) {
    return kHead + " xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\">"
                   "<xsl:template match=\"/\"><exsl:document href=\"" + target +
           "\"><x/></exsl:document><done/></xsl:template></xsl:stylesheet>";
}

const std::map<std::string, std::string> kFiles = {
    {"/rows.xsl", kRows}, {"/root.xsl", kRoot}, {"/plain.xml", "<a><b>one</b></a>"}};

class UrlFetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearProxySettings();
        std::filesystem::create_directories(dir_);
        MakeTestCertificates(dir_.string());
        xml::SetCertificateAuthorityFile((dir_ / "ca.pem").string());
    }
    void TearDown() override {
        xml::SetCertificateAuthorityFile("");
        std::filesystem::remove_all(dir_);
    }
    std::string File(const std::string& name) const { return (dir_ / name).string(); }
    // An https server with the named certificate.
    std::unique_ptr<LoopbackServer> Https(const std::string& cert) const {
        return std::make_unique<LoopbackServer>(kFiles, File(cert + ".pem"), File(cert + ".key"));
    }

    std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                                 ("zrv_fetch_" + std::to_string(::getpid()));
    std::shared_ptr<XmlDocument> rows_ = [] {
        auto doc = XmlDocument::Create();
        doc->LoadXml("<results><row id=\"row1\"/><row id=\"row2\"/></results>");
        return doc;
    }();
};

// The stylesheet and its relative include come over the URL; the output is
// the one the two templates give.
void ExpectStylesheetWorks(const std::string& url, XmlDocument& input) {
    auto sheet = XmlDocument::Create();
    ASSERT_TRUE(sheet->Load(url)) << sheet->ParseError().Reason;
    EXPECT_EQ(sheet->Url(), url);
    auto output = xml::XslTemplate::Compile(*sheet)->Transform(input, xml::XslParams());
    EXPECT_EQ(output->DocumentElement().Xml(),
              "<picked-rows><picked id=\"row1\"/><picked id=\"row2\"/></picked-rows>");
}

TEST_F(UrlFetchTest, HttpAndHttpsStylesheetsWithTheirIncludesAreFetched) {
    LoopbackServer http(kFiles);
    ExpectStylesheetWorks(http.Url("/rows.xsl"), *rows_);
    auto https = Https("good");
    ExpectStylesheetWorks(https->Url("/rows.xsl"), *rows_);

    auto doc = XmlDocument::Create();
    ASSERT_TRUE(doc->Load(https->Url("/plain.xml")));
    EXPECT_EQ(doc->DocumentElement().Text(), "one");
}

TEST_F(UrlFetchTest, RefusedFetchesFailLikeAParseErrorWithTheReason) {
    LoopbackServer http(kFiles);
    auto stranger = Https("stranger");
    auto otherhost = Https("otherhost");
    struct Case {
        std::string url;
        std::string reasonPart;
    } cases[] = {
        {http.Url("/missing.xsl"), "the server answered with status 404"},
        {stranger->Url("/rows.xsl"), "certificate"},   // signed by no authority we trust
        {otherhost->Url("/rows.xsl"), "127.0.0.1"},    // made out for another host name
    };
    for (const Case& c : cases) {
        auto doc = XmlDocument::Create();
        doc->LoadXml("<old/>");
        EXPECT_FALSE(doc->Load(c.url)) << c.url;
        EXPECT_FALSE(doc->HasRoot()) << c.url;
        const xml::XmlParseError& error = doc->ParseError();
        EXPECT_NE(error.ErrorCode, 0) << c.url;
        EXPECT_EQ(error.Url, c.url);
        EXPECT_EQ(error.Reason.rfind("Cannot read " + c.url + ": ", 0), 0u) << error.Reason;
        EXPECT_NE(error.Reason.find(c.reasonPart), std::string::npos) << error.Reason;
    }
}

TEST_F(UrlFetchTest, WithoutTheTestAuthorityTheTestCertificateIsRefused) {
    auto https = Https("good");
    xml::SetCertificateAuthorityFile("");  // the system's store knows no test authority
    auto doc = XmlDocument::Create();
    EXPECT_FALSE(doc->Load(https->Url("/plain.xml")));
    EXPECT_NE(doc->ParseError().Reason.find("certificate"), std::string::npos)
        << doc->ParseError().Reason;
}

TEST_F(UrlFetchTest, AStylesheetFetchedOverHttpsStillMayNotWrite) {
    const std::string target = File("written.xml");
    std::map<std::string, std::string> files = {{"/writer.xsl", Writer(target)}};
    LoopbackServer https(files, File("good.pem"), File("good.key"));
    auto sheet = XmlDocument::Create();
    ASSERT_TRUE(sheet->Load(https.Url("/writer.xsl"))) << sheet->ParseError().Reason;
    auto output = XmlDocument::Create();
    EXPECT_THROW(xml::XslTemplate::Compile(*sheet)->Transform(*rows_, *output, xml::XslParams()),
                 xml::EXmlError);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_FALSE(output->HasRoot());
}

TEST_F(UrlFetchTest, OnlyHttpUrlsAreFetched) {
    struct Case {
        const char* url;
        bool http;
    } cases[] = {{"http://127.0.0.1/x", true}, {"HTTPS://127.0.0.1/x", true},
                 {"file:///etc/hostname", false}, {"ftp://127.0.0.1/x", false},
                 {"/tmp/http://x", false}};
    for (const Case& c : cases) EXPECT_EQ(xml::IsHttpUrl(c.url), c.http) << c.url;
    std::string body, reason;
    EXPECT_FALSE(xml::FetchUrl("ftp://127.0.0.1/x", body, reason));
    EXPECT_EQ(reason, "Cannot read ftp://127.0.0.1/x: only http and https URLs are fetched");
}

}  // namespace
}  // namespace zrv::test
