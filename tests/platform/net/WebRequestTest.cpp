/*
 * Follows web requests from Send to their result, against a content server with chosen faults and
 * against local files. Frames run on the fixture's virtual clock, and a finished transfer becomes
 * visible when a frame hands it over; Abort takes effect without one. In these tests code 200
 * comes with Success, an HTTP error keeps its own code, and transport, time-out, abort and
 * decoding failures report 0. Each test has its own fixture, so folders, servers and clocks are
 * not shared.
 */
#include "platform/engine/net/WebRequest.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>

#include "platform/net/NetFixture.h"

namespace engine::testing {
namespace {

using WebRequestTest = NetFixture;

std::shared_ptr<WebRequest> WithTimeout(std::shared_ptr<WebRequest> request, int seconds = 10) {
    request->timeout = seconds;
    return request;
}

std::string PngOf(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string png;
    // The encoder passes its bytes to the callback, and context carries the string to append them
    // to. The last argument is the row length in bytes, so rgba must hold width * height * 4
    // values.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
        &png, width, height, 4, rgba.data(), width * 4);
    return png;
}

TEST_F(WebRequestTest, TextRequestGetsTheBodyAtTheFrameAfterItArrived) {
    // The body starts with the three-byte UTF-8 byte order mark and holds one two-byte letter.
    // Bytes keeps all 16 bytes, while Text drops the mark and leaves 13.
    WriteServed("android-1-2-0/bookList.json", "\xEF\xBB\xBF{\"name\":\"\xC3\xA9\"}");
    Serve();
    auto request = WithTimeout(WebRequest::Get(UrlOf("android-1-2-0/bookList.json")));
    Send(request);
    // Waits on the queue directly, since RunUntilDone would also hand the result over and hide the
    // state in between.
    ASSERT_TRUE(queue.WaitUntilSettled(std::chrono::milliseconds(500), std::chrono::seconds(10)));
    EXPECT_FALSE(request->IsDone());  // arrived on the worker, not yet handed over
    EXPECT_EQ(request->Bytes(), "");

    RunUntilDone(*request);
    EXPECT_EQ(request->Result(), WebRequestResult::Success);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Text(), "{\"name\":\"\xC3\xA9\"}");
    EXPECT_EQ(request->Bytes().size(), 16u);
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
    EXPECT_EQ(queue.PendingCount(), 0u);

    request->Release();
    EXPECT_EQ(request->Bytes(), "");
}

TEST_F(WebRequestTest, FailuresReportTheirKindAndNever200) {
    // The four files exist, so their failures come from the fault rules; "missing" has neither
    // file nor rule and gets the server's ordinary 404.
    for (const char* name : {"a", "b", "c", "d"}) WriteServed(name, std::string(1000, 'x'));
    Serve({"/a=status:404", "/b=status:500", "/c=reset", "/d=truncate:5"});
    struct Case {
        std::string path;
        WebRequestResult result;
        long code;
    };
    for (const Case& c : std::vector<Case>{{"a", WebRequestResult::ProtocolError, 404},
                                           {"b", WebRequestResult::ProtocolError, 500},
                                           {"c", WebRequestResult::ConnectionError, 0},
                                           {"d", WebRequestResult::ConnectionError, 0},
                                           {"missing", WebRequestResult::ProtocolError, 404}}) {
        auto request = WithTimeout(WebRequest::Get(UrlOf(c.path)));
        Send(request);
        RunUntilDone(*request);
        EXPECT_TRUE(request->IsDone()) << c.path;
        EXPECT_EQ(request->Result(), c.result) << c.path;
        EXPECT_EQ(request->ResponseCode(), c.code) << c.path;
        EXPECT_NE(request->Error(), "") << c.path;
    }
}

TEST_F(WebRequestTest, UnreachableServerIsAConnectionError) {
    Serve();
    // The address is taken while the server still runs; after Stop it leads nowhere.
    std::string url = UrlOf("a");
    server->Stop();
    auto request = WithTimeout(WebRequest::Get(url));
    Send(request);
    RunUntilDone(*request);
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->ResponseCode(), 0);
}

TEST_F(WebRequestTest, TimeOutEndsAHangingRequestOnTheRealTimeClock) {
    Serve({"*=hang"});
    auto request = WithTimeout(WebRequest::Get(UrlOf("manifest.json")));
    Send(request);
    // Stops just short of the 10 s limit, and the 0.2 s below carry the clock over it. Both are
    // virtual seconds, so the test does not take 10 real ones.
    RunFor(9.9);
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->Result(), WebRequestResult::InProgress);
    RunUntilDone(*request, 0.2);
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_EQ(request->Error(), "Request timeout");
    EXPECT_GE(now, 10.0);
}

TEST_F(WebRequestTest, SlowAnswerWithinTheTimeOutSucceeds) {
    WriteServed("slow.json", "{}");
    // The delay is real time and shorter than the fixture's 500 ms quiet window, so the wait
    // before a frame takes in the answer while little virtual time has passed.
    Serve({"*=delay:0.2"});
    auto request = WithTimeout(WebRequest::Get(UrlOf("slow.json")), 1);
    Send(request);
    RunUntilDone(*request);
    EXPECT_EQ(request->Result(), WebRequestResult::Success);
    EXPECT_LT(now, 1.0);
}

TEST_F(WebRequestTest, AbortEndsTheRequestAtOnce) {
    Serve({"*=hang"});
    auto request = WithTimeout(WebRequest::Get(UrlOf("a")));
    Send(request);
    RunFor(0.1);
    request->Abort();
    // No frame runs between Abort and these checks, so Abort itself must end the request.
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->Error(), "Request aborted");
    EXPECT_EQ(request->ResponseCode(), 0);
}

TEST_F(WebRequestTest, FileAddressesReadLocalFiles) {
    std::filesystem::path file = folder / "cover photo.png";
    std::ofstream(file) << "local";
    struct Case {
        std::string url;
        WebRequestResult result;
        long code;
    };
    for (const Case& c : std::vector<Case>{{"file://" + (folder / "cover%20photo.png").string(), WebRequestResult::Success, 200},
                                           {file.string(), WebRequestResult::Success, 200},
                                           {(folder / "missing.png").string(), WebRequestResult::ConnectionError, 0}}) {
        auto request = WithTimeout(WebRequest::Get(c.url));
        Send(request);
        RunUntilDone(*request);
        EXPECT_EQ(request->Result(), c.result) << c.url;
        EXPECT_EQ(request->ResponseCode(), c.code) << c.url;
        EXPECT_EQ(request->Text(), c.code == 200 ? "local" : "") << c.url;
    }
}

TEST_F(WebRequestTest, ImageRequestDecodesPicturesAndKeepsTheBytes) {
    // One opaque red pixel and one blue pixel with alpha 128. The blue must come back as 255,
    // which shows that colours are not multiplied by alpha.
    std::string png = PngOf(2, 1, {255, 0, 0, 255, 0, 0, 255, 128});
    WriteServed("coverphotos/BOOK1.png", png);
    WriteServed("coverphotos/BROKEN.png", "not a picture");
    Serve();

    auto cover = WithTimeout(WebRequest::GetImage(UrlOf("coverphotos/BOOK1.png")));
    Send(cover);
    RunUntilDone(*cover);
    EXPECT_EQ(cover->Result(), WebRequestResult::Success);
    EXPECT_EQ(cover->Image().width, 2);
    EXPECT_EQ(cover->Image().height, 1);
    EXPECT_EQ(cover->Image().pixels, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
    EXPECT_EQ(cover->Bytes(), png);

    auto broken = WithTimeout(WebRequest::GetImage(UrlOf("coverphotos/BROKEN.png")));
    Send(broken);
    RunUntilDone(*broken);
    // The bytes arrived, but they do not decode, so the code reads 0 and a caller checking for 200
    // does not take the answer for a picture.
    EXPECT_EQ(broken->Result(), WebRequestResult::DataProcessingError);
    EXPECT_EQ(broken->ResponseCode(), 0);
    EXPECT_TRUE(broken->Image().IsEmpty());
}

}  // namespace
}  // namespace engine::testing
