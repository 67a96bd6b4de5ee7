#pragma once

#include <host/core/Text.h>
#include <korin/iap/dialogs/toolkit/DialogBase.h>

// The dialogs that both purchase flows show. Every action may be empty.
namespace Korin::Games::Sdk::Tessera::Ui::Subscription {

/// A spinner, for as long as a request is under way.
class ShowLoading final : public DialogBase<ShowLoading> {
public:
    static std::string Path() { return PathIn(UIConstants::COMMON_DIALOG_PREFAB_PATH, "ShowLoadingDialog"); }
    static void Show();

private:
    friend DialogBase;

    void BindFields(Host::Ui::Fields& fields) override;
    void Init() {}
    void OnUpdate() override;

    Host::Ref<Host::Ui::Rectangle> _rt;
    /// Degrees in a fifth of a second. The screen is flat, so only the turn about Z shows.
    Host::Ui::Vector3 _rot{0, 0, -90};
};

/// The one dialog that hides itself: it does so after `onClickReturnButton`.
class ShowMaintenanceDialog final : public DialogBase<ShowMaintenanceDialog> {
public:
    static std::string Path() { return PathIn(UIConstants::COMMON_DIALOG_PREFAB_PATH, "ShowMaintenanceDialog"); }
    static void Show(const Host::Action<>& onClickReturnButton, const Host::Action<>& onClickInformationButton);

private:
    friend DialogBase;

    void BindFields(Host::Ui::Fields& fields) override;
    void Init(const Host::Action<>& onClickReturnButton, const Host::Action<>& onClickInformationButton);

    Host::Ref<Host::Ui::Button> _returnButton;
    Host::Ref<Host::Ui::Button> _cancelButton;
    Host::Ref<Host::Ui::Button> _informationButton;
};

/// Offers another try after a network error.
class ShowRetryDialog final : public DialogBase<ShowRetryDialog> {
public:
    static std::string Path() { return PathIn(UIConstants::COMMON_DIALOG_PREFAB_PATH, "ShowRetryDialog"); }
    static void Show(const Host::Action<>& onClickRetryButton, const Host::Action<>& onClickCancelButton);

private:
    friend DialogBase;

    void BindFields(Host::Ui::Fields& fields) override;
    void Init(const Host::Action<>& onClickRetryButton, const Host::Action<>& onClickCancelButton);

    Host::Ref<Host::Ui::Button> _retryButton;
    Host::Ref<Host::Ui::Button> _cancelButton;
};

/// An error with its code, and a link to the support form.
class ShowTypicalErrorDialog final : public DialogBase<ShowTypicalErrorDialog> {
public:
    static std::string Path() { return PathIn(UIConstants::COMMON_DIALOG_PREFAB_PATH, "ShowTypicalErrorDialog"); }
    /// With `isCommercial`, a notice that points to the subscription contract page takes the place of `errorText`.
    static void Show(const Host::Text& errorText, bool isCommercial, const Host::Text& errorCode,
                     const Host::Action<>& onClickCancelButton);

private:
    friend DialogBase;

    void BindFields(Host::Ui::Fields& fields) override;
    void Init(const Host::Text& errorText, bool isCommercial, const Host::Text& errorCode,
              const Host::Action<>& onClickCancelButton);

    Host::Ref<Host::Ui::Label> _errorText;
    Host::Ref<Host::Ui::Label> _errorCodeText;
    Host::Ref<Host::Ui::Button> _errorToButton;
    Host::Ref<Host::SceneObject> _cancelError;
    Host::Ref<Host::Ui::Button> _commercialLaw;
    Host::Ref<Host::Ui::Button> _cancelButton;
};

} // namespace Korin::Games::Sdk::Tessera::Ui::Subscription
