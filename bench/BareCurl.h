#pragma once

#include <backends/curl/CurlTransfer.h>

#include <vector>

namespace Bench {

/// libcurl with nothing on top, on the caller's thread. Handles, header lists and connections are made once and reused.
class BareCurl {
public:
    /// From here on, a request is named by its index in `requests`.
    BareCurl(Backends::CurlSettings settings, const std::vector<Host::Net::WebRequest>& requests);

    /// Opens that many connections for each request at once and leaves them idle, so that a burst of requests finds
    /// one kept alive. A connection that has idled for a second is dropped, so this comes before each timed run.
    void Open(std::size_t connections);
    void Start(std::size_t request);
    /// Moves all transfers on until none of that request is left. Raises for any answer but 200.
    void Await(std::size_t request);

private:
    using List = Backends::CurlOwned<curl_slist, curl_slist_free_all>;
    using Handle = Backends::CurlOwned<CURL, curl_easy_cleanup>;

    struct Prepared {
        Host::Net::WebRequest Request;
        List Headers;
        List Route;
        std::vector<Handle> Handles{};
        std::vector<CURL*> Idle{};
    };

    Handle NewHandle(Prepared& prepared) const;
    void Collect();

    Backends::CurlSettings _settings;
    Backends::CurlOwned<CURLM, curl_multi_cleanup> _multi{curl_multi_init()};
    std::vector<Prepared> _prepared;
};

} // namespace Bench
