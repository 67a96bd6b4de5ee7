#include <korin/iap/dialogs/subscription/SubscriptionDialogs.h>
#include <korin/iap/state/DozurOvozaIapUtil.h>

namespace Korin::Games::Sdk::Tessera::Ui::Subscription {

void ShowSelectOrderMethodDialog::Show(const SubscriptionItem& item, bool isCardRegistered,
                                       const Host::Action<>& onClickCardButton,
                                       const Host::Action<>& onClickCardRegisterButton,
                                       const Host::Action<>& onClickPointButton,
                                       const Host::Action<>& onClickCancelButton) {
    Open(item, isCardRegistered, isCardRegistered ? onClickCardButton : onClickCardRegisterButton, onClickPointButton,
         onClickCancelButton);
}

void ShowSelectOrderMethodDialog::BindFields(Host::Ui::Fields& fields) {
    fields.Required("_pointButton", _pointButton);
    fields.Required("_cardButton", _cardButton);
    fields.Required("_cardButtonText", _cardButtonText);
    _productLine.Bind(fields);
    fields.Required("_cancelButton", _cancelButton);
}

void ShowSelectOrderMethodDialog::Init(const SubscriptionItem& item, bool isCardRegistered,
                                       const Host::Action<>& onClickCardButton,
                                       const Host::Action<>& onClickPointButton,
                                       const Host::Action<>& onClickCancelButton) {
    _isCardRegistered = isCardRegistered;
    _cardButtonText->SetText(_isCardRegistered ? "クレジットカード" : "クレジットカード登録");
    AddAction(*_cardButton, onClickCardButton);
    AddAction(*_pointButton, onClickPointButton);
    AddAction(*_cancelButton, onClickCancelButton);
    ShowProduct(_productLine, item);
}

void ShowContinueDialog::Show(const SubscriptionItem& item, PaymentType paymentType,
                              const Host::Action<>& onClickContinueButton, const Host::Action<>& onClickCancelButton) {
    Open(item, paymentType, onClickContinueButton, onClickCancelButton);
}

void ShowContinueDialog::BindFields(Host::Ui::Fields& fields) {
    fields.Required("_payTypeText", _payTypeText);
    fields.Required("_continueButton", _continueButton);
    fields.Required("_cancelButton", _cancelButton);
    _productLine.Bind(fields);
}

void ShowContinueDialog::Init(const SubscriptionItem& item, PaymentType paymentType,
                              const Host::Action<>& onClickContinueButton, const Host::Action<>& onClickCancelButton) {
    ShowProduct(_productLine, item);
    _payTypeText->SetText(paymentType == PaymentType::CreditCard ? "クレジットカード登録完了後に"
                                                                 : "ポイントチャージ完了後に");
    SetAction(*_continueButton, onClickContinueButton);
    SetAction(*_cancelButton, onClickCancelButton);
}

void ShowCreditErrorDialog::Show(const std::string& errorCode, const Host::Action<>& onClickCancelButton) {
    Open(errorCode, onClickCancelButton);
}

void ShowCreditErrorDialog::BindFields(Host::Ui::Fields& fields) {
    fields.Required("_errorLinkButton", _errorLinkButton);
    fields.Required("_errorCodeText", _errorCodeText);
    fields.Required("_errorToButton", _errorToButton);
    fields.Required("_cancelButton", _cancelButton);
}

void ShowCreditErrorDialog::Init(const std::string& errorCode, const Host::Action<>& onClickCancelButton) {
    AddAction(*_cancelButton, onClickCancelButton);
    ShowErrorCode(*_errorCodeText, errorCode);
    LinkToSupportForm(*_errorToButton);
    LinkTo(*_errorLinkButton, Engine::Purchasing::DozurOvozaIapUtil::CreditChangeUrl());
}

void ShowOrderCompleteDialog::Show(const std::string& nextDay, const Host::Action<>& onClickReturnButton) {
    Open(nextDay, onClickReturnButton);
}

void ShowOrderCompleteDialog::BindFields(Host::Ui::Fields& fields) {
    _steps.Bind(fields);
    fields.Required("_nextPayDay", _nextPayDay);
    fields.Required("_serviceInfoButton", _serviceInfoButton);
    fields.Required("_returnButton", _returnButton);
    fields.Required("_cancelButton", _cancelButton);
}

void ShowOrderCompleteDialog::Init(const std::string& nextDay, const Host::Action<>& onClickReturnButton) {
    AddAction(*_returnButton, onClickReturnButton);
    AddAction(*_cancelButton, onClickReturnButton);
    _nextPayDay->SetText(nextDay);
    LinkToSubscriptionContract(*_serviceInfoButton);
    _steps.Show();
}

} // namespace Korin::Games::Sdk::Tessera::Ui::Subscription
