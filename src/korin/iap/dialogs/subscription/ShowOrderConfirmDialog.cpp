/*
 * Shows the confirmation of a subscription order, filled in one pass by Init. The state decides
 * the bottom button's caption and the warning, the free time decides the billing start and the
 * special offer, and the payment method decides whether a balance shows. ShowState and ShowTerms
 * read members instead of the model, so Init has to set _state and _developerPayload before
 * calling them.
 */
#include <host/core/Format.h>
#include <korin/iap/dialogs/subscription/ShowOrderConfirmDialog.h>
#include <korin/iap/state/DozurOvozaIapUtil.h>

namespace Korin::Games::Sdk::Tessera::Ui::Subscription {
namespace {

std::string_view CaptionOf(PaymentType method) {
    switch (method) {
    case PaymentType::CreditCard:
        return "クレジットカード";
    case PaymentType::KorinPoint:
        return "KORINポイント";
    }
    // Reached only by a value outside the two cases above. Without a default, compilers can warn
    // when a new method has no caption.
    return "";
}

} // namespace

void ShowOrderConfirmDialog::BindFields(Host::Ui::Fields& fields) {
    _steps.Bind(fields);
    fields.Required("_changeMethodTextButton", _changeMethodTextButton);
    fields.Required("_bottomButton", _bottomButton);
    fields.Required("_bottomButtonText", _bottomButtonText);
    fields.Required("_cancelButton", _cancelButton);
    _productLine.Bind(fields);
    fields.Required("_specialObject", _specialObject);
    fields.Required("_special", _special);
    fields.Required("_nextTime", _nextTime);
    fields.Required("_productPoint", _productPoint);
    fields.Required("_availablePoint", _availablePoint);
    fields.Required("_payMethod", _payMethod);
    _termsLinks.Bind(fields);
    fields.Required("_commercialLaw", _commercialLaw);
    fields.Required("_pointShortage", _pointShortage);
    fields.Required("_infoViewText", _infoViewText);
}

void ShowOrderConfirmDialog::Init(const Model& model) {
    ShowProduct(_productLine, model.Item);
    _state = model.State;
    SetAction(*_changeMethodTextButton, model.OnClickChangeMethodText);
    // One action serves whichever state is shown, so the caller must pass one that fits: confirm,
    // charge points or update the card.
    SetAction(*_bottomButton, model.OnClickBottomButton);
    SetAction(*_cancelButton, model.OnClickCancelButton);

    ShowState();
    ShowPrice(model);
    ShowMethod(model);
    _developerPayload = ReadDeveloperPayload(model.Payload);
    ShowTerms();
}

void ShowOrderConfirmDialog::ShowState() {
    // Despite its name this is also on for CreditFail, where the text is about the card.
    _pointShortage->SetActive(_state != ShowOrderConfirmDialogState::Confirm);
    switch (_state) {
    case ShowOrderConfirmDialogState::Confirm:
        _bottomButtonText->SetText("定期購入の確定");
        break;
    case ShowOrderConfirmDialogState::LessPoint:
        _infoViewText->SetText("ポイント残高が不足しています");
        _bottomButtonText->SetText("ポイントチャージ");
        break;
    case ShowOrderConfirmDialogState::CreditFail:
        _infoViewText->SetText("クレジットカードが未登録、または現在利用できません");
        _bottomButtonText->SetText("クレジットカード更新");
        break;
    }
}

void ShowOrderConfirmDialog::ShowPrice(const Model& model) {
    // Without free time the billing starts today, and NextBillingDay isn't used.
    _nextTime->SetText(model.HasFreeTime ? model.NextBillingDay + "以降" : "本日より");
    _productPoint->SetText(model.DisplayPrice);
    _specialObject->SetActive(model.HasFreeTime);
    _special->Object().SetActive(model.HasFreeTime);
    _special->SetText(model.FreeTime);
}

void ShowOrderConfirmDialog::ShowMethod(const Model& model) {
    const bool isSingle = Engine::Purchasing::DozurOvozaIapUtil::ValidPayments().IsPaymentSingle();
    // With a single valid method there is nothing to change to.
    _changeMethodTextButton->Object().SetActive(!isSingle);
    _steps.Show();
    _payMethod->SetText(CaptionOf(model.PaymentType));
    _availablePoint->SetText(Host::GroupThousands(model.AvailablePoint) + "pt利用可能");
    // A point balance has no bearing on a card payment, so the label is hidden then; its text is
    // written either way.
    _availablePoint->Object().SetActive(model.PaymentType != PaymentType::CreditCard);
}

void ShowOrderConfirmDialog::ShowTerms() {
    const auto terms = TermsOf(_developerPayload);
    _termsLinks.Show(terms);
    // The link to the contract belongs to the terms: without them it leads nowhere.
    if (terms) {
        LinkToSubscriptionContract(*_commercialLaw);
    }
}

} // namespace Korin::Games::Sdk::Tessera::Ui::Subscription
