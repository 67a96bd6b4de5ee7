/*
 * Builds the scene object that carries the SDK and hands out its parts through static accessors.
 * The accessors go through Instance, which starts the SDK on demand, so a game need not call
 * Initialize first. Start-up runs from InitializeInstance into Init, which reads the
 * configuration, adds the two queues and then wires the native helper into analytics, the bridge
 * and the clients.
 */
#include <host/core/Format.h>
#include <host/core/Resources.h>
#include <host/json/Json.h>
#include <lumio/LumioSDK.h>
#include <lumio/bridge/AndroidDeepLinkHelper.h>
#include <lumio/bridge/MobileBridge.h>

namespace Lumio::Sdk::Engine {

void LumioSDK::Initialize(Host::Action<> callback) {
    // The slot is assigned only after InitializeInstance returns, so a raise leaves the older
    // instance in it. The callback comes last and can already use the accessors.
    Current() = InitializeInstance();
    Host::CallOnce(callback);
}

LumioSDK& LumioSDK::Instance() {
    if (!Current() || Current()->IsLeaving()) {
        Initialize();
    }
    return *Current();
}

ParameterConfig& LumioSDK::ParameterConfig() {
    return Instance().m_parameterConfig;
}

// value() raises on an empty optional, but Init fills all three before Current gets the instance.
DataAnalyst::DataAnalystManager& LumioSDK::DataAnalystManager() {
    return Instance().m_dataAnalystManager.value();
}

AuthClient& LumioSDK::AuthClient() {
    return Instance().m_authClient.value();
}

PaymentClient& LumioSDK::PaymentClient() {
    return Instance().m_paymentClient.value();
}

Host::Ref<LumioSDK>& LumioSDK::Current() {
    struct State {
        Host::Ref<LumioSDK> m_instance;
    };
    return Host::Static<State>().m_instance;
}

LumioSDK& LumioSDK::InitializeInstance() {
    auto& go = Host::Scene::Create(GO_NAME());
    auto& instance = go.Add<LumioSDK>();
    try {
        instance.Init(go);
    } catch (...) {
        // A half-made instance would keep its queues running until the next scene load.
        go.Destroy();
        throw;
    }
    go.KeepAcrossSceneLoads();
    return instance;
}

void LumioSDK::Init(Host::SceneObject& go) {
    m_parameterConfig = ReadParameterConfig();
    m_resumeQueue = go.Add<ResumeQueue>();
    m_mainThreadDispatcher = go.Add<MainThreadDispatcher>();
    // The language must be settled before the helper is built below, because its constructor
    // passes the code on to Java.
    if (Host::IsAbsentOrEmpty(m_parameterConfig.LanguageCode())) {
        m_parameterConfig.setLanguageCode(DetectLangaugeCode());
    }
    const PlatformEnvironment raisesIfUnknown(m_parameterConfig.Environment());

    m_deepLink = std::make_shared<Android::AndroidDeepLinkHelper>(m_parameterConfig);
    m_dataAnalystManager.emplace(m_deepLink);
    m_bridge = std::make_shared<Mobile::MobileBridge>(m_deepLink);
    m_authClient.emplace(m_bridge, *m_mainThreadDispatcher);
    m_paymentClient.emplace(m_bridge, *m_authClient, *m_resumeQueue, *m_mainThreadDispatcher);
}

ParameterConfig LumioSDK::ReadParameterConfig() {
    const auto file = Host::ToLowerAscii(PLATFORM_NAME) + "_conf.json";
    const auto text = Host::Resources::Read(file);
    if (Host::IsAbsentOrEmpty(text)) {
        throw Host::InvalidOperationError(Host::Format("The resource {0} is missing or empty.", file));
    }
    // Inside this class the bare name finds the static accessor, so the type needs its namespace.
    return Host::Json::ReadFields<Engine::ParameterConfig>(*text);
}

std::string LumioSDK::DetectLangaugeCode() {
    const auto language = Host::Application::Facts().Language;
    Host::Log::Info(Host::Format("[{0}] Current system langauge : {1}", GO_NAME(), Host::NameOf(language)));
    // Runs only when the configuration names no language. A system in French, for instance, gets
    // zh-CN.
    switch (language) {
    case Host::SystemLanguage::English:
        return "en-US";
    case Host::SystemLanguage::ChineseTraditional:
        return "zh-TW";
    default:
        return "zh-CN";
    }
}

} // namespace Lumio::Sdk::Engine
