#include <host/core/Format.h>
#include <host/core/Log.h>
#include <host/core/Static.h>
#include <korin/common/DozurOvozaSdkUtil.h>
#include <korin/common/SdkPackageInfo.h>

#include <algorithm>

namespace Korin::Games::Sdk {
namespace {

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool IsHardToSeeSpace(char32_t c) {
    constexpr std::u32string_view others = U"\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
    return (c >= 0x2000 && c <= 0x200A) || others.find(c) != std::u32string_view::npos;
}

/// Absent for a character that a token may hold.
Host::Text DescribeStray(char32_t c) {
    if (IsControl(c)) {
        return Host::Format("制御文字('\\u{0:04X}')", c);
    }
    if (c == U' ') {
        return "半角スペース";
    }
    if (IsHardToSeeSpace(c)) {
        return Host::Format("視認困難な空白文字('\\u{0:04X}')", c);
    }
    return std::nullopt;
}

Host::Text ComplaintAbout(const std::string& token) {
    if (token.empty()) {
        return "**空の文字列です。**";
    }
    std::vector<std::string> strays;
    for (std::size_t offset = 0; offset < token.size();) {
        const auto stray = DescribeStray(Host::NextCodePoint(token, offset));
        if (stray && std::ranges::find(strays, *stray) == strays.end()) {
            strays.push_back(*stray);
        }
    }
    if (strays.empty()) {
        return std::nullopt;
    }
    return "**トークン内部に不正な文字が含まれています。** [" + Host::Join(strays, "、") + "]を削除してください。";
}

} // namespace

struct DozurOvozaSdkUtil::State {
    Host::Text ApiToken;
    Host::Text OpenId;
    Host::Text AccessToken;
    bool IsSandbox = false;
    bool IsAdult = false;
    std::string IapVersionString;
    Host::Text PointChargeUrl;
    PointChargeHandler OpenPointChargeHandler;
    PointChargeWithCallbacks OpenPointChargeWithCallbacks;
    MarloDeeplinkHandler OpenMarloMothershipTokenDeeplinkHandler;
};

std::string DozurOvozaSdkUtil::Version() {
    return KORIN::Games::Tessera::SdkPackageInfo::InstanceOrDefault().SDKVersion();
}

std::string DozurOvozaSdkUtil::GetDevelopmentModeString(DevelopmentMode mode) {
    switch (mode) {
    case DevelopmentMode::Service:
        return "service";
    case DevelopmentMode::Sandbox:
        return "sandbox";
    }
    Host::Log::Error(
        Host::Format("DozurOvozaSdkUtil.GetDevelopmentModeString | invalid mode={0}", static_cast<int>(mode)));
    return {};
}

std::string DozurOvozaSdkUtil::GetDomainTypeString(DozurOvozaSdkIosSettings::DomainType domainType) {
    switch (domainType) {
    case DozurOvozaSdkIosSettings::DomainType::general:
        return "general";
    case DozurOvozaSdkIosSettings::DomainType::adult:
        return "adult";
    }
    Host::Log::Error(
        Host::Format("DozurOvozaSdkUtil.GetDomainTypeString | invalid domainType={0}", static_cast<int>(domainType)));
    return {};
}

void DozurOvozaSdkUtil::IsCleanToken(const Host::Text& token, std::string_view tokenName) {
    if (const auto complaint = ComplaintAbout(Host::OrEmpty(token))) {
        Host::Log::Error(
            Host::Format("DozurOvozaSdkUtil.IsCleanToken | 不正な入力の可能性 : {0}\n{1}", tokenName, complaint));
    }
}

Host::Text DozurOvozaSdkUtil::ApiToken() {
    return Host::Static<State>().ApiToken;
}

void DozurOvozaSdkUtil::SetApiToken(Host::Text token) {
    IsCleanToken(token, "ApiToken");
    Host::Static<State>().ApiToken = std::move(token);
}

Host::Text DozurOvozaSdkUtil::OpenId() {
    return Host::Static<State>().OpenId;
}

void DozurOvozaSdkUtil::SetOpenId(Host::Text openId) {
    Host::Static<State>().OpenId = std::move(openId);
}

Host::Text DozurOvozaSdkUtil::AccessToken() {
    return Host::Static<State>().AccessToken;
}

void DozurOvozaSdkUtil::SetAccessToken(Host::Text token) {
    Host::Static<State>().AccessToken = std::move(token);
}

bool DozurOvozaSdkUtil::IsSandbox() {
    return Host::Static<State>().IsSandbox;
}

void DozurOvozaSdkUtil::SetSandbox(bool isSandbox) {
    Host::Static<State>().IsSandbox = isSandbox;
}

bool DozurOvozaSdkUtil::IsAdult() {
    return Host::Static<State>().IsAdult;
}

void DozurOvozaSdkUtil::SetAdult(bool isAdult) {
    Host::Static<State>().IsAdult = isAdult;
}

std::string DozurOvozaSdkUtil::IapVersionString() {
    return Host::Static<State>().IapVersionString;
}

void DozurOvozaSdkUtil::SetIapVersionString(std::string version) {
    Host::Static<State>().IapVersionString = std::move(version);
}

Host::Text DozurOvozaSdkUtil::PointChargeUrl() {
    return Host::Static<State>().PointChargeUrl;
}

void DozurOvozaSdkUtil::SetPointChargeUrl(Host::Text url) {
    Host::Static<State>().PointChargeUrl = std::move(url);
}

DozurOvozaSdkUtil::PointChargeHandler DozurOvozaSdkUtil::OpenPointChargeHandler() {
    return Host::Static<State>().OpenPointChargeHandler;
}

void DozurOvozaSdkUtil::SetOpenPointChargeHandler(PointChargeHandler handler) {
    Host::Static<State>().OpenPointChargeHandler = std::move(handler);
}

DozurOvozaSdkUtil::PointChargeWithCallbacks DozurOvozaSdkUtil::OpenPointChargeWithCallbacks() {
    return Host::Static<State>().OpenPointChargeWithCallbacks;
}

void DozurOvozaSdkUtil::SetOpenPointChargeWithCallbacks(PointChargeWithCallbacks handler) {
    Host::Static<State>().OpenPointChargeWithCallbacks = std::move(handler);
}

DozurOvozaSdkUtil::MarloDeeplinkHandler DozurOvozaSdkUtil::OpenMarloMothershipTokenDeeplinkHandler() {
    return Host::Static<State>().OpenMarloMothershipTokenDeeplinkHandler;
}

void DozurOvozaSdkUtil::SetOpenMarloMothershipTokenDeeplinkHandler(MarloDeeplinkHandler handler) {
    Host::Static<State>().OpenMarloMothershipTokenDeeplinkHandler = std::move(handler);
}

} // namespace Korin::Games::Sdk
