/*
 * Takes the player from sign-in to owned goods in a chain of callbacks. A successful sign-in
 * creates the store controller, its connection leads to a fetch of the products, and the fetched
 * products become buttons that start purchases. Every pending order, from a purchase, a fetch or a
 * restore, ends in Grant, which updates the inventory and then confirms the order. The controller
 * exists only after sign-in, so whatever goes through Store() must wait for that.
 */
#include "examples/shop/ShopScreen.h"

#include <host/core/Format.h>
#include <host/ui/Fields.h>
#include <korin/DozurOvozaSdk.h>

#include <array>
#include <stdexcept>

namespace Shop {
namespace {

namespace Purchasing = Host::Purchasing;
namespace Ui = Host::Ui;
using Korin::Games::Sdk::DozurOvozaSdk;
using Purchasing::ProductType;

/// What the shop sells, and the gems that each consumable gives.
struct Offer {
    const char* ProductId;
    ProductType Type;
    std::int64_t Gems = 0;
};

// The Connected listener asks the store for exactly these products, and OfferOf finds the row
// again when an order is granted, so an id that is sold must stand here. Rows without a number
// keep Gems at 0 and are granted as an owned title.
constexpr std::array Offers{
    Offer{"gems_100", ProductType::Consumable, 100},     Offer{"gems_550", ProductType::Consumable, 550},
    Offer{"gems_12000", ProductType::Consumable, 12000}, Offer{"starter_pack", ProductType::NonConsumable},
    Offer{"pass_trial", ProductType::Subscription},      Offer{"pass_intro", ProductType::Subscription},
    Offer{"pass_plain", ProductType::Subscription},
};

/// The terms of sale that the purchase dialogs link to.
constexpr auto Payload = R"({"dozurOvozaTerms":{"periodTimeDescription":"有効期限なし",
    "termOfPayment":"https://game.example/terms/payment","termOfDelivery":"https://game.example/terms/delivery",
    "returnPolicy":"https://game.example/terms/returns"}})";

const Offer& OfferOf(std::string_view productId) {
    return *std::ranges::find(Offers, productId, &Offer::ProductId);
}

// Falls back to the product id when the cart has no product or the product has no metadata, so
// that messages and owned entries still name something.
std::string TitleOf(const Purchasing::Cart& cart) {
    const auto product = cart.First();
    return product && product->Metadata ? product->Metadata->Title : cart.Definition().Id;
}

/// Raises before sign-in has made the controller.
Purchasing::StoreController& Store() {
    if (auto* store = DozurOvozaSdk::Iap::StoreController()) {
        return *store;
    }
    throw std::logic_error("The store is not open yet.");
}

} // namespace

void ShopScreen::Open(StoreKeys keys) {
    const auto layout = Ui::Template::Load("Shop/Screen", {Ui::ComponentKind::Of<ShopScreen>("ShopScreen")});
    // OnStart signs in with these keys, so they must be in place before it runs.
    layout.Instantiate<ShopScreen>()._keys = std::move(keys);
}

void ShopScreen::Bind(Ui::Fields& fields) {
    fields.Required("_gems", _gems);
    fields.Required("_owned", _owned);
    fields.Required("_message", _message);
    fields.Required("_products", _products);
    fields.Required("_restoreButton", _restoreButton);
}

void ShopScreen::OnStart() {
    _restoreButton->OnClick.Add(Guard([] { Store().FetchPurchases(); }));
    // Restoring needs the controller, and Store() throws without it. The button stays hidden until
    // List has run.
    _restoreButton->Object().SetActive(false);
    ShowInventory();
    SignIn();
}

// The README and docs/ show the code between each pair of "docs:" marks as it stands, and a test holds them to it.
// docs: begin sign-in
void ShopScreen::SignIn() {
    Say("ログインしています…");
    const auto settings = std::make_shared<Korin::Games::Sdk::DozurOvozaSdkAndroidSettings>();
    settings->SetConsumerKey(_keys.ConsumerKey);
    settings->SetConsumerSecret(_keys.ConsumerSecret);
    settings->SetIsStandaloneAuthEnable(true);
    // The flow goes on only from this callback: success opens the store, and failure stops at a
    // message with no retry.
    DozurOvozaSdk::Initialize(settings, Guard([this](const auto& login) {
                                  if (login.IsInitialized) {
                                      OpenStore();
                                  } else {
                                      Say("ログインできませんでした。" + Host::OrEmpty(login.ErrorMessage));
                                  }
                              }));
}

void ShopScreen::OpenStore() {
    auto& store = DozurOvozaSdk::Iap::CreateStoreController(_keys.ApiToken);
    DozurOvozaSdk::Iap::SetPayload(Payload);
    // The listeners are added before Connect, so that no result can arrive unheard.
    ListenTo(store);
    Say("ストアに接続しています…");
    store.Connect();
}

void ShopScreen::ListenTo(Purchasing::StoreController& store) {
    store.Connected.Add(Guard([] {
        std::vector<Purchasing::ProductDefinition> products;
        for (const auto& offer : Offers) {
            products.emplace_back(offer.ProductId, offer.Type);
        }
        Store().FetchProducts(products);
    }));
    store.ConnectionFailed.Add(Guard([this](const auto&) { Say("ストアに接続できませんでした。"); }));
    store.ProductsFetched.Add(Guard([this](const auto& products) { List(products); }));
    store.ProductsFetchFailed.Add(Guard([this](const auto&) { Say("商品を読み込めませんでした。"); }));

    // Unfinished purchases come again after every fetch of the products, so grant each transaction only once.
    store.PurchasePending.Add(Guard([this](const auto& order) { Grant(order); }));
    store.PurchaseFailed.Add(Guard([this](const auto& order) { Refuse(order); }));
    store.ConfirmFailed.Add(Guard([this](const auto&, const auto&) {
        Say("購入の完了を伝えられませんでした。次に商品を読み込むとき、もう一度伝えます。");
    }));
    store.PurchasesFetched.Add(Guard([this](const auto& orders) { Restore(orders); }));
    store.PurchasesFetchFailed.Add(Guard([this](const auto&) { Say("購入を復元できませんでした。"); }));
}
// docs: end sign-in

// docs: begin buy
void ShopScreen::List(const std::vector<Purchasing::ProductPtr>& products) {
    // Each successful fetch lists the products again, so the old buttons go first. Otherwise every
    // product would appear twice after a second fetch.
    for (const auto& button : _products->Children()) {
        button->Destroy();
    }
    const auto layout =
        Ui::Template::Load("Shop/ProductButton", {Ui::ComponentKind::Of<ProductButton>("ProductButton")});
    for (const auto& product : products) {
        if (product->IsAvailable) {
            // The lambda keeps its own copy of the id, because the button is pressed long after
            // this loop and its product reference are gone.
            const auto buy = [id = product->Definition.Id] { Store().Purchase(id); };
            layout.Instantiate<ProductButton>(_products.Get()).Show(*product, buy);
        }
    }
    _restoreButton->Object().SetActive(true);
    Say("ご購入いただけます。");
}
// docs: end buy

// docs: begin grant
void ShopScreen::Grant(const Purchasing::PendingOrder& order) {
    // A store that gives no transaction id cannot be told apart from a repeat: the game grants it, so as to lose none.
    const auto transactionId = order.TransactionId();
    // insert gives false in second for an id that is already in the set. If transaction A for
    // gems_100 arrives twice, the first call adds 100 gems and the second adds none, yet both go
    // on to confirm.
    if (transactionId.empty() || _grantedTransactions.insert(transactionId).second) {
        const auto& offer = OfferOf(order.ProductId());
        if (offer.Type == ProductType::Consumable) {
            _gemCount += offer.Gems;
        } else {
            _ownedTitles.insert(TitleOf(order.Cart));
        }
        ShowInventory();
        Say(TitleOf(order.Cart) + "を受け取りました。");
    }
    // Stands outside the check, so that a repeat is confirmed again: the order came back because
    // the store still counts it as unfinished. It also comes after the grant, so the store is not
    // told of goods that the player has yet to get.
    Store().ConfirmPurchase(order);
}
// docs: end grant

void ShopScreen::Restore(const Purchasing::Orders& orders) {
    // Confirmed orders only put titles in a set, where a repeat changes nothing. They add no gems.
    for (const auto& order : orders.Confirmed) {
        _ownedTitles.insert(TitleOf(order.Cart));
    }
    // Pending orders take the same path as a fresh purchase, with its transaction check and its
    // confirmation.
    for (const auto& order : orders.Pending) {
        Grant(order);
    }
    ShowInventory();
    // Replaces the messages that Grant showed on the way. Two confirmed orders and one pending
    // give 3件, even if the pending one had been granted before.
    Say(Host::Format("購入を復元しました。（{0}件）", orders.Confirmed.size() + orders.Pending.size()));
}

void ShopScreen::Refuse(const Purchasing::FailedOrder& order) {
    switch (order.Reason) {
    case Purchasing::PurchaseFailureReason::UserCancelled:
        Say("購入をやめました。");
        return;
    case Purchasing::PurchaseFailureReason::ExistingPurchasePending:
        Say("前の購入がまだ終わっていません。");
        return;
    default: {
        // Reached for reasons other than the two above. The code is 0 when the SDK holds no error.
        const auto error = DozurOvozaSdk::Iap::Error();
        Say(Host::Format("{0}を購入できませんでした。（コード {1}）", TitleOf(order.Cart),
                         error ? error->GetErrorCode() : 0));
    }
    }
}

void ShopScreen::Say(std::string_view text) {
    _message->SetText(text);
}

void ShopScreen::ShowInventory() {
    _gems->SetText(Host::Format("{0}個", Host::GroupThousands(_gemCount)));
    _owned->SetText(_ownedTitles.empty() ? "なし" : Host::Join({_ownedTitles.begin(), _ownedTitles.end()}, "、"));
}

void ProductButton::Bind(Ui::Fields& fields) {
    fields.Required("_title", _title);
    fields.Required("_description", _description);
    fields.Required("_price", _price);
}

void ProductButton::Show(const Purchasing::Product& product, const Host::Action<>& buy) {
    const auto& metadata = product.Metadata;
    // Without metadata the id stands in for the title, and the other two labels are blank.
    _title->SetText(metadata ? metadata->Title : product.Definition.Id);
    _description->SetText(metadata ? metadata->Description : "");
    _price->SetText(metadata ? metadata->PriceText : "");
    // A subscription's metadata has the price of its first period, which may be free: show the regular price.
    const auto offer = DozurOvozaSdk::Iap::GetPrimarySubscriptionOffer(product.Definition.Id);
    // The price changes only if the product has a subscription offer with a regular pricing phase,
    // so gems and the starter pack keep the price from their metadata. P1M is the ISO 8601 form of
    // one month and adds " / 月". Any other period is shown without a suffix.
    if (const auto regular = offer ? offer->GeneralPricingPhases() : std::nullopt) {
        _price->SetText(Host::OrEmpty(regular->FormattedPrice) + (regular->BillingPeriod == "P1M" ? " / 月" : ""));
    }
    // Each call adds one more listener, so Show is to be called once for a button, as List does. A
    // second call would start two purchases with one press.
    Object().Get<Ui::Button>()->OnClick.Add(Guard(buy));
}

} // namespace Shop
