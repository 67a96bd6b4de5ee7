/*
 * Turns store operations into JSON commands for the Android plug-in: a method builds the text,
 * passes it to Plugin::Ask and hands the typed answer to its callback or returns it. Initialize
 * prepares what the later steps share, namely the standalone flag, the filed callback and, one
 * frame later, the settings. The direct answer to the initialize command goes through
 * OnFirstAnswer, which reports just the outcomes known at that point. LogoutForStandaloneAuth
 * reads the flag that Initialize stored.
 */
#include <host/core/Log.h>
#include <korin/common/DozurOvozaSdkUtil.h>
#include <korin/store/ApiCoroutine.h>
#include <korin/store/android/AndroidIntent.h>
#include <korin/store/android/CommandText.h>
#include <korin/store/android/DozurOvozaStoreSdkBridge.h>

namespace Korin::Games::Sdk::Store::Android {
namespace {

using Plugin = Util::BridgeJsonUtility;
constexpr auto EngineName = DozurOvozaSdkUtil::GameEngineName;

/// A login that has only begun is answered later, by a message.
void OnFirstAnswer(const InitializeResult& result) {
    // Read when the answer is there, not when Initialize was called, so whichever callback is
    // filed at that moment gets it.
    const auto target = ReceiveObject::GetInitializeCallback();
    // The error is tested first, so it wins when both marks are set. With neither, nobody is
    // called here and the filed callback goes on waiting.
    if (result.Error) {
        Host::CallIfSet(target, InitializeData{InitializeResultEnum::Error, result.Error});
    } else if (result.IsAlreadyInitialized) {
        Host::CallIfSet(target, InitializeData{InitializeResultEnum::IsAlreadyInitialized});
    }
}

} // namespace

bool DozurOvozaStoreSdkBridge::Initialize(const std::shared_ptr<DozurOvozaSdkSettingsBase>& baseSettings,
                                          ReceiveObject::InitializeCallback callback) {
    // The cast gives null both for an empty pointer and for settings of another type, so one test
    // covers the two.
    const auto settings = std::dynamic_pointer_cast<DozurOvozaSdkAndroidSettings>(baseSettings);
    if (!settings) {
        Host::Log::Error("DozurOvozaStoreSdkBridge.Initialize | settings is not set");
        return false;
    }
    if (!callback) {
        Host::Log::Error("DozurOvozaStoreSdkBridge.Initialize | initialization callback is not set");
        return false;
    }
    // This changes the caller's own settings object, and it must come before InternalInitialize,
    // which turns that object into JSON.
    settings->SetCallback(
        std::make_shared<Callback>(Callback{ReceiveObject::ObjectName, ReceiveObject::InitializeMethodName}));
    IsStandaloneAuthEnable() = settings->IsStandaloneAuthEnable();
    EnsureReceiveCode();
    // Filed before the command is queued, because OnFirstAnswer looks the callback up there.
    ReceiveObject::SetInitializeCallback(std::move(callback));
    InternalInitialize(settings, OnFirstAnswer);
    return true;
}

void DozurOvozaStoreSdkBridge::InternalInitialize(std::shared_ptr<const DozurOvozaSdkAndroidSettings> settings,
                                                  Host::Action<const InitializeResult&> handler) {
    // The lambda keeps its own hold on both values, as this call has returned when the frame runs.
    // The settings are shared, not copied, and become JSON in that later frame.
    ApiCoroutine::RunNextFrame([settings = std::move(settings), handler = std::move(handler)] {
        Settings() = settings;
        const auto result = AnswerOf([&] {
            return Plugin::Ask<InitializeResult>(
                Plugin::ConvertToJson(*settings, DozurOvozaSdkUtil::Version(), GetCloudLoginToken4Json(), EngineName));
        });
        Host::CallIfSet(handler, result);
    });
}

std::string DozurOvozaStoreSdkBridge::GetCloudLoginToken4Json() {
    // Any app may start the game with extras that cannot be unmarshalled, and the activity keeps them: reading them
    // throws at every try. The token is optional, so such extras count as none.
    Host::Text token;
    try {
        token = Games::Util::AndroidIntent::GetExtra<Host::Text>("GameParas");
    } catch (const Host::Java::JavaError&) {
        Host::Log::Warning("DozurOvozaStoreSdkBridge.GetCloudLoginToken4Json:exception | the launch extras cannot be "
                           "read, so the extra GameParas counts as absent");
    }
    // The result is a piece of JSON, not plain text: the bare word null for a missing or empty
    // token, otherwise a quoted string.
    return Host::IsAbsentOrEmpty(token) ? "null" : CommandText::Quoted(token);
}

void DozurOvozaStoreSdkBridge::IsInitialized(const Host::Action<const IsInitializedResult&>& callback) {
    // The question is an argument, so it is asked before CallIfSet looks at the callback, even
    // when that is empty.
    Host::CallIfSet(callback, Plugin::Ask<IsInitializedResult>(Plugin::GenerateIsInitRequestJson(EngineName)));
}

void DozurOvozaStoreSdkBridge::GetReceiptAuthData(const Host::Action<const ReceiptAuthDataResult&>& callback) {
    auto result = Plugin::Ask<ReceiptAuthDataResult>(Plugin::GenerateReceiptAuthDataRequestJson(EngineName));
    // Both fields are overwritten before the callback sees the result, whatever the answer held in
    // them.
    result.AccessToken = result.KorinAccessToken;
    result.OpenId = result.KorinOpenId;
    Host::CallIfSet(callback, result);
}

Host::Text DozurOvozaStoreSdkBridge::GetGamesId() {
    return Plugin::Ask<GetGamesIdResult>(Plugin::GenerateGamesIdRequestJson(EngineName)).GamesId;
}

void DozurOvozaStoreSdkBridge::SendSpendEvent(double amount,
                                              const Host::Action<const SendSpendEventResult&>& callback) {
    // Not CallIfSet, which would send the command first: without an action the event is not sent at all.
    if (callback) {
        callback(Plugin::Ask<SendSpendEventResult>(Plugin::GenerateSendSpendEventRequestJson(amount, EngineName)));
    }
}

void DozurOvozaStoreSdkBridge::OpenMenu(Menu menu, Host::Action<const SdkResult&> callback, const Host::Text&) {
    // The menu and callback are held by value because they are used a frame later. The payload is
    // left unnamed and plays no part.
    ApiCoroutine::RunNextFrame([menu, callback = std::move(callback)] {
        Host::CallIfSet(callback, AnswerOf([menu] { return Plugin::Ask<SdkResult>(Plugin::ConvertToJson(menu)); }));
    });
}

bool DozurOvozaStoreSdkBridge::LogoutForStandaloneAuth() {
    // Without the flag the right side is not evaluated: no logout command goes out and the result
    // is false.
    return IsStandaloneAuthEnable() &&
           Plugin::Ask<StandaloneLogoutResult>(Plugin::GenerateLogoutRequestJson(EngineName)).Success;
}

void DozurOvozaStoreSdkBridge::OpenMarloMothershipTokenDeeplink(const Host::Text&, const Host::Action<bool>& callback) {
    // No command is sent and the payload is ignored; the callback hears false before the call
    // returns.
    Host::CallIfSet(callback, false);
}

} // namespace Korin::Games::Sdk::Store::Android
