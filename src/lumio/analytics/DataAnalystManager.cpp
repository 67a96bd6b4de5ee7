/*
 * Sends player events along two separate paths. The five game events go through DeepLink to the
 * native SDK. Custom events are turned into JSON by CustomEventBody, logged, and posted by
 * CustomEventRecord when the switch is on and a domain is set. The token, user and configuration
 * are read at the moment an event is recorded, so they must be set before it.
 */
#include <host/core/Application.h>
#include <host/core/Format.h>
#include <host/json/Json.h>
#include <lumio/analytics/DataAnalystManager.h>
#include <lumio/core/Masking.h>
#include <lumio/web/APIUtil.h>

namespace Lumio::Sdk::Engine::DataAnalyst {
namespace {

using Host::Json::Member;

/// The configuration under the keys that the event endpoint knows it by.
struct MetaData : DataAnalystConfig {
    // Hides the Contract of the base, so the same fields are written under other keys: the
    // developer key appears as "DevKey" here, not as "appsflyerDevKey".
    static constexpr auto Contract() {
        return std::tuple{Member{"DevKey", &MetaData::DevKey}, Member{"AppsflyerId", &MetaData::AppsflyerId},
                          Member{"AdvertisingId", &MetaData::AdvertisingId}, Member{"AppId", &MetaData::AppId},
                          Member{"AppVersionName", &MetaData::AppVersionName}};
    }
};

// The two Json fields hold text that WriteGeneral has already produced, so the tracking data and
// the configuration travel as strings inside the event, not as nested records.
struct CustomEvent {
    Host::Text Name;
    Host::Text Value;
    std::string TrackingJson;
    std::int64_t UnixMilliseconds = 0;
    Host::Text SdkVersion;
    std::string MetaDataJson;

    static constexpr auto Contract() {
        return std::tuple{
            Member{"eventName", &CustomEvent::Name},         Member{"eventValue", &CustomEvent::Value},
            Member{"eventData", &CustomEvent::TrackingJson}, Member{"timestamp", &CustomEvent::UnixMilliseconds},
            Member{"sdkVersion", &CustomEvent::SdkVersion},  Member{"metaData", &CustomEvent::MetaDataJson}};
    }
};

} // namespace

// Sets no configuration, so the metadata of a custom event is "null" until Config() is filled.
DataAnalystManager::DataAnalystManager(std::shared_ptr<Mobile::IDeepLinkHelper> deepLink)
    : m_deepLink(std::move(deepLink)), m_platform("Android") {}

// Leaves m_deepLink null, which is what makes DeepLink raise. Of the configuration only the
// application's id and version are filled in here; the key and the other two ids stay unset until
// they are given through Config().
DataAnalystManager::DataAnalystManager(Host::Text serviceId, const Host::SceneObject& go)
    : m_hostBehaviour(go.Get<Host::Component>()),
      m_serviceId(std::move(serviceId)),
      m_config(DataAnalystConfig{.AppId = Host::Application::Facts().ApplicationId,
                                 .AppVersionName = Host::Application::Facts().ApplicationVersion}) {}

void DataAnalystManager::Registration() {
    DeepLink().CompletedRegistrationEvent();
}

void DataAnalystManager::Login() {
    DeepLink().LoginEvent();
}

void DataAnalystManager::LevelAchieved(std::int32_t level, std::int32_t score) {
    DeepLink().LevelAchievedEvent(level, score);
}

void DataAnalystManager::StepCompletion(const Host::Text& stepId, const Host::Text& stepName, bool isSuccess) {
    DeepLink().StepCompletionEvent(stepId, stepName, isSuccess);
}

void DataAnalystManager::TutorialCompletion(const Host::Text& tutorialId, const Host::Text& tutorialName) {
    DeepLink().TutorialCompletionEvent(tutorialId, tutorialName);
}

void DataAnalystManager::SetSingularOn(bool isOn) {
    m_isSingularOn = isOn;
    Host::Log::Info(Host::Format("setSingularOn : {0}", m_isSingularOn));
}

void DataAnalystManager::SetMatomoOn(bool isOn) {
    m_isMatomoOn = isOn;
    Host::Log::Info(Host::Format("setMatomoOn : {0}", m_isMatomoOn));
}

void DataAnalystManager::SetCustomEventRecordOn(bool isOn) {
    m_isCustomEventRecordOn = isOn;
    Host::Log::Info(Host::Format("setCustomEventRecordOn : {0}", m_isCustomEventRecordOn));
}

void DataAnalystManager::SetEventRecordDomainURL(const std::string& domainURL) {
    Host::Log::Info("Before SetBackUpEventRecordDomainURL : " + m_customEventRecordDomainURL);
    // The slash is added without a look at the argument: "host" becomes "host/", and the path
    // handed to Post starts without one.
    m_customEventRecordDomainURL = domainURL + "/";
    Host::Log::Info("After SetBackUpEventRecordDomainURL : " + m_customEventRecordDomainURL);
}

void DataAnalystManager::CustomEventRecord(const Host::Text& eventTypeName, const Host::Text& eventValue) {
    // The body is built and logged before the switch is tested, so an event shows in the log even
    // when it is not uploaded. Only the log text goes through MaskDevKey; Post gets the body
    // unchanged.
    const auto body = CustomEventBody(eventTypeName, eventValue);
    const auto summary = Host::Format("{0} : {1}", eventTypeName, MaskDevKey(body));
    Host::Log::Info(summary);
    if (!m_isCustomEventRecordOn || m_customEventRecordDomainURL.empty()) {
        return;
    }
    // Holds the summary by value, since the answer may come after this method has returned.
    const auto logSent = [summary](const RawResponse&) { Host::Log::Info("Event sent : " + summary); };
    Util::APIUtil::Post(m_customEventRecordDomainURL, "cps/track", std::nullopt,
                        Host::Format("Bearer {0}", m_serviceToken), body, logSent, m_hostBehaviour);
}

// The four tracking fields are filled by position and share one type, so a swapped pair would
// still compile and would put values under the wrong keys. Keep them in the order in which
// GameTrackingData declares them.
std::string DataAnalystManager::CustomEventBody(const Host::Text& eventTypeName, const Host::Text& eventValue) const {
    using Host::Json::WriteGeneral;
    return WriteGeneral(
        CustomEvent{.Name = eventTypeName,
                    .Value = eventValue,
                    .TrackingJson = WriteGeneral(GameTrackingData{m_platform, m_serviceId, m_channel, m_userSn}),
                    .UnixMilliseconds = Host::Clock::Now().time_since_epoch().count(),
                    .SdkVersion = m_version,
                    .MetaDataJson = m_config ? WriteGeneral(MetaData{*m_config}) : "null"});
}

// Turns a missing helper into an error with a message, where a plain dereference would be
// undefined behaviour.
Mobile::IDeepLinkHelper& DataAnalystManager::DeepLink() const {
    if (!m_deepLink) {
        throw Host::InvalidOperationError("This DataAnalystManager has no native SDK to send events to.");
    }
    return *m_deepLink;
}

} // namespace Lumio::Sdk::Engine::DataAnalyst
