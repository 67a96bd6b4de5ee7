#pragma once

#include <lumio/analytics/DataAnalystManager.h>
#include <lumio/auth/AuthClient.h>
#include <lumio/core/SdkIdentity.h>
#include <lumio/payment/PaymentClient.h>

namespace Lumio::Sdk::Engine {

/// The client of the Lumio platform, and the one header a game needs for it. Main thread only.
///
///     LumioSDK::AuthClient().Login([](const Auth::LoginResult& result) { ... });
///
/// It needs the asset lumio_conf.json and an engine with a Java port. Start-up raises when the configuration is
/// missing or wrong, or the native SDK cannot be created; the instance from before, if any, then stays current, and
/// nothing of the failed one is left in the scene after the frame.
class LumioSDK : public Host::Component, public SdkIdentity {
public:
    /// Builds a new instance, also when there is one, and then calls `callback`. Older instances live on and still
    /// deliver the answers they owe.
    static void Initialize(Host::Action<> callback = nullptr);

    /// The newest instance, built first if there is none or its scene object was destroyed.
    static LumioSDK& Instance();

    // The pieces of `Instance`. Each lives as long as its scene object, which survives scene loads.
    static Engine::ParameterConfig& ParameterConfig();
    static DataAnalyst::DataAnalystManager& DataAnalystManager();
    static Engine::AuthClient& AuthClient();
    static Engine::PaymentClient& PaymentClient();

private:
    static Host::Ref<LumioSDK>& Current();
    static LumioSDK& InitializeInstance();
    static Engine::ParameterConfig ReadParameterConfig();
    static std::string DetectLangaugeCode();
    void Init(Host::SceneObject& go);

    Host::Ref<ResumeQueue> m_resumeQueue;
    Host::Ref<MainThreadDispatcher> m_mainThreadDispatcher;
    Engine::ParameterConfig m_parameterConfig;
    std::shared_ptr<Mobile::IDeepLinkHelper> m_deepLink;
    std::optional<DataAnalyst::DataAnalystManager> m_dataAnalystManager;
    std::shared_ptr<Bridge> m_bridge;
    std::optional<Engine::AuthClient> m_authClient;
    std::optional<Engine::PaymentClient> m_paymentClient;
};

} // namespace Lumio::Sdk::Engine
