#pragma once

#include <host/ui/Controls.h>
#include <host/ui/Label.h>
#include <korin/iap/state/DeveloperPayload.h>

// What several dialogs fill and wire in the same way.
namespace Korin::Games::Sdk::Tessera::Ui {

// The two ways to wire a button differ only for what the button does already: a subscriber of `DialogProcessor` may
// have wired a new dialog, and a part that is filled again keeps its earlier wiring. Each dialog keeps or drops that
// on purpose, so neither stands in for the other.

/// Makes `action` the only thing that the button does, dropping what was wired before. It may be empty.
void SetAction(Host::Ui::Button& button, Host::Action<> action);
/// Adds `action` to what the button does already. It may be empty.
void AddAction(Host::Ui::Button& button, Host::Action<> action);

// A link leaves its dialog up.
void LinkTo(Host::Ui::Button& button, Host::Text url);
void LinkToSupportForm(Host::Ui::Button& button);
void LinkToSubscriptionContract(Host::Ui::Button& button);

/// Hides the line when there is no code.
void ShowErrorCode(Host::Ui::Label& line, const Host::Text& errorCode);

/// The game's developer payload. Absent, with a warning, when it is missing or unreadable.
std::optional<Engine::Purchasing::DeveloperPayload> ReadDeveloperPayload(const Host::Text& json);
/// The payload's terms of sale. Absent when there is no payload, and with a warning when it has none.
std::optional<Engine::Purchasing::DozurOvozaTerms>
TermsOf(const std::optional<Engine::Purchasing::DeveloperPayload>& payload);
/// The terms of sale in the game's developer payload, with the warnings of the two above.
std::optional<Engine::Purchasing::DozurOvozaTerms> ReadTerms(const Host::Text& developerPayload);

/// Shows the period of the terms. Hides the line when there are no terms, and with a warning when they lack it.
void ShowPeriod(Host::Ui::Label& line, const std::optional<Engine::Purchasing::DozurOvozaTerms>& terms);

/// What is being bought, as in the fragment of the same name.
class ProductLine {
public:
    void Bind(Host::Ui::Fields& fields);

    /// Without `icon` it shows the template's default icon, and without that the template's picture stays.
    void Show(const Host::Text& title, const Host::Ui::TexturePtr& icon) const;
    void SetTitle(const Host::Text& title) const { _productTitle->SetText(Host::OrEmpty(title)); }

private:
    Host::Ref<Host::Ui::RawImage> _productIcon;
    Host::Ui::TexturePtr _defaultIcon;
    Host::Ref<Host::Ui::Label> _productTitle;
};

/// The links to the three pages of the terms, as in the fragment of the same name.
class TermsLinks {
public:
    void Bind(Host::Ui::Fields& fields);

    /// Hides all links when there are no terms, and with a warning each one that the terms lack.
    void Show(const std::optional<Engine::Purchasing::DozurOvozaTerms>& terms) const;

private:
    Host::Ref<Host::Ui::Button> _termOfPayment;
    Host::Ref<Host::Ui::Button> _termOfDelivery;
    Host::Ref<Host::Ui::Button> _returnPolicy;
};

} // namespace Korin::Games::Sdk::Tessera::Ui
