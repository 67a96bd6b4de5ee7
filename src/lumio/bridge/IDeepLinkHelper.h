#pragma once

#include <lumio/bridge/Bridge.h>
#include <lumio/core/ParameterConfig.h>

namespace Lumio::Sdk::Engine::Mobile {

/// Takes the token, and whether the player is new to this game.
using LoginAction = Host::Action<const Host::Text&, bool>;
/// Takes the reason.
using FailureAction = Host::Action<const Host::Text&>;

/// What the library needs of a native SDK. Of each pair of actions one runs, on any thread, also inside the call.
class IDeepLinkHelper {
public:
    virtual ~IDeepLinkHelper() = default;

    /// The only operation that raises.
    virtual void InitSDK(const ParameterConfig& parameterConfig, Host::Action<> callback) = 0;

    virtual void Login(LoginAction success, FailureAction failure) = 0;
    virtual void Logout(Host::Action<> success, FailureAction failure) = 0;
    virtual void Validate(const Host::Text& token, ValidateAction success, FailureAction failure) = 0;
    virtual void Pay(const Payment::PaymentData& paymentData, const Host::Text& token, PayAction success,
                     FailureAction failure) = 0;
    virtual void OpenPaymentURL(const std::string& url, const std::string& paymentId) = 0;

    virtual void CompletedRegistrationEvent() = 0;
    virtual void LoginEvent() = 0;
    virtual void StepCompletionEvent(const Host::Text& stepId, const Host::Text& stepName, bool isSuccess) = 0;
    virtual void TutorialCompletionEvent(const Host::Text& tutorialId, const Host::Text& tutorialName) = 0;
    virtual void LevelAchievedEvent(std::int32_t level, std::int32_t score) = 0;
};

} // namespace Lumio::Sdk::Engine::Mobile
