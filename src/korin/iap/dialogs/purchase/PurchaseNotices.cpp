/*
 * Fills two purchase dialogs that take their button actions in different ways.
 * ShowChargeContinueDialog passes its arguments through Open to Init, which ties the two actions
 * straight to the buttons. ShowCompleteDialog keeps its one action in a static State, which Begin
 * writes before opening and both buttons share. In either dialog BindFields has to run before
 * Init, which uses the bound fields at once.
 */
#include <korin/common/DozurOvozaSdkUtil.h>
#include <korin/iap/dialogs/purchase/PurchaseNotices.h>

namespace Korin::Games::Sdk::Tessera::Ui {

void ShowChargeContinueDialog::Show(const Host::Text& productTitle, const Host::Ui::TexturePtr& productIcon,
                                    const Host::Text& developerPayload, const Host::Action<>& onClickContinueButton,
                                    const Host::Action<>& onClickCancelButton) {
    Open(productTitle, productIcon, developerPayload, onClickContinueButton, onClickCancelButton);
}

void ShowChargeContinueDialog::BindFields(Host::Ui::Fields& fields) {
    fields.Required("_continueButton", _continueButton);
    fields.Required("_cancelButton", _cancelButton);
    _productLine.Bind(fields);
    fields.Required("_subTitle", _subTitle);
}

void ShowChargeContinueDialog::Init(const Host::Text& productTitle, const Host::Ui::TexturePtr& productIcon,
                                    const Host::Text& developerPayload, const Host::Action<>& onClickContinueButton,
                                    const Host::Action<>& onClickCancelButton) {
    _productLine.Show(productTitle, productIcon);
    AddAction(*_continueButton, onClickContinueButton);
    AddAction(*_cancelButton, onClickCancelButton);
    // SetProductSubTitle writes to the same label, so a later call to it replaces this period.
    ShowPeriod(*_subTitle, ReadTerms(developerPayload));
}

struct ShowCompleteDialog::State {
    Host::Action<> _finish;
};

void ShowCompleteDialog::Begin(Host::Action<> finish) {
    // Stored before Open, so that the action is in place by the time a button can be pressed.
    Host::Static<State>()._finish = std::move(finish);
    Open();
}

void ShowCompleteDialog::BindFields(Host::Ui::Fields& fields) {
    fields.Required("_returnButton", _returnButton);
    fields.Required("_cancelButton", _cancelButton);
    fields.Required("_paymentContinueText", _paymentContinueText);
}

void ShowCompleteDialog::Init() {
    // The action is looked up when pressed, so that a later `Begin` also reaches a dialog that is up.
    for (const auto& button : {_returnButton, _cancelButton}) {
        AddAction(*button, [] { Host::CallIfSet(Host::Static<State>()._finish); });
    }
    // Chosen once here, so a later change in what IsAdult answers doesn't alter a dialog already
    // filled.
    _paymentContinueText->SetText(DozurOvozaSdkUtil::IsAdult() ? "引き続き、VELMO GAMESをお楽しみください。"
                                                               : "引き続き、KORIN GAMESをお楽しみください。");
}

} // namespace Korin::Games::Sdk::Tessera::Ui
