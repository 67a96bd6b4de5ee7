/*
 * Builds the plug-in's commands as JSON text and hands a command to the plug-in through a static
 * Java call. Each builder lists fields whose values are finished JSON, lets `StoreCommand` wrap
 * them in the common envelope, and has `Compact` or `Spaced` turn the result into text. A text
 * value therefore has to pass through `Quoted` first, while numbers, flags and nested lists go in
 * as they are. Building a command sends nothing; `Execute` does that.
 */
#include <host/core/Format.h>
#include <host/java/Java.h>
#include <korin/common/DozurOvozaSdkUtil.h>
#include <korin/store/BridgeJsonUtility.h>
#include <korin/store/android/CommandContracts.h>
#include <korin/store/android/CommandText.h>
#include <korin/store/dudod/DudodResults.h>

#include <cmath>

namespace Korin::Games::Sdk::Util {
namespace {

namespace Android = Store::Android;
using Android::SdkCommand;
using Android::CommandText::Compact;
using Android::CommandText::Engine;
using Android::CommandText::Field;
using Android::CommandText::Fields;
using Android::CommandText::Flag;
using Android::CommandText::Object;
using Android::CommandText::Quoted;
using Android::CommandText::Spaced;

Field Named(const char* command) {
    return {"sdkCommand", Quoted(command)};
}

// The command's fields become the envelope's `params`. A builder that adds a `params` object of
// its own thus ends up with one inside the other, as the plug-in's arguments sit one level below
// the command's name.
Fields StoreCommand(Fields command, Fields engine, const char* sdkType = Android::StoreSdkType) {
    return Envelope(Android::FunctionKind::Sdk, Object("params", std::move(command)), std::move(engine), sdkType);
}

// Ids are written without quotes: items that print as 3 and 7 give `[3,7]`, and an empty list
// gives `[]`, so all six keys are present in any case.
Fields EventIds(const MarketingEventIds& ids) {
    const auto list = [](const auto& items) { return "[" + BridgeJsonUtility::List2Json(items, false) + "]"; };
    return {{"boot", list(ids.Boot)},   {"firstBoot", list(ids.FirstBoot)}, {"signup", list(ids.Signup)},
            {"spend", list(ids.Spend)}, {"login", list(ids.Login)},         {"comeback", list(ids.Comeback)}};
}

// The two timeouts are bare numbers; the other values are quoted text.
Fields Credentials(const Android::AuthParams& auth) {
    return {{"clientId", Quoted(auth.ClientId)},
            {"clientSecret", Quoted(auth.ClientSecret)},
            {"secretKey", Quoted(auth.SecretKey)},
            {"redirectUri", Quoted(auth.RedirectUri)},
            {"readTimeoutMillis", std::to_string(auth.ReadTimeoutMillis)},
            {"connectionTimeoutMillis", std::to_string(auth.ConnectionTimeoutMillis)}};
}

} // namespace

Host::Text BridgeJsonUtility::Execute(const std::string& json) {
    return Host::Java::Class("com.korin.games.android.bridge.sdk.DozurOvozaAndroidSdkBridge")
        .CallStatic<Host::Text>("execute", json);
}

Host::Text BridgeJsonUtility::EscapeSpecialCharactersForJson(const Host::Text& value) {
    // The two strings run in parallel: a newline is at index 2 of `special`, and index 2 of
    // `letters` is `n`. A character added to one needs its partner at the same place in the other.
    constexpr std::string_view special = "\b\t\n\f\r\"\\";
    constexpr std::string_view letters = "btnfr\"\\";
    if (!value) {
        // Absent text stays absent, so a caller can still tell it from empty text.
        return std::nullopt;
    }
    std::string escaped;
    for (const char c : *value) {
        if (const auto index = special.find(c); index != std::string_view::npos) {
            escaped += {'\\', letters[index]};
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // A strict parser refuses a raw control character, and the plug-in's is strict.
            escaped += Host::Format("\\u{0:04x}", static_cast<int>(c));
        } else {
            // Bytes from 0x80 up also arrive here, thanks to the unsigned comparison above, so
            // UTF-8 text passes through unchanged.
            escaped += c;
        }
    }
    return escaped;
}

std::string BridgeJsonUtility::ConvertToJson(const DozurOvozaSdkAndroidSettings& settings, const std::string& version,
                                             const std::string& cloudLoginToken, std::string_view engineName) {
    // The settings must hold marketing event ids and auth parameters, as both are dereferenced
    // here. The auth parameters go in as text that `Compact` has already written, not as a nested
    // `Object`.
    const Fields setting{{"appId", Quoted(settings.AppId())},
                         {"consumerKey", Quoted(settings.ConsumerKey())},
                         {"consumerSecret", Quoted(settings.ConsumerSecret())},
                         {"developmentMode", Quoted(settings.DevelopmentModeString())},
                         {"environment", Quoted(settings.Environment())},
                         {"gameName", Quoted(settings.GameName())},
                         Object("marketingEventIds", EventIds(*settings.MarketingEventIds())),
                         {"sdkVersion", Quoted(version)},
                         {"isStandaloneAuthEnable", Flag(settings.IsStandaloneAuthEnable())},
                         {"authParams", " " + Compact(Credentials(*settings.AuthParams()))},
                         {"isProfileRegisterSkipEnable", Flag(settings.IsProfileRegisterSkipEnable())},
                         {"oauthSignaturePublicKey", Quoted(settings.OauthSignaturePublicKey())},
                         {"webViewTimeoutMillis", std::to_string(settings.WebViewTimeoutMillis())}};
    // The token is inserted without `Quoted`, so the caller passes it with its quotes, or as
    // `null`.
    const Fields command{Named(SdkCommand::Init), Object("setting", setting),
                         Object("params", {{"cloudLoginToken", cloudLoginToken}})};
    return Compact(StoreCommand(command, Engine(engineName, settings.Callback().get())));
}

std::string BridgeJsonUtility::ConvertToJson(Menu menu) {
    // The plug-in is told the menu by its name, not by the enum's number.
    const Field kind{"menuKind", Quoted(std::string(MenuExtension::GetName(menu)))};
    return Compact(
        StoreCommand({Object("params", {kind}), Named(SdkCommand::Menu)}, Engine(DozurOvozaSdkUtil::GameEngineName)));
}

std::string BridgeJsonUtility::GenerateReceiptAuthDataRequestJson(std::string_view engineName) {
    return Spaced(StoreCommand({Named(SdkCommand::ReceiptAuthData)}, Engine(engineName)));
}

std::string BridgeJsonUtility::GenerateSendSpendEventRequestJson(double amount, std::string_view engineName) {
    if (!std::isfinite(amount)) {
        // JSON has no form for NaN or infinity, so the command is refused before any of it is
        // built. `DozurOvozaStoreSdk::SendSpendEvent` checks the same beforehand, which gives the
        // game a failed result instead of an exception.
        throw Host::ArgumentError(Host::Format("A spend amount of {0} cannot be written as JSON.", amount));
    }
    const Field spent{"amount", Host::Format("{0}", amount)};
    return Compact(StoreCommand({Object("params", {spent}), Named(SdkCommand::SendSpendEvent)}, Engine(engineName)));
}

std::string BridgeJsonUtility::GenerateGamesIdRequestJson(std::string_view engineName) {
    auto engine = Engine(engineName);
    // Relies on the version being the last field that `Engine` returns; a field added after it
    // there would be doubled instead.
    engine.push_back(engine.back()); // This command names the version twice.
    return Compact(StoreCommand({Named("getGamesId")}, engine));
}

std::string BridgeJsonUtility::GenerateLogoutRequestJson(std::string_view engineName) {
    // Logout is the one command here that replaces the default SDK type.
    return Compact(StoreCommand({Named("logout")}, Engine(engineName), "StandaloneExtensionSdk"));
}

std::string BridgeJsonUtility::GenerateIsInitRequestJson(std::string_view engineName) {
    return Compact(StoreCommand({Named(SdkCommand::IsInit)}, Engine(engineName)));
}

std::string BridgeJsonUtility::GenerateOpenTransactionRequestJson(const Store::DudodPaymentResult* item,
                                                                  std::string_view engineName) {
    if (!item) {
        // With no payment to open, the result is empty text and not a command.
        return {};
    }
    const auto& response = item->Response.value();
    // `appId` and `paymentItems` are fixed values, whatever the item holds. The request code goes
    // beside the payment, not into it.
    const Fields payment{{"appId", "null"},
                         {"orderedTime", Quoted(response.OrderedTime)},
                         {"paymentId", Quoted(response.PaymentId)},
                         {"paymentItems", "[ ]"},
                         {"status", std::to_string(response.Status)},
                         {"transactionUrl", Quoted(response.TransactionUrl)}};
    const Fields params{Object("payment", payment), {"requestCode", std::to_string(item->RequestCode)}};
    // The item's callback is passed to `Engine`, as the init command does with that of the
    // settings; the other commands pass none.
    return Spaced(
        StoreCommand({Object("params", params), Named(SdkCommand::OpenPayment)}, Engine(engineName, &item->Callback)));
}

} // namespace Korin::Games::Sdk::Util
