#pragma once

#include <korin/iap/dialogs/common/DialogParts.h>
#include <korin/iap/dialogs/toolkit/DialogBase.h>

// The two short dialogs of an item's purchase.
namespace Korin::Games::Sdk::Tessera::Ui {

/// Waits while the player charges points in the browser.
class ShowChargeContinueDialog final : public DialogBase<ShowChargeContinueDialog> {
public:
    static std::string Path() { return PathIn(UIConstants::PURCHASE_DIALOG_PREFAB_PATH, "ShowChargeContinueDialog"); }
    static void Show(const Host::Text& productTitle, const Host::Ui::TexturePtr& productIcon,
                     const Host::Text& developerPayload, const Host::Action<>& onClickContinueButton,
                     const Host::Action<>& onClickCancelButton);

    void SetProductTitle(const Host::Text& title) { _productLine.SetTitle(title); }
    void SetProductSubTitle(const Host::Text& subTitle) { _subTitle->SetText(Host::OrEmpty(subTitle)); }

private:
    friend DialogBase;

    void BindFields(Host::Ui::Fields& fields) override;
    void Init(const Host::Text& productTitle, const Host::Ui::TexturePtr& productIcon,
              const Host::Text& developerPayload, const Host::Action<>& onClickContinueButton,
              const Host::Action<>& onClickCancelButton);

    Host::Ref<Host::Ui::Button> _continueButton;
    Host::Ref<Host::Ui::Button> _cancelButton;
    ProductLine _productLine;
    Host::Ref<Host::Ui::Label> _subTitle;
};

/// Says that the item is paid for.
class ShowCompleteDialog final : public DialogBase<ShowCompleteDialog> {
public:
    static std::string Path() { return PathIn(UIConstants::PURCHASE_DIALOG_PREFAB_PATH, "ShowCompleteDialog"); }
    /// Both buttons call `finish`, which replaces that of a dialog that is up already.
    static void Begin(Host::Action<> finish);

private:
    friend DialogBase;
    struct State;

    void BindFields(Host::Ui::Fields& fields) override;
    void Init();

    Host::Ref<Host::Ui::Button> _returnButton;
    Host::Ref<Host::Ui::Button> _cancelButton;
    Host::Ref<Host::Ui::Label> _paymentContinueText;
};

} // namespace Korin::Games::Sdk::Tessera::Ui
