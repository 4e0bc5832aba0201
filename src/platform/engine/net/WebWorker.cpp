#include "platform/engine/net/WebWorker.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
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

struct Command {
    enum class Kind { Start, Abort } kind;
    std::shared_ptr<WebTransfer> transfer;
};

}  // namespace

struct WebWorker::Impl {
    // A transfer the worker thread has handed to libcurl.
    struct Running {
        Impl* worker = nullptr;
        std::shared_ptr<WebTransfer> transfer;
        CURL* easy = nullptr;
        bool begun = false;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    Impl();
    ~Impl();
    void Run();
    bool TakeCommands(std::vector<Command>& batch);
    void Add(const std::shared_ptr<WebTransfer>& transfer);
    void CollectFinished();
    void Finish(Running& running, CURLcode result, bool aborted);
    void AbortAll(const std::vector<Command>& pending);
    void NotifyChanged();
    bool IsActive(const WebTransfer* transfer) const;

    static bool IsFile(CURL* easy);
    static long ResponseCode(Running& running, bool complete);
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user);

    CURLM* multi = nullptr;
    std::thread thread;

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<Command> commands;
    std::vector<std::shared_ptr<WebTransfer>> active;  // started, not yet finished
    bool quitting = false;

    std::map<const WebTransfer*, std::unique_ptr<Running>> running;  // worker thread only
};

WebWorker::Impl::Impl() {
    InitialiseCurl();
    multi = curl_multi_init();
    thread = std::thread([this] { Run(); });
}

WebWorker::Impl::~Impl() {
    {
        std::lock_guard lock(mutex);
        quitting = true;
    }
    curl_multi_wakeup(multi);
    thread.join();
    curl_multi_cleanup(multi);
}

void WebWorker::Impl::Run() {
    std::vector<Command> batch;
    while (TakeCommands(batch)) {
        for (const Command& command : batch) {
            if (command.kind == Command::Kind::Start) {
                Add(command.transfer);
            } else if (auto found = running.find(command.transfer.get()); found != running.end()) {
                Finish(*found->second, CURLE_ABORTED_BY_CALLBACK, true);
            }
        }
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        CollectFinished();
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    AbortAll(batch);
}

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
    running[transfer.get()] = std::move(entry);
    if (!r.easy) return Finish(r, CURLE_OUT_OF_MEMORY, false);
    curl_easy_setopt(r.easy, CURLOPT_URL, transfer->Url().c_str());
    curl_easy_setopt(r.easy, CURLOPT_PRIVATE, &r);
    curl_easy_setopt(r.easy, CURLOPT_ERRORBUFFER, r.errorText);
    curl_easy_setopt(r.easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
    curl_easy_setopt(r.easy, CURLOPT_WRITEDATA, &r);
    curl_easy_setopt(r.easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
    curl_easy_setopt(r.easy, CURLOPT_HEADERDATA, &r);
    curl_easy_setopt(r.easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(r.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(r.easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(r.easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(r.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(r.easy, CURLOPT_BUFFERSIZE, bufferSize);
    curl_easy_setopt(r.easy, CURLOPT_USERAGENT, "Pagelume");
    if (curl_multi_add_handle(multi, r.easy) != CURLM_OK) Finish(r, CURLE_FAILED_INIT, false);
}

void WebWorker::Impl::CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Running* r = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &r);
        Finish(*r, message->data.result, false);
    }
}

void WebWorker::Impl::Finish(Running& r, CURLcode result, bool aborted) {
    bool complete = result == CURLE_OK;
    long code = ResponseCode(r, complete);
    ResponseBody& body = r.transfer->Body();
    if (complete && !r.begun) complete = body.Begin(code);  // an empty body
    body.End(complete, code);
    std::string transportError;
    if (result != CURLE_OK && !aborted && body.Failure().empty())
        transportError = r.errorText[0] ? r.errorText : curl_easy_strerror(result);
    r.transfer->Update([&](WebTransfer::Status& status) {
        status.finished = true;
        status.aborted = aborted;
        status.responseCode = code;
        status.transportError = transportError;
        status.bodyError = body.Failure();
    });
    if (r.easy) {
        curl_multi_remove_handle(multi, r.easy);
        curl_easy_cleanup(r.easy);
    }
    const WebTransfer* key = r.transfer.get();
    {
        std::lock_guard lock(mutex);
        active.erase(std::remove_if(active.begin(), active.end(), [&](const auto& t) { return t.get() == key; }),
                     active.end());
    }
    changed.notify_all();
    running.erase(key);
}

void WebWorker::Impl::AbortAll(const std::vector<Command>& pending) {
    for (const Command& command : pending)
        if (command.kind == Command::Kind::Start) Add(command.transfer);
    while (!running.empty()) Finish(*running.begin()->second, CURLE_ABORTED_BY_CALLBACK, true);
}

void WebWorker::Impl::NotifyChanged() {
    std::lock_guard lock(mutex);  // pairs with the waiters' check of the statuses
    changed.notify_all();
}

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
    if (IsFile(r.easy)) return (complete || r.begun) ? 200 : 0;
    long code = 0;
    curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

std::size_t WebWorker::Impl::OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    Running& r = *static_cast<Running*>(user);
    std::size_t bytes = size * count;
    ResponseBody& body = r.transfer->Body();
    if (!r.begun) {
        r.begun = true;
        curl_off_t length = -1;
        curl_easy_getinfo(r.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        long code = ResponseCode(r, false);
        r.transfer->Update([&](WebTransfer::Status& status) {
            status.responseCode = code;
            status.expected = length;
        });
        if (!body.Begin(code)) return 0;
    }
    if (!body.Write(data, bytes)) return 0;
    r.transfer->Update([&](WebTransfer::Status& status) { status.received += bytes; });
    r.worker->NotifyChanged();
    return bytes;
}

std::size_t WebWorker::Impl::OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    Running& r = *static_cast<Running*>(user);
    std::size_t bytes = size * count;
    bool endOfHeaders = bytes > 0 && bytes <= 2 && (data[0] == '\r' || data[0] == '\n');
    long code = endOfHeaders ? ResponseCode(r, false) : 0;
    r.transfer->Update([&](WebTransfer::Status& status) {
        if (endOfHeaders) status.responseCode = code;
    });
    r.worker->NotifyChanged();
    return bytes;
}

WebWorker::WebWorker() : impl(std::make_unique<Impl>()) {}

WebWorker::~WebWorker() = default;

void WebWorker::Start(const std::shared_ptr<WebTransfer>& transfer) {
    {
        std::lock_guard lock(impl->mutex);
        impl->active.push_back(transfer);
        impl->commands.push_back({Command::Kind::Start, transfer});
    }
    curl_multi_wakeup(impl->multi);
}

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
            if (status.finished || status.lastActivity + quiet <= now) continue;
            settled = false;
            wake = std::min(wake, status.lastActivity + quiet);
        }
        if (settled) return true;
        if (now >= deadline) return false;
        impl->changed.wait_until(lock, wake);
    }
}

std::size_t WebWorker::RunningCount() const {
    std::lock_guard lock(impl->mutex);
    return impl->active.size();
}

}  // namespace engine
