// The store's two inventories on their own: what they keep of the catalogue and of the receipts, and how they describe
// it to the purchasing framework.
#include <korin/iap/state/Inventories.h>

#include <gmock/gmock.h>

#include <tuple>

namespace Korin::Games::Sdk::Engine::Purchasing {
namespace {

namespace V2 = Tessera::Api::Version2;
using Host::Purchasing::ProductDefinition;
using Host::Purchasing::ProductDescription;
using Host::Purchasing::ProductType;
using testing::ElementsAre;
using Phase = V2::Product::Model::PricingPhases;

/// A list as the service sends it, with every entry present.
template <class T>
Tessera::Api::WireList<T> Wire(std::initializer_list<T> entries) {
    // The wire type lets single entries be null, so each value is wrapped in an optional.
    return std::vector<std::optional<T>>(entries.begin(), entries.end());
}

// With two arguments the one id serves for the product and for the store alike; the subscription
// test uses the longer form to tell them apart.
std::vector<ProductDefinition> Definitions(std::initializer_list<const char*> ids) {
    std::vector<ProductDefinition> definitions;
    for (const auto* id : ids) {
        definitions.emplace_back(id, ProductType::Consumable);
    }
    return definitions;
}

StockKeepingUnitListModel Skus(std::vector<StockKeepingUnit> skus) {
    return {.Skus = std::move(skus)};
}

std::vector<std::string> IdsOf(const std::vector<ProductDescription>& descriptions) {
    std::vector<std::string> ids;
    for (const auto& description : descriptions) {
        ids.push_back(description.StoreSpecificId);
    }
    return ids;
}

// The JSON is joined without escaping, so ids and tokens must not hold quotes or backslashes. The
// order of its keys matters, as a test below compares the text as a whole.
PurchaseReceiptModel Receipt(const std::string& productId, const std::string& token) {
    return {R"({"purchaseToken":")" + token + R"(","productId":")" + productId + R"("})", "signature of " + token};
}

TEST(InventoryTest, TheFirstCatalogueEntryOfAnItemStaysAndItemsAreListedInTheOrderTheyCame) {
    DozurOvozaIapStoreConsumablesInventory inventory;
    // Items follow the definitions and not the catalogue, so b comes before a. "unsold" has no
    // catalogue entry and gets no item.
    inventory.GenerateInventory(Definitions({"b", "unsold", "a"}),
                                Skus({{.StoreSpecificId = "a", .Title = "A"}, {.StoreSpecificId = "b", .Title = "B"}}));
    // c is added at the end, while a keeps both its place and its first title.
    inventory.GenerateInventory(Definitions({"c", "a"}), Skus({{.StoreSpecificId = "a", .Title = "A again"},
                                                               {.StoreSpecificId = "c", .Title = "C"}}));
    // Without a catalogue nothing is added, and the three items already there stay.
    inventory.GenerateInventory(Definitions({"d"}), std::nullopt);

    const auto descriptions = inventory.ConvertToProductDescriptionList();
    EXPECT_THAT(IdsOf(descriptions), ElementsAre("b", "a", "c"));
    EXPECT_EQ(descriptions.at(1).Metadata.value().Title, "A");
    EXPECT_EQ(inventory.Count(), 3U);
    for (const Host::Text& missing : {Host::Text(), Host::Text("unsold"), Host::Text("d")}) {
        EXPECT_EQ(inventory.FindItem(missing), nullptr) << missing.value_or("absent");
    }
}

TEST(InventoryTest, AnItemIsDescribedByItsCatalogueEntryAtAWholePriceCutTowardZero) {
    // A million micros make one unit: 1,234,567,890 gives 1234 and 990,000 gives 0. The negative
    // case tells cutting from rounding down, since -1.5 becomes -1 and not -2.
    const std::vector<std::pair<std::int64_t, std::int64_t>> cases{
        {1'234'567'890, 1234}, {990'000, 0}, {-1'500'000, -1}};
    for (const auto& [micros, price] : cases) {
        DozurOvozaIapStoreConsumablesInventory inventory;
        inventory.GenerateInventory(Definitions({"gems"}), Skus({{.StoreSpecificId = "gems",
                                                                  .Title = "Gems",
                                                                  .Description = "A pile of gems",
                                                                  .Price = "¥1,234",
                                                                  .PriceAmountMicros = micros,
                                                                  .PriceCurrencyCode = "JPY"}}));
        const auto description = inventory.ConvertToProductDescriptionList().at(0);
        const auto& metadata = description.Metadata.value();
        // Only the number is worked out from the micros. The price text is passed on as the
        // catalogue has it, even where the two disagree.
        EXPECT_EQ(metadata.Price, price) << micros;
        EXPECT_EQ(std::tie(metadata.PriceText, metadata.Title, metadata.Description, metadata.CurrencyCode),
                  std::make_tuple("¥1,234", "Gems", "A pile of gems", "JPY"));
        // No receipt has been given to the item yet, so both fields are absent and not empty.
        EXPECT_EQ(description.Receipt, std::nullopt);
        EXPECT_EQ(description.TransactionId, std::nullopt);
    }
}

TEST(InventoryTest, AnItemKeepsTheLastReceiptNamingItUntilThatIsErased) {
    DozurOvozaIapStoreConsumablesInventory inventory;
    inventory.GenerateInventory(Definitions({"gems"}), Skus({{.StoreSpecificId = "gems"}}));

    Tessera::Api::Version1::Receipt::Model::ReceiptList list;
    // Both receipts name the same item, so the later one, t2, replaces t1. Data and signatures are
    // two separate lists that belong together by position.
    list.InappPurchaseDataList =
        std::vector<Host::Text>{Receipt("gems", "t1").InappPurchaseData, Receipt("gems", "t2").InappPurchaseData};
    list.InappDataSignatureList = Wire<std::string>({"signature of t1", "signature of t2"});
    inventory.UpdateReceipts(list, inventory.AskList());
    // Filling in the field by hand, unlike building the model from both values as Receipt does,
    // leaves a receipt that is refused although its text names gems. t4 is refused for naming an
    // item that the inventory does not have. Neither may push out t2.
    PurchaseReceiptModel undecoded;
    undecoded.InappPurchaseData = Receipt("gems", "t3").InappPurchaseData;
    EXPECT_FALSE(inventory.UpdateReceipt(undecoded));
    EXPECT_FALSE(inventory.UpdateReceipt(Receipt("elsewhere", "t4")));

    const auto description = inventory.ConvertToProductDescriptionList().at(0);
    // The purchase data is itself JSON kept as a string inside the receipt, hence the escaped
    // quotes. The transaction id is its purchase token.
    EXPECT_EQ(description.Receipt, R"({"inappDataSignature":"signature of t2",)"
                                   R"("inappPurchaseData":"{\"purchaseToken\":\"t2\",\"productId\":\"gems\"}"})");
    EXPECT_EQ(description.TransactionId, "t2");

    // A reference to the inventory's own item, so erasing the receipt through it shows in the next
    // description.
    auto& item = *inventory.FindItem(Host::Text("gems"));
    // Only the token of the receipt held now is valid: the replaced t1 and an absent id both fail.
    EXPECT_FALSE(item.ValidateTransactionId("t1"));
    EXPECT_FALSE(item.ValidateTransactionId(std::nullopt));
    EXPECT_TRUE(item.ValidateTransactionId("t2"));
    item.EraseReceipt();
    EXPECT_EQ(inventory.ConvertToProductDescriptionList().at(0).TransactionId, std::nullopt);
}

TEST(InventoryTest, ASubscriptionIsFoundByEitherIdAndDescribedAtItsFirstTimePrice) {
    const auto phase = [](const char* price, std::int64_t micros, Phase::Recurrence mode) {
        return Phase{.BillingCycleCount = 1,
                     .FormattedPrice = price,
                     .PriceAmountMicros = micros,
                     .PriceCurrencyCode = "JPY",
                     .RecurrenceMode = mode};
    };
    V2::Product::Model::DozurOvozaProduct pass{.ProductId = "pass_store", .Title = "Pass", .Description = "Monthly"};
    // The recurring price of 500 comes first in the list, but the phase that runs for a limited
    // time sets the price shown. Its 100,990,000 micros are cut to 100.
    pass.SubscriptionsOffers = Wire<V2::Product::Model::SubscriptionsOffer>(
        {{.OfferTags = Wire<std::string>({"singlePayment"}),
          .PricingPhases = Wire<Phase>({phase("¥500", 500'000'000, Phase::Recurrence::INFINITE_RECURRING),
                                        phase("¥100", 100'990'000, Phase::Recurrence::FINITE_RECURRING)})}});
    // Without offers there is no price to show, so this product is listed but has no metadata.
    const V2::Product::Model::DozurOvozaProduct plain{.ProductId = "plain", .Title = "Plain"};

    DozurOvozaIapStoreSubscriptionInventory inventory;
    // The service names products by their store id, so "pass" is matched through "pass_store".
    // "plain" has one id for both.
    inventory.GenerateInventory(std::vector<ProductDefinition>{{"pass", "pass_store", ProductType::Subscription},
                                                               {"plain", ProductType::Subscription}},
                                V2::Product::Model::ProductList{.Products = Wire({pass, plain})});

    const auto descriptions = inventory.ConvertToProductDescriptionList();
    ASSERT_THAT(IdsOf(descriptions), ElementsAre("pass_store", "plain"));
    const auto& metadata = descriptions[0].Metadata.value();
    EXPECT_EQ(std::tie(metadata.PriceText, metadata.Price, metadata.Title), std::make_tuple("¥100", 100, "Pass"));
    EXPECT_EQ(descriptions[1].Metadata, std::nullopt);

    // Equal pointers show that both ids lead to one item and not to two copies.
    EXPECT_EQ(inventory.FindItemByProductIdOrStoreSpecificId("pass"),
              inventory.FindItemByProductIdOrStoreSpecificId("pass_store"));
    EXPECT_EQ(inventory.FindItemByProductIdOrStoreSpecificId("pass")->EngineProductId, "pass");
    EXPECT_EQ(inventory.FindItemByProductIdOrStoreSpecificId(""), nullptr);

    // A subscription receipt finds its item through the products that it lists, by store id. One
    // that lists none is refused.
    const SubscriptionReceiptModel receipt{.PurchaseToken = "token",
                                           .Products = Wire<V2::Receipt::Model::ProductId>({{.Id = "pass_store"}})};
    EXPECT_TRUE(inventory.UpdateReceipt(receipt));
    EXPECT_FALSE(inventory.UpdateReceipt(SubscriptionReceiptModel{.PurchaseToken = "no product"}));
    EXPECT_EQ(inventory.ConvertToProductDescriptionList()[0].TransactionId, "token");
}

/// Opens up what only the inventories themselves may use.
struct OpenInventory : DozurOvozaIapInventoryBase<DozurOvozaIapStoreInventoryItem> {
    using DozurOvozaIapInventoryBase::Add;
    using DozurOvozaIapInventoryBase::KeySet;
};

TEST(InventoryTest, TheKeysComeInTheOrderOfTheirItems) {
    OpenInventory inventory;
    std::vector<std::string> added;
    // Counting down gives an order that sorting would not: as text, item_9 comes after item_10.
    // Keys kept sorted would therefore fail the comparison.
    for (int number = 20; number > 0; --number) {
        added.push_back("item_" + std::to_string(number));
        inventory.Add(added.back(), std::nullopt);
    }
    // Adding a key again neither moves it nor lists it twice.
    inventory.Add("item_7", std::nullopt);
    const auto keys = inventory.KeySet();
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.end()), added);
}

} // namespace
} // namespace Korin::Games::Sdk::Engine::Purchasing
