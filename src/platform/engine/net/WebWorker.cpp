/*
 * Drives web transfers with one libcurl multi handle on one background thread. Public calls queue
 * a command under the mutex and wake that thread; Run takes the queue, adds or ends transfers,
 * lets libcurl progress and collects what is done. libcurl's callbacks carry headers and bytes
 * into the transfer's body and status. Finish ends the body, publishes the final status, drops the
 * transfer from `active` and wakes waiters, in that order. The mutex guards what callers share
 * with the worker, while `running` and the libcurl handles in it belong to the worker thread.
 */
#include "platform/engine/net/WebWorker.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {
namespace {

constexpr long bufferSize = 256 * 1024;

// libcurl's global set-up, done once per process before the first handle.
void InitialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The value of a header line "Name: value\r\n" when its name is `name`.
std::optional<std::string_view> HeaderValue(std::string_view line, std::string_view name) {
    // The length test comes first because it keeps line[name.size()] in range. The colon must
    // follow the name directly, so a longer header name with the same beginning does not match.
    if (line.size() <= name.size() || line[name.size()] != ':' || strncasecmp(line.data(), name.data(), name.size()) != 0)
        return std::nullopt;
    // For `ETag: "a1"` and its line end, the name and colon go first, then the blanks and line end
    // around the value, which leaves `"a1"` with its quotes.
    line.remove_prefix(name.size() + 1);
    const std::size_t first = line.find_first_not_of(" \t");
    const std::size_t last = line.find_last_not_of(" \t\r\n");
    return first == std::string_view::npos ? std::string_view() : line.substr(first, last - first + 1);
}

// Where "bytes START-END/TOTAL" starts.
std::optional<std::uint64_t> RangeStart(std::string_view contentRange) {
    if (!contentRange.starts_with("bytes ")) return std::nullopt;
    contentRange.remove_prefix(6);
    std::uint64_t start = 0;
    auto [end, error] = std::from_chars(contentRange.data(), contentRange.data() + contentRange.size(), start);
    if (error != std::errc() || end == contentRange.data() + contentRange.size() || *end != '-') return std::nullopt;
    return start;
}

bool IsHttp(const std::string& url) {
    return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

// A request queued for the worker thread. Its shared pointer keeps the transfer alive until the
// worker has handled it.
struct Command {
    enum class Kind { Start, Abort } kind;
    std::shared_ptr<WebTransfer> transfer;
};

}  // namespace

struct WebWorker::Impl {
    // A transfer the worker thread has handed to libcurl.
    struct Running {
        // The way back from the static callbacks, which receive a Running as their user pointer.
        Impl* worker = nullptr;
        std::shared_ptr<WebTransfer> transfer;
        CURL* easy = nullptr;
        // libcurl uses this list without copying it, so it must live until the handle is cleaned
        // up.
        curl_slist* headers = nullptr;
        std::optional<ResumePoint> resume;  // the range asked for, if any
        // Set when the first body bytes arrive, before Begin is called. It stays false for an
        // empty body, which Finish begins instead.
        bool begun = false;
        ResponseHead head;                   // of the latest response's headers so far
        // Kept apart because the two headers may come in either order; ReadHeader picks the
        // validator from them.
        std::string etag, lastModified;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    Impl();
    ~Impl();
    void Run();
    bool TakeCommands(std::vector<Command>& batch);
    void Add(const std::shared_ptr<WebTransfer>& transfer);
    void CollectFinished();
    void Finish(Running& running, CURLcode result, bool aborted);
    void StartOver(Running& running);
    void Remove(Running& running);
    void AddHeaders(Running& running);
    void AbortAll(const std::vector<Command>& pending);
    void NotifyChanged();
    bool IsActive(const WebTransfer* transfer) const;

    static bool IsFile(CURL* easy);
    static long ResponseCode(Running& running, bool complete);
    static void ReadHeader(Running& running, std::string_view line);
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user);

    CURLM* multi = nullptr;
    std::thread thread;

    // Guards the fields from here down to certificateAuthorityFile. WaitUntilSettled takes a
    // transfer's own lock while holding this one, so a change passed to WebTransfer::Update must
    // not lock this mutex.
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<Command> commands;
    std::vector<std::shared_ptr<WebTransfer>> active;  // started, not yet finished
    bool quitting = false;
    std::string certificateAuthorityFile;  // added to the system's store; empty for none

    // Entries live on the heap, so the addresses given to libcurl as user data and error buffer
    // hold until Remove erases them.
    std::map<const WebTransfer*, std::unique_ptr<Running>> running;  // worker thread only
};

WebWorker::Impl::Impl() {
    InitialiseCurl();
    multi = curl_multi_init();
    // Started last, in the constructor's body: Run uses `multi` and the members declared after
    // `thread` at once, and by now all of them exist.
    thread = std::thread([this] { Run(); });
}

WebWorker::Impl::~Impl() {
    {
        std::lock_guard lock(mutex);
        quitting = true;
    }
    // Ends a poll in progress, which could otherwise hold up the join for as long as a second. The
    // multi handle is cleaned up after the join because the worker still removes its transfers
    // from it.
    curl_multi_wakeup(multi);
    thread.join();
    curl_multi_cleanup(multi);
}

void WebWorker::Impl::Run() {
    std::vector<Command> batch;
    // On quitting, the last batch is still filled in though the loop ends, and AbortAll below
    // deals with it.
    while (TakeCommands(batch)) {
        for (const Command& command : batch) {
            if (command.kind == Command::Kind::Start) {
                Add(command.transfer);
            } else if (auto found = running.find(command.transfer.get()); found != running.end()) {
                // Commands run in queue order, so a start and an abort in one batch add the
                // transfer and then end it. An abort for a transfer that has already finished
                // finds no entry and is dropped.
                Finish(*found->second, CURLE_ABORTED_BY_CALLBACK, true);
            }
        }
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        CollectFinished();
        // Sleeps until there is socket activity, a wakeup or one second has passed. A wakeup sent
        // before the poll begins makes it return at once, so a command queued since TakeCommands
        // does not wait.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    AbortAll(batch);
}

// Swaps the queue out, so that the lock is not held while the commands are carried out.
bool WebWorker::Impl::TakeCommands(std::vector<Command>& batch) {
    std::lock_guard lock(mutex);
    batch.clear();
    batch.swap(commands);
    return !quitting;
}

void WebWorker::Impl::Add(const std::shared_ptr<WebTransfer>& transfer) {
    auto entry = std::make_unique<Running>();
    Running& r = *entry;
    r.worker = this;
    r.transfer = transfer;
    r.easy = curl_easy_init();
    // Registered before anything can fail, since Finish and Remove expect to find the entry in the
    // map.
    running[transfer.get()] = std::move(entry);
    // Finish copes with the missing handle: the response code is 0 and there is nothing to detach
    // from libcurl.
    if (!r.easy) return Finish(r, CURLE_OUT_OF_MEMORY, false);
    curl_easy_setopt(r.easy, CURLOPT_URL, transfer->Url().c_str());
    curl_easy_setopt(r.easy, CURLOPT_PRIVATE, &r);
    curl_easy_setopt(r.easy, CURLOPT_ERRORBUFFER, r.errorText);
    curl_easy_setopt(r.easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
    curl_easy_setopt(r.easy, CURLOPT_WRITEDATA, &r);
    curl_easy_setopt(r.easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
    curl_easy_setopt(r.easy, CURLOPT_HEADERDATA, &r);
    curl_easy_setopt(r.easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Leaves out file, which is allowed as a first address, so a server cannot redirect a transfer
    // to a local file.
    curl_easy_setopt(r.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(r.easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(r.easy, CURLOPT_MAXREDIRS, 10L);
    // Keeps libcurl from using signals for its timeouts, which do not suit a process with several
    // threads.
    curl_easy_setopt(r.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(r.easy, CURLOPT_BUFFERSIZE, bufferSize);
    curl_easy_setopt(r.easy, CURLOPT_USERAGENT, "Pagelume");
    {
        // Set beside the built-in CA path, which keeps the system's store in use.
        std::lock_guard lock(mutex);
        // Read under the lock because another thread may replace the string. libcurl copies it, so
        // the lock can be released straight after.
        if (!certificateAuthorityFile.empty()) curl_easy_setopt(r.easy, CURLOPT_CAINFO, certificateAuthorityFile.c_str());
    }
    AddHeaders(r);
    if (curl_multi_add_handle(multi, r.easy) != CURLM_OK) Finish(r, CURLE_FAILED_INIT, false);
}

void WebWorker::Impl::AddHeaders(Running& r) {
    const WebTransfer& transfer = *r.transfer;
    for (const std::string& line : transfer.Headers()) r.headers = curl_slist_append(r.headers, line.c_str());
    // The body is asked for a resume point on each pass through Add, so a transfer started over
    // asks again.
    if (IsHttp(transfer.Url())) r.resume = r.transfer->Body().Prepare();
    if (r.resume) {
        // An offset of 500 requests "bytes=500-". If-Range makes the server send the whole body
        // with 200 if the validator no longer matches, so old and new bytes are not joined.
        curl_easy_setopt(r.easy, CURLOPT_RANGE, (std::to_string(r.resume->offset) + "-").c_str());
        r.headers = curl_slist_append(r.headers, ("If-Range: " + r.resume->validator).c_str());
    }
    curl_easy_setopt(r.easy, CURLOPT_HTTPHEADER, r.headers);
}

void WebWorker::Impl::CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Running* r = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &r);
        // The result is passed by value because the message is no longer valid once Finish has
        // removed its handle.
        Finish(*r, message->data.result, false);
    }
}

void WebWorker::Impl::Finish(Running& r, CURLcode result, bool aborted) {
    bool complete = result == CURLE_OK;
    // Read before Remove frees the handle.
    long code = ResponseCode(r, complete);
    if (complete && r.resume && code == 416) return StartOver(r);
    ResponseBody& body = r.transfer->Body();
    r.head.status = code;
    if (complete && !r.begun) complete = body.Begin(r.head);  // an empty body
    // The body is ended before `finished` is published, since that flag is what allows the main
    // thread to read it.
    body.End(complete, code);
    std::string transportError;
    // When the body refuses data, OnBody makes libcurl fail with a write error. The body's own
    // failure explains that case, so it is not reported as a transport error too.
    if (result != CURLE_OK && !aborted && body.Failure().empty())
        transportError = r.errorText[0] ? r.errorText : curl_easy_strerror(result);
    r.transfer->Update([&](WebTransfer::Status& status) {
        status.finished = true;
        status.aborted = aborted;
        status.responseCode = code;
        status.transportError = transportError;
        status.bodyError = body.Failure();
    });
    // Saved for the search below, as Remove destroys `r`.
    const WebTransfer* key = r.transfer.get();
    Remove(r);
    {
        std::lock_guard lock(mutex);
        // Comes after the status update, so a caller released from Abort finds the transfer
        // finished.
        active.erase(std::remove_if(active.begin(), active.end(), [&](const auto& t) { return t.get() == key; }),
                     active.end());
    }
    changed.notify_all();
}

// The server cannot continue the kept partial body (416): it is dropped and the
// whole body fetched instead.
void WebWorker::Impl::StartOver(Running& r) {
    // Holds the transfer, since Remove destroys `r`. It stays in `active` throughout, so waiters
    // do not take the restart for an end.
    std::shared_ptr<WebTransfer> transfer = r.transfer;
    transfer->Body().End(false, 416);
    Remove(r);
    // Update stamps lastActivity after the change, so the reset does not make the transfer look
    // silent.
    transfer->Update([](WebTransfer::Status& status) { status = {}; });
    Add(transfer);
}

// The handle leaves the multi handle before its cleanup, and the header list is freed after its
// user. The erase destroys `r` itself, so callers must not touch it afterwards.
void WebWorker::Impl::Remove(Running& r) {
    if (r.easy) {
        curl_multi_remove_handle(multi, r.easy);
        curl_easy_cleanup(r.easy);
    }
    curl_slist_free_all(r.headers);
    running.erase(r.transfer.get());
}

void WebWorker::Impl::AbortAll(const std::vector<Command>& pending) {
    // Starts still queued are added first, so that they too end through Finish and are reported as
    // aborted. The aborted result never leads to StartOver, so each pass of the loop below removes
    // an entry.
    for (const Command& command : pending)
        if (command.kind == Command::Kind::Start) Add(command.transfer);
    while (!running.empty()) Finish(*running.begin()->second, CURLE_ABORTED_BY_CALLBACK, true);
}

void WebWorker::Impl::NotifyChanged() {
    std::lock_guard lock(mutex);  // pairs with the waiters' check of the statuses
    changed.notify_all();
}

// The caller must hold the mutex.
bool WebWorker::Impl::IsActive(const WebTransfer* transfer) const {
    return std::any_of(active.begin(), active.end(), [&](const auto& t) { return t.get() == transfer; });
}

bool WebWorker::Impl::IsFile(CURL* easy) {
    const char* scheme = nullptr;
    curl_easy_getinfo(easy, CURLINFO_SCHEME, &scheme);
    return scheme && strcasecmp(scheme, "file") == 0;
}

long WebWorker::Impl::ResponseCode(Running& r, bool complete) {
    if (!r.easy) return 0;
    // A file read has no HTTP status: it counts as 200 once bytes have come or it has completed,
    // and as 0 if it failed before that.
    if (IsFile(r.easy)) return (complete || r.begun) ? 200 : 0;
    long code = 0;
    curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &code);
    // The rest of a partial body completes the whole body that was asked for.
    return r.resume && code == 206 && r.head.rangeStart ? 200 : code;
}

void WebWorker::Impl::ReadHeader(Running& r, std::string_view line) {
    if (line.starts_with("HTTP/")) {  // a new response (a redirect or an interim answer came before)
        // Clears what an earlier response left, so a redirect's validator or range is not credited
        // to the final answer.
        r.head = {};
        r.etag.clear();
        r.lastModified.clear();
    } else if (auto etag = HeaderValue(line, "ETag")) {
        r.etag = etag->starts_with("W/") ? "" : std::string(*etag);  // a weak tag cannot validate a range
    } else if (auto modified = HeaderValue(line, "Last-Modified")) {
        r.lastModified = *modified;
    } else if (auto range = HeaderValue(line, "Content-Range")) {
        r.head.rangeStart = RangeStart(*range);
    }
    // Worked out again on each line, so header order does not matter. A strong ETag wins; with a
    // weak one or none, Last-Modified is used.
    r.head.validator = r.etag.empty() ? r.lastModified : r.etag;
}

// Returning fewer bytes than were given makes libcurl end the transfer, which is how a refusal by
// the body stops the download.
std::size_t WebWorker::Impl::OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    Running& r = *static_cast<Running*>(user);
    std::size_t bytes = size * count;
    ResponseBody& body = r.transfer->Body();
    if (!r.begun) {
        r.begun = true;
        curl_off_t length = -1;
        curl_easy_getinfo(r.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // Relies on `begun` being set already, which gives a file read the code 200 here.
        r.head.status = ResponseCode(r, false);
        // Progress counts the whole body, the part kept from before included.
        const std::uint64_t kept = r.head.status == 200 && r.head.rangeStart ? *r.head.rangeStart : 0;
        r.transfer->Update([&](WebTransfer::Status& status) {
            status.responseCode = r.head.status;
            status.received = kept;
            // The announced length covers this response alone. With 500 bytes kept and 500 to
            // come, `received` starts at 500 and `expected` is 1000; an unknown length stays -1.
            status.expected = length < 0 ? length : length + static_cast<curl_off_t>(kept);
        });
        if (!body.Begin(r.head)) return 0;
    }
    if (!body.Write(data, bytes)) return 0;
    r.transfer->Update([&](WebTransfer::Status& status) { status.received += bytes; });
    r.worker->NotifyChanged();
    return bytes;
}

std::size_t WebWorker::Impl::OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    Running& r = *static_cast<Running*>(user);
    std::size_t bytes = size * count;
    // A line holding just its line end closes a block of headers. The response code is published
    // then, and a redirect's code shows until the next block ends.
    bool endOfHeaders = bytes > 0 && bytes <= 2 && (data[0] == '\r' || data[0] == '\n');
    ReadHeader(r, std::string_view(data, bytes));
    long code = endOfHeaders ? ResponseCode(r, false) : 0;
    // Runs for every header line, even with nothing to change, because Update also stamps the
    // activity time.
    r.transfer->Update([&](WebTransfer::Status& status) {
        if (endOfHeaders) status.responseCode = code;
    });
    r.worker->NotifyChanged();
    return bytes;
}

WebWorker::WebWorker() : impl(std::make_unique<Impl>()) {}

// Defaulted here because destroying the unique_ptr needs the complete Impl.
WebWorker::~WebWorker() = default;

void WebWorker::Start(const std::shared_ptr<WebTransfer>& transfer) {
    {
        std::lock_guard lock(impl->mutex);
        // Listed by the caller rather than the worker, so RunningCount and WaitUntilSettled see
        // the transfer as soon as Start returns.
        impl->active.push_back(transfer);
        impl->commands.push_back({Command::Kind::Start, transfer});
    }
    curl_multi_wakeup(impl->multi);
}

// Must not be called on the worker thread, which would wait for itself. The wait releases the
// mutex, letting the worker take the command.
void WebWorker::Abort(const std::shared_ptr<WebTransfer>& transfer) {
    std::unique_lock lock(impl->mutex);
    if (!impl->IsActive(transfer.get())) return;
    impl->commands.push_back({Command::Kind::Abort, transfer});
    curl_multi_wakeup(impl->multi);
    impl->changed.wait(lock, [&] { return !impl->IsActive(transfer.get()); });
}

bool WebWorker::WaitUntilSettled(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    std::unique_lock lock(impl->mutex);
    const Clock::time_point deadline = Clock::now() + limit;
    while (true) {
        Clock::time_point now = Clock::now(), wake = deadline;
        bool settled = true;
        for (const auto& transfer : impl->active) {
            WebTransfer::Status status = transfer->CurrentStatus();
            // A transfer may be finished and still listed for a moment, between Finish's status
            // update and its removal.
            if (status.finished || status.lastActivity + quiet <= now) continue;
            settled = false;
            // Sleeps until the earliest moment a transfer could turn silent: with `quiet` at 100
            // ms and the last byte 30 ms ago, that is in 70 ms. New activity moves the moment on,
            // and the loop works it out afresh.
            wake = std::min(wake, status.lastActivity + quiet);
        }
        if (settled) return true;
        // Tested after `settled`, so a limit of zero still reports a state already reached.
        if (now >= deadline) return false;
        impl->changed.wait_until(lock, wake);
    }
}

void WebWorker::SetCertificateAuthorityFile(std::string file) {
    std::lock_guard lock(impl->mutex);
    impl->certificateAuthorityFile = std::move(file);
}

std::size_t WebWorker::RunningCount() const {
    std::lock_guard lock(impl->mutex);
    return impl->active.size();
}

}  // namespace engine
