// A body downloaded to a file reaches its path only complete and with status 200;
// a body cut short is kept beside it and the next request fetches only the rest.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/engine/net/NetFixture.h"
#include "platform/engine/net/WebRequest.h"
#include "support/NginxServer.h"

namespace engine::testing {
namespace {

// Gives the tests a served body, a download folder and helpers that interrupt or finish a
// download. Most tests first leave a partial file with CutAt() and then check what a later request
// sends, keeps or removes.
class DownloadToFileTest : public NetFixture {
protected:
    DownloadToFileTest() {
        // The letters repeat every 26 bytes. Byte 1000 is 'm', so a rest of the body joined at a
        // wrong place, such as a fresh copy starting with 'a', does not compare equal.
        for (int i = 0; i < 300000; ++i) body += static_cast<char>('a' + i % 26);
        WriteServed("android-1-2-0/bundle", body);
    }

    std::shared_ptr<WebRequest> Download(const std::string& path = "android-1-2-0/bundle", int timeout = 10,
                                         const std::string& target = "bundle") {
        return Sent(WebRequest::GetFile(UrlOf(path), downloads / target), timeout);
    }

    /// Downloads the bundle from a server that cuts it after `cut` bytes.
    void CutAt(std::uint64_t cut) {
        // A rule is a path, or * for every path, then the fault. Here the connection ends early,
        // which must leave the part and its validator, the note of which version the part came
        // from.
        Serve({"*=truncate:" + std::to_string(cut)});
        auto request = Download();
        RunUntilDone(*request);
        ASSERT_EQ(request->Result(), WebRequestResult::ConnectionError) << request->Error();
        ASSERT_EQ(Downloads(), (std::vector<std::string>{"bundle.part", "bundle.part.validator"}));
        ASSERT_EQ(std::filesystem::file_size(downloads / "bundle.part"), cut);
    }

    /// Downloads the bundle from a server without faults; returns the body bytes it sent.
    std::uint64_t DownloadWhole() {
        // The byte count returned below belongs to the server started here, so bytes sent by
        // earlier servers are not in it. That lets callers tell a continued download from a full
        // one.
        Serve();
        auto request = Download();
        RunUntilDone(*request);
        EXPECT_EQ(request->Result(), WebRequestResult::Success) << request->Error();
        // A continued download reports 200 as well, although the server answers such a request
        // with 206. Callers see one complete body either way.
        EXPECT_EQ(request->ResponseCode(), 200);
        EXPECT_EQ(Downloads(), std::vector<std::string>{"bundle"});
        return server->BytesServed("/android-1-2-0/bundle");
    }

    std::string body;
};

// Megabyte `index` of a large served file: a byte pattern marked with its index.
std::string Megabyte(std::uint32_t index) {
    std::string block(1 << 20, '\0');
    // Neighbouring blocks carry the same pattern shifted by one byte. The index written over the
    // first four bytes below marks each block's place, so missing or swapped megabytes are
    // noticed.
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i + index) * 2654435761u >> 24);
    block.replace(0, sizeof index, reinterpret_cast<const char*>(&index), sizeof index);
    return block;
}

// Compares one megabyte at a time so that a large file need not fit in memory. A short read fails
// the check, and the final peek rejects extra bytes after the last block.
bool HoldsMegabytes(const std::filesystem::path& path, std::uint32_t count) {
    std::ifstream in(path, std::ios::binary);
    std::string read(1 << 20, '\0');
    for (std::uint32_t i = 0; i < count; ++i)
        if (!in.read(read.data(), static_cast<std::streamsize>(read.size())) || read != Megabyte(i)) return false;
    return in.peek() == std::ifstream::traits_type::eof();
}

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

TEST_F(DownloadToFileTest, FailedTransfersLeaveNothingAtThePathAndKeepOnlyACutBody) {
    Serve({"/cut=truncate:1000", "/reset=reset", "/gone=status:404", "/hang=hang"});
    for (const char* name : {"cut", "reset", "gone"}) WriteServed(name, body);
    // Of these four, the cut transfer alone leaves files behind. The name "missing" has neither a
    // rule nor a served file.
    for (const char* name : {"cut", "reset", "gone", "missing"}) {
        auto request = Download(name, 10, name);
        RunUntilDone(*request);
        EXPECT_TRUE(request->IsDone()) << name;
        EXPECT_NE(request->ResponseCode(), 200) << name;
        request->Release();
    }
    EXPECT_EQ(Downloads(), (std::vector<std::string>{"cut.part", "cut.part.validator"}));
    auto aborted = Download("hang", 10, "hang");
    // Gives the request time to get under way before it is aborted. The files of the other
    // download must survive, since they belong to a different target.
    test.RunFor(0.1);
    aborted->Abort();
    EXPECT_EQ(Downloads(), (std::vector<std::string>{"cut.part", "cut.part.validator"}));
}

TEST_F(DownloadToFileTest, ACutBodyOutlastsFailedAttemptsAndOnlyTheRestIsFetched) {
    CutAt(1000);
    for (const char* fault : {"*=hang", "*=status:503", "*=reset"}) {
        Serve({fault});
        // The short timeout ends the hanging attempt after 2 seconds. A hang, an error status and
        // a reset must each leave the 1000 kept bytes as they are, so the last request needs
        // 300000 - 1000 = 299000 bytes.
        auto failed = Download("android-1-2-0/bundle", 2);
        RunUntilDone(*failed);

        EXPECT_NE(failed->ResponseCode(), 200) << fault;
        failed->Release();
        EXPECT_EQ(std::filesystem::file_size(downloads / "bundle.part"), 1000u) << fault;
    }
    EXPECT_EQ(DownloadWhole(), body.size() - 1000);
    EXPECT_EQ(ReadFile(downloads / "bundle"), body);
}

TEST_F(DownloadToFileTest, ALargeBodyCutAtNinetyPercentFetchesOnlyTheLastTenPercent) {
    constexpr std::uint32_t megabytes = 200;
    {
        std::ofstream file(served / "android-1-2-0" / "bundle", std::ios::binary | std::ios::trunc);
        for (std::uint32_t i = 0; i < megabytes; ++i) file << Megabyte(i);
    }
    // 200 MB are 209715200 bytes; the cut falls at 188743680 and leaves 20971520 to fetch.
    // Dividing first loses nothing, because the size is a multiple of 10.
    const std::uint64_t size = std::uint64_t{megabytes} << 20, cut = size / 10 * 9;
    CutAt(cut);
    EXPECT_EQ(server->BytesServed("/android-1-2-0/bundle"), cut);
    EXPECT_EQ(DownloadWhole(), size - cut);
    EXPECT_TRUE(HoldsMegabytes(downloads / "bundle", megabytes));
}

TEST_F(DownloadToFileTest, ABodyChangedOnTheServerOrNotContinuableIsFetchedWhole) {
    CutAt(1000);
    std::string changed = body;
    changed[5] = '!';
    WriteServed("android-1-2-0/bundle", changed);  // same size, new version
    // The size cannot reveal the change, so the validator has to. Joining the old 1000 bytes to
    // the new rest would keep the old byte 5.
    EXPECT_EQ(DownloadWhole(), body.size());
    EXPECT_EQ(ReadFile(downloads / "bundle"), changed);

    // A kept part as long as the file (the app stopped before moving it) cannot
    // be continued: the server answers 416 and the body is fetched whole.
    WriteServed("android-1-2-0/bundle", body);
    // CutAt() expects the partial file and its validator to be the sole files in the folder, so
    // the finished download has to go first.
    std::filesystem::remove(downloads / "bundle");
    CutAt(1000);
    // The part grows to 1000 + 300000 = 301000 bytes, so the request asks for a range that begins
    // past the end of the body.
    std::ofstream(downloads / "bundle.part", std::ios::binary | std::ios::app) << body;
    EXPECT_EQ(DownloadWhole(), body.size());
    EXPECT_EQ(ReadFile(downloads / "bundle"), body);
}

// The HTTP date of a file's modification time, as web servers send it in Last-Modified.
std::string LastModified(const std::filesystem::path& file) {
    // File times count whole seconds here and are turned into UTC. A time of 0 gives "Thu, 01 Jan
    // 1970 00:00:00 GMT".
    struct stat info {};
    stat(file.c_str(), &info);
    std::tm utc{};
    gmtime_r(&info.st_mtime, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

TEST_F(DownloadToFileTest, NginxContinuesAPartialOfItsVersionAndSendsAnotherVersionWhole) {
    NginxServer nginx({served, test.dataPath() / "nginx", {}});
    const std::string url = nginx.HttpUrl() + "android-1-2-0/bundle";
    const std::size_t cut = body.size() / 10 * 9;
    // The first validator matches the served file, the second is a tag the server does not know.
    // Both rounds start from the same 270000 bytes and must end with the same complete file.
    for (const std::string& validator : {LastModified(served / "android-1-2-0" / "bundle"), std::string("\"old\"")}) {
        std::ofstream(downloads / "bundle.part", std::ios::binary) << body.substr(0, cut);
        std::ofstream(downloads / "bundle.part.validator", std::ios::binary) << validator;
        auto request = Sent(WebRequest::GetFile(url, downloads / "bundle"));
        RunUntilDone(*request);
        EXPECT_EQ(request->ResponseCode(), 200) << request->Error();
        EXPECT_EQ(ReadFile(downloads / "bundle"), body);
        EXPECT_EQ(Downloads(), std::vector<std::string>{"bundle"});
    }
    std::istringstream log(nginx.AccessLog());
    std::string resumed, whole;
    std::getline(log, resumed);
    std::getline(log, whole);
    // Both requests ask for the range from 270000 on; the server's answer differs. It sends 206
    // with the remaining 30000 bytes for the matching validator and 200 with all 300000 for the
    // other.
    const std::string range = " - bytes=" + std::to_string(cut) + "- ";
    EXPECT_TRUE(resumed.starts_with("/android-1-2-0/bundle 206 " + std::to_string(body.size() - cut) + range)) << resumed;
    EXPECT_TRUE(whole.starts_with("/android-1-2-0/bundle 200 " + std::to_string(body.size()) + range)) << whole;
}

TEST_F(DownloadToFileTest, AbortRemovesAKeptPartialAndABodyThatArrived) {
    CutAt(1000);
    Serve({"*=hang"});
    auto cancelled = Download();
    test.RunFor(0.1);
    // Unlike a failed attempt, an abort gives up the download for good, so even the part kept from
    // the earlier request goes.
    cancelled->Abort();
    EXPECT_TRUE(Downloads().empty());

    Serve();
    auto request = Download();
    // Waits for the transfer without running frames, so the body has arrived but the request has
    // not yet finished. An abort at this point must still win over the success.
    ASSERT_TRUE(web().WaitUntilSettled());
    EXPECT_EQ(Downloads().size(), 2u);  // the partial file, complete but not handed over, and its validator
    request->Abort();
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_TRUE(Downloads().empty());
}

TEST_F(DownloadToFileTest, TwoRequestsForOnePathAtOnceEachWriteAWholeBody) {
    CutAt(1000);
    Serve();
    // Both requests start with the same kept part and the same target. Writing into one partial
    // file together would mix their bytes, so the body is compared as well as the results.
    auto first = Download(), second = Download();
    RunUntilDone(*first);
    RunUntilDone(*second);
    EXPECT_EQ(first->Result(), WebRequestResult::Success) << first->Error();
    EXPECT_EQ(second->Result(), WebRequestResult::Success) << second->Error();
    EXPECT_EQ(ReadFile(downloads / "bundle"), body);
    EXPECT_EQ(Downloads(), std::vector<std::string>{"bundle"});
}

TEST_F(DownloadToFileTest, DroppedRequestLeavesNoFile) {
    Serve({"*=hang"});
    auto request = Download();
    test.RunFor(0.1);
    // Only the handle is dropped, with neither Abort() nor Release() called, and the running
    // transfer must clean up after itself.
    request.reset();
    EXPECT_TRUE(Downloads().empty());
}

TEST_F(DownloadToFileTest, FailedDownloadKeepsThePreviousCompleteFile) {
    std::ofstream(downloads / "bundle") << "previous";
    Serve({"/android-1-2-0/gone=status:404"});
    // The request names another path but uses the default target, so it aims at the file that
    // already exists. The old contents may be replaced by a complete body, not by a failure.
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
    // The server is healthy and the fault is local, so this must not look like a connection error.
    // The code stays 0 and the message names the folder.
    EXPECT_EQ(request->Result(), WebRequestResult::DataProcessingError);
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_NE(request->Error().find("no-such-folder"), std::string::npos) << request->Error();
}

}  // namespace
}  // namespace engine::testing
