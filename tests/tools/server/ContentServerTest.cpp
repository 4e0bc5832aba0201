/*
 * Runs the content server on a local port and talks to it over plain sockets, so that cut, reset
 * and unanswered connections can be seen as they arrive. A test puts files below the root, starts
 * the server with fault rules of the form pattern=fault, sends requests and compares answers, log
 * lines and counters. The log is read by waiting for a number of lines, because the server writes
 * it on its own time, apart from the client's reading.
 */
#include "server/ContentServer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tools/server/RawHttp.h"
#include "tools/server/ServerFixture.h"

namespace tools::testing {
namespace {

using ContentServerTest = ServerFixture;

TEST_F(ContentServerTest, ServesFilesAndLogsEachRequest) {
    WriteFile("android-1-2-0/bookList.json", "{\"publicationList\":[]}");
    ContentServer& server = Start();

    RawResponse found = RawGet(server.Port(), "/android-1-2-0/bookList.json");
    EXPECT_EQ(found.status, 200);
    EXPECT_EQ(found.body, "{\"publicationList\":[]}");
    EXPECT_EQ(found.headers["content-type"], "application/json");
    EXPECT_EQ(RawGet(server.Port(), "/android-1-2-0/missing.json").status, 404);
    EXPECT_EQ(RawGet(server.Port(), "/android-1-2-0").status, 404);  // a folder is not a file

    // Each line ends in the status and the number of body bytes sent. The list is 22 bytes long;
    // the 404 answers carry the text "HTTP status 404" and a line break, 16 bytes.
    EXPECT_EQ(log.WaitFor(3), (std::vector<std::string>{
                                  "GET /android-1-2-0/bookList.json 200 22",
                                  "GET /android-1-2-0/missing.json 404 16",
                                  "GET /android-1-2-0 404 16",
                              }));
    EXPECT_EQ(server.RequestCount("/android-1-2-0/bookList.json"), 1u);
    EXPECT_EQ(server.Url(), "http://127.0.0.1:" + std::to_string(server.Port()) + "/");
}

TEST_F(ContentServerTest, RefusesPathsOutsideTheFolder) {
    std::ofstream(folder / "secret.txt") << "secret";
    std::ofstream(folder / "outside" / "secret.txt") << "secret";
    std::filesystem::create_directory_symlink(folder / "outside", root / "link");
    ContentServer& server = Start();

    // Each target tries another way out of the root: a parent folder, the same with its dots
    // percent-encoded, a climb after a step down, a link inside the root that points outside, and
    // an encoded NUL character. The answer must be 403, not 404, and must not repeat the name or
    // text of the file.
    for (const char* target : {"/../secret.txt", "/%2e%2e/secret.txt", "/a/../../secret.txt",
                               "/link/secret.txt", "/%00secret.txt"}) {
        RawResponse response = RawGet(server.Port(), target);
        EXPECT_EQ(response.status, 403) << target;
        EXPECT_EQ(response.body.find("secret"), std::string::npos) << target;
    }
}

TEST_F(ContentServerTest, AnswersStatusFaultsAndFailsFirstRequestsPerPath) {
    WriteFile("a.json", "A");
    WriteFile("b.json", "B");
    WriteFile("data/x.bin", "X");
    // A pattern matches with or without the leading slash of the path. fail-first:2:500 answers
    // the first two requests for a path with 500 and serves the file from then on.
    ContentServer& server = Start({"data/*=status:503", "*.json=fail-first:2:500"});

    RawResponse unavailable = RawGet(server.Port(), "/data/x.bin");
    EXPECT_EQ(unavailable.status, 503);
    EXPECT_FALSE(unavailable.body.empty());

    std::vector<int> statuses;
    // The requests are interleaved to show that each path has its own count: a.json is asked for
    // 1st, 3rd and 4th, so its third request, the 4th overall, gets 200; b.json comes 2nd, 5th and
    // 6th and recovers at the 6th.
    for (const char* target : {"/a.json", "/b.json", "/a.json", "/a.json", "/b.json", "/b.json"})
        statuses.push_back(RawGet(server.Port(), target).status);
    EXPECT_EQ(statuses, (std::vector<int>{500, 500, 500, 200, 500, 200}));
}

TEST_F(ContentServerTest, DelayedRequestIsServedAfterTheDelay) {
    WriteFile("slow.txt", "slow");
    ContentServer& server = Start({"/slow.txt=delay:0.1"});
    // The clock starts before the connection is made, so the measured time covers at least the
    // delay. There is no upper bound, so a slow machine cannot fail the test.
    auto start = std::chrono::steady_clock::now();
    RawResponse response = RawGet(server.Port(), "/slow.txt");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "slow");
}

TEST_F(ContentServerTest, TruncateAnnouncesTheFullLengthAndCloses) {
    WriteFile("big.bin", std::string(1000, 'x'));
    ContentServer& server = Start({"*.bin=truncate:10"});
    RawResponse response = RawGet(server.Port(), "/big.bin");
    EXPECT_EQ(response.status, 200);
    // The header promises 1000 bytes while 10 arrive, which is how a client can tell that the
    // download was cut. The log counts the 10 bytes sent.
    EXPECT_EQ(response.headers["content-length"], "1000");
    EXPECT_EQ(response.body, std::string(10, 'x'));
    EXPECT_EQ(log.WaitFor(1).at(0), "GET /big.bin 200 10");
}

TEST_F(ContentServerTest, AnswersByteRangesOfTheVersionNamedByIfRange) {
    WriteFile("book.bin", "0123456789");
    ContentServer& server = Start({"/cut.bin=truncate:3"});
    // Written after the start: files are looked up when they are requested.
    WriteFile("cut.bin", "0123456789");
    RawResponse whole = RawGet(server.Port(), "/book.bin");
    ASSERT_EQ(whole.status, 200);
    const std::string etag = whole.headers["etag"], modified = whole.headers["last-modified"];
    EXPECT_FALSE(etag.empty());
    EXPECT_EQ(whole.headers["accept-ranges"], "bytes");

    // The file has 10 bytes. A range running past the end is clipped, so 8-99 becomes 8-9; one
    // starting at 10 has nothing to give and gets 416. An If-Range that names another version, and
    // a request for two ranges at once, are answered with the whole file and status 200. An empty
    // contentRange means that the header is absent.
    struct Case {
        std::string headers;
        int status;
        std::string body, contentRange;
    } cases[] = {
        {"Range: bytes=4-\r\n", 206, "456789", "bytes 4-9/10"},
        {"Range: bytes=2-5\r\n", 206, "2345", "bytes 2-5/10"},
        {"Range: bytes=8-99\r\n", 206, "89", "bytes 8-9/10"},
        {"Range: bytes=4-\r\nIf-Range: " + etag + "\r\n", 206, "456789", "bytes 4-9/10"},
        {"Range: bytes=4-\r\nIf-Range: " + modified + "\r\n", 206, "456789", "bytes 4-9/10"},
        {"Range: bytes=4-\r\nIf-Range: \"another-version\"\r\n", 200, "0123456789", ""},
        {"Range: bytes=0-1,4-5\r\n", 200, "0123456789", ""},
        {"Range: bytes=10-\r\n", 416, "HTTP status 416\n", "bytes */10"},
    };
    for (const Case& c : cases) {
        RawResponse response = RawGet(server.Port(), "/book.bin", c.headers);
        EXPECT_EQ(response.status, c.status) << c.headers;
        EXPECT_EQ(response.body, c.body) << c.headers;
        EXPECT_EQ(response.headers["content-range"], c.contentRange) << c.headers;
    }

    // A cut applies to the bytes of each answer, and every body byte sent is counted.
    EXPECT_EQ(RawGet(server.Port(), "/cut.bin").body, "012");
    // The range is applied first and the cut second: 7- leaves the three bytes 789, which just fit
    // the limit of 3. Both answers together make the 6 bytes counted below.
    EXPECT_EQ(RawGet(server.Port(), "/cut.bin", "Range: bytes=7-\r\n").body, "789");
    EXPECT_EQ(server.BytesServed("/cut.bin"), 6u);
    // The first term is the plain request, the others are the cases in order; the error text of
    // the 416 answer is not part of the sum.
    EXPECT_EQ(server.BytesServed("/book.bin"), 10u + 6 + 4 + 2 + 6 + 6 + 10 + 10);
}

TEST_F(ContentServerTest, ResetClosesWithoutAnswer) {
    WriteFile("a.json", "A");
    ContentServer& server = Start({"*=reset"});
    // Not even a status line arrives; the log shows this as status 0 with 0 bytes.
    EXPECT_EQ(RawGet(server.Port(), "/a.json").received, "");
    EXPECT_EQ(log.WaitFor(1).at(0), "GET /a.json 0 0");
}

TEST_F(ContentServerTest, HangNeverAnswersUntilTheClientLeavesOrTheServerStops) {
    WriteFile("a.json", "A");
    ContentServer& server = Start({"*=hang"});

    int leaving = OpenGet(server.Port(), "/a.json");
    // Waits until the server holds the request. Closing earlier could end the connection before
    // the request was read, and the hang would not be tested.
    ASSERT_TRUE(server.WaitForRequests("/a.json", 1));
    close(leaving);
    EXPECT_EQ(log.WaitFor(1).at(0), "GET /a.json 0 0");

    int waiting = OpenGet(server.Port(), "/a.json");
    ASSERT_TRUE(server.WaitForRequests("/a.json", 2));
    // Stop has to release the request still hanging; the client then sees the connection end
    // without a byte.
    server.Stop();
    EXPECT_EQ(ReadToEnd(waiting).received, "");
    close(waiting);
}

TEST_F(ContentServerTest, StopsPromptlyWithIdleKeepAliveConnections) {
    WriteFile("a.json", "A");
    ContentServer& server = Start();
    int fd = OpenGet(server.Port(), "/a.json", true);
    log.WaitFor(1);  // answered; the connection now idles in keep-alive
    server.Stop();   // must not wait for the keep-alive time-out
    // The answer was sent before the stop and still waits in the client's socket, so it can be
    // read although the server is gone.
    EXPECT_EQ(ReadToEnd(fd).status, 200);
    close(fd);
}

TEST(ContentServer, RefusesARootThatIsNotAFolder) {
    ContentServer::Options options;
    options.root = "/nonexistent/content";
    // The constructor itself checks the root, so a wrong folder is reported before there is a
    // server to start.
    EXPECT_THROW(ContentServer{options}, std::runtime_error);
}

}  // namespace
}  // namespace tools::testing
