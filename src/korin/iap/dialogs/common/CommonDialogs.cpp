/*
 * Implements the loading, maintenance, retry and error dialogs of the subscription screens. A Show
 * function passes its arguments to Open, and where a dialog has an Init, that takes the same list
 * and wires the buttons. BindFields ties members to named fields, and Init dereferences the
 * required ones without a check, so binding has to come first.
 */
#include <host/core/Clock.h>
#include <korin/iap/dialogs/common/CommonDialogs.h>
#include <korin/iap/dialogs/common/DialogParts.h>

namespace Korin::Games::Sdk::Tessera::Ui::Subscription {

void ShowLoading::Show() {
    Open();
}

void ShowLoading::BindFields(Host::Ui::Fields& fields) {
    // Optional, because OnUpdate checks for null and simply does not spin without it.
    fields.Optional("_rt", _rt);
    fields.Optional("_rot", _rot);
}

void ShowLoading::OnUpdate() {
    if (_rt) {
        // Scaling by the frame duration keeps the speed independent of the frame rate. With _rot.Z
        // at 10 and a duration count of 0.02, the step is 10 * 0.02 * 5 = 1.
        _rt->SetRotation(_rt->Rotation() + _rot.Z * static_cast<float>(Host::Clock::FrameDuration().count()) * 5);
    }
}

void ShowMaintenanceDialog::Show(const Host::Action<>& onClickReturnButton,
                                 const Host::Action<>& onClickInformationButton) {
    Open(onClickReturnButton, onClickInformationButton);
}

void ShowMaintenanceDialog::BindFields(Host::Ui::Fields& fields) {
    fields.Required("_returnButton", _returnButton);
    fields.Required("_cancelButton", _cancelButton);
    fields.Required("_informationButton", _informationButton);
}

void ShowMaintenanceDialog::Init(const Host::Action<>& onClickReturnButton,
                                 const Host::Action<>& onClickInformationButton) {
    // Two listeners rather than one that does both: the dialog must go even when the caller's action raises.
    for (const auto& button : {_returnButton, _cancelButton}) {
        AddAction(*button, onClickReturnButton);
        AddAction(*button, Hide);
    }
    // Gets no Hide, so asking for information does not itself close the dialog here.
    AddAction(*_informationButton, onClickInformationButton);
}

void ShowRetryDialog::Show(const Host::Action<>& onClickRetryButton, const Host::Action<>& onClickCancelButton) {
    Open(onClickRetryButton, onClickCancelButton);
}

void ShowRetryDialog::BindFields(Host::Ui::Fields& fields) {
    fields.Required("_retryButton", _retryButton);
    fields.Required("_cancelButton", _cancelButton);
}

void ShowRetryDialog::Init(const Host::Action<>& onClickRetryButton, const Host::Action<>& onClickCancelButton) {
    // Only the caller's actions are attached here; unlike in the maintenance dialog, no Hide is
    // added to either button.
    AddAction(*_retryButton, onClickRetryButton);
    AddAction(*_cancelButton, onClickCancelButton);
}

void ShowTypicalErrorDialog::Show(const Host::Text& errorText, bool isCommercial, const Host::Text& errorCode,
                                  const Host::Action<>& onClickCancelButton) {
    Open(errorText, isCommercial, errorCode, onClickCancelButton);
}

void ShowTypicalErrorDialog::BindFields(Host::Ui::Fields& fields) {
    fields.Required("_errorText", _errorText);
    fields.Required("_errorCodeText", _errorCodeText);
    fields.Required("_errorToButton", _errorToButton);
    fields.Required("_cancelError", _cancelError);
    fields.Required("_commercialLaw", _commercialLaw);
    fields.Required("_cancelButton", _cancelButton);
}

void ShowTypicalErrorDialog::Init(const Host::Text& errorText, bool isCommercial, const Host::Text& errorCode,
                                  const Host::Action<>& onClickCancelButton) {
    AddAction(*_cancelButton, onClickCancelButton);
    ShowErrorCode(*_errorCodeText, errorCode);
    // Set even when the next line hides it; an absent message becomes empty text.
    _errorText->SetText(Host::OrEmpty(errorText));
    // Exactly one of the two messages is active: the caller's text normally, the fixed
    // _cancelError object when isCommercial is set.
    _errorText->Object().SetActive(!isCommercial);
    _cancelError->SetActive(isCommercial);
    LinkToSupportForm(*_errorToButton);
    LinkToSubscriptionContract(*_commercialLaw);
}

} // namespace Korin::Games::Sdk::Tessera::Ui::Subscription
