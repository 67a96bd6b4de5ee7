#pragma once

#include <host/java/Java.h>
#include <lumio/bridge/IDeepLinkHelper.h>

namespace Lumio::Sdk::Engine::Android {

/// What the Java class games.lumio.sdk.LumioSDKParameterData holds.
struct AndroidLumioSDKParameterData {
    Host::Text merchantId;
    Host::Text serviceId;
    Host::Text enviroment;
    Host::Text languageCode;
    bool hideLogo = false;
};

/// The platform's native Android SDK. A Java error is logged, and goes to the failure action where there is one,
/// unless the SDK has already answered the call that raised.
class AndroidDeepLinkHelper final : public Mobile::IDeepLinkHelper {
public:
    /// Creates the native SDK's object, and raises when that fails.
    explicit AndroidDeepLinkHelper(const ParameterConfig& parameterConfig);

    /// Never calls `callback`: the native SDK is ready as soon as it exists.
    void InitSDK(const ParameterConfig& parameterConfig, Host::Action<> callback) override;

    void Login(Mobile::LoginAction success, Mobile::FailureAction failure) override;
    void Logout(Host::Action<> success, Mobile::FailureAction failure) override;
    void Validate(const Host::Text& token, ValidateAction success, Mobile::FailureAction failure) override;
    void Pay(const Payment::PaymentData& paymentData, const Host::Text& token, PayAction success,
             Mobile::FailureAction failure) override;
    void OpenPaymentURL(const std::string& url, const std::string& paymentId) override;

    void CompletedRegistrationEvent() override;
    void LoginEvent() override;
    void StepCompletionEvent(const Host::Text& stepId, const Host::Text& stepName, bool isSuccess) override;
    void TutorialCompletionEvent(const Host::Text& tutorialId, const Host::Text& tutorialName) override;
    void LevelAchievedEvent(std::int32_t level, std::int32_t score) override;

private:
    Host::Java::Object engineActivity;
    Host::Java::Object sdk;
};

} // namespace Lumio::Sdk::Engine::Android
