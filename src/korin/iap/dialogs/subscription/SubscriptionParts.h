#pragma once

#include <korin/api/PaymentType.h>
#include <korin/iap/dialogs/common/DialogParts.h>
#include <korin/iap/state/Inventories.h>

// What several of the subscription dialogs show in the same way.
namespace Korin::Games::Sdk::Tessera::Ui::Subscription {

using Engine::Purchasing::PaymentType;
using SubscriptionItem = Engine::Purchasing::DozurOvozaIapStoreInventorySubscriptionItem;

/// Shows the item's name, and the icon that the game gave it.
void ShowProduct(const ProductLine& line, const SubscriptionItem& item);

/// How far the purchase has come. With a single payment method there is one step less.
class StepImage {
public:
    void Bind(Host::Ui::Fields& fields);
    void Show() const;

private:
    Host::Ref<Host::Ui::Image> _stepImage;
    Host::Ui::Sprite _stepByMultiPayment;
    Host::Ui::Sprite _stepBySinglePayment;
};

} // namespace Korin::Games::Sdk::Tessera::Ui::Subscription
