#include <host/core/MainThread.h>
#include <korin/api/net/EngineWebRequestAsyncOperationAwaiter.h>
#include <korin/api/net/EnumName.h>
#include <korin/api/net/HttpClient.h>

#include <array>

namespace Korin::Games::Sdk::Net {
namespace Engine {
namespace {

using Host::Net::WebResult;

/// One request, from the call that asks for it to its last report.
struct RequestTask {
    Host::MainThread Context;
    std::any Tag;
    std::string Url;
    Net::Method Method;
    Net::RequestHeaders RequestHeaders;
    Host::Text Body;
    OnResponseCallback SuccessCallback;
    OnResponseCallback FailureCallback;
    OnNetworkErrorCallback NetworkErrorCallback;

    static void Request(const std::shared_ptr<RequestTask>& task) {
        task->Context.Post([task] { task->ReportingErrors([&] { Send(task); }); });
    }

private:
    static void Send(const std::shared_ptr<RequestTask>& task) {
        const auto operation = Host::Net::Send(task->TakeWebRequest());
        EngineWebRequestAsyncOperationExtension::GetAwaiter(operation).OnCompleted(
            [task, operation] { task->ReportingErrors([&] { task->Report(operation.GetResult()); }); });
    }

    Host::Net::WebRequest TakeWebRequest() {
        Host::Net::WebRequest request{.Url = std::move(Url), .Method = std::string(Method.Name)};
        if (Method.ExistsRequestBody) {
            request.Body = std::move(Body);
        }
        SetRequestHeaders(request);
        return request;
    }

    void SetRequestHeaders(Host::Net::WebRequest& request) const {
        for (const auto& [key, values] : RequestHeaders) {
            request.Headers.Set(key, BuildHeaderValue(values));
        }
    }

    static std::string BuildHeaderValue(const std::vector<Host::Text>& values) {
        std::string joined;
        std::string_view separator;
        for (const auto& value : values) {
            joined += std::exchange(separator, ", ");
            if (value) {
                joined += *value;
            }
        }
        return joined;
    }

    void Report(const Host::Net::WebResponse& response) const {
        if (response.Result == WebResult::ConnectionError || response.Result == WebResult::DataProcessingError) {
            ReportNetworkError(NetworkErrorKind::Connection, nullptr);
        } else if (const auto& callback = response.Result == WebResult::Success ? SuccessCallback : FailureCallback) {
            callback(Tag, response.Status, response.Headers, response.Body);
        }
    }

    void ReportNetworkError(NetworkErrorKind kind, const std::exception_ptr& exception) const {
        Host::CallIfSet(NetworkErrorCallback, Tag, kind, exception);
    }

    /// An error of this last report is left to the frame loop.
    template <class Step>
    void ReportingErrors(Step step) const {
        try {
            step();
        } catch (...) {
            ReportNetworkError(NetworkErrorKind::Unknown, std::current_exception());
        }
    }
};

class HttpClientEngineImpl final : public IHttpClient {
public:
    bool Request(std::string url, const Method& method, std::any tag, RequestHeaders requestHeaders,
                 OnResponseCallback successCallback, OnResponseCallback failureCallback,
                 OnNetworkErrorCallback networkErrorCallback, Host::Text requestBody) override {
        RequestTask::Request(std::make_shared<RequestTask>(
            _context, std::move(tag), std::move(url), method, std::move(requestHeaders), std::move(requestBody),
            std::move(successCallback), std::move(failureCallback), std::move(networkErrorCallback)));
        return true;
    }

private:
    Host::MainThread _context = Host::MainThread::Current();
};

} // namespace
} // namespace Engine

std::string NameOf(NetworkErrorKind kind) {
    static constexpr std::array names{
        "Connection", "NotResolveHost", "ConnectionTimeout", "ReadTimeout", "Timeout", "TooManyRedirects", "Unknown"};
    return EnumName(kind, names);
}

std::shared_ptr<IHttpClient> HttpClientFactory::NewHttpClient() {
    return std::make_shared<Engine::HttpClientEngineImpl>();
}

} // namespace Korin::Games::Sdk::Net
