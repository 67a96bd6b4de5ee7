#pragma once

#include <host/purchasing/StoreController.h>
#include <host/ui/Color.h>
#include <host/ui/GraphicsPort.h>
#include <korin/api/v1/Receipt.h>
#include <korin/api/v2/Product.h>
#include <korin/api/v2/Receipt.h>
#include <korin/iap/state/DeveloperPayload.h>
#include <korin/iap/state/DozurOvozaIapStoreError.h>
#include <korin/store/DozurOvozaStoreSdk.h>
#include <korin/store/dudod/DozurOvozaSdkDudod.h>

namespace Korin::Games::Sdk {

/// The game's way into the Korin platform. Main thread only. An answer may come within the call that asks for it.
class DozurOvozaSdk {
public:
    using LoginAction = Host::Action<const Sdk::Store::ResultLoginData&>;

    /// Signs the player in. `action` may be empty. Settings of another platform are logged and get no answer.
    static void Initialize(const std::shared_ptr<DozurOvozaSdkSettingsBase>& settings, const LoginAction& action);
    /// Takes the ids of a desktop game from its launch arguments. It leaves `IsInitialized` alone.
    static void PlayerInitialize(const DozurOvozaSdkPlayerSettings& settings, const LoginAction& action);
    static bool IsInitialized();

    static Host::Text OpenId();
    static void SetOpenId(Host::Text openId);
    static Host::Text AccessToken();
    static void SetAccessToken(Host::Text token);
    static bool IsSandbox();
    static void SetSandbox(bool isSandbox);

    /// Opens one of the store's screens. `iosPayload` has no effect on Android.
    static void OpenMenu(Menu menu, const Host::Action<const MenuEventData&>& action,
                         const Host::Text& iosPayload = std::nullopt);

    /// Opens the loyalty-rank page or the subscription contract page in the browser, once the store has connected. It
    /// answers within the call, and any other menu fails.
    static void OpenOtherDevice(Menu menu, const Host::Action<const MenuEventData&>& action);

    /// Describes the versions, the device and `extras` to the diagnostic trace, which shipped builds do not write.
    static void OutputInfo(const Host::Dictionary<std::string>& extras);

    /// See `DozurOvozaStoreSdk` for each operation.
    class Store {
    public:
        /// Asks the plug-in at every call.
        static Host::Text GamesId();
        static void IsInitialized(const LoginAction& action);
        static void GetReceiptAuthData(const Host::Action<const Sdk::Store::ReceiptAuthDataResult&>& action);
        static void SendSpendEvent(double amount, const Host::Action<const Sdk::Store::SendSpendEventData&>& action);
        /// Also ends the purchase session, even when the logout fails. After a logout the player's ids are gone until
        /// the next sign-in. Another account needs a restart of the game.
        static bool LogoutForStandaloneAuth(const Host::Action<bool>& onCompleted);
        static bool FastLogoutForStandaloneAuth(const std::shared_ptr<DozurOvozaSdkSettingsBase>& settings);
        static void OpenMonthlyService(const Host::Text& url);

        struct Dudod : Sdk::Store::DozurOvozaSdkDudod {
            struct PaymentStatus {
                static constexpr std::int32_t IdIssuance = 1;
                static constexpr std::int32_t PaymentCompleted = 2;
                static constexpr std::int32_t Cancel = 3;
                static constexpr std::int32_t Expired = 4;
            };

            struct OpenSocialSelector {
                static constexpr const char* Self = "@self";
                static constexpr const char* Friends = "@friends";
                static constexpr const char* All = "@all";
            };
        };
    };

    class Iap;

private:
    struct State {
        bool IsInitialized = false;
    };

    static void SetEnvironment(DozurOvozaSdkSettingsBase& settings);
    static void SetupPointChargeHandlers();
    static void StoreInitialize(const std::shared_ptr<DozurOvozaSdkSettingsBase>& settings, LoginAction action);
    static bool OpenOtherDeviceExecute(Menu menu);
};

/// Purchases. After sign-in, make the controller, connect it and fetch the products; it does the rest.
class DozurOvozaSdk::Iap {
public:
    using IDozurOvozaIapStoreError = Engine::Purchasing::Error::IDozurOvozaIapStoreError;
    using PurchaseReceiptModel = Tessera::Api::Version1::Receipt::Model::PurchaseReceiptModel;
    using SubscriptionReceiptModel = Tessera::Api::Version2::Receipt::Model::SubscriptionReceiptModel;
    using SubscriptionsOffer = Tessera::Api::Version2::Product::Model::SubscriptionsOffer;

    /// The controller lives as long as the engine. A second call gives the same one, and ignores the token.
    static Host::Purchasing::StoreController& CreateStoreController(Host::Text apiToken);
    /// Null, with an error in the log, before it has been made.
    static Host::Purchasing::StoreController* StoreController();
    static bool ExistStoreController();

    /// The JSON of a `DeveloperPayload`. It goes with every order, and gives the dialogs their terms of sale.
    static void SetPayload(Host::Text payload);
    /// The offer that a purchase of a fetched subscription would take.
    static std::optional<SubscriptionsOffer> GetPrimarySubscriptionOffer(const Host::Text& productId);

    // These six are absent until the store has connected.
    static Host::Text GamesId();
    static Host::Text GamesIdSignature();
    static Host::Text ViewerId();
    static Host::Text ViewerIdSignature();
    static Host::Text AppId();
    static Host::Text PointChargeUrl();
    static std::string GetVersion();

    /// The store's most recent failure, or null. A later success does not clear it.
    static std::shared_ptr<const IDozurOvozaIapStoreError> Error();
    static void ClearError();
    /// Does nothing.
    static void PackageErrorMessage() {}

    static void SetDefaultProductIcon(Host::Ui::TexturePtr icon);
    /// An item's icon goes by the game's id of it, and a subscription's by the store's.
    static void SetProductIcon(const std::string& productId, Host::Ui::TexturePtr icon);
    static void SetPurchaseDialogSortOrderOffset(std::int32_t offset);
    /// Whether a purchase keeps the pointer from the game while no dialog is up.
    static void SetTouchBlock(bool enable);
    /// Each channel from 0 to 1. Transparent unless set.
    static void SetTouchBlockColor(Host::Ui::FloatColor color);
    static void ForceRemoveTouchBlock();

    // What the game's server verifies: the signed text of an item's or a subscription's receipt, and its signature.
    // These and the next two raise `Host::Json::ReadError` for a text that is no receipt.

    /// Also raises until the store has connected.
    static Host::Text GetInAppPurchaseData(const Host::Purchasing::Order& order);
    static Host::Text GetInAppPurchaseData(const std::string& receipt);
    static Host::Text GetInAppDataSignature(const Host::Purchasing::Order& order);
    static Host::Text GetInAppDataSignature(const std::string& receipt);

    static PurchaseReceiptModel GetReceiptModel(const std::string& receipt);
    static SubscriptionReceiptModel GetSubscriptionReceiptModel(const std::string& receipt);

private:
    struct State;

    static void OnProductsFetched(const std::vector<Host::Purchasing::ProductPtr>& products);
};

} // namespace Korin::Games::Sdk
