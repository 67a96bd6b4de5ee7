/*
 * Fills and wires the controls that dialogs share: link buttons, the error code, the product line,
 * and the links and period of the terms of sale. The terms are reached in steps, from the
 * payload's text to the payload, to its terms, to one field. Each step warns about what it finds
 * missing itself and hands on in silence what was absent before, so one gap gives one warning. All
 * wiring ends in AddAction; SetAction clears the button first.
 */
#include <host/core/Format.h>
#include <host/core/Log.h>
#include <host/ui/Fields.h>
#include <korin/common/JsonUtility.h>
#include <korin/common/OpenNativeBrowser.h>
#include <korin/iap/dialogs/common/DialogParts.h>
#include <korin/iap/state/DozurOvozaIapUtil.h>

namespace Korin::Games::Sdk::Tessera::Ui {
namespace {

namespace Kit = Host::Ui;
using Engine::Purchasing::DeveloperPayload;
using Engine::Purchasing::DozurOvozaIapUtil;
using Engine::Purchasing::DozurOvozaTerms;

// Hands `isSet` back, so that a caller can warn and branch in one condition.
bool WarnUnless(bool isSet, std::string_view name) {
    if (!isSet) {
        Host::Log::Warning(Host::Format("{0} is not set.", name));
    }
    return isSet;
}

// Absent text is read as an empty string. Only a ReadError becomes an absent payload; other
// exceptions reach the caller.
std::optional<DeveloperPayload> TryRead(const Host::Text& json) {
    try {
        return Util::JsonUtility::Deserialize<std::optional<DeveloperPayload>>(Host::OrEmpty(json));
    } catch (const Host::Json::ReadError&) {
        return std::nullopt;
    }
}

/// One of the terms; absent when it is not there or empty.
Host::Text TermOf(const std::optional<DozurOvozaTerms>& terms, Host::Text DozurOvozaTerms::* term,
                  std::string_view name) {
    // Without terms the && stops before WarnUnless, since the missing terms were the reader's to
    // report. An empty string counts as missing, so ShowLink hides its button instead of opening
    // an empty address.
    return terms && WarnUnless(!Host::IsAbsentOrEmpty(*terms.*term), name) ? *terms.*term : std::nullopt;
}

void ShowLink(Kit::Button& button, const Host::Text& url) {
    // The link is wired even when the button is hidden, which also drops the address of an earlier
    // fill.
    button.Object().SetActive(url.has_value());
    LinkTo(button, url);
}

} // namespace

void SetAction(Kit::Button& button, Host::Action<> action) {
    button.OnClick.Clear();
    AddAction(button, std::move(action));
}

void AddAction(Kit::Button& button, Host::Action<> action) {
    button.OnClick.Add(std::move(action));
}

void LinkTo(Kit::Button& button, Host::Text url) {
    // The closure owns its copy of the address, so the caller's text need not outlive the dialog.
    SetAction(button, [url = std::move(url)] { Util::OpenNativeBrowser::OpenURL(url); });
}

void LinkToSupportForm(Kit::Button& button) {
    // The address is asked for at the click, not when the button is wired.
    SetAction(button, [] { Util::OpenNativeBrowser::OpenURL(DozurOvozaIapUtil::GetSupportFormUrl()); });
}

void LinkToSubscriptionContract(Kit::Button& button) {
    SetAction(button, DozurOvozaIapUtil::OpenSubscriptionContractPage);
}

void ShowErrorCode(Kit::Label& line, const Host::Text& errorCode) {
    line.Object().SetActive(errorCode.has_value());
    line.SetText(Host::Format("エラーコード - {0}", errorCode));
}

std::optional<DeveloperPayload> ReadDeveloperPayload(const Host::Text& json) {
    auto payload = TryRead(json);
    WarnUnless(payload.has_value(), "DeveloperPayload");
    return payload;
}

std::optional<DozurOvozaTerms> TermsOf(const std::optional<DeveloperPayload>& payload) {
    if (payload && WarnUnless(payload->DozurOvozaTerms.has_value(), "DozurOvozaTerms")) {
        return payload->DozurOvozaTerms;
    }
    return std::nullopt;
}

std::optional<DozurOvozaTerms> ReadTerms(const Host::Text& developerPayload) {
    return TermsOf(ReadDeveloperPayload(developerPayload));
}

void ShowPeriod(Kit::Label& line, const std::optional<DozurOvozaTerms>& terms) {
    const auto period = TermOf(terms, &DozurOvozaTerms::PeriodTimeDescription, "PeriodTimeDescription");
    line.Object().SetActive(period.has_value());
    // The text is emptied along with the hiding, so no earlier period stays in the label.
    line.SetText(Host::OrEmpty(period));
}

void ProductLine::Bind(Kit::Fields& fields) {
    fields.Required("_productIcon", _productIcon);
    // The one field that a template may leave out; Show copes with its absence.
    fields.Optional("_defaultIcon", _defaultIcon);
    fields.Required("_productTitle", _productTitle);
}

void ProductLine::Show(const Host::Text& title, const Kit::TexturePtr& icon) const {
    SetTitle(title);
    if (const auto& shown = icon ? icon : _defaultIcon) {
        _productIcon->SetTexture(shown);
    }
}

void TermsLinks::Bind(Kit::Fields& fields) {
    fields.Required("_termOfPayment", _termOfPayment);
    fields.Required("_termOfDelivery", _termOfDelivery);
    fields.Required("_returnPolicy", _returnPolicy);
}

void TermsLinks::Show(const std::optional<DozurOvozaTerms>& terms) const {
    ShowLink(*_termOfPayment, TermOf(terms, &DozurOvozaTerms::TermOfPayment, "TermOfPayment"));
    ShowLink(*_termOfDelivery, TermOf(terms, &DozurOvozaTerms::TermOfDelivery, "TermOfDelivery"));
    ShowLink(*_returnPolicy, TermOf(terms, &DozurOvozaTerms::ReturnPolicy, "ReturnPolicy"));
}

} // namespace Korin::Games::Sdk::Tessera::Ui
