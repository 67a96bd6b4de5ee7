#include <host/core/Format.h>
#include <host/core/Uri.h>
#include <host/net/HttpPort.h>

#include <algorithm>

namespace Host::Net {
namespace {

bool IsToken(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c > ' ' && c < 0x7F && c != ':'; });
}

bool IsOneLine(std::string_view text) {
    return std::ranges::none_of(text, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

} // namespace

WebResponse WebResponse::Answered(std::int64_t status, std::string body, Net::Headers headers) {
    const bool isError = status >= 400;
    return {.Result = isError ? WebResult::ProtocolError : WebResult::Success,
            .Status = status,
            .Headers = std::move(headers),
            .Body = std::move(body),
            .Error = isError ? Format("HTTP status {0}", status) : ""};
}

WebResponse WebResponse::Failed(std::string error, WebResult result) {
    return {.Result = result, .Error = std::move(error)};
}

Text FindFault(const WebRequest& request) {
    const auto uri = Uri::Parse(request.Url);
    if (!uri || (uri->Scheme != "http" && uri->Scheme != "https")) {
        return "The URL is not an http or https URL.";
    }
    if (uri->HostName.empty()) {
        return "The URL has no host.";
    }
    if (!IsToken(request.Method)) {
        return "The method is malformed.";
    }
    for (const auto& [name, value] : request.Headers) {
        if (!IsToken(name)) {
            return "A header name is malformed.";
        }
        if (!IsOneLine(value)) {
            return Format("The header {0} holds a line break or NUL.", name);
        }
    }
    return std::nullopt;
}

} // namespace Host::Net
