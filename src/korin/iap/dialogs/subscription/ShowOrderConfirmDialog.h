#pragma once

#include <korin/iap/dialogs/subscription/SubscriptionParts.h>
#include <korin/iap/dialogs/toolkit/DialogBase.h>

namespace Korin::Games::Sdk::Tessera::Ui::Subscription {

/// Shows what a subscription costs, and asks the player to confirm or to make the payment possible.
class ShowOrderConfirmDialog final : public DialogBase<ShowOrderConfirmDialog> {
public:
    enum class ShowOrderConfirmDialogState { Confirm, LessPoint, CreditFail };

    struct Model {
        const SubscriptionItem& Item;
        Host::Text Payload;
        Subscription::PaymentType PaymentType{};
        std::int64_t AvailablePoint = 0;
        /// Whether the first period has a price of its own, which `FreeTime` then states.
        bool HasFreeTime = false;
        std::string FreeTime;
        ShowOrderConfirmDialogState State{};
        std::string DisplayPrice;
        std::string NextBillingDay;
        Host::Action<> OnClickChangeMethodText;
        /// Confirms, or leads to the point charge or the card's page, as `State` has it.
        Host::Action<> OnClickBottomButton;
        Host::Action<> OnClickCancelButton;
    };

    static std::string Path() { return PathIn(UIConstants::SUBSCRIPTION_DIALOG_PREFAB_PATH, "ShowOrderConfirmDialog"); }
    static void Show(const Model& model) { Open(model); }

private:
    friend DialogBase;

    void BindFields(Host::Ui::Fields& fields) override;
    void Init(const Model& model);
    void ShowState();
    void ShowPrice(const Model& model);
    void ShowMethod(const Model& model);
    void ShowTerms();

    StepImage _steps;
    Host::Ref<Host::Ui::Button> _changeMethodTextButton;
    Host::Ref<Host::Ui::Button> _bottomButton;
    Host::Ref<Host::Ui::Label> _bottomButtonText;
    Host::Ref<Host::Ui::Button> _cancelButton;
    ProductLine _productLine;
    Host::Ref<Host::SceneObject> _specialObject;
    Host::Ref<Host::Ui::Label> _special;
    Host::Ref<Host::Ui::Label> _nextTime;
    Host::Ref<Host::Ui::Label> _productPoint;
    Host::Ref<Host::Ui::Label> _availablePoint;
    Host::Ref<Host::Ui::Label> _payMethod;
    TermsLinks _termsLinks;
    Host::Ref<Host::Ui::Button> _commercialLaw;
    Host::Ref<Host::SceneObject> _pointShortage;
    Host::Ref<Host::Ui::Label> _infoViewText;

    std::optional<Engine::Purchasing::DeveloperPayload> _developerPayload;
    ShowOrderConfirmDialogState _state{};
};

} // namespace Korin::Games::Sdk::Tessera::Ui::Subscription
