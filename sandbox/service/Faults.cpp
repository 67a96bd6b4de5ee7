#include "sandbox/service/Faults.h"

namespace Sandbox {

using Host::Net::WebResponse;

Fault Fault::Status(int status, std::string body) {
    return {.Answer = WebResponse::Answered(status, std::move(body))};
}

Fault Fault::V1Error(int status, std::string_view code, std::string_view message) {
    return Status(status, V1ErrorBody(status, code, message));
}

Fault Fault::V2Error(int status, std::string_view code, std::string_view message) {
    return Status(status, V2ErrorBody(status, code, message));
}

Fault Fault::Maintenance() {
    return Status(503, "<html>ただいまメンテナンス中です。</html>");
}

Fault Fault::Garbage(std::string body) {
    return {.TakesEffect = true, .KeepsStatus = true, .Answer = WebResponse::Answered(200, std::move(body))};
}

Fault Fault::LostBeforeEffect() {
    return {.Answer = WebResponse::Failed("The connection was lost.")};
}

Fault Fault::LostAfterEffect() {
    return {.TakesEffect = true, .Answer = LostBeforeEffect().Answer};
}

void FaultPlan::Add(std::string method, std::string path, Fault fault, int times) {
    _rules.push_back({std::move(method), std::move(path), std::move(fault), times});
}

void FaultPlan::Clear() {
    _rules.clear();
    Hook = nullptr;
}

std::optional<Fault> FaultPlan::Take(const Host::Net::WebRequest& request, std::string_view path) {
    for (auto& rule : _rules) {
        if (rule.TurnsLeft != 0 && rule.Method == request.Method && MatchPath(rule.Path, path)) {
            if (rule.TurnsLeft != Always) {
                --rule.TurnsLeft;
            }
            return rule.Fault;
        }
    }
    return Hook ? Hook(request, path) : std::nullopt;
}

std::optional<std::string_view> MatchPath(std::string_view pattern, std::string_view path) {
    const auto star = pattern.find('*');
    if (star == std::string_view::npos) {
        return pattern == path ? std::optional(std::string_view()) : std::nullopt;
    }
    if (!path.starts_with(pattern.substr(0, star))) {
        return std::nullopt;
    }
    const auto segment = path.substr(star, path.find('/', star) - star);
    return path.substr(star + segment.size()) == pattern.substr(star + 1) ? std::optional(segment) : std::nullopt;
}

} // namespace Sandbox
