#pragma once

#include <korin/iap/dialogs/subscription/SubscriptionParts.h>
#include <korin/iap/dialogs/toolkit/DialogBase.h>

// The dialogs around a subscription's confirmation. None of them hides itself.
namespace Korin::Games::Sdk::Tessera::Ui::Subscription {

/// Points or card.
class ShowSelectOrderMethodDialog final : public DialogBase<ShowSelectOrderMethodDialog> {
public:
    static std::string Path() {
        return PathIn(UIConstants::SUBSCRIPTION_DIALOG_PREFAB_PATH, "ShowSelectOrderMethodDialog");
    }
    static void Show(const SubscriptionItem& item, bool isCardRegistered, const Host::Action<>& onClickCardButton,
                     const Host::Action<>& onClickCardRegisterButton, const Host::Action<>& onClickPointButton,
                     const Host::Action<>& onClickCancelButton);

private:
    friend DialogBase;

    void BindFields(Host::Ui::Fields& fields) override;
    void Init(const SubscriptionItem& item, bool isCardRegistered, const Host::Action<>& onClickCardButton,
              const Host::Action<>& onClickPointButton, const Host::Action<>& onClickCancelButton);

    Host::Ref<Host::Ui::Button> _pointButton;
    Host::Ref<Host::Ui::Button> _cardButton;
    Host::Ref<Host::Ui::Label> _cardButtonText;
    ProductLine _productLine;
    Host::Ref<Host::Ui::Button> _cancelButton;
    /// Whether the card button leads to the payment or to the card's registration.
    bool _isCardRegistered = false;
};

/// Waits while the player registers a card or charges points in the browser.
class ShowContinueDialog final : public DialogBase<ShowContinueDialog> {
public:
    static std::string Path() { return PathIn(UIConstants::SUBSCRIPTION_DIALOG_PREFAB_PATH, "ShowContinueDialog"); }
    static void Show(const SubscriptionItem& item, PaymentType paymentType, const Host::Action<>& onClickContinueButton,
                     const Host::Action<>& onClickCancelButton);

private:
    friend DialogBase;

    void BindFields(Host::Ui::Fields& fields) override;
    void Init(const SubscriptionItem& item, PaymentType paymentType, const Host::Action<>& onClickContinueButton,
              const Host::Action<>& onClickCancelButton);

    Host::Ref<Host::Ui::Label> _payTypeText;
    Host::Ref<Host::Ui::Button> _continueButton;
    Host::Ref<Host::Ui::Button> _cancelButton;
    ProductLine _productLine;
};

/// Says that the card was declined, with a link to the page where it can be changed.
class ShowCreditErrorDialog final : public DialogBase<ShowCreditErrorDialog> {
public:
    static std::string Path() { return PathIn(UIConstants::SUBSCRIPTION_DIALOG_PREFAB_PATH, "ShowCreditErrorDialog"); }
    static void Show(const std::string& errorCode, const Host::Action<>& onClickCancelButton);

private:
    friend DialogBase;

    void BindFields(Host::Ui::Fields& fields) override;
    void Init(const std::string& errorCode, const Host::Action<>& onClickCancelButton);

    Host::Ref<Host::Ui::Button> _errorLinkButton;
    Host::Ref<Host::Ui::Label> _errorCodeText;
    Host::Ref<Host::Ui::Button> _errorToButton;
    Host::Ref<Host::Ui::Button> _cancelButton;
};

/// Says that the subscription has begun.
class ShowOrderCompleteDialog final : public DialogBase<ShowOrderCompleteDialog> {
public:
    static std::string Path() {
        return PathIn(UIConstants::SUBSCRIPTION_DIALOG_PREFAB_PATH, "ShowOrderCompleteDialog");
    }
    /// `nextDay` is the whole sentence about the next payment. Both buttons call `onClickReturnButton`.
    static void Show(const std::string& nextDay, const Host::Action<>& onClickReturnButton);

private:
    friend DialogBase;

    void BindFields(Host::Ui::Fields& fields) override;
    void Init(const std::string& nextDay, const Host::Action<>& onClickReturnButton);

    StepImage _steps;
    Host::Ref<Host::Ui::Label> _nextPayDay;
    Host::Ref<Host::Ui::Button> _serviceInfoButton;
    Host::Ref<Host::Ui::Button> _returnButton;
    Host::Ref<Host::Ui::Button> _cancelButton;
};

} // namespace Korin::Games::Sdk::Tessera::Ui::Subscription
