/*
 * Carries a GET from its factory to its outcome. The factory makes the body and keeps a raw
 * pointer to it, Start hands the body to a transfer run by the worker, and HandOver copies the
 * transfer's state into the fields the getters read. A request ends through Finish, reached from a
 * finished transfer, a time-out or an abort, and later hand-overs leave it alone. The raw pointers
 * stay valid because the request holds first the unsent body, then the transfer that owns it.
 */
#include "platform/engine/net/WebRequest.h"

#include <cctype>
#include <cstdio>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/engine/net/FileBody.h"
#include "platform/engine/net/ImageBody.h"
#include "platform/engine/net/Utf8Text.h"
#include "platform/engine/net/WebRequestSystem.h"
#include "platform/engine/net/WebTransfer.h"
#include "platform/engine/net/WebWorker.h"

namespace engine {
namespace {

const std::string abortedError = "Request aborted";
const std::string timeoutError = "Request timeout";

// A bare absolute path becomes a file:// address; everything else is used as given.
std::string TransferAddress(const std::string& url) {
    if (!url.starts_with('/')) return url;
    std::string address = "file://";
    for (unsigned char c : url) {
        bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            address += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            address += escaped;
        }
    }
    return address;
}

// Bytes returns a reference, so its empty answer must outlive the call.
const std::string& EmptyBytes() {
    static const std::string empty;
    return empty;
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    std::shared_ptr<WebRequest> request(new WebRequest);
    request->url = std::move(url);
    auto body = std::make_unique<MemoryBody>();
    request->memoryBody = body.get();
    request->unsentBody = std::move(body);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::GetFile(std::string url, std::filesystem::path path) {
    std::shared_ptr<WebRequest> request(new WebRequest);
    request->url = std::move(url);
    auto body = std::make_unique<FileBody>(std::move(path));
    request->fileBody = body.get();
    request->unsentBody = std::move(body);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::GetImage(std::string url) {
    std::shared_ptr<WebRequest> request(new WebRequest);
    request->url = std::move(url);
    auto body = std::make_unique<ImageBody>();
    // Both pointers name the same object, so Bytes works for a picture request as well as Image.
    request->memoryBody = body.get();
    request->imageBody = body.get();
    request->unsentBody = std::move(body);
    return request;
}

void WebRequest::RemovePartialFile(const std::filesystem::path& path) { FileBody::RemovePartialOf(path); }

WebRequest::~WebRequest() {
    if (transfer && !done) worker->Abort(transfer);
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    headers.push_back(name + ": " + value);
}

void WebRequest::Send() { World::Current().System<WebRequestSystem>().Send(shared_from_this()); }

std::string WebRequest::Text() const { return Utf8Text::Decode(Bytes()); }

const std::string& WebRequest::Bytes() const { return done && memoryBody ? memoryBody->Bytes() : EmptyBytes(); }

const DecodedImage& WebRequest::Image() const {
    static const DecodedImage empty;
    return done && imageBody ? imageBody->Image() : empty;
}

void WebRequest::Abort() {
    if (done) return;
    if (!transfer) {  // never sent
        Finish(WebRequestResult::ConnectionError, 0, abortedError);
        return;
    }
    EndTransfer(abortedError, false);
}

void WebRequest::Release() {
    // A running transfer is ended here first, keeping its partial file; Abort then finds the
    // request done and only finishes one that was never sent.
    if (!done && transfer) EndTransfer(abortedError, true);
    Abort();
    // The picture is tested first because memoryBody is set too, and Clear alone would leave the
    // pixels in memory.
    if (imageBody) imageBody->ClearImage();
    else if (memoryBody) memoryBody->Clear();
}

void WebRequest::Start(std::shared_ptr<WebWorker> runner, double now) {
    // The body can be handed over only once: a second start would give its transfer a null body.
    if (sent || done) return;
    sent = true;
    worker = std::move(runner);
    startTime = now;
    transfer = std::make_shared<WebTransfer>(TransferAddress(url), std::move(unsentBody), headers);
    worker->Start(transfer);
}

bool WebRequest::HandOver(double now) {
    if (done) return true;
    WebTransfer::Status status = transfer->CurrentStatus();
    // Looked at before the time-out, so an answer that completed since the last frame counts even
    // when the limit has passed.
    if (status.finished) {
        FinishFromTransfer();
        return true;
    }
    // With a timeout of 10 and a start at 5.0, the first hand-over at 15.0 or later ends the
    // request.
    if (timeout > 0 && now - startTime >= timeout) {
        EndTransfer(timeoutError, true);
        return true;
    }
    // Interim values: an error status shows here while `done` is still false, and Finish
    // overwrites both code and result at the end.
    responseCode = status.responseCode;
    if (responseCode >= 400) result = WebRequestResult::ProtocolError;
    if (status.expected > 0)
        progress = static_cast<float>(static_cast<double>(status.received) / static_cast<double>(status.expected));
    return false;
}

void WebRequest::EndTransfer(const std::string& why, bool keepPartial) {
    // The abort comes before Discard because Discard closes the file that the worker thread writes
    // to.
    worker->Abort(transfer);
    if (fileBody && !keepPartial) fileBody->Discard();
    Finish(WebRequestResult::ConnectionError, 0, why);
}

void WebRequest::FinishFromTransfer() {
    WebTransfer::Status status = transfer->CurrentStatus();
    // The order of these checks ranks the causes: a 404 answer that is cut short reports
    // ConnectionError with code 0, and an HTTP error hides a body error.
    if (!status.transportError.empty())
        return Finish(WebRequestResult::ConnectionError, 0, status.transportError);
    if (status.responseCode >= 400)
        return Finish(WebRequestResult::ProtocolError, status.responseCode,
                      "HTTP error " + std::to_string(status.responseCode));
    if (!status.bodyError.empty()) return Finish(WebRequestResult::DataProcessingError, 0, status.bodyError);
    if (fileBody && status.responseCode == 200 && !fileBody->Commit())
        return Finish(WebRequestResult::DataProcessingError, 0, fileBody->Failure());
    // After a successful Commit the partial name is already empty, so this removes nothing.
    if (fileBody) fileBody->Discard();  // a 2xx/3xx other than 200 leaves nothing
    progress = 1;
    Finish(WebRequestResult::Success, status.responseCode, "");
}

// An abort is the caller's own doing and logs no warning, while a time-out does.
void WebRequest::Finish(WebRequestResult outcome, long code, std::string text) {
    if (outcome != WebRequestResult::Success && text != abortedError)
        LogWarning("GET " + url + " failed: " + text);
    done = true;
    result = outcome;
    responseCode = code;
    error = std::move(text);
}

}  // namespace engine
