#pragma once
// A GET request whose outcome the main thread sees change only at the start of a frame.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/render/DecodedImage.h"

namespace engine {

class FileBody;
class ImageBody;
class MemoryBody;
class ResponseBody;
class WebTransfer;
class WebWorker;
class WebRequestQueue;

/// How a web request stands.
enum class WebRequestResult {
    InProgress,           ///< not finished (an HTTP error status may already show)
    Success,              ///< finished with an answer that is not an HTTP error
    ConnectionError,      ///< could not connect, cut short, aborted or timed out
    ProtocolError,        ///< the server answered with an HTTP error status (400 and above)
    DataProcessingError,  ///< the answer came but could not be kept (file, image)
};

/// A GET for a text/bytes body, a body streamed to a file, or a picture. Made
/// with Get, GetFile or GetImage, given a `timeout`, then sent; the worker thread
/// runs it and its state is handed over at the start of each frame (so it only
/// changes between frames). A frame task polls IsDone or awaits the request:
/// `co_await *request;`. Addresses are
/// http://, https://, file:// or a bare absolute path (read as a file). A finished
/// request reports response code 200 only with the Success result; one that
/// failed below HTTP (cut short, aborted, timed out) reports 0.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    /// A request whose body is kept in memory (Text, Bytes).
    static std::shared_ptr<WebRequest> Get(std::string url);

    /// A request whose 200 body is written to `path` as it arrives; the path only
    /// ever holds a complete 200 body. A body cut short by the network, a time-out
    /// or a dropped request is kept beside the path and the next request for the
    /// path asks only for the rest (see FileBody).
    static std::shared_ptr<WebRequest> GetFile(std::string url, std::filesystem::path path);

    /// A request whose 200 body is decoded as a picture (Image), bytes kept too.
    static std::shared_ptr<WebRequest> GetImage(std::string url);

    /// Removes what an interrupted file request for `path` kept for resuming.
    static void RemovePartialFile(const std::filesystem::path& path);

    /// Aborts the transfer if it still runs.
    ~WebRequest();

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    std::string url;  ///< the address; read when the request is sent
    int timeout = 0;  ///< seconds of real time before the request is ended; 0 waits forever

    /// Adds a request header line "name: value"; read when the request is sent.
    void SetRequestHeader(const std::string& name, const std::string& value);

    /// Starts the request on the current world's WebRequestSystem; the time-out
    /// counts from now. Sending again does nothing.
    void Send();

    /// Whether the request has finished (successfully or not).
    bool IsDone() const { return done; }

    /// The outcome so far.
    WebRequestResult Result() const { return result; }

    /// The HTTP status (200 for a file read), 0 before any answer.
    long ResponseCode() const { return responseCode; }

    /// What went wrong, empty when nothing did.
    const std::string& Error() const { return error; }

    /// Share of the body received, 0 to 1 (0 while the length is unknown, 1 when done).
    float DownloadProgress() const { return progress; }

    /// The body decoded as UTF-8 (a byte-order mark dropped, invalid bytes
    /// replaced); empty until done, for file requests and after Release.
    std::string Text() const;

    /// The raw body; empty until done, for file requests and after Release.
    const std::string& Bytes() const;

    /// The decoded picture of a done image request; empty otherwise.
    const DecodedImage& Image() const;

    /// Ends the request now: done, ConnectionError "Request aborted"; a file
    /// request leaves no file behind, not even a partial one. Does nothing to a
    /// finished request.
    void Abort();

    /// Ends the request as Abort does if it still runs, except that a file
    /// request's partial body is kept for resuming; frees the body.
    void Release();

private:
    friend class WebRequestQueue;
    WebRequest() = default;

    void Start(std::shared_ptr<WebWorker> worker, double now);
    bool HandOver(double now);
    void Finish(WebRequestResult outcome, long code, std::string text);
    void FinishFromTransfer();
    void EndTransfer(const std::string& why, bool keepPartial);

    std::shared_ptr<WebWorker> worker;
    std::unique_ptr<ResponseBody> unsentBody;  // until Start hands it to the transfer
    std::vector<std::string> headers;          // extra request header lines
    std::shared_ptr<WebTransfer> transfer;
    MemoryBody* memoryBody = nullptr;  // owned by the transfer
    ImageBody* imageBody = nullptr;
    FileBody* fileBody = nullptr;
    double startTime = 0;
    bool sent = false;
    bool done = false;
    WebRequestResult result = WebRequestResult::InProgress;
    long responseCode = 0;
    std::string error;
    float progress = 0;
};

}  // namespace engine
