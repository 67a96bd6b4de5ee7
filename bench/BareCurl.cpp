/*
 * Sends a fixed list of requests through one libcurl multi handle, on the caller's thread, and
 * reuses an easy handle once its transfer has ended. Starting a request only queues a transfer;
 * the network moves while Await runs, through Collect, which puts ended handles back among the
 * idle ones. Since all transfers share the multi handle, awaiting one request moves the others on
 * too, and a failure in any of them surfaces there.
 */
#include "bench/BareCurl.h"

#include <host/core/Format.h>
#include <host/core/Uri.h>

#include <stdexcept>

namespace Bench {
namespace {

// Returning the whole count tells libcurl that the data was taken; any other number would end the
// transfer with a write error.
std::size_t Discard(char*, std::size_t, std::size_t count, void*) {
    return count;
}

} // namespace

BareCurl::BareCurl(Backends::CurlSettings settings, const std::vector<Host::Net::WebRequest>& requests)
    : _settings(std::move(settings)) {
    // Leaves room for every connection that Open makes: three requests with 8 each come to 24, so
    // none is pushed out of the cache.
    curl_multi_setopt(_multi.get(), CURLMOPT_MAXCONNECTS, 32L);
    for (const auto& request : requests) {
        // A header name with nothing after the colon removes the one that libcurl would send by
        // itself.
        curl_slist* headers = curl_slist_append(nullptr, "Accept:");
        for (const auto& [name, value] : request.Headers) {
            headers = curl_slist_append(headers, Host::Format("{0}: {1}", name, value).c_str());
        }
        // The empty host and port before the address match any, so the connection goes to that
        // address while TLS still sees the URL's host name. Each request's host must be in the
        // settings' addresses.
        const auto route = "::" + *_settings.Addresses.Find(Host::Uri::Parse(request.Url).value().HostName);
        _prepared.push_back({request, List(headers), List(curl_slist_append(nullptr, route.c_str()))});
    }
}

// All transfers are started before the first is awaited. Awaited one by one, they would find an
// idle handle and connection, and only one would be opened.
void BareCurl::Open(std::size_t connections) {
    for (std::size_t request = 0; request < _prepared.size(); ++request) {
        for (std::size_t count = 0; count < connections; ++count) {
            Start(request);
        }
    }
    for (std::size_t request = 0; request < _prepared.size(); ++request) {
        Await(request);
    }
}

void BareCurl::Start(std::size_t request) {
    auto& prepared = _prepared.at(request);
    if (prepared.Idle.empty()) {
        prepared.Idle.push_back(prepared.Handles.emplace_back(NewHandle(prepared)).get());
    }
    curl_multi_add_handle(_multi.get(), prepared.Idle.back());
    prepared.Idle.pop_back();
}

void BareCurl::Await(std::size_t request) {
    const auto& prepared = _prepared.at(request);
    for (Collect(); prepared.Idle.size() < prepared.Handles.size(); Collect()) {
        curl_multi_poll(_multi.get(), nullptr, 0, 1000, nullptr);
    }
}

// libcurl keeps plain pointers to the header list, the route, the body and `prepared` itself, so
// the elements of `_prepared` must stay where they are once a handle exists.
BareCurl::Handle BareCurl::NewHandle(Prepared& prepared) const {
    Handle handle(curl_easy_init());
    const auto set = [&](CURLoption option, auto value) { curl_easy_setopt(handle.get(), option, value); };
    set(CURLOPT_URL, prepared.Request.Url.c_str());
    set(CURLOPT_HTTPHEADER, prepared.Headers.get());
    if (prepared.Request.Body) {
        set(CURLOPT_POSTFIELDS, prepared.Request.Body->c_str());
    }
    set(CURLOPT_CONNECT_TO, prepared.Route.get());
    set(CURLOPT_PROXY, "");
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_MAXAGE_CONN, 0L); // Drops a connection that has idled for a second, before the server does.
    set(CURLOPT_CAINFO, _settings.ExtraCaFile.c_str());
    set(CURLOPT_WRITEFUNCTION, Discard);
    set(CURLOPT_PRIVATE, &prepared);
    return handle;
}

void BareCurl::Collect() {
    int count = 0;
    curl_multi_perform(_multi.get(), &count);
    while (const CURLMsg* message = curl_multi_info_read(_multi.get(), &count)) {
        CURL* handle = message->easy_handle;
        long status = 0;
        Prepared* prepared = nullptr;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(handle, CURLINFO_PRIVATE, &prepared);
        if (message->data.result != CURLE_OK || status != 200) {
            throw std::runtime_error(
                Host::Format("Bare libcurl got status {0}: {1}", status, curl_easy_strerror(message->data.result)));
        }
        // The handle must leave the multi handle before it can be added again. This also
        // invalidates `message`, so its result is read first.
        curl_multi_remove_handle(_multi.get(), handle);
        prepared->Idle.push_back(handle);
    }
}

} // namespace Bench
