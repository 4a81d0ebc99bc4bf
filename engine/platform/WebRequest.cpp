/*
 * Requests move through a table keyed by id: Get enters one and hands it to libcurl, or records
 * why it could not start, and Poll later drives the transfers, turns curl's completion messages
 * into results, then takes each ended request out of the table and runs its callback. The service
 * owns that core through a shared pointer while handles hold only a weak one, so a handle may
 * outlive the service. Curl writes into the request records through raw pointers, so a record
 * keeps its address until its curl handle is released.
 */
#include "engine/platform/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/core/EngineLog.h"

namespace engine {
namespace detail {
namespace {

constexpr long kMaxRedirects = 10;
constexpr size_t kMaxStatusLine = 200;

// The static runs libcurl's global set-up once per process and keeps the answer, so after a
// failure every later core starts without a multi handle too.
bool CurlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// Loopback never goes through a proxy, whatever the environment says.
std::string NoProxyList() {
    std::string list = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return list + "," + value;
    }
    return list;
}

// Text without "scheme://" is a local path. Left to curl, it would guess http
// and send it to the network.
std::string TargetOf(std::string_view url) {
    if (url.find("://") != std::string_view::npos)
        return std::string(url);
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(url, ec);
    return WebRequest::FileUrl(ec ? std::string(url) : absolute.string());
}

// curl reads a folder as an empty file; for the game that is a missing file.
bool NamesLocalFolder(const std::string& url) {
    // Parsing with curl's own URL code finds the same path the transfer would open.
    // CURLU_URLDECODE undoes the escapes of FileUrl, so "/my%20dir" is looked up as "/my dir".
    // Anything that fails to parse gives false and is left for the transfer to report.
    CURLU* parsed = curl_url();
    if (parsed == nullptr)
        return false;
    bool folder = false;
    char* scheme = nullptr;
    char* path = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_strequal(scheme, "file") != 0 &&
        curl_url_get(parsed, CURLUPART_PATH, &path, CURLU_URLDECODE) == CURLUE_OK) {
        std::error_code ec;
        // With an error code the test does not throw; a missing path gives false, and curl then
        // reports the failed open.
        folder = std::filesystem::is_directory(path, ec);
    }
    curl_free(scheme);
    curl_free(path);
    curl_url_cleanup(parsed);
    return folder;
}

// Makes a server's status line fit for a log or an error text: "HTTP/1.1 404 Not Found\r\n" loses
// its line end, and "HTTP/2 404 \r\n" also loses the trailing space.
std::string CleanStatusLine(std::string_view raw) {
    std::string line;
    for (char c : raw.substr(0, kMaxStatusLine)) {
        if (c == '\r' || c == '\n')
            break;
        // Bytes from 0x80 up become '?' whether char is signed or not: as negative values they
        // fail the first test, as positive ones the second.
        line += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

}  // namespace

class WebRequestCore {
public:
    WebRequestCore() : multi_(CurlReady() ? curl_multi_init() : nullptr) {
        if (multi_ == nullptr)
            Debug::LogError("Web requests unavailable: libcurl did not start");
    }
    ~WebRequestCore() { CancelAll(); }
    WebRequestCore(const WebRequestCore&) = delete;
    WebRequestCore& operator=(const WebRequestCore&) = delete;

    uint64_t Start(std::string_view url, double timeoutSeconds, WebRequest::Callback callback,
                   size_t maxBodyBytes, const WebRequestLimits& limits);
    void Poll();
    void Cancel(uint64_t id);
    void CancelAll();
    bool IsPending(uint64_t id) const { return requests_.contains(id); }
    int pendingCount() const { return static_cast<int>(requests_.size()); }

private:
    // Curl keeps pointers to this record and to its errorBuffer while the transfer exists, so it
    // must stay where it was allocated. Moving the unique_ptr that owns it is fine; moving the
    // record is not.
    struct Request {
        uint64_t id = 0;
        CURL* easy = nullptr;
        bool inMulti = false;
        // Set by Fail or Finish; it marks the request for delivery by Poll, and until then the
        // request still counts as pending.
        bool finished = false;
        bool tooLarge = false;
        // Bounds what the answer may hold in memory, so a server that never
        // stops sending cannot exhaust it.
        size_t maxBodyBytes = WebRequest::kMaxBodyBytes;
        std::string body;
        std::string statusLine;
        char errorBuffer[CURL_ERROR_SIZE] = {};
        WebRequest::Callback callback;
        WebRequestResult result;
    };

    static size_t OnBody(char* data, size_t size, size_t count, void* user);
    static size_t OnHeader(char* data, size_t size, size_t count, void* user);

    bool Configure(Request& request, const std::string& url, double timeoutSeconds,
                   const WebRequestLimits& limits);
    void Finish(Request& request, CURLcode code);
    void Release(Request& request);
    void Fail(Request& request, std::string error);

    // Null when libcurl did not start, and again after CancelAll; Start then records a failure for
    // each request instead of using it.
    CURLM* multi_;
    // Ordered by id, and ids only grow, so callbacks due in the same Poll run in the order the
    // requests were started.
    std::map<uint64_t, std::unique_ptr<Request>> requests_;
    // Starts at 1 because an empty handle carries id 0, which must never match a request.
    uint64_t nextId_ = 1;
    bool polling_ = false;
    // Bumped by CancelAll, so a Poll whose callback destroyed the service stops.
    uint64_t generation_ = 0;
    std::string noProxy_ = NoProxyList();
};

size_t WebRequestCore::OnBody(char* data, size_t size, size_t count, void* user) {
    auto& request = *static_cast<Request*>(user);
    const size_t bytes = size * count;
    // The chunk is refused whole: with a limit of 10 and 8 bytes held, 2 more are taken but 3 are
    // not. Returning 0 for a chunk that has bytes makes curl abort with a write error, and
    // tooLarge lets Finish name the real cause.
    if (request.body.size() + bytes > request.maxBodyBytes) {
        request.tooLarge = true;
        return 0;
    }
    request.body.append(data, bytes);
    return bytes;
}

size_t WebRequestCore::OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& request = *static_cast<Request*>(user);
    const std::string_view line(data, size * count);
    // Each answer of a redirect chain starts with its status line; the last one counts.
    if (line.starts_with("HTTP/"))
        request.statusLine = CleanStatusLine(line);
    // Any other count would make curl abort the transfer, so lines that are not used are reported
    // as consumed too.
    return size * count;
}

// Whatever goes wrong here is only recorded through Fail, and the id is returned all the same, so
// the caller hears of it from its callback in a later Poll. The tests run in order, and a handle
// is created only once the cheaper refusals are past.
uint64_t WebRequestCore::Start(std::string_view url, double timeoutSeconds,
                               WebRequest::Callback callback, size_t maxBodyBytes,
                               const WebRequestLimits& limits) {
    auto owned = std::make_unique<Request>();
    Request& request = *owned;
    request.id = nextId_++;
    // A caller can lower the ceiling but not raise it: asking for 64 MiB still gives 32 MiB.
    request.maxBodyBytes = std::min(maxBodyBytes, WebRequest::kMaxBodyBytes);
    request.callback = std::move(callback);
    requests_.emplace(request.id, std::move(owned));

    const std::string target = TargetOf(url);
    if (multi_ == nullptr) {
        Fail(request, "web requests are unavailable");
    } else if (url.empty()) {
        Fail(request, "no URL given");
    } else if (NamesLocalFolder(target)) {
        Fail(request, "Couldn't open file " + target + ": it is a folder");
    } else if ((request.easy = curl_easy_init()) == nullptr) {
        Fail(request, "could not create the request");
    } else if (!Configure(request, target, timeoutSeconds, limits)) {
        Fail(request, "could not set up the request for " + target);
    } else if (curl_multi_add_handle(multi_, request.easy) != CURLM_OK) {
        Fail(request, "could not start the request for " + target);
    } else {
        request.inMulti = true;
    }
    return request.id;
}

// Each step runs only if the ones before it succeeded, so ok ends false at the first option curl
// refuses. Curl copies the option strings, but not the error buffer or the request pointers.
bool WebRequestCore::Configure(Request& request, const std::string& url, double timeoutSeconds,
                               const WebRequestLimits& limits) {
    CURL* easy = request.easy;
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file") == CURLE_OK;
    // The list leaves out file, so a web answer cannot redirect the request to a file on the local
    // disk.
    ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxy_.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request.errorBuffer) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_HEADERDATA, &request) == CURLE_OK;
    // Poll gets the request back from a finished curl handle through this pointer.
    ok = ok && curl_easy_setopt(easy, CURLOPT_PRIVATE, &request) == CURLE_OK;
    if (ok && timeoutSeconds > 0.0) {
        // Capped at a day; anything longer is "no limit" in practice.
        const double ms = std::min(std::ceil(timeoutSeconds * 1000.0), 86'400'000.0);
        // Rounding up matters for tiny values: 0.0002 s is 0.2 ms and becomes 1, whereas
        // truncation would give 0, which curl takes as no time-out.
        ok = curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(ms)) == CURLE_OK;
    }
    if (ok && limits.connectSeconds > 0.0) {
        const double ms = std::min(std::ceil(limits.connectSeconds * 1000.0), 86'400'000.0);
        ok = curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(ms)) == CURLE_OK;
    }
    // Curl needs both the rate and the duration for this check, so either one at zero leaves it
    // off.
    if (ok && limits.lowSpeedBytesPerSecond > 0 && limits.lowSpeedSeconds > 0) {
        ok = curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond) ==
                 CURLE_OK &&
             curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds) == CURLE_OK;
    }
    return ok;
}

void WebRequestCore::Fail(Request& request, std::string error) {
    request.finished = true;
    request.result = {};
    request.result.error = std::move(error);
}

// Everything is read from the curl handle before Release at the end frees it, the scheme string
// included, since that belongs to the handle. The callback is left to Poll. Text received before a
// failure stays in the result.
void WebRequestCore::Finish(Request& request, CURLcode code) {
    WebRequestResult& result = request.result;
    curl_easy_getinfo(request.easy, CURLINFO_RESPONSE_CODE, &result.responseCode);
    const char* scheme = nullptr;
    curl_easy_getinfo(request.easy, CURLINFO_SCHEME, &scheme);
    const bool isFile = scheme != nullptr && curl_strequal(scheme, "file") != 0;
    result.text = std::move(request.body);

    if (code != CURLE_OK) {
        // The most specific cause comes first. A limit of 1024 gives "answer larger than 1024
        // bytes (curl error 23)", where curl alone would only speak of a failed write.
        const std::string what =
            request.tooLarge ? fmt::format("answer larger than {} bytes", request.maxBodyBytes)
            : request.errorBuffer[0] != '\0' ? std::string(request.errorBuffer)
                                             : curl_easy_strerror(code);
        // A file read has response code 0, so without the isFile test it would end below as "HTTP
        // status 0".
        result.error = fmt::format("{} (curl error {})", what, static_cast<int>(code));
    } else if (isFile || (result.responseCode >= 200 && result.responseCode < 300)) {
        result.success = true;
    } else {
        result.error = !request.statusLine.empty()
                           ? request.statusLine
                           : fmt::format("HTTP status {}", result.responseCode);
    }
    request.finished = true;
    Release(request);
}

// The handle must leave the multi handle before it is cleaned up. Clearing easy makes a second
// call do nothing, so a request that Finish has already released can still be cancelled.
void WebRequestCore::Release(Request& request) {
    if (request.easy == nullptr)
        return;
    if (request.inMulti)
        curl_multi_remove_handle(multi_, request.easy);
    curl_easy_cleanup(request.easy);
    request.easy = nullptr;
    request.inMulti = false;
}

void WebRequestCore::Poll() {
    // A callback that calls Poll returns here at once, which keeps deliveries from nesting.
    if (polling_)
        return;
    polling_ = true;
    // Without a multi handle the delivery below still runs, since the failures recorded by Start
    // wait there.
    if (multi_ != nullptr) {
        int running = 0;
        // OnBody and OnHeader run inside this call. An error is logged but does not end the poll,
        // so requests that have already finished are still delivered.
        const CURLMcode rc = curl_multi_perform(multi_, &running);
        if (rc != CURLM_OK) {
            Debug::LogError(fmt::format("Web requests: {}", curl_multi_strerror(rc)));
        }
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            // Read the result before the handle goes.
            const CURLcode code = msg->data.result;
            void* user = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &user);
            Finish(*static_cast<Request*>(user), code);
        }
    }

    // The ids are collected first because callbacks may add and remove entries, which could
    // invalidate an iterator held over the table. A request that a callback starts and that fails
    // at once waits for the next Poll.
    std::vector<uint64_t> ended;
    for (const auto& [id, request] : requests_) {
        if (request->finished)
            ended.push_back(id);
    }
    const uint64_t generation = generation_;
    for (uint64_t id : ended) {
        auto it = requests_.find(id);
        if (it == requests_.end())
            continue;  // cancelled by an earlier callback
        // Taken out of the table before the callback runs, so the callback may drop its own
        // handle: Cancel then finds nothing, and the callback and result stay alive until this
        // pointer goes.
        std::unique_ptr<Request> request = std::move(it->second);
        requests_.erase(it);
        if (request->callback)
            request->callback(request->result);
        if (generation != generation_)
            break;
    }
    // This writes to the core even after a callback has destroyed the service, so the caller must
    // keep the core alive for the whole call.
    polling_ = false;
}

void WebRequestCore::Cancel(uint64_t id) {
    auto it = requests_.find(id);
    if (it == requests_.end())
        return;
    // The request outlives its table entry on purpose: destroying its callback may destroy a
    // captured handle, which calls Cancel again and must find the table in a settled state.
    std::unique_ptr<Request> request = std::move(it->second);
    requests_.erase(it);
    Release(*request);
}

// Curl handles go before the multi handle they belong to. A second call finds an empty table and a
// null multi_, which matters because both the service's destructor and the core's make it.
void WebRequestCore::CancelAll() {
    ++generation_;
    for (auto& [id, request] : requests_)
        Release(*request);
    requests_.clear();
    if (multi_ != nullptr)
        curl_multi_cleanup(multi_);
    multi_ = nullptr;
}

}  // namespace detail

WebRequestHandle::WebRequestHandle(WebRequestHandle&& other) noexcept
    : core_(std::move(other.core_)), id_(other.id_) {
    other.id_ = 0;
}

WebRequestHandle& WebRequestHandle::operator=(WebRequestHandle&& other) noexcept {
    if (this != &other) {
        // The request this handle already held is cancelled before the new one is taken over;
        // otherwise it would run on with no handle to stop it.
        Cancel();
        core_ = std::move(other.core_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void WebRequestHandle::Cancel() {
    // The lock fails when the core is gone, and an id already delivered is not found, so a late or
    // repeated cancel does nothing.
    if (auto core = core_.lock())
        core->Cancel(id_);
    core_.reset();
    id_ = 0;
}

bool WebRequestHandle::isDone() const {
    auto core = core_.lock();
    return core == nullptr || !core->IsPending(id_);
}

WebRequest::WebRequest() : core_(std::make_shared<detail::WebRequestCore>()) {}

WebRequest::~WebRequest() {
    // Done here rather than left to the core's destructor, because a running Poll may hold the
    // core too; its remaining callbacks would otherwise still run.
    core_->CancelAll();
}

// The returned handle has to be kept: letting it go cancels the request at once.
WebRequestHandle WebRequest::Get(std::string_view url, double timeoutSeconds, Callback callback,
                                 size_t maxBodyBytes, const WebRequestLimits& limits) {
    const uint64_t id =
        core_->Start(url, timeoutSeconds, std::move(callback), maxBodyBytes, limits);
    return WebRequestHandle(core_, id);
}

void WebRequest::Poll() {
    // Held here so a callback that destroys this service leaves the core alive
    // until the poll has unwound.
    std::shared_ptr<detail::WebRequestCore> core = core_;
    core->Poll();
}

int WebRequest::pendingCount() const {
    return core_->pendingCount();
}

std::string WebRequest::FileUrl(std::string_view absolutePath) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : absolutePath) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_' || c == '.' ||
                           c == '~';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 0x0f];
        }
    }
    return url;
}

}  // namespace engine
