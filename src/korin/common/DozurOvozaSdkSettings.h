#pragma once

#include <korin/common/SettingsRecords.h>

#include <memory>
#include <string>

namespace Korin::Games::Sdk {

/// A game's registration on the platform, for `DozurOvozaSdk::Initialize`. Setters check nothing. An object given to
/// one stays shared with the caller, and a null one counts as a new, empty one.
class DozurOvozaSdkSettingsBase {
public:
    virtual ~DozurOvozaSdkSettingsBase() = default;

    /// "prod" or "Staging". The link table decides it at start-up, not the game.
    const std::string& Environment() const { return _environment; }

    Sdk::DevelopmentMode DevelopmentMode() const { return _developmentMode; }
    virtual void SetDevelopmentMode(Sdk::DevelopmentMode mode) { _developmentMode = mode; }
    bool IsSandbox() const { return _developmentMode == Sdk::DevelopmentMode::Sandbox; }

    const Host::Text& GameName() const { return _gameName; }
    void SetGameName(Host::Text name) { _gameName = std::move(name); }

    /// Logs values that look mistyped. It rejects nothing.
    virtual void ValueCheck() const {}

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"environment", &DozurOvozaSdkSettingsBase::_environment},
                          Member{"gameName", &DozurOvozaSdkSettingsBase::_gameName}};
    }

protected:
    DozurOvozaSdkSettingsBase() = default;

    template <class T>
    static std::shared_ptr<T> OrNew(std::shared_ptr<T> object) {
        return object ? std::move(object) : std::make_shared<T>();
    }

private:
    friend class DozurOvozaSdk;

    void SetEnvironmentInternal(std::string_view environment) { _environment = environment; }

    std::string _environment = "prod";
    Sdk::DevelopmentMode _developmentMode = Sdk::DevelopmentMode::Service;
    Host::Text _gameName;
};

/// What the Android and the iOS plug-in both take.
class DozurOvozaSdkMobileSettings : public DozurOvozaSdkSettingsBase {
public:
    const Host::Text& AppId() const { return _appId; }
    void SetAppId(Host::Text appId) { _appId = std::move(appId); }

    const std::string& DevelopmentModeString() const { return _developmentModeString; }
    void SetDevelopmentMode(Sdk::DevelopmentMode mode) override;

    const Host::Text& ConsumerKey() const { return _consumerKey; }
    void SetConsumerKey(Host::Text key) { _consumerKey = std::move(key); }

    const Host::Text& ConsumerSecret() const { return _consumerSecret; }
    void SetConsumerSecret(Host::Text secret) { _consumerSecret = std::move(secret); }

    /// The Android bridge puts its own receive object here when it signs in.
    const std::shared_ptr<Store::Callback>& Callback() const { return _callback; }
    void SetCallback(std::shared_ptr<Store::Callback> callback) { _callback = OrNew(std::move(callback)); }

    const std::shared_ptr<Sdk::MarketingEventIds>& MarketingEventIds() const { return _marketingEventIds; }
    void SetMarketingEventIds(std::shared_ptr<Sdk::MarketingEventIds> ids) {
        _marketingEventIds = OrNew(std::move(ids));
    }

    /// Only a game that uses standalone authentication can log out.
    bool IsStandaloneAuthEnable() const { return _isStandaloneAuthEnable; }
    void SetIsStandaloneAuthEnable(bool enable) { _isStandaloneAuthEnable = enable; }

    bool IsProfileRegisterSkipEnable() const { return _isProfileRegisterSkipEnable; }
    void SetIsProfileRegisterSkipEnable(bool enable) { _isProfileRegisterSkipEnable = enable; }

    /// Also the key of a signed Dudod request that brings none of its own.
    const Host::Text& OauthSignaturePublicKey() const { return _oauthSignaturePublicKey; }
    void SetOauthSignaturePublicKey(Host::Text key) { _oauthSignaturePublicKey = std::move(key); }

    void ValueCheck() const override;

    static constexpr auto Contract() {
        using Host::Json::Member;
        using Self = DozurOvozaSdkMobileSettings;
        return std::tuple{Host::Json::Inherits<DozurOvozaSdkSettingsBase>{},
                          Member{"appId", &Self::_appId},
                          Member{"developmentMode", &Self::_developmentModeString},
                          Member{"consumerKey", &Self::_consumerKey},
                          Member{"consumerSecret", &Self::_consumerSecret},
                          Member{"callback", &Self::_callback},
                          Member{"marketingEventIds", &Self::_marketingEventIds},
                          Member{"isStandaloneAuthEnable", &Self::_isStandaloneAuthEnable},
                          Member{"isProfileRegisterSkipEnable", &Self::_isProfileRegisterSkipEnable},
                          Member{"oauthSignaturePublicKey", &Self::_oauthSignaturePublicKey}};
    }

protected:
    DozurOvozaSdkMobileSettings() = default;

private:
    Host::Text _appId;
    std::string _developmentModeString = "service";
    Host::Text _consumerKey;
    Host::Text _consumerSecret;
    std::shared_ptr<Store::Callback> _callback = std::make_shared<Store::Callback>();
    std::shared_ptr<Sdk::MarketingEventIds> _marketingEventIds = std::make_shared<Sdk::MarketingEventIds>();
    bool _isStandaloneAuthEnable = false;
    bool _isProfileRegisterSkipEnable = false;
    Host::Text _oauthSignaturePublicKey;
};

class DozurOvozaSdkAndroidSettings : public DozurOvozaSdkMobileSettings {
public:
    const std::shared_ptr<Store::Android::AuthParams>& AuthParams() const { return _authParams; }
    void SetAuthParams(std::shared_ptr<Store::Android::AuthParams> params) { _authParams = OrNew(std::move(params)); }

    std::int32_t WebViewTimeoutMillis() const { return _webViewTimeoutMillis; }
    void SetWebViewTimeoutMillis(std::int32_t millis) { _webViewTimeoutMillis = millis; }

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Host::Json::Inherits<DozurOvozaSdkMobileSettings>{},
                          Member{"authParams", &DozurOvozaSdkAndroidSettings::_authParams},
                          Member{"webViewTimeoutMillis", &DozurOvozaSdkAndroidSettings::_webViewTimeoutMillis}};
    }

private:
    std::shared_ptr<Store::Android::AuthParams> _authParams = std::make_shared<Store::Android::AuthParams>();
    std::int32_t _webViewTimeoutMillis = 10000;
};

class DozurOvozaSdkIosSettings : public DozurOvozaSdkMobileSettings {
public:
    enum class DomainType : std::int32_t { general, adult };
    enum class PresentationStyle : std::int32_t { automatic, fullScreen, custom };
    enum class UIModalPresentationStyle : std::int32_t {
        automatic = -2,
        none = -1,
        fullScreen = 0,
        pageSheet = 1,
        formSheet = 2,
        currentContext = 3,
        custom = 4,
        overFullScreen = 5,
        overCurrentContext = 6,
        popover = 7,
    };

    const Host::Text& DomainTypeString() const { return _domainTypeString; }
    void SetDomainType(DomainType domainType);

    PresentationStyle MainPresentationStyle() const { return _mainPresentationStyle; }
    UIModalPresentationStyle CustomPresentationStyle() const { return _customPresentationStyle; }

    const std::shared_ptr<Store::Ios::AuthParams>& IosAuthParams() const { return _iosAuthParams; }
    void SetAuthParams(std::shared_ptr<Store::Ios::AuthParams> params) { _iosAuthParams = OrNew(std::move(params)); }

    static constexpr auto Contract() {
        using Host::Json::Member;
        using Self = DozurOvozaSdkIosSettings;
        return std::tuple{Host::Json::Inherits<DozurOvozaSdkMobileSettings>{},
                          Member{"domein", &Self::_domainTypeString}, // The native library spells it so.
                          Member{"presentStyle", &Self::_mainPresentationStyle},
                          Member{"PresentationStyle", &Self::_customPresentationStyle},
                          Member{"authParams", &Self::_iosAuthParams}};
    }

private:
    Host::Text _domainTypeString;
    PresentationStyle _mainPresentationStyle = PresentationStyle::automatic;
    UIModalPresentationStyle _customPresentationStyle = UIModalPresentationStyle::fullScreen;
    std::shared_ptr<Store::Ios::AuthParams> _iosAuthParams = std::make_shared<Store::Ios::AuthParams>();
};

class DozurOvozaSdkBrowserSettings : public DozurOvozaSdkSettingsBase {
public:
    std::int32_t TimeoutMillis() const { return _timeoutMillis; }
    void SetTimeoutMillis(std::int32_t timeoutMillis) { _timeoutMillis = timeoutMillis; }

private:
    std::int32_t _timeoutMillis = 10000;
};

/// For a desktop game that the platform's launcher starts.
class DozurOvozaSdkPlayerSettings : public DozurOvozaSdkSettingsBase {
public:
    /// What the names of the launch arguments start with.
    const std::string& CommandPrefix() const { return _commandPrefix; }
    void SetCommandPrefix(std::string prefix) { _commandPrefix = std::move(prefix); }

    static constexpr auto Contract() {
        return std::tuple{Host::Json::Inherits<DozurOvozaSdkSettingsBase>{},
                          Host::Json::Member{"commandPrefix", &DozurOvozaSdkPlayerSettings::_commandPrefix}};
    }

private:
    std::string _commandPrefix;
};

} // namespace Korin::Games::Sdk
