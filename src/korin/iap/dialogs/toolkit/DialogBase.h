#pragma once

#include <host/ui/Canvas.h>
#include <host/ui/Controls.h>
#include <host/ui/Fields.h>
#include <host/ui/Label.h>
#include <korin/api/PaymentType.h>
#include <korin/iap/dialogs/toolkit/SingletonComponent.h>

namespace Korin::Games::Sdk::Tessera::Ui {

/// The resource paths under which the dialogs' templates lie.
struct UIConstants {
    static constexpr std::string_view DIALOG_PREFAB_ROOT_PATH = "KORIN/UI";
    static constexpr std::string_view COMMON_DIALOG_PREFAB_PATH = "KORIN/UI/Common";
    static constexpr std::string_view PURCHASE_DIALOG_PREFAB_PATH = "KORIN/UI/Purchase";
    static constexpr std::string_view SUBSCRIPTION_DIALOG_PREFAB_PATH = "KORIN/UI/Subscription";
};

/// The part of `DialogBase` that is the same for every type of dialog.
class Dialog : public Host::Component {
public:
    static constexpr auto PayTypeCredit = Engine::Purchasing::DozurOvozaIapConstants::PaymentTypeCredit;
    static constexpr auto PayTypePoint = Engine::Purchasing::DozurOvozaIapConstants::PaymentTypePoint;

    void Bind(Host::Ui::Fields& fields);

protected:
    /// Takes the concrete dialog's fields from its template.
    virtual void BindFields(Host::Ui::Fields& fields) = 0;

    static std::string PathIn(std::string_view root, std::string_view name);

    void InternalShow() { Object().SetActive(true); }

private:
    template <class>
    friend class DialogBase;

    static void LogAlreadyExists(std::string_view type);
    /// The template may attach `dialog`, `parts` and the toolkit's widgets. Logs when there is no such template.
    static Host::Ui::Template LoadTemplate(const std::string& path, Host::Ui::ComponentKind dialog,
                                           Host::Ui::ComponentKinds parts);
    void Prepare();

    Host::Ref<Host::Ui::Canvas> _canvas;
    int _relativeSortOrderOffset = 0;
    Host::Ref<Host::Ui::Image> _logo;
};

/// The base of every dialog `T`, of which at most one is up. `T` makes this its friend and has a static `Path()`, an
/// `Init` that fills the texts and wires the buttons, and a static `Show` that hands its arguments to `Open`. Its
/// template attaches it to the canvas under the name of its class.
template <class T>
class DialogBase : public Dialog {
public:
    /// Makes the dialog, not yet shown. Logs an error and gives false when one is up or there is no such template; a
    /// malformed template raises.
    static bool TryInstance(const std::string& path) {
        if (Current()) {
            LogAlreadyExists(Host::TypeName<T>());
            return false;
        }
        const auto source = LoadTemplate(path, Host::Ui::ComponentKind::Of<T>(Host::SimpleTypeName<T>()), T::Parts());
        if (!source) {
            return false;
        }
        T& dialog = source.template Instantiate<T>();
        InstanceSlot<T>::Set(dialog);
        HideOnError([&] { dialog.Prepare(); });
        return true;
    }

    /// Harmless when no dialog of this type is up.
    static void Hide() { InstanceSlot<T>::DestroyObject(); }

    /// The dialog that is up, or null.
    static T* Current() { return InstanceSlot<T>::Get(); }

protected:
    /// The components of its own that its template attaches, for `T` to redefine.
    static Host::Ui::ComponentKinds Parts() { return {}; }

    /// Does nothing when `TryInstance` refuses.
    template <class... Arguments>
    static void Open(Arguments&&... arguments) {
        // A subscriber of `DialogProcessor` may have destroyed the new dialog.
        if (T* dialog = TryInstance(T::Path()) ? Current() : nullptr) {
            HideOnError([&] { dialog->Init(std::forward<Arguments>(arguments)...); });
            dialog->InternalShow();
        }
    }

private:
    /// A half-made dialog would stay unseen, and have every later one of its type refused.
    template <class Step>
    static void HideOnError(Step step) {
        try {
            step();
        } catch (...) {
            Hide();
            throw;
        }
    }
};

} // namespace Korin::Games::Sdk::Tessera::Ui
