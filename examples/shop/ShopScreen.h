#pragma once

#include <host/purchasing/StoreController.h>
#include <host/ui/Controls.h>
#include <host/ui/Label.h>

#include <set>

namespace Shop {

/// What the game needs from its publisher to sell through the Korin store.
struct StoreKeys {
    std::string ConsumerKey;
    std::string ConsumerSecret;
    std::string ApiToken;
};

/// The shop of a small game, and all of its store code: it signs the player in, lists what the store sells, buys,
/// grants what was paid for and tells the store so, and restores what the player owns.
class ShopScreen : public Host::Component {
public:
    /// Opens the shop as a scene of its own.
    static void Open(StoreKeys keys);

    void Bind(Host::Ui::Fields& fields);

private:
    void OnStart() override;

    void SignIn();
    void OpenStore();
    void ListenTo(Host::Purchasing::StoreController& store);
    void List(const std::vector<Host::Purchasing::ProductPtr>& products);
    void Grant(const Host::Purchasing::PendingOrder& order);
    void Restore(const Host::Purchasing::Orders& orders);
    void Refuse(const Host::Purchasing::FailedOrder& order);

    void Say(std::string_view text);
    void ShowInventory();

    StoreKeys _keys;
    Host::Ref<Host::Ui::Label> _gems;
    Host::Ref<Host::Ui::Label> _owned;
    Host::Ref<Host::Ui::Label> _message;
    Host::Ref<Host::SceneObject> _products;
    Host::Ref<Host::Ui::Button> _restoreButton;

    // The game's own inventory. A real game keeps it where it survives the game, on its server or on the device.
    std::int64_t _gemCount = 0;
    std::set<std::string> _ownedTitles;
    std::set<std::string> _grantedTransactions;
};

/// One button of the shop, on the button that it fills in.
class ProductButton : public Host::Component {
public:
    void Bind(Host::Ui::Fields& fields);
    void Show(const Host::Purchasing::Product& product, const Host::Action<>& buy);

private:
    Host::Ref<Host::Ui::Label> _title;
    Host::Ref<Host::Ui::Label> _description;
    Host::Ref<Host::Ui::Label> _price;
};

} // namespace Shop
