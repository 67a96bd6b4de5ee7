#pragma once

#include <host/core/Text.h>
#include <host/ui/Color.h>
#include <host/ui/GraphicsPort.h>
#include <korin/api/PaymentType.h>
#include <korin/api/v2/InitializeSdk.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Korin::Games::Sdk::Engine::Purchasing {

/// The locale of every call to the payment service.
inline constexpr const char* ServiceLocale = "ja-JP";

/// The service states prices in millionths of a unit. What is left of a unit is dropped.
constexpr std::int64_t WholeUnits(std::int64_t micros) {
    return micros / 1'000'000;
}

/// The payment methods that are enabled, each once, in the order of their first mention.
class ValidPayments {
public:
    explicit ValidPayments(const std::vector<PaymentType>& validTypes);

    const std::vector<PaymentType>& ValidPaymentTypes() const { return _types; }
    bool IsPaymentSingle() const { return _types.size() == 1; }
    std::optional<PaymentType> GetSinglePaymentType() const;

private:
    std::vector<PaymentType> _types;
};

/// The purchase session, and the game's settings for the dialogs. Main thread only.
class DozurOvozaIapUtil {
public:
    using InitializeSdkResponseModel = Tessera::Api::Version2::Model::InitializeSdkResponseModel;

    static constexpr std::int32_t MAX_API_RETRY_COUNT = 3;
    static constexpr std::int32_t MAX_PRODUCTS_PER_REQUEST = 100;

    /// Whether the store has connected to the payment service.
    static bool IsSdkReady();
    static void SetSdkReady(bool ready);
    static const std::optional<InitializeSdkResponseModel>& InitModel();
    static void SetInitializeSdkResponseModel(std::optional<InitializeSdkResponseModel> model);
    static Host::Text AppId();
    static void SetAppId(Host::Text appId);
    static std::string EngineIapVersion();
    /// Forgets the session and the icons. The rest of the dialogs' look stays.
    static void Reset();

    // These six are absent until the SDK is ready.
    static Host::Text GamesId();
    static Host::Text GamesIdSignature();
    static Host::Text ViewerId();
    static Host::Text ViewerIdSignature();
    static Host::Text PointChargeUrl();
    static Host::Text CreditChangeUrl();

    static Host::Ui::TexturePtr DefaultProductIcon();
    static void SetDefaultProductIcon(Host::Ui::TexturePtr icon);
    static void SetProductIcon(const std::string& productId, Host::Ui::TexturePtr icon);
    static void ClearProductIcon();
    /// The product's own icon, or else the default one, which may be null.
    static Host::Ui::TexturePtr ProductIcons(const std::string& id);

    /// The base of the dialogs' sort orders. The touch block lies just below it.
    static std::int32_t SortOrderOffset();
    static void SetSortOrderOffset(std::int32_t offset);
    static bool EnableTouchBlock();
    static void SetTouchBlock(bool enable);
    /// As the game gave it. Transparent unless set.
    static Host::Ui::FloatColor TouchBlockColor();
    static void SetTouchBlockColor(Host::Ui::FloatColor color);

    static constexpr bool IsMaintenance(std::int64_t status) { return status == 503; }

    // Every page has a general and an adult address, and the session's audience picks one.
    static std::string MaintenanceUrl();
    static Host::Text GetSupportFormUrl();
    /// These two do nothing, and give false, until the SDK is ready. They also give false when the page does not open.
    static bool OpenSubscriptionContractPage();
    static bool OpenLaurelRankPage();

    static const Purchasing::ValidPayments& ValidPayments();

private:
    struct State;

    static Host::Text GetSubscriptionContractPageUrl();
    static Host::Text GetLaurelRankPageUrl();

    // Each page as the link table has it, by the type of its link.
    static Host::Text URL_SUBSCRIPTION_CONTRACT_GENERAL();
    static Host::Text URL_SUBSCRIPTION_CONTRACT_ADULT();
    static Host::Text URL_LAUREL_RANK_GENERAL();
    static Host::Text URL_LAUREL_RANK_ADULT();
    static Host::Text URL_SUPPORT_FORM_GENERAL();
    static Host::Text URL_SUPPORT_FORM_ADULT();
};

} // namespace Korin::Games::Sdk::Engine::Purchasing
