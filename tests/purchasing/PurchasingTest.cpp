/*
 * Tests the store controller from both ends: the game's calls go in through `Shop`, and a scripted
 * store records what reaches it and answers through `Answer`. Both sides are noted as short lines
 * of text, requests in `Store->Requests` and events in `Events`, so a test compares whole
 * sequences, and an extra or missing outcome fails it. `Asked` and `Heard` empty their list as
 * they return it, and `Heard` also runs frames, so the order in which a test calls them matters.
 */
#include "tests/support/MemoryGame.h"

#include <host/core/Format.h>
#include <host/purchasing/StoreController.h>

#include <gmock/gmock.h>

namespace Host::Purchasing {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Notes each request and leaves the answer to the test, which gives it later or from within `OnRequest`.
struct ScriptedStore final : CustomStore, IStoreWrapper {
    using CustomStore::Callbacks;

    void Connect() override { Note("connect"); }
    void FetchProducts(const std::vector<ProductDefinition>& products) override {
        // Ids follow in the order given: gems and sword make "products sku.gems sku.sword".
        std::string request = "products";
        for (const auto& product : products) {
            request += " " + product.StoreSpecificId;
        }
        Note(request);
    }
    void FetchPurchases() override { Note("purchases"); }
    void Purchase(const Cart& cart) override { Note("buy " + cart.Definition().StoreSpecificId); }
    // Unlike the other requests, this one is noted by the game's id, "finish gems", because it is
    // read from the order.
    void FinishTransaction(const PendingOrder& order) override { Note("finish " + order.ProductId()); }
    void CheckEntitlement(const ProductDefinition& product) override { Note("check " + product.StoreSpecificId); }

    CustomStore& instance() const override { return *Self; }
    const std::string& name() const override { return Name; }
    ConnectionState GetStoreConnectionState() const override { return State; }

    void Note(const std::string& request) {
        // The request is noted before the hook runs, so it stays on record even when the hook
        // throws. An answer given in the hook arrives while the controller is still inside its own
        // request.
        Requests.push_back(request);
        CallIfSet(OnRequest);
    }

    CustomStore* Self = this;
    std::string Name = "scripted";
    ConnectionState State = ConnectionState::Connected;
    std::vector<std::string> Requests;
    Action<> OnRequest;
};

std::shared_ptr<ScriptedStore> AddStore(const std::string& name) {
    auto store = std::make_shared<ScriptedStore>();
    // The name has to be set before the store is added, since it is registered under it. A name
    // already in use raises.
    store->Name = name;
    Stores::Add(store);
    return store;
}

/// A connected store that sells gems and a sword.
struct PurchasingTest : testing::Test, Testing::MemoryGame {
    PurchasingTest() {
        // This fetch is over before any listener is added, and `Asked` then drops its request, so
        // each test starts with two known products and both lists empty.
        Shop.FetchProducts({Gems, Sword});
        Answer.ProductsFetched({{.StoreSpecificId = "sku.gems"}, {.StoreSpecificId = "sku.sword"}});
        Asked();

        Shop.Connected.Add([this] { Hear("connected"); });
        Shop.ConnectionFailed.Add([this](const auto& failure) { Hear("no connection: {0}", failure.Message); });
        Shop.ProductsFetched.Add([this](const auto& products) { Hear("{0} products", products.size()); });
        Shop.ProductsFetchFailed.Add([this](const auto& failure) { Hear("no products: {0}", failure.Message); });
        Shop.PurchasesFetched.Add([this](const auto&) { Hear("purchases"); });
        Shop.PurchasesFetchFailed.Add([this](const auto& failure) { Hear("no purchases: {0}", failure.Message); });
        Shop.PurchasePending.Add([this](const auto& order) { Hear("{0} paid", order.ProductId()); });
        Shop.PurchaseFailed.Add(
            [this](const auto& order) { Hear("{0} failed: {1}", order.ProductId(), NameOf(order.Reason)); });
        Shop.PurchaseConfirmed.Add([this](const auto& order) { Hear("{0} confirmed", order.ProductId()); });
        Shop.ConfirmFailed.Add([this](const auto& order, const auto& failure) {
            Hear("{0} unconfirmed: {1}", order.ProductId(), NameOf(failure.Reason));
        });
        Shop.EntitlementChecked.Add(
            [this](const auto& answer) { Hear("{0}: {1}", answer.Product.Id, answer.Message); });
        Shop.EntitlementRevoked.Add([this](const auto& product) { Hear("{0} revoked", product.Id); });
    }

    template <class... Values>
    void Hear(std::string_view pattern, const Values&... values) {
        Events.push_back(Format(pattern, values...));
    }

    /// What the game has heard since the last call, once a few more frames have run.
    std::vector<std::string> Heard() {
        RunFrames(3);
        return std::exchange(Events, {});
    }

    /// What the store was asked since the last call.
    std::vector<std::string> Asked() { return std::exchange(Store->Requests, {}); }

    PendingOrder OrderOf(const std::string& productId) const { return {{Cart::Of(Shop.GetProductById(productId))}}; }

    // Makes one request of each kind except connecting. Tests expect the failures in this same
    // order.
    void AskEverything() {
        Shop.FetchProducts({Gems});
        Shop.FetchPurchases();
        Shop.Purchase("gems");
        Shop.ConfirmPurchase(OrderOf("sword"));
        Shop.CheckEntitlement("gems");
    }

    const ProductDefinition Gems{"gems", "sku.gems", ProductType::Consumable};
    const ProductDefinition Sword{"sword", "sku.sword", ProductType::NonConsumable};
    // Members are built in the order they are declared: the store has to be registered before its
    // controller can be looked up, and `Answer` refers into the store.
    const std::shared_ptr<ScriptedStore> Store = AddStore("scripted");
    StoreController& Shop = Stores::Controller("scripted");
    const StoreCallbacks& Answer = Store->Callbacks();
    std::vector<std::string> Events;
};

TEST_F(PurchasingTest, EachConnectIsAnsweredByItsEventAndThenByItsTask) {
    for (const auto& task : {Shop.Connect(), Shop.Connect()}) {
        task.OnCompleted([this, task] { Hear(task.GetResult() ? "yes" : "no"); });
    }
    EXPECT_THAT(Heard(), IsEmpty());

    // Answers go to the attempts in turn: the failure to the first, the connection to the second.
    // The third finds no attempt waiting and raises no event.
    Answer.ConnectionFailed({"offline"});
    Answer.Connected();
    Answer.Connected();
    EXPECT_THAT(Heard(), ElementsAre("no connection: offline", "no", "connected", "yes"));
}

TEST_F(PurchasingTest, OnlyWhatWasAskedForAndIsSoldBecomesAProduct) {
    // The store answers for "coins", says nothing of "unsold", and offers "unasked" on its own, so
    // one product is left. It is found by the game's id and not by "sku.coins".
    Shop.FetchProducts({{"coins", "sku.coins", ProductType::Consumable}, {"unsold", ProductType::Consumable}});
    Answer.ProductsFetched({{"sku.coins", ProductMetadata{.Price = 120}}, {.StoreSpecificId = "unasked"}});

    EXPECT_THAT(Heard(), ElementsAre("1 products"));
    ASSERT_TRUE(Shop.GetProductById("coins"));
    EXPECT_EQ(Shop.GetProductById("coins")->Metadata.value().Price, 120);
    for (const auto* id : {"sku.coins", "unsold", "unasked"}) {
        EXPECT_FALSE(Shop.GetProductById(id)) << id;
    }
}

TEST_F(PurchasingTest, ADefinitionThatContradictsAnEarlierOneIsLeftOut) {
    // The first entry changes the store's id of a known product, the second its type, and the
    // third claims a store id that gems already holds. Each is logged as an error. The sword
    // repeats its earlier definition exactly, so it alone is asked for.
    Shop.FetchProducts({{"gems", "sku.dearer", ProductType::Consumable},
                        {"gems", "sku.gems", ProductType::Subscription},
                        {"jewels", "sku.gems", ProductType::Consumable},
                        Sword});
    // The earlier definition still holds, so this buys "sku.gems" and not "sku.dearer".
    Shop.Purchase("gems");

    EXPECT_THAT(Asked(), ElementsAre("products sku.sword", "buy sku.gems"));
    EXPECT_THAT(Errors(), testing::SizeIs(3));
}

TEST_F(PurchasingTest, WithoutAConnectionEachRequestFailsOnceAndTheStoreIsLeftAlone) {
    // A connection still being made counts as none: requests are not held back until it is ready.
    for (const auto state : {ConnectionState::Disconnected, ConnectionState::Connecting}) {
        Store->State = state;
        AskEverything();
        EXPECT_THAT(Heard(), ElementsAre("no products: The store is not connected.",
                                         "no purchases: The store is not connected.", "gems failed: StoreNotConnected",
                                         "sword unconfirmed: StoreNotConnected", "gems: The store is not connected."));
        EXPECT_THAT(Asked(), IsEmpty());
    }
}

TEST_F(PurchasingTest, AnExceptionFromTheStoreBecomesTheRequestsOneFailure) {
    // The hook throws inside each request, the connection included, so six failures are expected
    // for six requests.
    Store->OnRequest = [] { throw InvalidOperationError("broken"); };
    const auto connecting = Shop.Connect();
    AskEverything();

    EXPECT_THAT(Heard(), ElementsAre("no connection: broken", "no products: broken", "no purchases: broken",
                                     "gems failed: Unknown", "sword unconfirmed: Unknown", "gems: broken"));
    // The task ends with false instead of passing the exception on. It is read after `Heard`,
    // whose frames let it finish.
    EXPECT_FALSE(connecting.GetResult());
}

TEST_F(PurchasingTest, AnUnknownProductIsRefusedWithoutTheStore) {
    // The store's own id is no substitute for the game's, even for a product that is known.
    Shop.Purchase("sku.gems");
    Shop.CheckEntitlement("shield");
    // This mistake raises at the caller and is not reported as an event, so only two lines are
    // heard below.
    EXPECT_THROW(Shop.ConfirmPurchase(OrderOf("shield")), ArgumentError);

    EXPECT_THAT(Heard(),
                ElementsAre("sku.gems failed: ProductUnavailable", "shield: The product shield was never fetched."));
    EXPECT_THAT(Asked(), IsEmpty());
}

TEST_F(PurchasingTest, AListenerThatRaisesCannotTurnOneOutcomeIntoTwo) {
    Shop.PurchasePending.Add([](const auto&) { throw InvalidOperationError("the game's bug"); });
    // The store answers from within the request, so the listener's exception could pass for a
    // failure of the store and add "gems failed" to "gems paid". It has to end in the error log
    // instead.
    Store->OnRequest = [this] { Answer.PurchaseSucceeded(OrderOf("gems")); };

    Shop.Purchase("gems");
    Shop.Purchase("gems");

    EXPECT_THAT(Asked(), ElementsAre("buy sku.gems", "buy sku.gems"));
    EXPECT_THAT(Heard(), ElementsAre("gems paid", "gems paid"));
    EXPECT_THAT(Errors(), Contains(HasSubstr("the game's bug")));
}

TEST_F(PurchasingTest, APurchaseFromAPurchaseListenerStartsInTheNextFrame) {
    Shop.PurchasePending.Add([this](const auto&) { Shop.Purchase("sword"); });
    Shop.PurchaseFailed.Add([this](const auto&) { Shop.Purchase("gems"); });

    Answer.PurchaseSucceeded(OrderOf("gems"));
    Answer.PurchaseFailed({OrderOf("sword").Cart, PurchaseFailureReason::UserCancelled});
    // Both listeners have asked for a purchase, but nothing may reach the store before a frame
    // runs. Otherwise a listener that buys again on each failure could recurse without end in a
    // store that answers at once.
    EXPECT_THAT(Asked(), IsEmpty());

    RunFrames();
    EXPECT_THAT(Asked(), ElementsAre("buy sku.sword", "buy sku.gems"));
}

TEST_F(PurchasingTest, ConfirmationsTakeTurnsSoThatEachAnswerMeetsItsOwnOrder) {
    Shop.ConfirmPurchase(OrderOf("gems"));
    Shop.ConfirmPurchase(OrderOf("sword"));
    EXPECT_THAT(Heard(), IsEmpty());
    // The sword waits, since an answer goes to whichever order has its turn and two open orders
    // could be mixed up.
    EXPECT_THAT(Asked(), ElementsAre("finish gems"));

    // This ends the turn of the gems. The sword's begins only in a later frame, so the stray
    // answer meets no order and is dropped.
    Answer.OrderConfirmFailed({});
    Answer.OrderConfirmed("stray");
    // The new confirmation queues behind the sword, which is why only "finish sword" is asked
    // below.
    Shop.ConfirmPurchase(OrderOf("gems"));
    EXPECT_THAT(Heard(), ElementsAre("gems unconfirmed: Unknown"));
    EXPECT_THAT(Asked(), ElementsAre("finish sword"));

    // The hook answers the gems as soon as their turn comes, after "first" has settled the sword.
    Store->OnRequest = [this] { Answer.OrderConfirmed("second"); };
    Answer.OrderConfirmed("first");
    EXPECT_THAT(Heard(), ElementsAre("sword confirmed", "gems confirmed"));
}

TEST_F(PurchasingTest, AListenerThatConfirmsAgainAfterEachRefusalGetsOneTryAFrame) {
    // Each try is refused at once and the listener tries again, which would never end within a
    // single call. One try at the start and one in each of two frames make three.
    Store->OnRequest = [this] { Answer.OrderConfirmFailed({}); };
    Shop.ConfirmFailed.Add([this](const auto& order, const auto&) { Shop.ConfirmPurchase(order); });

    Shop.ConfirmPurchase(OrderOf("gems"));
    RunFrames(2);

    EXPECT_THAT(Asked(), ElementsAre("finish gems", "finish gems", "finish gems"));
}

TEST_F(PurchasingTest, OfWhatTheStoreSaysUnaskedOnlyPaymentsAndRevocationsReachTheGame) {
    Shop.FetchPurchases();
    Answer.PurchasesFetched({});

    // The fetch has already had its answer, so this one and the failure after it are not heard.
    Answer.PurchasesFetched({});
    Answer.PurchasesFetchFailed({});
    Answer.PurchaseSucceeded(OrderOf("gems"));
    // The store revokes by its own id and the game hears its product's id, "sword". An id that
    // matches no product is dropped.
    Answer.EntitlementRevoked("sku.sword");
    Answer.EntitlementRevoked("unknown");

    EXPECT_THAT(Heard(), ElementsAre("purchases", "gems paid", "sword revoked"));
}

TEST_F(PurchasingTest, AnAnswerAfterTheEngineIsGoneTouchesNothing) {
    // The order is made while the controller can still look up its product. The store outlives the
    // engine because the fixture shares its ownership, so it can still answer.
    const auto order = OrderOf("gems");
    Shop.ConfirmPurchase(order);
    Quit();

    Answer.OrderConfirmed("late");
    Answer.PurchaseSucceeded(order);
    // `Events` is read directly, because `Heard` would run frames of an engine that is gone.
    EXPECT_THAT(Events, IsEmpty());
}

TEST_F(PurchasingTest, AStoresOwnServiceStandsInFrontAndPassesOnTheRest) {
    struct GemsOnly final : ExtensiblePurchaseService {
        using ExtensiblePurchaseService::ExtensiblePurchaseService;
        // Whatever is asked for is replaced before the base looks it up, so "sword", which this
        // shop does not know, is not refused.
        void Purchase(const std::string&) override { ExtensiblePurchaseService::Purchase("gems"); }
    };
    const auto other = AddStore("other");
    // The service is put in place before the controller is first asked for, so the controller is
    // built with it.
    Stores::ExtendPurchaseService("other", [](auto& base) { return std::make_shared<GemsOnly>(base); });

    auto& shop = Stores::Controller("other");
    shop.FetchProducts({Gems});
    shop.Purchase("sword");
    // `GemsOnly` does not override this, so it goes through the base to the store unchanged. The
    // store has not answered the fetch of products, yet the purchase before it was passed on: the
    // definition is enough.
    shop.FetchPurchases();

    EXPECT_THAT(other->Requests, ElementsAre("products sku.gems", "buy sku.gems", "purchases"));
    EXPECT_THAT(Asked(), IsEmpty());
}

TEST_F(PurchasingTest, AMistakeInRegisteringRaisesAndLeavesTheStoreInUseAsItWas) {
    EXPECT_THROW(AddStore("scripted"), InvalidOperationError);
    EXPECT_THROW(Stores::ExtendStoreService("scripted", {}), InvalidOperationError);
    EXPECT_THROW(Stores::Controller("unknown"), ArgumentError);
    // Comparing addresses shows that the failed calls left the very same controller in place.
    EXPECT_EQ(&Stores::Controller("scripted"), &Shop);

    AddStore("other");
    // A service that comes out null is not noticed here. It raises when the controller is asked
    // for.
    Stores::ExtendProductService("other", [](auto&) { return nullptr; });
    EXPECT_THROW(Stores::Controller("other"), InvalidOperationError);
}

} // namespace
} // namespace Host::Purchasing
