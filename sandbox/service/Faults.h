#pragma once

#include <host/net/HttpPort.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Sandbox {

/// The error bodies of the two API versions.
std::string V1ErrorBody(int status, std::string_view code, std::string_view message);
std::string V2ErrorBody(int status, std::string_view code, std::string_view message);

/// What the client gets in place of the true answer.
struct Fault {
    static Fault Status(int status, std::string body = {});
    static Fault V1Error(int status, std::string_view code, std::string_view message = "エラーが発生しました。");
    static Fault V2Error(int status, std::string_view code, std::string_view message = "エラーが発生しました。");
    static Fault Maintenance();
    /// The request takes effect, and this body comes back in place of the service's, under the service's own status.
    static Fault Garbage(std::string body = "<html>not JSON");
    static Fault LostBeforeEffect();
    static Fault LostAfterEffect();

    bool TakesEffect = false;
    /// The answer keeps the status that the service gave, since no network turns a refusal into a success.
    bool KeepsStatus = false;
    Host::Net::WebResponse Answer;
};

/// Decides which requests fail.
class FaultPlan {
public:
    static constexpr int Always = -1;

    /// Fails the next `times` requests of this method and path; `*` stands for one segment, as in "/v1/receipts/*".
    /// Rules for the same request take their turns in the order in which they were added.
    void Add(std::string method, std::string path, Fault fault, int times = 1);
    /// Drops the rules and the hook.
    void Clear();

    /// The fault that this request meets, if any. It uses up one turn of the rule.
    std::optional<Fault> Take(const Host::Net::WebRequest& request, std::string_view path);

    /// Asked about each request that no rule covers.
    std::function<std::optional<Fault>(const Host::Net::WebRequest& request, std::string_view path)> Hook;

private:
    struct Rule {
        std::string Method;
        std::string Path;
        Sandbox::Fault Fault;
        int TurnsLeft = 0;
    };

    std::vector<Rule> _rules;
};

/// Whether `path` fits `pattern`, and if so the segment that stands at its `*` (empty when it has none).
std::optional<std::string_view> MatchPath(std::string_view pattern, std::string_view path);

} // namespace Sandbox
