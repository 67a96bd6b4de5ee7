#include "sandbox/service/PaymentService.h"

#include "sandbox/service/Endpoint.h"

#include <host/core/Format.h>
#include <host/core/Uri.h>

#include <nlohmann/json.hpp>

namespace Sandbox {
namespace {

using Host::Net::WebRequest;
using Host::Net::WebResponse;

WebResponse Respond(int status, std::string body, const char* type = "application/json") {
    return WebResponse::Answered(status, std::move(body), {{"Content-Type", type}});
}

[[noreturn]] void RefuseAsUnknown() {
    throw Refusal{404, "404000", "There is no such endpoint."};
}

std::string_view HeaderOf(const WebRequest& request, std::string_view name) {
    for (const auto& [key, value] : request.Headers) {
        if (Host::EqualsIgnoringCase(key, name)) {
            return value;
        }
    }
    return {};
}

void CheckCredentials(const Credentials& expected, const WebRequest& request, Access access) {
    if (access != Access::Anyone && HeaderOf(request, "X-DOZUROVOZA-API-KEY") != expected.ApiKey) {
        throw Refusal{401, "300003", "APIキーが正しくありません。"};
    }
    if (access != Access::Player) {
        return;
    }
    const auto token = HeaderOf(request, "X-DOZUROVOZA-ACCESS-TOKEN");
    if (token != expected.AccessToken) {
        throw Refusal{401, token.empty() ? "300002" : "300005", "アクセストークンが正しくありません。"};
    }
    if (HeaderOf(request, "X-DOZUROVOZA-OPEN-ID") != expected.OpenId) {
        throw Refusal{401, "300001", "ユーザーを確認できません。"};
    }
}

Json ReadBody(const WebRequest& request) {
    if (request.Method != "GET" && HeaderOf(request, "Content-Type") != "application/json") {
        throw Refusal{415, "415000", "The content type is not application/json."};
    }
    return Host::IsAbsentOrEmpty(request.Body) ? Json() : Json::parse(*request.Body);
}

WebResponse AnswerCall(PaymentService& service, const WebRequest& request, const Host::Uri& uri, Site site) {
    for (const auto& endpoint : uri.Path.starts_with("/v2/") ? Version2Endpoints() : Version1Endpoints()) {
        const auto id = MatchPath(endpoint.Path, uri.Path);
        if (id && endpoint.Method == request.Method && endpoint.Site == site) {
            CheckCredentials(service.Credentials, request, endpoint.Access);
            const auto body = ReadBody(request);
            return Respond(200, endpoint.Answer({service, Host::PercentDecode(*id), uri.Query, body}).dump());
        }
    }
    RefuseAsUnknown();
}

WebResponse AnswerUsageLog(PaymentService& service, const WebRequest& request, const Host::Uri& uri) {
    if (request.Method != "POST" || uri.Path != UsageLogPath()) {
        RefuseAsUnknown();
    }
    auto text = Host::OrEmpty(request.Body);
    if (HeaderOf(request, "STORE-API-AUTH-ID") != "android_storesdk" ||
        HeaderOf(request, "STORE-API-AUTH-KEY") != Sign(service, text)) {
        throw Refusal{401, "401000", "The signature does not fit."};
    }
    const auto body = ReadBody(request);
    const bool isError = body.contains("error");
    if (!body.at("sdk_info").is_object() || isError == body.contains("event")) {
        RefuseAsMalformed("A record has sdk_info, and either event or error.");
    }
    const auto& entry = body.at(isError ? "error" : "event");
    auto kind = Host::OrEmpty(TextOrNull(entry.at("kind")));
    auto name = isError ? std::string() : entry.at("name").get<std::string>();
    service.Usage.push_back({isError, std::move(kind), std::move(name), std::move(text)});
    return Respond(200, "{}");
}

/// Does what the page is for, and gives its text; absent when there is no such page.
Host::Text OpenPage(Player& player, std::string_view url) {
    if (url == PointChargeUrl()) {
        player.Balance += player.ChargeAmount;
        return Host::Format("{0}ptをチャージしました。", Host::GroupThousands(player.ChargeAmount));
    }
    if (url == CardRegistrationUrl()) {
        player.HasCard = true;
        return "クレジットカードを登録しました。";
    }
    return std::nullopt;
}

WebResponse AnswerPage(PaymentService& service, const WebRequest& request, const Host::Uri& uri) {
    if (request.Method != "GET") {
        RefuseAsUnknown();
    }
    if (const auto id = MatchPath("/banners/*", uri.Path)) {
        const auto* coupon = FindById(service.Catalogue.Coupons, Host::PercentDecode(*id));
        if (coupon && !coupon->Banner.empty()) {
            return Respond(200, coupon->Banner, coupon->Banner.starts_with('<') ? "image/svg+xml" : "image/png");
        }
    } else if (auto page = OpenPage(service.Player, PageUrl(uri.Path))) {
        return Respond(200, std::move(*page), "text/plain; charset=utf-8");
    }
    RefuseAsUnknown();
}

WebResponse Answer(PaymentService& service, const WebRequest& request, const Host::Uri& uri, Site site) {
    const auto errorBody = uri.Path.starts_with("/v2/") ? V2ErrorBody : V1ErrorBody;
    try {
        switch (site) {
        case Site::UsageLog:
            return AnswerUsageLog(service, request, uri);
        case Site::Pages:
            return AnswerPage(service, request, uri);
        default:
            return AnswerCall(service, request, uri, site);
        }
    } catch (const Refusal& refusal) {
        return Respond(refusal.Status, errorBody(refusal.Status, refusal.Code, refusal.Message));
    } catch (const Json::exception& error) {
        return Respond(400, errorBody(400, "400000", error.what()));
    }
}

} // namespace

WebResponse PaymentService::Handle(const WebRequest& request) {
    const auto uri = Host::Uri::Parse(request.Url);
    const auto site = uri && uri->Scheme == "https" ? SiteOf(uri->HostName) : std::nullopt;
    if (!site) {
        return WebResponse::Failed("The sandbox does not serve this host.");
    }
    auto fault = Faults.Take(request, uri->Path);
    if (!fault) {
        return Answer(*this, request, *uri, *site);
    }
    if (!fault->TakesEffect) {
        return std::move(fault->Answer);
    }
    const auto answer = Answer(*this, request, *uri, *site);
    if (fault->KeepsStatus) {
        return WebResponse::Answered(answer.Status, std::move(fault->Answer.Body), std::move(fault->Answer.Headers));
    }
    return std::move(fault->Answer);
}

void PaymentService::Visit(std::string_view url) {
    OpenPage(Player, url);
}

} // namespace Sandbox
