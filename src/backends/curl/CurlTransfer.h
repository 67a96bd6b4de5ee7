#pragma once

#include <backends/curl/CurlHttp.h>

#include <curl/curl.h>

namespace Backends {

template <auto Free>
struct CurlDeleter {
    void operator()(auto* handle) const { Free(handle); }
};

template <class T, auto Free>
using CurlOwned = std::unique_ptr<T, CurlDeleter<Free>>;

/// One request and its answer, as a member of a multi handle for as long as it lives. It follows no redirect.
class CurlTransfer {
public:
    using EasyHandle = CurlOwned<CURL, curl_easy_cleanup>;

    /// Raises when the request cannot be sent. `settings` must outlive the transfer. `easy` may have served an earlier
    /// transfer: it is reset first, and keeps only libcurl's caches.
    CurlTransfer(CURLM* multi, const Host::Net::WebRequest& request, const CurlSettings& settings, EasyHandle easy);
    ~CurlTransfer();

    CURL* Handle() const { return _easy.get(); }
    /// Ends the transfer, and gives back its handle for another.
    EasyHandle Release();
    /// Of the connection that it runs on; 0 or less until it has one.
    long LocalPort() const;

    /// For a transfer that has ended with `code`.
    Host::Net::WebResponse TakeResponse(CURLcode code);
    Host::Text RedirectTarget() const;
    Host::Seconds TimeSpent() const;

private:
    using List = CurlOwned<curl_slist, curl_slist_free_all>;

    template <class Value>
    void Set(CURLoption option, Value value);
    void SetConnection(const std::string& url);
    void SetMessage(const Host::Net::WebRequest& request);
    /// False once the answer's header lines are too many or too long.
    bool TakeHeaderLine(std::string_view line);
    /// Once the whole body has come, keeps its connection from serving again if the server sent more on it.
    void DropConnectionIfMoreWaits();

    static void Append(List& list, const std::string& line);
    static std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* transfer) noexcept;
    static std::size_t ReceiveHeader(char* bytes, std::size_t, std::size_t count, void* transfer) noexcept;
    static int SendOnce(void* transfer, char*, char*, int, int) noexcept;

    CURLM* _multi;
    const CurlSettings& _settings;
    List _headers;
    List _route;
    std::string _body;
    bool _wasSent = false;
    // Of the answer block that came last: an interim one is followed by another.
    Host::Net::Headers _responseHeaders;
    std::string _lastHeaderName;
    bool _isInterim = false;
    bool _hasAllHeaders = false;
    std::size_t _headerLines = 0;
    std::size_t _headerBytes = 0;
    bool _hasTooManyHeaders = false;
    EasyHandle _easy;
};

/// Turns the request into the one that follows a redirect, or tells why the redirect is not followed. Any header may
/// be a credential, so another origin gets none of them, and only a GET follows there.
Host::Text Redirect(Host::Net::WebRequest& request, std::int64_t status, const std::string& target);

} // namespace Backends
