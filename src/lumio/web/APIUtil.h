#pragma once

#include <host/core/Scene.h>
#include <host/net/HttpPort.h>
#include <lumio/core/RawResponse.h>

/// JSON requests over the engine's web access. Main thread only.
namespace Lumio::Sdk::Engine::Util::APIUtil {

using Query = Host::Dictionary<std::string>;
using Callback = Host::Action<const RawResponse&>;

// `host` runs the request across frames, and takes the answer with it if it is destroyed first. With no host, the
// request is logged and skipped. An empty authorization or body is left out.

void Get(const std::string& domain, const std::string& endpoint, const std::optional<Query>& queryStringMap,
         const std::string& authorization, Callback callback, const Host::Ref<Host::Component>& host);
/// `formMap` goes into the query, not the body.
void Post(const std::string& domain, const std::string& endpoint, const std::optional<Query>& formMap,
          const std::string& authorization, const std::string& body, Callback callback,
          const Host::Ref<Host::Component>& host);

/// Sends in its first step, and ends by giving `callback` the outcome, whatever it is.
Host::Routine RequestAPI(const std::string& method, const std::string& url, const std::optional<Query>& queryStringMap,
                         const std::string& authorization, const std::string& body, Callback callback);

/// Nothing is escaped.
std::string GetQueryString(const Query& query);

/// For development builds. The credential and any developer key are masked.
void DumpRequest(const Host::Net::WebRequest& request, const std::string& authorization, const std::string& body);
void DumpResponse(const Host::Net::WebResponse& response);

} // namespace Lumio::Sdk::Engine::Util::APIUtil
