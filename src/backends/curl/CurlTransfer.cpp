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

CURLcode TrustFile(CURL*, void* context, void* file) {
    const bool isLoaded =
        SSL_CTX_load_verify_locations(static_cast<SSL_CTX*>(context), static_cast<char*>(file), nullptr);
    return isLoaded ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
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

CurlTransfer::CurlTransfer(CURLM* multi, const WebRequest& request, const CurlSettings& settings)
    : _multi(multi), _settings(settings), _easy(curl_easy_init()) {
    if (const auto fault = Host::Net::FindFault(request)) {
        throw Host::ArgumentError(*fault);
    }
    SetConnection(request.Url);
    SetMessage(request);
    if (request.Timeout) {
        Set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.Timeout->count() * 1000));
    }
    Set(CURLOPT_WRITEFUNCTION, Receive);
    Set(CURLOPT_WRITEDATA, this);
    if (const auto code = curl_multi_add_handle(multi, Handle()); code != CURLM_OK) {
        throw std::runtime_error(curl_multi_strerror(code));
    }
}

CurlTransfer::~CurlTransfer() {
    curl_multi_remove_handle(_multi, Handle());
}

WebResponse CurlTransfer::TakeResponse(CURLcode code) {
    if (code == CURLE_WRITE_ERROR) {
        return WebResponse::Failed("The answer is too large.", Host::Net::WebResult::DataProcessingError);
    }
    if (code != CURLE_OK) {
        return WebResponse::Failed(curl_easy_strerror(code));
    }
    long status = 0;
    curl_easy_getinfo(Handle(), CURLINFO_RESPONSE_CODE, &status);
    return WebResponse::Answered(status, std::move(_body), ResponseHeaders());
}

Host::Text CurlTransfer::RedirectTarget() const {
    const char* url = nullptr;
    curl_easy_getinfo(Handle(), CURLINFO_REDIRECT_URL, &url);
    return url ? Host::Text(url) : std::nullopt;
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

Host::Net::Headers CurlTransfer::ResponseHeaders() const {
    Host::Net::Headers headers;
    curl_header* header = nullptr;
    while ((header = curl_easy_nextheader(Handle(), CURLH_HEADER, -1, header)) != nullptr) {
        const auto* earlier = headers.Find(header->name);
        headers.Set(header->name, earlier ? Host::Format("{0}, {1}", *earlier, header->value) : header->value);
    }
    return headers;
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
    return isTaken ? count : 0;
}

Host::Text Redirect(WebRequest& request, std::int64_t status, const std::string& target) {
    const auto from = OriginOf(request.Url);
    const auto to = OriginOf(target);
    if (from.starts_with("https:") && !to.starts_with("https:")) {
        return "A redirect leads away from https.";
    }
    if (status == 303 || (status <= 302 && request.Method == "POST")) {
        request.Method = "GET";
        request.Body.reset();
    }
    if (from != to) {
        if (request.Body) {
            return "A redirect would take the request's body to another host.";
        }
        request.Headers = {};
    }
    request.Url = target;
    return std::nullopt;
}

} // namespace Backends
