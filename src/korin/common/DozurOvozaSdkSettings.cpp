#include <korin/common/DozurOvozaSdkSettings.h>
#include <korin/common/DozurOvozaSdkUtil.h>

namespace Korin::Games::Sdk {

void DozurOvozaSdkMobileSettings::SetDevelopmentMode(Sdk::DevelopmentMode mode) {
    DozurOvozaSdkSettingsBase::SetDevelopmentMode(mode);
    _developmentModeString = DozurOvozaSdkUtil::GetDevelopmentModeString(mode);
}

void DozurOvozaSdkMobileSettings::ValueCheck() const {
    DozurOvozaSdkUtil::IsCleanToken(_consumerKey, "ConsumerKey");
    DozurOvozaSdkUtil::IsCleanToken(_consumerSecret, "ConsumerSecret");
}

void DozurOvozaSdkIosSettings::SetDomainType(DomainType domainType) {
    _domainTypeString = DozurOvozaSdkUtil::GetDomainTypeString(domainType);
}

} // namespace Korin::Games::Sdk
