#pragma once

#include <host/core/Scene.h>
#include <lumio/analytics/AnalyticsRecords.h>
#include <lumio/bridge/IDeepLinkHelper.h>

namespace Lumio::Sdk::Engine::DataAnalyst {

/// Tells the platform's analytics what the player does. Main thread only.
class DataAnalystManager {
public:
    /// Sends the five game events through the native SDK.
    explicit DataAnalystManager(std::shared_ptr<Mobile::IDeepLinkHelper> deepLink);
    /// Uploads custom events on the first component of `go`. It has no native SDK, so the five game events raise.
    DataAnalystManager(Host::Text serviceId, const Host::SceneObject& go);

    std::optional<DataAnalystConfig>& Config() { return m_config; }

    void SetServiceToken(Host::Text token) { m_serviceToken = std::move(token); }
    void SetUserSn(Host::Text userSn) { m_userSn = std::move(userSn); }
    void GameStart() { isGameStarted = true; }

    // No switch holds these back, and a failure of the native SDK is only logged.
    void Registration();
    void Login();
    void LevelAchieved(std::int32_t level, std::int32_t score);
    void StepCompletion(const Host::Text& stepId, const Host::Text& stepName, bool isSuccess);
    void TutorialCompletion(const Host::Text& tutorialId, const Host::Text& tutorialName);

    void SetSingularOn(bool isOn);
    void SetMatomoOn(bool isOn);
    void SetCustomEventRecordOn(bool isOn);
    /// Where custom events go, without a closing slash.
    void SetEventRecordDomainURL(const std::string& domainURL);

protected:
    /// Logs the event, and uploads it if uploads are on and have somewhere to go. Nobody hears how that ends.
    void CustomEventRecord(const Host::Text& eventTypeName, const Host::Text& eventValue);

private:
    Mobile::IDeepLinkHelper& DeepLink() const;
    std::string CustomEventBody(const Host::Text& eventTypeName, const Host::Text& eventValue) const;

    std::shared_ptr<Mobile::IDeepLinkHelper> m_deepLink;
    Host::Ref<Host::Component> m_hostBehaviour;
    Host::Text m_version;
    Host::Text m_platform;
    Host::Text m_channel;
    Host::Text m_serviceId;
    Host::Text m_userSn;
    Host::Text m_serviceToken;
    std::string m_customEventRecordDomainURL;
    std::optional<DataAnalystConfig> m_config;
    bool m_isSingularOn = true;
    bool m_isMatomoOn = true;
    bool m_isCustomEventRecordOn = true;
    bool isGameStarted = false;
};

} // namespace Lumio::Sdk::Engine::DataAnalyst
