/*
 * Plays a game and its player against the store SDK in memory, so that a test can buy something in
 * a few calls. A simulated Java plug-in answers the sign-in, and listeners on the store controller
 * write what happens to `Pending` and `Heard`. Each step of the player runs frames until a dialog
 * or a result appears, and raises with the names of what is on screen if it does not. The
 * controller is made by `SetUpStore`, so that has to run before anything that goes through
 * `Store`.
 */
#include "tests/shop/ShopGame.h"

#include "tests/driver/DialogNames.h"
#include "tests/driver/ShownAmounts.h"
#include "tests/support/MemoryJava.h"

#include <host/core/Format.h>
#include <host/core/MainThread.h>
#include <host/ui/Canvas.h>

namespace Testing {
namespace {

namespace Sdk = Korin::Games::Sdk;
using Host::Purchasing::ProductType;

// A fixed number of frames rather than a condition, for the cases where a test must also notice
// that nothing happened.
constexpr int FramesToRunOut = 40;

// Finds the command by searching the text, not by parsing it, so it relies on JSON without a blank
// after the colon. The closing quote belongs to the search: "init" does not match a longer name
// that starts with it.
std::string AnswerAsPlugin(const std::string& command) {
    const auto is = [&](std::string_view name) {
        return command.find(Host::Format(R"("sdkCommand":"{0}")", name)) != std::string::npos;
    };
    if (is("init")) {
        // The outcome goes out as a message to a named receiver, while the returned text says only
        // that the start was made. `SignIn` therefore waits for the SDK to report that it is
        // initialized.
        Host::PostMessage("KorinSdkReceiveObject", "OnInitializeCallback", "true");
        return R"({"isInitializeStarted":true})";
    }
    if (is("ReceiptAuthData")) {
        return R"({"korinOpenId":"sandbox-open-id","korinAccessToken":"sandbox-access-token"})";
    }
    return is("logout") ? R"({"Success":true})" : "{}";
}

// A Java port that the caller brings is left alone, so a test can play a different plug-in.
Host::Ports WithPlugin(Host::Ports ports) {
    if (!ports.Java) {
        const auto java = std::make_shared<MemoryJava>();
        java->Activity->On("getIntent", [] { return Host::Java::Object(); });
        java->Define("com.korin.games.android.bridge.sdk.DozurOvozaAndroidSdkBridge")
            .On("execute", [](const std::string& command) { return AnswerAsPlugin(command); });
        ports.Java = java;
    }
    return ports;
}

// `what` is worded to follow "Waited in vain for". The screen is read only on failure.
void Require(bool holds, std::string_view what) {
    if (!holds) {
        throw std::runtime_error(
            Host::Format("Waited in vain for {0}. On screen: {1}", what, Host::Join(ShopGame::OnScreen(), ", ")));
    }
}

// Gives 0 when there is no error. The listeners call it during the event, because a later error
// may take the place of this one.
std::int32_t LastErrorCode() {
    const auto error = ShopGame::Iap::Error();
    return error ? error->GetErrorCode() : 0;
}

} // namespace

// The plug-in has to be in the ports before the base class is built from them. `Service` is a
// member and so is ready by the time the body reads its catalogue.
ShopGame::ShopGame(Host::Ports ports) : MemoryGame(WithPlugin(std::move(ports))) {
    for (const auto& item : Service.Catalogue.Items) {
        Products.emplace_back(item.Id,
                              item.Id == "starter_pack" ? ProductType::NonConsumable : ProductType::Consumable);
    }
    for (const auto& plan : Service.Catalogue.Plans) {
        Products.emplace_back(plan.Id, ProductType::Subscription);
    }
}

// The order matters: `SignIn` makes the controller that `Connect` and `Fetch` need.
void ShopGame::Open() {
    SignIn();
    Connect();
    Fetch();
}

std::shared_ptr<Sdk::DozurOvozaSdkAndroidSettings> ShopGame::Settings() {
    auto settings = std::make_shared<Sdk::DozurOvozaSdkAndroidSettings>();
    settings->SetConsumerKey(std::string(ConsumerKey));
    settings->SetConsumerSecret(std::string(ConsumerSecret));
    settings->SetIsStandaloneAuthEnable(true);
    return settings;
}

void ShopGame::SignIn() {
    Sdk::DozurOvozaSdk::Initialize(Settings(), nullptr);
    Require(WaitUntil(Sdk::DozurOvozaSdk::IsInitialized), "the sign-in");
    SetUpStore();
}

void ShopGame::SetUpStore() {
    auto& store = Iap::CreateStoreController(Service.Credentials.ApiKey);
    // The listeners hold a plain pointer to this game, so it must not be destroyed while the
    // controller can still call them.
    store.PurchasePending.Add([this](const auto& order) {
        Pending.push_back(order);
        Heard.push_back("paid " + order.ProductId());
    });
    store.PurchaseFailed.Add([this](const auto& order) {
        Heard.push_back(Host::Format("failed {0} {1} {2}", order.ProductId(), NameOf(order.Reason), LastErrorCode()));
    });
    store.PurchaseConfirmed.Add([this](const auto& order) { Heard.push_back("confirmed " + order.ProductId()); });
    store.ConfirmFailed.Add([this](const auto& order, const auto&) {
        Heard.push_back(Host::Format("unconfirmed {0} {1}", order.ProductId(), LastErrorCode()));
    });
    Iap::SetPayload(R"({"dozurOvozaTerms":{"periodTimeDescription":"有効期限なし",
        "termOfPayment":"https://game.test/payment","termOfDelivery":"https://game.test/delivery",
        "returnPolicy":"https://game.test/returns"}})");
}

void ShopGame::Connect() {
    const auto connecting = Store().Connect();
    // Two things must hold: that the connection attempt ends in time, and that it ends in success.
    // Either failure gives the same message.
    Require(RunUntil([&] { return connecting.IsCompleted(); }) && connecting.GetResult(), "the connection");
}

void ShopGame::Fetch() {
    Store().FetchProducts(Products);
    RunFrames(FramesToRunOut);
}

Host::Purchasing::StoreController& ShopGame::Store() {
    Require(Iap::ExistStoreController(), "the controller");
    return *Iap::StoreController();
}

void ShopGame::Until(const std::function<bool()>& done, std::string_view what) {
    constexpr int MostFrames = 200;
    // The condition is checked before the first frame, so nothing runs if it already holds. It is
    // checked once more after frame 200, and only then does the wait raise.
    for (int frames = 0; !done(); RunFrame()) {
        Require(++frames <= MostFrames, what);
    }
}

void ShopGame::Await(std::string_view dialog) {
    Until([&] { return UiDriver::IsShown(dialog); }, dialog);
}

void ShopGame::Press(std::string_view dialog, std::string_view field) {
    Await(dialog);
    Player.Press(dialog, field);
}

std::string ShopGame::Shown(std::string_view dialog, std::string_view field) {
    Await(dialog);
    return UiDriver::TextOf(dialog, field);
}

std::string ShopGame::TotalShown() {
    Await(Dialogs::Order);
    return OrderTotalText();
}

void ShopGame::Begin(const std::string& productId) {
    Store().Purchase(productId);
    // Any control that can be pressed will do, so this works whichever dialog comes first.
    Until([&] { return !Player.Pressable().empty(); }, "a dialog");
}

Host::Purchasing::PendingOrder ShopGame::BuyItem(const std::string& productId) {
    // Counted before the purchase, because `Pending` may hold earlier orders. With one there
    // already, the wait ends at two, and the last is the new one.
    const auto before = Pending.size();
    Store().Purchase(productId);
    Press(Dialogs::Order, "_positiveButton");
    Press(Dialogs::Complete, "_returnButton");
    Until([&] { return Pending.size() > before; }, "the order");
    return Pending.back();
}

std::vector<std::string> ShopGame::Outcomes() {
    RunFrames(FramesToRunOut);
    // Leaves `Heard` empty, so that the next call gives only what came after this one. `Pending`
    // is kept.
    return std::exchange(Heard, {});
}

std::vector<std::string> ShopGame::OnScreen() {
    std::vector<std::string> names;
    for (const auto& root : Host::Scene::Roots()) {
        // Roots without a canvas of their own are passed over, as they are not part of the
        // interface.
        if (root->Get<Host::Ui::Canvas>()) {
            names.push_back(root->Name());
        }
    }
    return names;
}

} // namespace Testing
