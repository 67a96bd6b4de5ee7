#include <host/core/Application.h>
#include <host/core/Format.h>
#include <host/net/WebOperation.h>
#include <lumio/core/Masking.h>
#include <lumio/web/APIUtil.h>

namespace Lumio::Sdk::Engine::Util::APIUtil {
namespace {

namespace Net = Host::Net;

constexpr Host::Seconds Timeout{30};

void Run(const Host::Ref<Host::Component>& host, Host::Routine request) {
    if (host) {
        host->StartRoutine(std::move(request));
    } else {
        Host::Log::Warning("APIUtil | the request is skipped: there is no host behaviour to run it");
    }
}

Net::WebOperation Send(Net::WebRequest request, const std::string& authorization, const std::string& body) {
    if (!authorization.empty()) {
        request.Headers.Set("Authorization", authorization);
    }
    if (!body.empty()) {
        request.Headers.Set("Content-Type", "application/json; charset=UTF-8");
        request.Body = body;
    }
    if (Host::Application::Facts().IsDevelopmentBuild) {
        DumpRequest(request, authorization, body);
    }
    return Net::Send(std::move(request));
}

void Deliver(const Net::WebResponse& response, const Callback& callback) {
    if (Host::Application::Facts().IsDevelopmentBuild) {
        DumpResponse(response);
    }
    Host::CallIfSet(callback, RawResponse(static_cast<std::int32_t>(response.Status), response.Body, response.Error));
}

} // namespace

void Get(const std::string& domain, const std::string& endpoint, const std::optional<Query>& queryStringMap,
         const std::string& authorization, Callback callback, const Host::Ref<Host::Component>& host) {
    Run(host, RequestAPI("GET", domain + endpoint, queryStringMap, authorization, "", std::move(callback)));
}

void Post(const std::string& domain, const std::string& endpoint, const std::optional<Query>& formMap,
          const std::string& authorization, const std::string& body, Callback callback,
          const Host::Ref<Host::Component>& host) {
    Run(host, RequestAPI("POST", domain + endpoint, formMap, authorization, body, std::move(callback)));
}

Host::Routine RequestAPI(const std::string& method, const std::string& url, const std::optional<Query>& queryStringMap,
                         const std::string& authorization, const std::string& body, Callback callback) {
    const Net::WebRequest request{.Url = queryStringMap ? url + "?" + GetQueryString(*queryStringMap) : url,
                                  .Method = method,
                                  .Timeout = Timeout};
    return Host::Routine([=, callback = std::move(callback), operation = std::optional<Net::WebOperation>()]() mutable {
        if (!operation) {
            operation = Send(request, authorization, body);
        }
        if (!operation->IsCompleted()) {
            return true;
        }
        Deliver(operation->GetResult(), callback);
        return false;
    });
}

std::string GetQueryString(const Query& query) {
    std::vector<std::string> entries;
    for (const auto& [key, value] : query) {
        entries.push_back(Host::Format("{0}={1}", key, value));
    }
    return Host::Join(entries, "&");
}

void DumpRequest(const Net::WebRequest& request, const std::string& authorization, const std::string& body) {
    auto entry = Host::Format("[{0}] {1}\n", request.Method, request.Url);
    if (!authorization.empty()) {
        entry += Host::Format("Authorization:{0}\n", MaskedSecret);
    }
    if (!body.empty()) {
        entry += "Body:" + MaskDevKey(body);
    }
    Host::Log::Info(entry);
}

void DumpResponse(const Net::WebResponse& response) {
    const auto outcome =
        response.Result == Net::WebResult::Success ? "Data:" + response.Body : "Error:" + response.Error + "\n";
    Host::Log::Info(Host::Format("Response Status Code:{0}\n{1}", response.Status, outcome));
}

} // namespace Lumio::Sdk::Engine::Util::APIUtil
