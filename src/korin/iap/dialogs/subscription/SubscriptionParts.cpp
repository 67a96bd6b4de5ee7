#include <host/ui/Fields.h>
#include <korin/iap/dialogs/subscription/SubscriptionParts.h>
#include <korin/iap/state/DozurOvozaIapUtil.h>

namespace Korin::Games::Sdk::Tessera::Ui::Subscription {

using Engine::Purchasing::DozurOvozaIapUtil;

void ShowProduct(const ProductLine& line, const SubscriptionItem& item) {
    const auto& product = item.Sku.value();
    line.Show(product.Name, DozurOvozaIapUtil::ProductIcons(Host::OrEmpty(product.ProductId)));
}

void StepImage::Bind(Host::Ui::Fields& fields) {
    fields.Required("_stepImage", _stepImage);
    fields.Required("_stepByMultiPayment", _stepByMultiPayment);
    fields.Required("_stepBySinglePayment", _stepBySinglePayment);
}

void StepImage::Show() const {
    const bool isSingle = DozurOvozaIapUtil::ValidPayments().IsPaymentSingle();
    _stepImage->SetSprite(isSingle ? _stepBySinglePayment : _stepByMultiPayment);
}

} // namespace Korin::Games::Sdk::Tessera::Ui::Subscription
