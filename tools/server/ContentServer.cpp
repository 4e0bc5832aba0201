/*
 * Serves a folder over HTTP and misbehaves where a fault rule says so. The constructor binds the
 * port and starts a listener thread; httplib then calls Handle on a connection's thread, which
 * counts the request, looks for a fault and serves the file, answers a bare status or drops the
 * connection. Serve only prepares headers and a body provider, which httplib calls later, so a
 * thread-local trace carries the byte count on to Log. Stop makes an eventfd readable to end
 * waiting requests before it joins the listener.
 */
#include "server/ContentServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <cstdio>
#include <ctime>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "server/ConnectionSocket.h"
#include "server/ConnectionThreads.h"

namespace tools {
namespace fs = std::filesystem;
namespace {

// Upper bound of a single read, and the size of the buffer every open file allocates.
constexpr std::size_t chunkSize = 256 * 1024;

// What the log line of the request handled on this thread reports; httplib runs
// the handler, the body provider and the logger of one request on one thread.
struct RequestTrace {
    // Cleared by LeaveUnanswered, which makes Log report status 0 and no bytes.
    bool answered = true;
    // Grows in the body provider, because streamed bytes never appear in response.body.
    std::uint64_t providedBytes = 0;
};
thread_local RequestTrace trace;

std::string ContentType(const fs::path& file) {
    static const std::map<std::string, std::string> types = {
        {".json", "application/json"}, {".xml", "application/xml"}, {".png", "image/png"},
        {".jpg", "image/jpeg"},        {".jpeg", "image/jpeg"},     {".txt", "text/plain"},
    };
    // The lookup is case-sensitive: "a.png" is image/png, while "a.PNG" gets the fallback type.
    auto found = types.find(file.extension().string());
    return found == types.end() ? "application/octet-stream" : found->second;
}

// The file a request path names below `root` (canonical), or nothing when the
// path would lead outside it (dot segments, symbolic links, NUL bytes).
std::optional<fs::path> ResolveInside(const fs::path& root, const std::string& requestPath) {
    // System calls take C strings that end at the first NUL, so the path checked and the path
    // opened could differ.
    if (requestPath.find('\0') != std::string::npos) return std::nullopt;
    std::error_code error;
    // relative_path drops the leading "/", since joining an absolute path would replace the root.
    // weakly_canonical resolves links and dot segments but accepts a missing tail, so an absent
    // file still gets its 404 from Serve.
    fs::path full = fs::weakly_canonical(root / fs::path(requestPath).relative_path(), error);
    if (error) return std::nullopt;
    // Compares whole path components: with root /srv/www, the path /srv/www2/a differs at "www2",
    // although a plain string prefix test would accept it.
    auto [rootEnd, fullPos] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    if (rootEnd != root.end()) return std::nullopt;
    return full;
}

// A single byte range asked for: its first byte and, when given, its last.
struct ByteRange {
    std::uint64_t first = 0;
    std::optional<std::uint64_t> last;
};

// Parses "bytes=FIRST-[LAST]"; nothing for anything else (several ranges, a
// suffix range), which is answered with the whole file.
std::optional<ByteRange> ParseRange(std::string_view text) {
    if (!text.starts_with("bytes=")) return std::nullopt;
    text.remove_prefix(6);
    const char* end = text.data() + text.size();
    ByteRange range;
    // Unsigned parsing accepts no sign, so the suffix range "bytes=-5" fails here. "bytes=5-"
    // yields first 5 and no last, while "bytes=0-1,4-5" is refused further down because parsing
    // stops at the comma.
    auto [dash, error] = std::from_chars(text.data(), end, range.first);
    if (error != std::errc() || dash == end || *dash != '-') return std::nullopt;
    if (dash + 1 == end) return range;
    std::uint64_t last = 0;
    auto [stop, lastError] = std::from_chars(dash + 1, end, last);
    if (lastError != std::errc() || stop != end || last < range.first) return std::nullopt;
    range.last = last;
    return range;
}

std::string HttpDate(std::time_t time) {
    std::tm utc{};
    // gmtime_r fills a local struct, as several connection threads may format dates at the same
    // time.
    gmtime_r(&time, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

// The version of a file as the ETag and Last-Modified headers name it.
struct FileVersion {
    std::string etag;
    std::string lastModified;

    explicit FileVersion(const struct stat& info) {
        // Nanoseconds tell apart two writes within one second, which Last-Modified cannot. A file
        // changed at 1 s exactly with 255 bytes gets the ETag "3b9aca00-ff", quotes included.
        const auto nanoseconds = static_cast<std::uint64_t>(info.st_mtim.tv_sec) * 1000000000u +
                                 static_cast<std::uint64_t>(info.st_mtim.tv_nsec);
        char text[64];
        std::snprintf(text, sizeof text, "\"%llx-%llx\"", static_cast<unsigned long long>(nanoseconds),
                      static_cast<unsigned long long>(info.st_size));
        etag = text;
        lastModified = HttpDate(info.st_mtim.tv_sec);
    }

    // Whether an If-Range value names this version (an absent one does).
    bool Matches(const std::string& ifRange) const {
        // The comparison is textual, so a date counts only when it is written exactly as
        // Last-Modified sent it.
        return ifRange.empty() || ifRange == etag || ifRange == lastModified;
    }
};

// An open file whose bytes are read by offset while a response streams it.
struct OpenFile {
    // A failed open leaves a negative fd, which the creator has to check before reading.
    explicit OpenFile(const fs::path& path) : fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd >= 0) close(fd);
    }
    // A copy would close the same descriptor a second time.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd;
    std::vector<char> buffer = std::vector<char>(chunkSize);
};

}  // namespace

struct ContentServer::Impl {
    explicit Impl(Options options);
    ~Impl();

    void Handle(const httplib::Request& request, httplib::Response& response);
    const FaultRule* ActiveFault(const std::string& path);
    void Serve(const httplib::Request& request, httplib::Response& response,
               std::optional<std::uint64_t> limit);
    void LeaveUnanswered(const httplib::Request& request, httplib::Response& response, bool hang);
    bool StoppedDuring(double seconds) const;
    void CountRequest(const std::string& path);
    void CountBytes(const std::string& path, std::uint64_t bytes);
    void Log(const httplib::Request& request, const httplib::Response& response);
    void Stop();

    Options options;
    fs::path root;
    httplib::Server server;
    int port = -1;
    // An eventfd that Stop writes and nothing reads, so it stays readable and ends every current
    // and later wait on it.
    int wakeFd = -1;
    std::thread listener;
    // Set when listening returns, so that the constructor's wait also ends if the server never
    // gets to run.
    std::atomic<bool> listenEnded = false;

    std::mutex stopMutex;
    bool stopped = false;
    // Guards the three maps below; mutable because the const queries lock it too.
    mutable std::mutex countMutex;
    mutable std::condition_variable countChanged;
    std::map<std::string, std::size_t> requestCounts;
    std::map<std::string, std::uint64_t> bytesServed;
    // Keyed by rule index and request path, so each path uses up its own share of failures.
    std::map<std::pair<std::size_t, std::string>, int> failFirstCounts;
    // Lets one connection thread at a time call the log function.
    std::mutex logMutex;
};

namespace {

void AnswerStatus(httplib::Response& response, int status) {
    response.status = status;
    response.set_content("HTTP status " + std::to_string(status) + "\n", "text/plain");
}

int Bind(httplib::Server& server, const std::string& host, int port) {
    // bind_to_any_port returns the port it chose, while bind_to_port only reports success; both
    // cases come out as a port or a negative number.
    if (port == 0) return server.bind_to_any_port(host);
    return server.bind_to_port(host, port) ? port : -1;
}

}  // namespace

ContentServer::Impl::Impl(Options opts) : options(std::move(opts)) {
    std::error_code error;
    // ResolveInside compares against canonical paths, so the root must have its own links resolved
    // first.
    root = fs::canonical(options.root, error);
    if (error || !fs::is_directory(root))
        throw std::runtime_error("not a folder: " + options.root.string());
    server.new_task_queue = [] { return new ConnectionThreads; };
    // httplib sends HEAD requests to Get handlers as well, so Handle and Log see both methods.
    server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Handle(request, response);
    });
    server.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        Log(request, response);
    });
    port = Bind(server, options.host, options.port);
    if (port < 0)
        throw std::runtime_error("cannot listen on " + options.host + ":" + std::to_string(options.port));
    wakeFd = eventfd(0, EFD_CLOEXEC);
    if (wakeFd < 0) throw std::runtime_error("cannot create the server's wake-up descriptor");
    listener = std::thread([this] {
        server.listen_after_bind();
        listenEnded = true;
    });
    // httplib's stop() only acts on a running server, so Stop() must not come earlier.
    while (!server.is_running() && !listenEnded) std::this_thread::yield();
}

ContentServer::Impl::~Impl() {
    // Must precede the close: handlers may still be polling wakeFd until Stop has joined the
    // listener.
    Stop();
    close(wakeFd);
}

void ContentServer::Impl::Handle(const httplib::Request& request, httplib::Response& response) {
    // One thread handles several keep-alive requests in turn, so nothing may carry over from the
    // previous one.
    trace = {};
    CountRequest(request.path);
    // Ranges are answered by Serve (with If-Range), never by httplib: not even on
    // a fault's answer.
    const_cast<httplib::Request&>(request).ranges.clear();
    const FaultRule* fault = ActiveFault(request.path);
    if (!fault) return Serve(request, response, std::nullopt);
    switch (fault->kind) {
        case FaultRule::Kind::Status:
        case FaultRule::Kind::FailFirst:
            return AnswerStatus(response, fault->status);
        case FaultRule::Kind::Reset:
            return LeaveUnanswered(request, response, false);
        case FaultRule::Kind::Hang:
            return LeaveUnanswered(request, response, true);
        case FaultRule::Kind::Delay:
            // If the server stops during the delay, the request is dropped rather than served
            // late.
            if (StoppedDuring(fault->seconds)) return LeaveUnanswered(request, response, false);
            return Serve(request, response, std::nullopt);
        case FaultRule::Kind::Truncate:
            return Serve(request, response, fault->bytes);
    }
}

const FaultRule* ContentServer::Impl::ActiveFault(const std::string& path) {
    // The first matching rule decides alone: once a FailFirst rule is used up for a path, the file
    // is served and later rules are not tried.
    auto rule = std::find_if(options.faults.begin(), options.faults.end(),
                             [&](const FaultRule& r) { return r.Matches(path); });
    if (rule == options.faults.end()) return nullptr;
    if (rule->kind != FaultRule::Kind::FailFirst) return &*rule;
    std::lock_guard lock(countMutex);
    // A new entry starts at 0. With a count of 2, the first and second requests raise it to 1 and
    // 2 and fail; the third finds 2 and is served.
    int& failed = failFirstCounts[{static_cast<std::size_t>(rule - options.faults.begin()), path}];
    if (failed >= rule->count) return nullptr;
    ++failed;
    return &*rule;
}

void ContentServer::Impl::Serve(const httplib::Request& request, httplib::Response& response,
                                std::optional<std::uint64_t> limit) {
    std::optional<fs::path> path = ResolveInside(root, request.path);
    if (!path) return AnswerStatus(response, 403);
    std::error_code error;
    // Folders get 404 too, as there is no index or listing.
    if (!fs::is_regular_file(*path, error)) return AnswerStatus(response, 404);
    // Shared with the body provider, which runs after this method has returned and needs the
    // descriptor open until the response is done.
    auto file = std::make_shared<OpenFile>(*path);
    struct stat info {};
    // Size and version come from the open descriptor, so they describe the file being read even if
    // the path is replaced meanwhile.
    if (file->fd < 0 || fstat(file->fd, &info) != 0) return AnswerStatus(response, 403);
    const std::uint64_t size = static_cast<std::uint64_t>(info.st_size);
    const FileVersion version(info);
    response.set_header("ETag", version.etag);
    response.set_header("Last-Modified", version.lastModified);
    response.set_header("Accept-Ranges", "bytes");
    std::uint64_t start = 0, length = size;
    std::optional<ByteRange> range = ParseRange(request.get_header_value("Range"));
    if (range && version.Matches(request.get_header_value("If-Range"))) {
        // Also catches every range on an empty file, so size - 1 below cannot wrap around.
        if (range->first >= size) {
            response.set_header("Content-Range", "bytes */" + std::to_string(size));
            return AnswerStatus(response, 416);
        }
        start = range->first;
        // A last byte beyond the file is cut to its end: for 1000 bytes, "bytes=900-2000" gives
        // min(2000, 999) - 900 + 1 = 100 bytes, announced as 900-999/1000.
        length = std::min(range->last.value_or(size - 1), size - 1) - start + 1;
        response.status = 206;
        response.set_header("Content-Range", "bytes " + std::to_string(start) + "-" +
                                                 std::to_string(start + length - 1) + "/" + std::to_string(size));
    }
    // The limit counts body bytes, not file positions. The full length is still announced below,
    // so with a limit of 10 and a length of 100 the client sees the body break off after 10.
    const std::uint64_t sendable = std::min(limit.value_or(length), length);
    response.set_content_provider(
        length, ContentType(*path),
        [this, file, start, sendable, name = request.path](std::size_t offset, std::size_t wanted,
                                                           httplib::DataSink& sink) {
            if (offset >= sendable) return false;  // cut short: httplib closes the connection
            // Takes the smallest of what httplib wants, what may still be sent and what the buffer
            // holds; httplib calls again for the rest.
            wanted = std::min<std::uint64_t>({wanted, sendable - offset, file->buffer.size()});
            // The offset counts from the start of the body, so the range's first byte is added to
            // get the file position.
            ssize_t got = pread(file->fd, file->buffer.data(), wanted, static_cast<off_t>(start + offset));
            // Zero means the file has shrunk since its size was taken; the announced length can no
            // longer be met, so the response is aborted.
            if (got <= 0) return false;
            trace.providedBytes += static_cast<std::uint64_t>(got);
            // Counted before the write, so a client that has received the chunk finds it already
            // included in BytesServed.
            CountBytes(name, static_cast<std::uint64_t>(got));
            return sink.write(file->buffer.data(), static_cast<std::size_t>(got));
        });
}

void ContentServer::Impl::LeaveUnanswered(const httplib::Request& request, httplib::Response& response,
                                          bool hang) {
    ConnectionSocket connection = ConnectionSocket::Find(request.local_port, request.remote_port);
    // Thrown while the trace still says answered, because httplib turns a handler's exception into
    // an error response.
    if (!connection.IsValid()) throw std::runtime_error("the request's connection was not found");
    trace.answered = false;
    // Keeps httplib from waiting for another request on this connection.
    response.set_header("Connection", "close");
    if (hang) connection.WaitForHangUp(wakeFd);
    // Follows a hang as well; whatever httplib still writes afterwards no longer reaches the
    // client.
    connection.Reset();
}

bool ContentServer::Impl::StoppedDuring(double seconds) const {
    pollfd wake{wakeFd, POLLIN, 0};
    // Clamped before the cast, since converting a double beyond the int range is undefined. 2.5
    // seconds become 2500.
    int milliseconds = static_cast<int>(std::min(seconds * 1000.0, static_cast<double>(INT_MAX)));
    // Poll gives 0 when the time runs out and a positive count once Stop has written to wakeFd.
    return poll(&wake, 1, milliseconds) > 0;
}

void ContentServer::Impl::CountRequest(const std::string& path) {
    std::lock_guard lock(countMutex);
    ++requestCounts[path];
    countChanged.notify_all();
}

void ContentServer::Impl::CountBytes(const std::string& path, std::uint64_t bytes) {
    std::lock_guard lock(countMutex);
    bytesServed[path] += bytes;
}

void ContentServer::Impl::Log(const httplib::Request& request, const httplib::Response& response) {
    // A HEAD answer sends no body even when response.body holds the status text.
    bool hasBody = trace.answered && request.method != "HEAD";
    // Fixed answers fill response.body and files go through the provider, so the sum covers both:
    // a 404 logs the 16 bytes of "HTTP status 404" and its line break.
    std::uint64_t bytes = hasBody ? response.body.size() + trace.providedBytes : 0;
    // The raw request target is logged: it cannot hold spaces or line breaks.
    std::string path = request.target.substr(0, request.target.find('?'));
    // An empty path becomes "-" so that the line keeps its four columns.
    std::string line = request.method + " " + (path.empty() ? "-" : path) + " " +
                       std::to_string(trace.answered ? response.status : 0) + " " + std::to_string(bytes);
    trace = {};
    std::lock_guard lock(logMutex);
    if (options.log) options.log(line);
}

void ContentServer::Impl::Stop() {
    {
        std::lock_guard lock(stopMutex);
        // Only the first caller does the work below; a later one returns at once, possibly while
        // the first is still joining.
        if (stopped) return;
        stopped = true;
    }
    std::uint64_t one = 1;
    // Comes first so that hanging and delayed handlers return. Then stop ends accepting,
    // ShutDownAll wakes threads reading idle connections, and the join comes last because the
    // listener itself waits for the connection threads.
    [[maybe_unused]] ssize_t written = write(wakeFd, &one, sizeof one);
    server.stop();
    ConnectionSocket::ShutDownAll(port);
    if (listener.joinable()) listener.join();
}

ContentServer::ContentServer(Options options) : impl(std::make_unique<Impl>(std::move(options))) {}

ContentServer::~ContentServer() = default;

int ContentServer::Port() const { return impl->port; }

std::string ContentServer::Url() const {
    return "http://" + impl->options.host + ":" + std::to_string(impl->port) + "/";
}

void ContentServer::Stop() { impl->Stop(); }

std::size_t ContentServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(impl->countMutex);
    // Looks up without inserting, so asking about an unknown path leaves no entry behind.
    auto found = impl->requestCounts.find(path);
    return found == impl->requestCounts.end() ? 0 : found->second;
}

std::uint64_t ContentServer::BytesServed(const std::string& path) const {
    std::lock_guard lock(impl->countMutex);
    auto found = impl->bytesServed.find(path);
    return found == impl->bytesServed.end() ? 0 : found->second;
}

bool ContentServer::WaitForRequests(const std::string& path, std::size_t count,
                                    std::chrono::milliseconds limit) const {
    std::unique_lock lock(impl->countMutex);
    // The condition is tested before the first wait, so requests that arrived earlier count. They
    // are counted on arrival, which means their answers may still be under way when this returns.
    return impl->countChanged.wait_for(lock, limit, [&] {
        auto found = impl->requestCounts.find(path);
        return found != impl->requestCounts.end() && found->second >= count;
    });
}

}  // namespace tools
