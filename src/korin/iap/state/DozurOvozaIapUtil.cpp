/*
 * Keeps the purchase session and the dialog settings in one shared `State`, reached through static
 * methods, and finds the web pages that suit the session's audience. The getters for the player's
 * ids, signatures and charge addresses go through one readiness check, so they give nothing until
 * the ready flag is set and a response is stored. The setters for the flag and the response also
 * pass data on to `DozurOvozaSdkUtil`, so the state should be changed through them and not
 * directly. Nothing here locks.
 */
#include <host/core/Log.h>
#include <host/core/Static.h>
#include <korin/api/usage_log/UsageLogSender.h>
#include <korin/common/Deployment.h>
#include <korin/common/DozurOvozaSdkUtil.h>
#include <korin/common/OpenNativeBrowser.h>
#include <korin/common/SdkPackageInfo.h>
#include <korin/common/WebLinks.h>
#include <korin/iap/state/DozurOvozaIapUtil.h>

#include <algorithm>
#include <unordered_map>

namespace Korin::Games::Sdk::Engine::Purchasing {
namespace {

namespace Package = KORIN::Games::Tessera;
namespace UsageLog = Receipt::StoreWeb::Api::UsageLog;
using Response = DozurOvozaIapUtil::InitializeSdkResponseModel;

// Null unless the ready flag is set and a response is stored, since the two are set separately.
// The pointer leads into the shared state, so do not keep it across
// `SetInitializeSdkResponseModel` or `Reset`.
const Response* ReadyResponse() {
    const auto& response = DozurOvozaIapUtil::InitModel();
    return DozurOvozaIapUtil::IsSdkReady() && response ? &*response : nullptr;
}

// The member pointer lets one function serve each text field of the response. An absent result may
// mean either that the SDK is not ready or that the field itself is absent.
Host::Text WhenReady(Host::Text Response::* member) {
    const auto* response = ReadyResponse();
    return response ? response->*member : std::nullopt;
}

// Chosen by overload for the response's number fields. Zero is a value like any other and gives
// "0", not an absent text.
Host::Text WhenReady(std::int32_t Response::* member) {
    const auto* response = ReadyResponse();
    return response ? Host::Text(std::to_string(response->*member)) : std::nullopt;
}

// Takes functions and not texts, so only the link that is chosen gets looked up.
Host::Text LinkForAudience(Host::Text (*general)(), Host::Text (*adult)()) {
    return DozurOvozaSdkUtil::IsAdult() ? adult() : general();
}

bool OpenPage(UsageLog::EventName page, Host::Text (*url)()) {
    if (!DozurOvozaIapUtil::IsSdkReady()) {
        return false;
    }
    // Sent before the page is opened, so the event is logged even if opening then fails. A call
    // made before the SDK is ready logs nothing.
    UsageLog::UsageLogSender::Instance().SendEvent(UsageLog::EventKind::MENU, page);
    return Util::OpenNativeBrowser::OpenURL(url());
}

} // namespace

// An empty list is logged but accepted. The object then has no types, `IsPaymentSingle` is false
// and `GetSinglePaymentType` is absent.
ValidPayments::ValidPayments(const std::vector<PaymentType>& validTypes) {
    if (validTypes.empty()) {
        Host::Log::Error("ValidPayments:ctor | no payment method enabled");
    }
    for (const auto type : validTypes) {
        // Skips a type that is already there, which keeps the first mention: CreditCard,
        // KorinPoint, CreditCard becomes CreditCard, KorinPoint.
        if (std::ranges::find(_types, type) == _types.end()) {
            _types.push_back(type);
        }
    }
}

// Absent for no types as well as for several. The size check also guards `front()`, which must not
// be called on an empty vector.
std::optional<PaymentType> ValidPayments::GetSinglePaymentType() const {
    return IsPaymentSingle() ? std::optional(_types.front()) : std::nullopt;
}

struct DozurOvozaIapUtil::State {
    bool IsSdkReady = false;
    std::optional<Response> InitModel;
    Host::Text AppId;
    // A stored icon may be null; `ProductIcons` treats that like a missing one.
    std::unordered_map<std::string, Host::Ui::TexturePtr> _productIcons;
    Host::Ui::TexturePtr DefaultProductIcon;
    std::int32_t SortOrderOffset = 30000;
    bool EnableTouchBlock = true;
    Host::Ui::FloatColor TouchBlockColor;
    /// Built on first read, of every method there is.
    std::optional<Purchasing::ValidPayments> _validPayments;
};

bool DozurOvozaIapUtil::IsSdkReady() {
    return Host::Static<State>().IsSdkReady;
}

void DozurOvozaIapUtil::SetSdkReady(bool ready) {
    Host::Static<State>().IsSdkReady = ready;
    // The version is handed over only when the flag turns on. Turning it off does not withdraw it.
    if (ready) {
        DozurOvozaSdkUtil::SetIapVersionString(EngineIapVersion());
    }
}

// Has no readiness check, unlike the getters for single fields, so it shows the response as soon
// as it is stored.
const std::optional<Response>& DozurOvozaIapUtil::InitModel() {
    return Host::Static<State>().InitModel;
}

void DozurOvozaIapUtil::SetInitializeSdkResponseModel(std::optional<Response> model) {
    // Must come before the move below, which may leave the model's texts emptied. An absent model
    // clears the charge address too.
    DozurOvozaSdkUtil::SetPointChargeUrl(model ? model->PointChargeUrl : std::nullopt);
    Host::Static<State>().InitModel = std::move(model);
}

Host::Text DozurOvozaIapUtil::AppId() {
    return Host::Static<State>().AppId;
}

void DozurOvozaIapUtil::SetAppId(Host::Text appId) {
    Host::Static<State>().AppId = std::move(appId);
}

std::string DozurOvozaIapUtil::EngineIapVersion() {
    return Package::SdkPackageInfo::InstanceOrDefault().EngineIapVersion();
}

// Leaves the sort order, the touch block settings and the list of payment methods alone.
void DozurOvozaIapUtil::Reset() {
    SetSdkReady(false);
    SetInitializeSdkResponseModel(std::nullopt);
    SetAppId(std::nullopt);
    ClearProductIcon();
}

Host::Text DozurOvozaIapUtil::GamesId() {
    return WhenReady(&Response::GamesId);
}

Host::Text DozurOvozaIapUtil::GamesIdSignature() {
    return WhenReady(&Response::GamesIdSignature);
}

Host::Text DozurOvozaIapUtil::ViewerId() {
    return WhenReady(&Response::ViewerId);
}

Host::Text DozurOvozaIapUtil::ViewerIdSignature() {
    return WhenReady(&Response::ViewerIdSignature);
}

Host::Text DozurOvozaIapUtil::PointChargeUrl() {
    return WhenReady(&Response::PointChargeUrl);
}

Host::Text DozurOvozaIapUtil::CreditChangeUrl() {
    return WhenReady(&Response::CreditChangeUrl);
}

Host::Ui::TexturePtr DozurOvozaIapUtil::DefaultProductIcon() {
    return Host::Static<State>().DefaultProductIcon;
}

void DozurOvozaIapUtil::SetDefaultProductIcon(Host::Ui::TexturePtr icon) {
    Host::Static<State>().DefaultProductIcon = std::move(icon);
}

void DozurOvozaIapUtil::SetProductIcon(const std::string& productId, Host::Ui::TexturePtr icon) {
    Host::Static<State>()._productIcons[productId] = std::move(icon);
}

// Drops the default icon as well as the products' own, so `ProductIcons` gives null for each id
// until new ones are set.
void DozurOvozaIapUtil::ClearProductIcon() {
    SetDefaultProductIcon(nullptr);
    Host::Static<State>()._productIcons.clear();
}

Host::Ui::TexturePtr DozurOvozaIapUtil::ProductIcons(const std::string& id) {
    const auto& icons = Host::Static<State>()._productIcons;
    const auto icon = icons.find(id);
    // Uses the iterator from `find` instead of `operator[]`, which would add an empty entry for
    // each unknown id.
    return icon != icons.end() && icon->second ? icon->second : DefaultProductIcon();
}

std::int32_t DozurOvozaIapUtil::SortOrderOffset() {
    return Host::Static<State>().SortOrderOffset;
}

void DozurOvozaIapUtil::SetSortOrderOffset(std::int32_t offset) {
    Host::Static<State>().SortOrderOffset = offset;
}

bool DozurOvozaIapUtil::EnableTouchBlock() {
    return Host::Static<State>().EnableTouchBlock;
}

void DozurOvozaIapUtil::SetTouchBlock(bool enable) {
    Host::Static<State>().EnableTouchBlock = enable;
}

Host::Ui::FloatColor DozurOvozaIapUtil::TouchBlockColor() {
    return Host::Static<State>().TouchBlockColor;
}

void DozurOvozaIapUtil::SetTouchBlockColor(Host::Ui::FloatColor color) {
    Host::Static<State>().TouchBlockColor = color;
}

// Makes no readiness check, so the address can be had while there is no session.
std::string DozurOvozaIapUtil::MaintenanceUrl() {
    const auto deployment = Package::Deployment::Current();
    return DozurOvozaSdkUtil::IsAdult() ? deployment.AdultStatusPage : deployment.GeneralStatusPage;
}

Host::Text DozurOvozaIapUtil::GetSupportFormUrl() {
    return LinkForAudience(URL_SUPPORT_FORM_GENERAL, URL_SUPPORT_FORM_ADULT);
}

Host::Text DozurOvozaIapUtil::GetSubscriptionContractPageUrl() {
    return LinkForAudience(URL_SUBSCRIPTION_CONTRACT_GENERAL, URL_SUBSCRIPTION_CONTRACT_ADULT);
}

Host::Text DozurOvozaIapUtil::GetLaurelRankPageUrl() {
    return LinkForAudience(URL_LAUREL_RANK_GENERAL, URL_LAUREL_RANK_ADULT);
}

Host::Text DozurOvozaIapUtil::URL_SUBSCRIPTION_CONTRACT_GENERAL() {
    return Package::WebLinksCaller::GetLinksValue(Package::LinkType::URL_SUBSCRIPTION_CONTRACT_GENERAL);
}

Host::Text DozurOvozaIapUtil::URL_SUBSCRIPTION_CONTRACT_ADULT() {
    return Package::WebLinksCaller::GetLinksValue(Package::LinkType::URL_SUBSCRIPTION_CONTRACT_ADULT);
}

Host::Text DozurOvozaIapUtil::URL_LAUREL_RANK_GENERAL() {
    return Package::WebLinksCaller::GetLinksValue(Package::LinkType::URL_LAUREL_RANK_GENERAL);
}

Host::Text DozurOvozaIapUtil::URL_LAUREL_RANK_ADULT() {
    return Package::WebLinksCaller::GetLinksValue(Package::LinkType::URL_LAUREL_RANK_ADULT);
}

Host::Text DozurOvozaIapUtil::URL_SUPPORT_FORM_GENERAL() {
    return Package::WebLinksCaller::GetLinksValue(Package::LinkType::URL_SUPPORT_FORM_GENERAL);
}

Host::Text DozurOvozaIapUtil::URL_SUPPORT_FORM_ADULT() {
    return Package::WebLinksCaller::GetLinksValue(Package::LinkType::URL_SUPPORT_FORM_ADULT);
}

bool DozurOvozaIapUtil::OpenSubscriptionContractPage() {
    // Hands over the getter itself, so the link is looked up only after the readiness check has
    // passed and the event is sent.
    return OpenPage(UsageLog::EventName::SUBSCRIPTION_CONTRACT_PAGE, GetSubscriptionContractPageUrl);
}

bool DozurOvozaIapUtil::OpenLaurelRankPage() {
    return OpenPage(UsageLog::EventName::LAUREL_RANK_PAGE, GetLaurelRankPageUrl);
}

// Built on the first call and kept from then on, so the reference stays good across `Reset`. With
// two methods in the list, `IsPaymentSingle` is false.
const ValidPayments& DozurOvozaIapUtil::ValidPayments() {
    auto& payments = Host::Static<State>()._validPayments;
    if (!payments) {
        payments.emplace(std::vector{PaymentType::KorinPoint, PaymentType::CreditCard});
    }
    return *payments;
}

} // namespace Korin::Games::Sdk::Engine::Purchasing
