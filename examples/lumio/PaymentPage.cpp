/*
 * Shows the sandbox's open payment as a page over the game. `OnUpdate` polls the platform for a
 * payment id, `Open` fills the page and pauses the game, and `Close` reports the player's choice
 * and resumes it.
 */
#include "examples/lumio/PaymentPage.h"

#include <host/ui/Fields.h>

namespace Examples {

namespace Java = Host::Java;
namespace Ui = Host::Ui;

Java::Object SandboxPlatform() {
    return Java::Class("storesdk.sandbox.LumioPlatform").CallStatic<Java::Object>("current");
}

void PaymentPage::Install(Host::Engine& engine) {
    const auto layout = Ui::Template::Load("Demo/PaymentPage", {Ui::ComponentKind::Of<PaymentPage>("PaymentPage")});
    // Set straight after creation, because `Open` and `Close` use the engine without a check.
    layout.Instantiate<PaymentPage>()._engine = &engine;
}

void PaymentPage::Bind(Ui::Fields& fields) {
    fields.Required("_page", _page);
    fields.Required("_paymentId", _paymentId);
    fields.Required("_item", _item);
    fields.Required("_total", _total);
    fields.Required("_payButton", _payButton);
    fields.Required("_backButton", _backButton);
}

void PaymentPage::OnStart() {
    _payButton->OnClick.Add(Guard([this] { Close(true); }));
    _backButton->OnClick.Add(Guard([this] { Close(false); }));
}

void PaymentPage::OnUpdate() {
    // No polling while the page is up, or the same payment would be opened again on each update.
    if (_page->IsActive()) {
        return;
    }
    // An empty answer means that no payment is waiting.
    if (const auto paymentId = _platform.Call<Host::Text>("openPaymentId")) {
        Open(*paymentId);
    }
}

void PaymentPage::Open(const std::string& paymentId) {
    const auto item = _platform.Call<Java::Object>("payment", paymentId).Get<Java::Object>("item");
    _paymentId->SetText(paymentId);
    _item->SetText(item.Get<std::string>("itemName"));
    _total->SetText(_platform.Call<std::string>("total", paymentId));
    _page->SetActive(true);
    _engine->SetPaused(true);
}

void PaymentPage::Close(bool pays) {
    // Told first, so a call that raises leaves the page up and the game paused.
    _platform.Call("closePage", pays);
    _page->SetActive(false);
    _engine->SetPaused(false);
}

} // namespace Examples
