// A body downloaded to a file reaches its path only complete and with status 200.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/net/NetFixture.h"
#include "platform/engine/net/WebRequest.h"

namespace engine::testing {
namespace {

class DownloadToFileTest : public NetFixture {
protected:
    DownloadToFileTest() {
        for (int i = 0; i < 300000; ++i) body += static_cast<char>('a' + i % 26);
        WriteServed("android-1-2-0/bundle", body);
    }

    std::shared_ptr<WebRequest> Download(const std::string& path = "android-1-2-0/bundle") {
        return Sent(WebRequest::GetFile(UrlOf(path), downloads / "bundle"));
    }

    std::string body;
};

TEST_F(DownloadToFileTest, Complete200BodyLandsAtThePath) {
    Serve();
    auto request = Download();
    RunUntilDone(*request);
    EXPECT_EQ(request->Result(), WebRequestResult::Success);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(Downloads(), std::vector<std::string>{"bundle"});
    EXPECT_EQ(ReadFile(downloads / "bundle"), body);
    EXPECT_EQ(request->Bytes(), "");  // never held in memory
}

TEST_F(DownloadToFileTest, FailedTransfersLeaveNoFile) {
    Serve({"/cut=truncate:1000", "/reset=reset", "/gone=status:404", "/hang=hang"});
    for (const char* name : {"cut", "reset", "gone"}) WriteServed(name, body);
    for (const char* name : {"cut", "reset", "gone", "missing"}) {
        auto request = Download(name);
        RunUntilDone(*request);
        EXPECT_TRUE(request->IsDone()) << name;
        EXPECT_NE(request->ResponseCode(), 200) << name;
        EXPECT_TRUE(Downloads().empty()) << name;
    }
    auto aborted = Download("hang");
    test.RunFor(0.1);
    aborted->Abort();
    EXPECT_TRUE(Downloads().empty());
}

TEST_F(DownloadToFileTest, AbortAfterTheBodyArrivedLeavesNoFile) {
    Serve();
    auto request = Download();
    ASSERT_TRUE(web().WaitUntilSettled());
    EXPECT_EQ(Downloads().size(), 1u);  // the temporary file, complete but not handed over
    request->Abort();
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_TRUE(Downloads().empty());
}

TEST_F(DownloadToFileTest, DroppedRequestLeavesNoFile) {
    Serve({"*=hang"});
    auto request = Download();
    test.RunFor(0.1);
    request.reset();
    EXPECT_TRUE(Downloads().empty());
}

TEST_F(DownloadToFileTest, FailedDownloadKeepsThePreviousCompleteFile) {
    std::ofstream(downloads / "bundle") << "previous";
    Serve({"/android-1-2-0/gone=status:404"});
    auto failed = Download("android-1-2-0/gone");
    RunUntilDone(*failed);
    EXPECT_EQ(ReadFile(downloads / "bundle"), "previous");
    auto replaced = Download();
    RunUntilDone(*replaced);
    EXPECT_EQ(ReadFile(downloads / "bundle"), body);
    EXPECT_EQ(Downloads(), std::vector<std::string>{"bundle"});
}

TEST_F(DownloadToFileTest, UnwritableFolderIsADataProcessingError) {
    Serve();
    auto request = Sent(WebRequest::GetFile(UrlOf("android-1-2-0/bundle"), downloads / "no-such-folder" / "bundle"));
    RunUntilDone(*request);
    EXPECT_EQ(request->Result(), WebRequestResult::DataProcessingError);
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_NE(request->Error().find("no-such-folder"), std::string::npos) << request->Error();
}

}  // namespace
}  // namespace engine::testing
