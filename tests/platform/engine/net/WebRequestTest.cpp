/*
 * Sends requests to a local server or to local files and checks the result, code, error and body
 * they end with. Transfers run on a worker while their outcome is handed over in a frame, so the
 * tests run frames before they look. Fault rules given to Serve make the server fail, stall or cut
 * an answer short. Small pictures are encoded in memory, which gives the image test known sizes
 * and pixels to compare with.
 */
#include "platform/engine/net/WebRequest.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/engine/net/NetFixture.h"

namespace engine::testing {
namespace {

using WebRequestTest = NetFixture;

// stb hands over the encoded file in successive pieces; the context is the string they are
// appended to, so it must outlive the write call.
void AppendTo(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<char*>(data), static_cast<std::size_t>(size));
}

std::string PngOf(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string png;
    // The last argument is the length of a row in bytes: four channels per pixel, so 8 for a width
    // of 2.
    stbi_write_png_to_func(AppendTo, &png, width, height, 4, rgba.data(), width * 4);
    return png;
}

std::string JpegOf(int width, int height) {
    // One even grey in three channels, without alpha. JPEG loses detail, so the test using it
    // compares sizes and not pixel values.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3), 200);
    std::string jpeg;
    stbi_write_jpg_to_func(AppendTo, &jpeg, width, height, 3, rgb.data(), 90);
    return jpeg;
}

// Has no behaviour of its own; it exists so that a task has a component to run on.
struct Fetcher : Behaviour {
    static void Describe(TypeBuilder<Fetcher>&) {}
};

TEST_F(WebRequestTest, TextRequestGetsTheBodyAtTheFrameAfterItArrived) {
    WriteServed("android-1-2-0/bookList.json", "\xEF\xBB\xBF{\"name\":\"\xC3\xA9\"}");
    Serve();
    auto request = Sent(WebRequest::Get(UrlOf("android-1-2-0/bookList.json")));
    // Waits for the worker without running a frame, which exposes the moment between arrival and
    // hand-over.
    ASSERT_TRUE(web().WaitUntilSettled());
    EXPECT_FALSE(request->IsDone());  // arrived on the worker, not yet handed over
    EXPECT_EQ(request->Bytes(), "");

    test.RunFrames(1);
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), WebRequestResult::Success);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Text(), "{\"name\":\"\xC3\xA9\"}");
    // Bytes keeps the raw body: 3 bytes of byte-order mark and 13 of JSON, in which the accented
    // letter takes two. Text has dropped the mark.
    EXPECT_EQ(request->Bytes().size(), 16u);
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
    EXPECT_EQ(web().PendingCount(), 0u);

    request->Release();
    EXPECT_EQ(request->Bytes(), "");
}

TEST_F(WebRequestTest, FrameTaskAwaitsARequest) {
    WriteServed("bookList.json", "{}");
    Serve();
    TypeRegistry::Global().Register<Fetcher>("WebRequestTestFetcher");
    auto* fetcher = CreateObject("Fetcher").AddComponent<Fetcher>();
    // The address is taken by value so that it lives in the coroutine frame. A reference to the
    // temporary made by UrlOf could dangle once the task is suspended.
    auto fetch = [](std::string url) -> FrameTask {
        auto request = WebRequest::Get(url);
        request->timeout = 10;
        request->Send();
        co_await *request;
        // The yielded value is what task.Result<long>() reads after the task has ended.
        co_yield request->ResponseCode();
    };
    TaskRef task = fetcher->StartTask(fetch(UrlOf("bookList.json")));
    ASSERT_TRUE(test.RunUntil([&] { return task.IsDone(); }, 5));
    EXPECT_EQ(task.Result<long>(), 200);
}

TEST_F(WebRequestTest, FailuresReportTheirKindAndNever200) {
    for (const char* name : {"a", "b", "c", "d"}) WriteServed(name, std::string(1000, 'x'));
    // Each rule names one path, so a single server covers all the cases. "missing" has neither a
    // rule nor a file and gets an ordinary 404.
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
        auto request = Sent(WebRequest::Get(UrlOf(c.path)));
        RunUntilDone(*request);
        EXPECT_TRUE(request->IsDone()) << c.path;
        EXPECT_EQ(request->Result(), c.result) << c.path;
        // A connection error goes with code 0, even for "d", where part of an answer was sent. A
        // caller can therefore not mistake a broken transfer for a 200.
        EXPECT_EQ(request->ResponseCode(), c.code) << c.path;
        EXPECT_NE(request->Error(), "") << c.path;
        EXPECT_TRUE(test.log().Contains(LogLevel::Warning, UrlOf(c.path))) << c.path;
    }
}

TEST_F(WebRequestTest, UnreachableServerIsAConnectionError) {
    Serve();
    // Taken while the server is up, so the request goes to an address where nothing answers after
    // Stop.
    std::string url = UrlOf("a");
    server->Stop();
    auto request = Sent(WebRequest::Get(url));
    RunUntilDone(*request);
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->ResponseCode(), 0);
}

TEST_F(WebRequestTest, TimeOutEndsAHangingRequestOnTheRealTimeClock) {
    Serve({"*=hang"});
    double start = Time::realtimeSinceStartup();
    auto request = Sent(WebRequest::Get(UrlOf("manifest.json")));
    // Stops just short of the 10-second default of Sent. The 0.2 seconds allowed below bring the
    // total to 10.1, so the request has to end within that small window.
    test.RunFor(9.9);
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->Result(), WebRequestResult::InProgress);
    RunUntilDone(*request, 0.2);
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_EQ(request->Error(), "Request timeout");
    EXPECT_GE(Time::realtimeSinceStartup() - start, 10.0);
}

TEST_F(WebRequestTest, SlowAnswerWithinTheTimeOutSucceeds) {
    WriteServed("slow.json", "{}");
    Serve({"*=delay:0.2"});
    double start = Time::realtimeSinceStartup();
    // The answer takes 0.2 seconds and the limit is 1. If virtual frames ran ahead of the real
    // server, they would use up that second before the answer came.
    auto request = Sent(WebRequest::Get(UrlOf("slow.json")), 1);
    RunUntilDone(*request);
    EXPECT_EQ(request->Result(), WebRequestResult::Success);
    EXPECT_LT(Time::realtimeSinceStartup() - start, 1.0);  // virtual frames waited for the server
}

TEST_F(WebRequestTest, AbortEndsTheRequestAtOnce) {
    Serve({"*=hang"});
    auto request = Sent(WebRequest::Get(UrlOf("a")));
    test.RunFor(0.1);
    // No frame runs between this call and the checks, so Abort itself has to finish the request.
    request->Abort();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->Error(), "Request aborted");
    EXPECT_EQ(request->ResponseCode(), 0);
}

TEST_F(WebRequestTest, FileAddressesReadLocalFiles) {
    std::filesystem::path file = test.dataPath() / "cover photo.png";
    // The temporary stream closes at the end of the statement, so the content is on disk before a
    // request reads it.
    std::ofstream(file) << "local";
    struct Case {
        std::string url;
        WebRequestResult result;
        long code;
    };
    // The same file is reached in two ways: a file address with its space escaped as %20, and a
    // plain path with the space as it is. Local reads use the codes of a web answer, 200 when
    // found and 0 when not.
    for (const Case& c :
         std::vector<Case>{{"file://" + (test.dataPath() / "cover%20photo.png").string(), WebRequestResult::Success, 200},
                           {file.string(), WebRequestResult::Success, 200},
                           {(test.dataPath() / "missing.png").string(), WebRequestResult::ConnectionError, 0}}) {
        auto request = Sent(WebRequest::Get(c.url));
        RunUntilDone(*request);
        EXPECT_EQ(request->Result(), c.result) << c.url;
        EXPECT_EQ(request->ResponseCode(), c.code) << c.url;
        EXPECT_EQ(request->Text(), c.code == 200 ? "local" : "") << c.url;
    }
}

TEST_F(WebRequestTest, ImageRequestDecodesPicturesAndKeepsTheBytes) {
    // One opaque red pixel and one half-transparent blue one, so swapped channels or a lost alpha
    // would show.
    std::string png = PngOf(2, 1, {255, 0, 0, 255, 0, 0, 255, 128});
    WriteServed("coverphotos/BOOK1.png", png);
    WriteServed("coverphotos/BROKEN.png", "not a picture");
    Serve();

    auto cover = Sent(WebRequest::GetImage(UrlOf("coverphotos/BOOK1.png")));
    RunUntilDone(*cover);
    EXPECT_EQ(cover->Result(), WebRequestResult::Success);
    EXPECT_EQ(cover->Image().width, 2);
    EXPECT_EQ(cover->Image().height, 1);
    EXPECT_EQ(cover->Image().pixels, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
    EXPECT_EQ(cover->Bytes(), png);

    // Written while the server is already running; files added to its folder later are served too.
    WriteServed("coverphotos/BOOK2.jpg", JpegOf(3, 2));
    auto photo = Sent(WebRequest::GetImage(UrlOf("coverphotos/BOOK2.jpg")));
    RunUntilDone(*photo);
    EXPECT_EQ(photo->Image().width, 3);
    EXPECT_EQ(photo->Image().height, 2);
    // The three-channel picture is widened to four bytes per pixel: 3 x 2 x 4 = 24.
    EXPECT_EQ(photo->Image().pixels.size(), 3u * 2u * 4u);

    auto broken = Sent(WebRequest::GetImage(UrlOf("coverphotos/BROKEN.png")));
    RunUntilDone(*broken);
    EXPECT_EQ(broken->Result(), WebRequestResult::DataProcessingError);
    // The bytes arrived, but a picture that cannot be decoded reports 0 and not the 200 of the
    // transfer.
    EXPECT_EQ(broken->ResponseCode(), 0);
    EXPECT_TRUE(broken->Image().IsEmpty());
}

}  // namespace
}  // namespace engine::testing
