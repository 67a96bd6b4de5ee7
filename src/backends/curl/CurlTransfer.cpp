#include <backends/curl/CurlTransfer.h>
#include <host/core/Errors.h>
#include <host/core/Format.h>
#include <host/core/Uri.h>

#include <openssl/ssl.h>

#include <algorithm>
#include <stdexcept>

namespace Backends {
namespace {

using Host::Net::WebRequest;
using Host::Net::WebResponse;

// Of all the answer blocks of one transfer together. A payment answer has about ten header lines, a picture's about
// thirty; each one is looked up among the others as it comes.
constexpr std::size_t MaxHeaderLines = 256;
constexpr std::size_t MaxHeaderBytes = std::size_t{64} << 10;

CURLcode TrustFile(CURL*, void* context, void* file) {
    const bool isLoaded =
        SSL_CTX_load_verify_locations(static_cast<SSL_CTX*>(context), static_cast<char*>(file), nullptr);
    return isLoaded ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

std::string_view Trim(std::string_view text) {
    const auto start = text.find_first_not_of(" \t");
    return start == std::string_view::npos ? "" : text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

bool HasHeader(const WebRequest& request, std::string_view name) {
    return std::ranges::any_of(request.Headers,
                               [name](const auto& header) { return Host::EqualsIgnoringCase(header.first, name); });
}

/// Scheme, host and port as they are written. Two spellings of one origin count as two, which errs on the safe side.
std::string OriginOf(std::string_view url) {
    return Host::ToLowerAscii(url.substr(0, url.find_first_of("/?#", url.find("//") + 2)));
}

} // namespace

CurlTransfer::CurlTransfer(CURLM* multi, const WebRequest& request, const CurlSettings& settings, EasyHandle easy)
    : _multi(multi), _settings(settings), _easy(std::move(easy)) {
    if (!_easy) {
        throw std::runtime_error("libcurl could not make a transfer.");
    }
    curl_easy_reset(Handle());
    if (const auto fault = Host::Net::FindFault(request)) {
        throw Host::ArgumentError(*fault);
    }
    SetConnection(request.Url);
    SetMessage(request);
    const Host::Seconds limit = request.Timeout.value_or(settings.TransferTimeout);
    Set(CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(limit.count() * 1000)));
    Set(CURLOPT_WRITEFUNCTION, Receive);
    Set(CURLOPT_WRITEDATA, this);
    Set(CURLOPT_HEADERFUNCTION, ReceiveHeader);
    Set(CURLOPT_HEADERDATA, this);
    if (request.Method != "GET") {
        // libcurl silently repeats a request whose kept-alive connection closed. Whether to pay again is not its call.
        Set(CURLOPT_PREREQFUNCTION, SendOnce);
        Set(CURLOPT_PREREQDATA, this);
    }
    if (const auto code = curl_multi_add_handle(multi, Handle()); code != CURLM_OK) {
        throw std::runtime_error(curl_multi_strerror(code));
    }
}

CurlTransfer::~CurlTransfer() {
    Release();
}

CurlTransfer::EasyHandle CurlTransfer::Release() {
    if (_easy) {
        curl_multi_remove_handle(_multi, Handle());
    }
    return std::move(_easy);
}

long CurlTransfer::LocalPort() const {
    long port = 0;
    curl_easy_getinfo(Handle(), CURLINFO_LOCAL_PORT, &port);
    return port;
}

WebResponse CurlTransfer::TakeResponse(CURLcode code) {
    if (_hasTooManyHeaders) {
        return WebResponse::Failed("The answer's headers are too many or too long.",
                                   Host::Net::WebResult::ProtocolError);
    }
    if (code == CURLE_WRITE_ERROR) {
        return WebResponse::Failed("The answer is too large.", Host::Net::WebResult::DataProcessingError);
    }
    if (code != CURLE_OK) {
        return WebResponse::Failed(curl_easy_strerror(code));
    }
    if (!_hasAllHeaders) {
        return WebResponse::Failed("The answer broke off in its headers.");
    }
    long status = 0;
    curl_easy_getinfo(Handle(), CURLINFO_RESPONSE_CODE, &status);
    return WebResponse::Answered(status, std::move(_body), std::move(_responseHeaders));
}

Host::Text CurlTransfer::RedirectTarget() const {
    const char* url = nullptr;
    curl_easy_getinfo(Handle(), CURLINFO_REDIRECT_URL, &url);
    return url ? Host::Text(url) : std::nullopt;
}

Host::Seconds CurlTransfer::TimeSpent() const {
    curl_off_t microseconds = 0;
    curl_easy_getinfo(Handle(), CURLINFO_TOTAL_TIME_T, &microseconds);
    return std::chrono::microseconds(microseconds);
}

template <class Value>
void CurlTransfer::Set(CURLoption option, Value value) {
    if (const auto code = curl_easy_setopt(Handle(), option, value); code != CURLE_OK) {
        throw std::runtime_error(curl_easy_strerror(code));
    }
}

void CurlTransfer::SetConnection(const std::string& url) {
    Set(CURLOPT_URL, url.c_str());
    Set(CURLOPT_PATH_AS_IS, 1L);
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_QUICK_EXIT, 1L); // Dropping a transfer does not wait for its name lookup.
    Set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(_settings.ConnectTimeout.count()));
    Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    Set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(_settings.StallTimeout.count()));
    // OpenSSL's own floor depends on how the device is set up.
    Set(CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (const char* bundle = nullptr; curl_easy_getinfo(Handle(), CURLINFO_CAINFO, &bundle) == CURLE_OK && bundle) {
        // With a folder besides the bundle, libcurl parses the bundle anew for each connection, and all transfers wait.
        Set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    if (!_settings.ExtraCaFile.empty()) {
        Set(CURLOPT_SSL_CTX_FUNCTION, TrustFile);
        Set(CURLOPT_SSL_CTX_DATA, _settings.ExtraCaFile.c_str());
    }
    if (const auto* address = _settings.Addresses.Find(Host::Uri::Parse(url).value().HostName)) {
        Append(_route, "::" + *address);
        Set(CURLOPT_CONNECT_TO, _route.get());
        Set(CURLOPT_PROXY, "");
    }
}

void CurlTransfer::SetMessage(const WebRequest& request) {
    // Also without a body, so that a POST says "Content-Length: 0".
    if (request.Body || request.Method == "POST" || request.Method == "PUT") {
        const auto body = Host::OrEmpty(request.Body);
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        Set(CURLOPT_COPYPOSTFIELDS, body.c_str());
    }
    Set(CURLOPT_CUSTOMREQUEST, request.Method.c_str());

    // To libcurl, "Name;" is a header with an empty value, and "Name:" turns one of its own headers off.
    for (const auto& [name, value] : request.Headers) {
        Append(_headers, value.empty() ? name + ';' : Host::Format("{0}: {1}", name, value));
    }
    for (const std::string name : {"Accept", "Content-Type", "Expect"}) {
        if (!HasHeader(request, name)) {
            Append(_headers, name + ':');
        }
    }
    Set(CURLOPT_HTTPHEADER, _headers.get());
}

bool CurlTransfer::TakeHeaderLine(std::string_view line) {
    _headerBytes += line.size();
    if (++_headerLines > MaxHeaderLines || _headerBytes > MaxHeaderBytes) {
        return false;
    }
    while (line.ends_with('\n') || line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    if (line.starts_with("HTTP/")) {
        _responseHeaders = {};
        _lastHeaderName.clear();
        _hasAllHeaders = false;
        _isInterim = line.substr(line.find(' ') + 1).starts_with('1');
    } else if (line.empty()) {
        _hasAllHeaders = !_isInterim;
    } else if (_hasAllHeaders) {
        // Trailers, after the body: nobody reads them.
    } else if (line.front() == ' ' || line.front() == '\t') {
        // An old server's way to go on with the header before.
        if (auto* value = _responseHeaders.Find(_lastHeaderName)) {
            value->append(" ").append(Trim(line));
        }
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        _lastHeaderName = line.substr(0, colon);
        const auto value = Trim(line.substr(colon + 1));
        if (auto* earlier = _responseHeaders.Find(_lastHeaderName)) {
            earlier->append(", ").append(value);
        } else {
            _responseHeaders.Set(_lastHeaderName, std::string(value));
        }
    }
    return true;
}

void CurlTransfer::DropConnectionIfMoreWaits() {
    curl_off_t length = -1;
    long version = 0;
    curl_tlssessioninfo* tls = nullptr;
    curl_easy_getinfo(Handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    curl_easy_getinfo(Handle(), CURLINFO_HTTP_VERSION, &version);
    if (length < 0 || _body.size() != static_cast<std::size_t>(length) || version >= CURL_HTTP_VERSION_2_0 ||
        curl_easy_getinfo(Handle(), CURLINFO_TLS_SSL_PTR, &tls) != CURLE_OK || !tls ||
        tls->backend != CURLSSLBACKEND_OPENSSL || !tls->internals) {
        return;
    }
    // Bytes that came in the same record as the body's end wait inside OpenSSL, where a look at the socket misses them.
    // Whatever they are, no request asked for them.
    if (SSL_pending(static_cast<SSL*>(tls->internals)) > 0) {
        curl_easy_setopt(Handle(), CURLOPT_FORBID_REUSE, 1L);
    }
}

void CurlTransfer::Append(List& list, const std::string& line) {
    curl_slist* head = curl_slist_append(list.get(), line.c_str());
    if (!head) {
        throw std::bad_alloc();
    }
    if (!list) {
        list.reset(head);
    }
}

std::size_t CurlTransfer::Receive(char* bytes, std::size_t, std::size_t count, void* transfer) noexcept {
    auto& self = *static_cast<CurlTransfer*>(transfer);
    const bool isTaken = self._body.size() + count <= self._settings.MaxBodyBytes &&
                         Host::RunLoggingErrors("CurlHttp", [&] { self._body.append(bytes, count); });
    if (isTaken) {
        self.DropConnectionIfMoreWaits();
    }
    return isTaken ? count : 0;
}

std::size_t CurlTransfer::ReceiveHeader(char* bytes, std::size_t, std::size_t count, void* transfer) noexcept {
    auto& self = *static_cast<CurlTransfer*>(transfer);
    const bool isTaken =
        Host::RunLoggingErrors("CurlHttp", [&] { self._hasTooManyHeaders = !self.TakeHeaderLine({bytes, count}); });
    return isTaken && !self._hasTooManyHeaders ? count : 0;
}

int CurlTransfer::SendOnce(void* transfer, char*, char*, int, int) noexcept {
    const bool isRepeat = std::exchange(static_cast<CurlTransfer*>(transfer)->_wasSent, true);
    return isRepeat ? CURL_PREREQFUNC_ABORT : CURL_PREREQFUNC_OK;
}

Host::Text Redirect(WebRequest& request, std::int64_t status, const std::string& target) {
    const auto from = OriginOf(request.Url);
    const auto to = OriginOf(target);
    if (from.starts_with("https:") && !to.starts_with("https:")) {
        return "A redirect leads away from https.";
    }
    if (from != to) {
        if (request.Method != "GET") {
            return "A redirect would hand the request's effect to another host.";
        }
        request.Headers = {};
    }
    if (status == 303 || (status <= 302 && request.Method == "POST")) {
        request.Method = "GET";
        request.Body.reset();
    }
    request.Url = target;
    return std::nullopt;
}

} // namespace Backends
