// The real app against nginx serving the demo books' server folder with the
// documented rules, over HTTP and over HTTPS with a certificate authority made
// by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Processes.h"
#include "ScriptFixture.h"
#include "support/NginxServer.h"

namespace fs = std::filesystem;

namespace {

class NginxServingTest : public ScriptFixture {
protected:
    NginxServingTest() {
        MakeCertificates();
        nginx = std::make_unique<NginxServer>(NginxServer::Options{
            PAGELUME_DEMO_SERVER, root / "nginx", NginxServer::Certificate{root / "server.pem", root / "server.key"}});
    }

    /// A certificate authority (ca.pem) and a certificate for 127.0.0.1 it signed.
    void MakeCertificates() {
        std::ofstream(root / "server.ext") << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n";
        const std::string at = root.string() + "/";
        const std::vector<std::vector<std::string>> commands = {
            {"/usr/bin/openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
             "-keyout", at + "ca.key", "-out", at + "ca.pem", "-days", "2", "-subj", "/CN=Pagelume Test Authority"},
            {"/usr/bin/openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
             at + "server.key", "-out", at + "server.csr", "-subj", "/CN=127.0.0.1"},
            {"/usr/bin/openssl", "x509", "-req", "-in", at + "server.csr", "-CA", at + "ca.pem", "-CAkey", at + "ca.key",
             "-CAcreateserial", "-days", "2", "-extfile", at + "server.ext", "-out", at + "server.pem"},
        };
        for (const auto& command : commands)
            if (RunProcess(command, root / "openssl.txt") != 0)
                throw std::runtime_error("openssl failed: " + ReadWholeFile(root / "openssl.txt"));
    }

    /// Downloads "Shapes and Numbers" from `url`; the run must end well.
    void DownloadTheMathBook(const std::string& url, std::vector<std::string> extra = {}) {
        extra.insert(extra.end(), {"--mode", "prod"});
        ASSERT_EQ(RunScript(url, MathBookDownloadSteps(false), std::move(extra)), 0) << output << nginx->ErrorLog();
    }

    /// The book's files on the device are the server's, byte for byte.
    void ExpectTheMathBookOnTheDevice() const {
        const fs::path served = fs::path(PAGELUME_DEMO_SERVER) / "android-1-2-0";
        const fs::path data = root / "data";
        for (const char* bundle : {"demo-math-counting", "demo-math-halves", "demo-math-shapes"})
            EXPECT_EQ(ReadWholeFile(data / "assetbundle" / bundle), ReadWholeFile(served / bundle)) << bundle;
        for (const char* dataset : {"demo-math.xml", "demo-math.dat"})
            EXPECT_EQ(ReadWholeFile(data / "Vuforia" / dataset), ReadWholeFile(served / dataset)) << dataset;
        EXPECT_NE(ReadWholeFile(data / "assetbundle" / "localBookList.json").find("\"id\": \"demo-math\""),
                  std::string::npos);
    }

    /// The access log's lines for a path, without the path.
    std::vector<std::string> Requests(const std::string& path) const {
        std::vector<std::string> lines;
        std::istringstream log(nginx->AccessLog());
        for (std::string line; std::getline(log, line);)
            if (line.starts_with(path + " ")) lines.push_back(line.substr(path.size() + 1));
        return lines;
    }

    std::unique_ptr<NginxServer> nginx;
};

TEST_F(NginxServingTest, OverHttpTheShelfFillsAndABookDownloadsWhileManifestsAreRevalidated) {
    DownloadTheMathBook(nginx->HttpUrl());
    ExpectTheMathBookOnTheDevice();
    // The app asks caches to revalidate the manifest and catalogue; the rules let
    // caches keep those only with revalidation and the bundles for long.
    const std::string bundle = "200 " + std::to_string(fs::file_size(fs::path(PAGELUME_DEMO_SERVER) / "android-1-2-0" /
                                                                      "demo-math-halves"));
    EXPECT_EQ(Requests("/android-1-2-0/demo-math-halves"),
              std::vector<std::string>{bundle + " - - \"public, max-age=2592000\""});
    for (const char* path : {"/android-1-2-0/PagelumeUpdate.json", "/android-1-2-0/bookList.json"}) {
        const std::vector<std::string> requests = Requests(path);
        ASSERT_FALSE(requests.empty()) << path << "\n" << nginx->AccessLog();
        for (const std::string& line : requests) EXPECT_TRUE(line.ends_with(" no-cache - \"no-cache\"")) << line;
    }
}

TEST_F(NginxServingTest, OverHttpsWithThePrivateAuthorityTheBookDownloads) {
    DownloadTheMathBook(nginx->HttpsUrl(), {"--ca-file", (root / "ca.pem").string()});
    ExpectTheMathBookOnTheDevice();
}

TEST_F(NginxServingTest, OverHttpsACertificateThatDoesNotVerifyIsANetworkProblem) {
    const Json steps = Json::parse(R"([
        {"answer": "No"},
        {"quit": true}])");
    ASSERT_EQ(RunScript(nginx->HttpsUrl(), steps), 0) << output;
    EXPECT_NE(output.find("SSL certificate problem"), std::string::npos) << output;
    EXPECT_TRUE(Requests("/android-dev-1-2-0/PagelumeUpdate.json").empty()) << "nothing was asked over the connection";
}

}  // namespace
