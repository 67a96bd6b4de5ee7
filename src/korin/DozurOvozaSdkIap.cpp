// The part of the facade that reaches into purchasing.

#include <host/core/Format.h>
#include <host/core/Log.h>
#include <host/core/Static.h>
#include <korin/DozurOvozaSdk.h>
#include <korin/api/PurchaseEventModel.h>
#include <korin/api/net/EnumName.h>
#include <korin/common/DozurOvozaSdkUtil.h>
#include <korin/iap/dialogs/toolkit/TouchBlock.h>
#include <korin/iap/state/DozurOvozaIapUtil.h>
#include <korin/iap/state/StoreLogicUtil.h>
#include <korin/iap/store/DozurOvozaIapModule.h>

#include <array>

namespace Korin::Games::Sdk {
namespace {

namespace Purchasing = Engine::Purchasing;

using Iap = DozurOvozaSdk::Iap;
using Purchasing::DozurOvozaIapStore;
using Purchasing::DozurOvozaIapUtil;
using Purchasing::StoreLogicUtil;

constexpr const char* NotInitialized = "The store of Host::Purchasing is not initialized.";

// The names stand in the order of the enum's values. The assertion holds only while LaurelRankPage
// is 10, the last of eleven names, so it catches an entry added before it without a name, but not
// two entries that swap places.
std::string NameOf(Menu menu) {
    static constexpr std::array names{
        "DozurOvozaStore", "PointCharge",  "MyGame",           "Community",         "Terms",
        "Inquiry",         "Announcement", "KorinAccountPage", "ApplicationUpdate", "SubscriptionContractPage",
        "LaurelRankPage"};
    static_assert(names.size() == static_cast<std::size_t>(Menu::LaurelRankPage) + 1);
    return Net::EnumName(menu, names);
}

/// The service's receipt inside a unified one.
template <class Model>
Model Unwrap(const std::string& receipt) {
    // The receipt is JSON within JSON: the outer text holds the service's own receipt as a string
    // in Payload, so it takes two reads. An absent Payload goes to the second read as empty text.
    const auto unified = Util::JsonUtility::Deserialize<Purchasing::PurchaseEventModel>(receipt);
    return Util::JsonUtility::Deserialize<Model>(Host::OrEmpty(unified.Payload));
}

} // namespace

void DozurOvozaSdk::OpenOtherDevice(Menu menu, const Host::Action<const MenuEventData&>& action) {
    MenuEventData result{.Menu = menu};
    // Readiness is tested first, so before the store connects even an unsupported menu gets the
    // NotInitialized text.
    if (!DozurOvozaIapUtil::IsSdkReady()) {
        result.Error = NotInitialized;
    } else if (OpenOtherDeviceExecute(menu)) {
        result.IsSuccess = true;
    } else {
        result.Error = Host::Format("対応していないMenu : {0}", NameOf(menu));
    }
    Host::CallIfSet(action, result);
}

bool DozurOvozaSdk::OpenOtherDeviceExecute(Menu menu) {
    switch (menu) {
    case Menu::LaurelRankPage:
        return DozurOvozaIapUtil::OpenLaurelRankPage();
    case Menu::SubscriptionContractPage:
        return DozurOvozaIapUtil::OpenSubscriptionContractPage();
    default:
        return false;
    }
}

bool DozurOvozaSdk::Store::LogoutForStandaloneAuth(const Host::Action<bool>& onCompleted) {
    // Runs before the logout is even asked for, so its outcome cannot undo this. The controller
    // kept in Iap::State is not touched here, and CreateStoreController goes on returning it.
    DozurOvozaIapStore::Reset();
    return Sdk::Store::DozurOvozaStoreSdk::LogoutForStandaloneAuth([onCompleted](bool isLoggedOut) {
        if (isLoggedOut) {
            // Nobody is signed in now, so nothing may be asked or paid for in the name of the player who left.
            Host::Static<State>().IsInitialized = false;
            // The ids go before onCompleted is called, so the game's callback already sees the
            // signed-out state. The bool given to the callback is the outcome of the logout.
            SetOpenId(std::nullopt);
            SetAccessToken(std::nullopt);
        }
        Host::CallIfSet(onCompleted, isLoggedOut);
    });
}

// Separate from the facade's own State: inside Iap, the name means this one. The controller is
// borrowed from the purchasing framework, while the module is owned here. CreateStoreController
// fills both.
struct Iap::State {
    Host::Purchasing::StoreController* _storeController = nullptr;
    std::optional<Purchasing::DozurOvozaIapModule> _module;
};

Host::Purchasing::StoreController& Iap::CreateStoreController(Host::Text apiToken) {
    auto& state = Host::Static<State>();
    if (state._storeController) {
        Host::Log::Warning("DozurOvozaSdk.CreateStoreController | StoreController already created — restart app to "
                           "log in with a different account");
        return *state._storeController;
    }
    // The module must exist before the handler is added below, since OnProductsFetched reads it.
    // If Configure raises, the controller is still null, so the next call builds a fresh module in
    // place of this one.
    state._module.emplace(std::move(apiToken)).Configure();
    state._storeController = &Host::Purchasing::Stores::Controller(Purchasing::DozurOvoza::Name);
    DozurOvozaIapStore::SetStoreController(state._storeController);
    state._storeController->ProductsFetched.Add(OnProductsFetched);
    return *state._storeController;
}

void Iap::OnProductsFetched(const std::vector<Host::Purchasing::ProductPtr>& products) {
    // Calling value() raises if there is no module. GetPrimarySubscriptionOffer later looks
    // products up in this same service.
    Host::Static<State>()._module.value().ProductService()->AddRange(products);
}

Host::Purchasing::StoreController* Iap::StoreController() {
    // Logs on a miss, so code that only wants to know should ask ExistStoreController first.
    if (!ExistStoreController()) {
        Host::Log::Error("DozurOvozaSdk.StoreController:get | CreateStoreController not executed");
    }
    return Host::Static<State>()._storeController;
}

bool Iap::ExistStoreController() {
    return Host::Static<State>()._storeController != nullptr;
}

void Iap::SetPayload(Host::Text payload) {
    DozurOvozaIapStore::SetPayload(std::move(payload));
}

std::optional<Iap::SubscriptionsOffer> Iap::GetPrimarySubscriptionOffer(const Host::Text& productId) {
    if (Host::IsAbsentOrEmpty(productId)) {
        return std::nullopt;
    }
    // The inventory is tried with the id as given. If that misses, the id is resolved to a
    // product, first by the module's service and then by the controller, and the inventory is
    // searched again by that product's store id. So for a game id "gold" sold as "sub_1", a miss
    // on "gold" can still end in a hit on "sub_1".
    auto& inventory = StoreLogicUtil::SubscriptionInventory();
    const auto* item = inventory.FindItemByProductIdOrStoreSpecificId(productId);
    if (!item) {
        const auto& state = Host::Static<State>();
        Host::Purchasing::ProductPtr product;
        if (state._module && state._module->ProductService()) {
            product = state._module->ProductService()->GetProductById(*productId);
        }
        // The existence test keeps StoreController from logging an error when there is none yet.
        if (!product && ExistStoreController()) {
            product = StoreController()->GetProductById(*productId);
        }
        if (!product) {
            return std::nullopt;
        }
        item = inventory.FindItemByProductIdOrStoreSpecificId(product->Definition.StoreSpecificId);
    }
    // Absent as well when the item is known but has no Sku.
    return item && item->Sku ? item->Sku->PrimarySubscriptionOffer() : std::nullopt;
}

Host::Text Iap::GamesId() {
    // Comes from the purchasing side, whereas Store::GamesId asks the store SDK.
    return DozurOvozaIapUtil::GamesId();
}

Host::Text Iap::GamesIdSignature() {
    return DozurOvozaIapUtil::GamesIdSignature();
}

Host::Text Iap::ViewerId() {
    return DozurOvozaIapUtil::ViewerId();
}

Host::Text Iap::ViewerIdSignature() {
    return DozurOvozaIapUtil::ViewerIdSignature();
}

Host::Text Iap::AppId() {
    return DozurOvozaIapUtil::AppId();
}

Host::Text Iap::PointChargeUrl() {
    // The point-charge handlers that Initialize installs open the session's URL, not this one.
    return DozurOvozaIapUtil::PointChargeUrl();
}

std::string Iap::GetVersion() {
    return DozurOvozaSdkUtil::Version();
}

std::shared_ptr<const Iap::IDozurOvozaIapStoreError> Iap::Error() {
    return StoreLogicUtil::Error();
}

void Iap::ClearError() {
    StoreLogicUtil::ClearError();
}

void Iap::SetDefaultProductIcon(Host::Ui::TexturePtr icon) {
    DozurOvozaIapUtil::SetDefaultProductIcon(std::move(icon));
}

void Iap::SetProductIcon(const std::string& productId, Host::Ui::TexturePtr icon) {
    DozurOvozaIapUtil::SetProductIcon(productId, std::move(icon));
}

void Iap::SetPurchaseDialogSortOrderOffset(std::int32_t offset) {
    DozurOvozaIapUtil::SetSortOrderOffset(offset);
}

void Iap::SetTouchBlock(bool enable) {
    DozurOvozaIapUtil::SetTouchBlock(enable);
}

void Iap::SetTouchBlockColor(Host::Ui::FloatColor color) {
    DozurOvozaIapUtil::SetTouchBlockColor(color);
}

void Iap::ForceRemoveTouchBlock() {
    // Acts on the block directly, where the setters above go through DozurOvozaIapUtil.
    Tessera::Ui::TouchBlock::Hide();
}

Host::Text Iap::GetInAppPurchaseData(const Host::Purchasing::Order& order) {
    if (!DozurOvozaIapUtil::IsSdkReady()) {
        throw Host::InvalidOperationError(NotInitialized);
    }
    return GetInAppPurchaseData(order.Receipt());
}

Host::Text Iap::GetInAppPurchaseData(const std::string& receipt) {
    // The receipt does not say here which kind it is, so it is read as an item's first, and an
    // empty field means a subscription's. This needs the item model to read a subscription's JSON
    // without raising. The second read parses the whole receipt again.
    const auto data = GetReceiptModel(receipt).InappPurchaseData;
    return Host::IsAbsentOrEmpty(data) ? GetSubscriptionReceiptModel(receipt).OriginalJson : data;
}

Host::Text Iap::GetInAppDataSignature(const Host::Purchasing::Order& order) {
    return GetInAppDataSignature(order.Receipt());
}

Host::Text Iap::GetInAppDataSignature(const std::string& receipt) {
    // Chooses by the signature field itself, not by what GetInAppPurchaseData chose for the same
    // receipt.
    const auto signature = GetReceiptModel(receipt).InappDataSignature;
    return Host::IsAbsentOrEmpty(signature) ? GetSubscriptionReceiptModel(receipt).Signature : signature;
}

Iap::PurchaseReceiptModel Iap::GetReceiptModel(const std::string& receipt) {
    // Only parses the text; the signature is not checked against it.
    return Unwrap<PurchaseReceiptModel>(receipt);
}

Iap::SubscriptionReceiptModel Iap::GetSubscriptionReceiptModel(const std::string& receipt) {
    return Unwrap<SubscriptionReceiptModel>(receipt);
}

} // namespace Korin::Games::Sdk
