#include "tests/simulation/Auditor.h"

#include "tests/driver/DialogNames.h"
#include "tests/driver/ShownAmounts.h"

#include <host/core/Format.h>
#include <host/json/Json.h>

#include <algorithm>

namespace Testing {
namespace {

using Host::Format;
using Sandbox::Debit;
using Sandbox::PayMethod;

struct Payment {
    std::string OrderId;

    static constexpr auto Contract() { return std::tuple{Host::Json::Member{"orderId", &Payment::OrderId}}; }
};

/// What confirming a subscription takes now: the first-time price where there is one, else the plain one. A free
/// trial names no points, and takes none.
Sandbox::Points FirstPaymentShown() {
    const auto* field = UiDriver::IsShown(Dialogs::OrderConfirm, "_special") ? "_special" : "_productPoint";
    return PointsIn(UiDriver::TextOf(Dialogs::OrderConfirm, field)).value_or(0);
}

bool IsButton(const Host::Ui::Control& control, const char* dialog, const char* field, std::string_view caption) {
    return UiDriver::IsShown(dialog) && &UiDriver::Find(dialog, field) == &control.Object() &&
           UiDriver::TextOf(dialog, field) == caption;
}

} // namespace

bool Auditor::Check(bool holds, const std::string& complaint) {
    if (!holds && !_complaint) {
        _complaint = complaint;
    }
    return holds;
}

void Auditor::RaiseComplaint() const {
    if (_complaint) {
        throw std::runtime_error(*_complaint);
    }
}

void Auditor::OnPurchase(const std::string& productId, bool isQueued) {
    _open.push_back({productId, isQueued});
}

void Auditor::OnFrame() {
    for (auto& purchase : _open) {
        purchase.IsQueued = false;
    }
}

void Auditor::OnOutcome(const std::string& productId) {
    const auto purchase = std::ranges::find_if(
        _open, [&](const OpenPurchase& open) { return open.ProductId == productId && !open.IsQueued; });
    if (Check(purchase != _open.end(), Format("{0} got an outcome that no purchase was waiting for.", productId))) {
        _open.erase(purchase);
    }
}

void Auditor::OnSceneLoad() {
    const auto ended = std::erase_if(_open, [](const OpenPurchase& open) { return !open.IsQueued; });
    Check(ended <= 1, "Two purchases were without an outcome, and only one can have been running.");
}

void Auditor::OnPress(const Host::Ui::Control& control) {
    if (IsButton(control, Dialogs::Order, "_positiveButton", "購入の確定")) {
        _consent = {UiDriver::TextOf(Dialogs::Order, "_productTitle"), PointsIn(OrderTotalText()).value_or(0)};
    } else if (IsButton(control, Dialogs::OrderConfirm, "_bottomButton", "定期購入の確定")) {
        const bool isByCard = UiDriver::TextOf(Dialogs::OrderConfirm, "_payMethod") == "クレジットカード";
        _consent = {UiDriver::TextOf(Dialogs::OrderConfirm, "_productTitle"), FirstPaymentShown(),
                    isByCard ? PayMethod::ByCard : PayMethod::ByPoints};
    }
}

void Auditor::OnSent(const Host::Net::WebRequest& request) {
    if (_consent && request.Method == "POST" && request.Url.ends_with("/receipts")) {
        const auto payment = Host::Json::ReadFields<Payment>(request.Body.value());
        _consentByOrder[payment.OrderId] = *std::exchange(_consent, std::nullopt);
    }
}

void Auditor::OnDelivered(const Host::Purchasing::Order& order) {
    const auto& ledger = _game.Service.Ledger;
    const auto debit = std::ranges::find(ledger, order.TransactionId(), &Debit::PurchaseToken);
    Check(debit != ledger.end() && debit->ProductId == order.ProductId(),
          Format("{0} was reported as paid ({1}), but is not.", order.ProductId(), order.TransactionId()));
    _deliveredTokens.insert(order.TransactionId());
}

void Auditor::CloseBooks() {
    for (const auto& purchase : _open) {
        Check(false, Format("The purchase of {0} never got an outcome.", purchase.ProductId));
    }
    const auto& service = _game.Service;
    for (const auto& debit : service.Ledger) {
        CheckDebit(debit);
    }
    for (const auto& line : _game.System->Logged()) {
        CheckKeepsSecrets("The log", line);
        Check(!line.starts_with("FlowBase."), "A flow broke down: " + line);
    }
    for (const auto& record : service.Usage) {
        CheckKeepsSecrets("The usage log", record.Body);
    }
}

void Auditor::CheckKeepsSecrets(const std::string& where, const std::string& text) {
    const auto& keys = _game.Service.Credentials;
    for (const auto& secret :
         {keys.ApiKey, keys.OpenId, keys.AccessToken, keys.OnetimeToken, keys.SigningKey,
          std::string(ShopGame::ConsumerKey), std::string(ShopGame::ConsumerSecret), std::string("purchase-of-")}) {
        Check(text.find(secret) == std::string::npos, where + " gives a secret away: " + text);
    }
}

void Auditor::CheckDebit(const Debit& debit) {
    const auto& service = _game.Service;
    const auto what = Format("{0} pt for {1} ({2})", debit.Amount, debit.ProductId, debit.OrderId);
    const auto consent = _consentByOrder.find(debit.OrderId);
    if (!Check(consent != _consentByOrder.end(), "The player never agreed to pay " + what)) {
        return;
    }
    Check(std::ranges::count(service.Ledger, debit.OrderId, &Debit::OrderId) == 1, "The player twice paid " + what);

    const auto& [title, amount, method] = consent->second;
    Check(title == Sandbox::FindById(service.Orders, debit.OrderId)->Title && amount == debit.Amount,
          Format("The player agreed to {0} pt for {1}, and paid {2}", amount, title, what));
    Check(method == debit.Method, "The player agreed to another method of paying " + what);
    Check(HasReachedGame(debit), "The game never heard of the payment of " + what);
}

/// The store holds one receipt for each product, and a non-consumable's is never finished. So when a player who never
/// learnt of the first payment buys one again, only one of the two receipts can be delivered.
bool Auditor::HasReachedGame(const Debit& debit) const {
    const auto product = std::ranges::find(_game.Products, debit.ProductId, &Host::Purchasing::ProductDefinition::Id);
    const bool isOwnedOnce = product->Type == Host::Purchasing::ProductType::NonConsumable;
    return std::ranges::any_of(_game.Service.Ledger, [&](const Debit& other) {
        const bool standsForIt = &other == &debit || (isOwnedOnce && other.ProductId == debit.ProductId);
        return standsForIt && _deliveredTokens.contains(other.PurchaseToken);
    });
}

} // namespace Testing
