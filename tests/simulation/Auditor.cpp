#include "tests/simulation/Auditor.h"

#include "tests/driver/DialogNames.h"
#include "tests/driver/ShownAmounts.h"

#include <host/core/Format.h>
#include <host/json/Json.h>

#include <algorithm>
#include <ranges>

namespace Testing {
namespace {

using Code = Korin::Games::Sdk::Engine::Purchasing::DozurOvozaIapStoreErrorCode;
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

template <class Id>
bool IsAmong(const std::vector<Id>& ids, const Id& id) {
    return std::ranges::find(ids, id) != ids.end();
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
    _open.push_back({++_purchases, _frames, productId, isQueued});
    if (!isQueued) {
        _asking = _purchases;
    }
}

void Auditor::OnFrame() {
    ++_frames;
    for (auto& purchase : _open) {
        purchase.IsQueued = false;
    }
}

void Auditor::OnFrameEnd() {
    std::erase_if(_open, [](const Purchase& open) { return open.IsAfterSceneLoad; });
}

/// An outcome that comes within the call that asks for a purchase is that purchase's: the store refuses one while
/// another runs. Otherwise purchases of one product take their outcomes in turn, but when two of them wait, it cannot
/// be told which one an outcome is for, and neither is held to it.
void Auditor::OnOutcome(const std::string& productId, const Outcome& outcome) {
    const auto isWaiting = [&](const Purchase& open) { return open.ProductId == productId && !open.IsQueued; };
    auto purchase = std::ranges::find_if(_open, isWaiting);
    if (const auto asked = std::ranges::find(_open, _asking, &Purchase::Number);
        asked != _open.end() && isWaiting(*asked)) {
        purchase = asked;
    } else if (std::ranges::count_if(_open, isWaiting) > 1) {
        std::vector<int> waiting;
        std::ranges::copy(_open | std::views::filter(isWaiting) | std::views::transform(&Purchase::Number),
                          std::back_inserter(waiting));
        for (auto& open : _open | std::views::filter(isWaiting)) {
            open.IsAmbiguous = true;
            std::ranges::copy(waiting, std::back_inserter(open.WaitedWith));
        }
    }
    if (Check(purchase != _open.end(), Format("{0} got an outcome that no purchase was waiting for.", productId))) {
        purchase->First = outcome;
        _ended.push_back(std::move(*purchase));
        _open.erase(purchase);
    }
}

/// A purchase that the framework refuses hears so in the frame after it is asked for, so it may still be waiting.
void Auditor::OnSceneLoad() {
    int ended = 0;
    for (auto& open : _open) {
        const bool mayBeRefused = open.IsAmbiguous || open.Frame + 1 >= _frames;
        if (!open.IsQueued && !std::exchange(open.IsAfterSceneLoad, true) && !mayBeRefused) {
            ++ended;
        }
    }
    Check(ended <= 1, "Two purchases were without an outcome, and only one can have been running.");
}

void Auditor::OnRestart() {
    _open.clear();
    for (auto& caller : _callers) {
        caller.IsForgotten = caller.Answers == 0;
    }
}

std::size_t Auditor::OnAsked(std::string what) {
    _callers.push_back({std::move(what)});
    return _callers.size() - 1;
}

void Auditor::OnAnswer(std::size_t caller) {
    auto& [what, answers, isForgotten] = _callers.at(caller);
    Check(++answers == 1, what + " answered its caller twice.");
}

Auditor::Purchase* Auditor::Running() {
    const auto running =
        std::ranges::find_if(_open, [](const Purchase& open) { return !open.IsQueued && !open.IsAfterSceneLoad; });
    return running == _open.end() ? nullptr : &*running;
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
    if (_isLoggedOut) {
        const auto& keys = _game.Service.Credentials;
        for (const auto& [name, value] : request.Headers) {
            const bool isId = Host::EqualsIgnoringCase(name, "X-DOZUROVOZA-OPEN-ID") ||
                              Host::EqualsIgnoringCase(name, "X-DOZUROVOZA-ACCESS-TOKEN");
            Check(
                !isId || (value != keys.OpenId && value != keys.AccessToken),
                Format("After the logout, {0} {1} went out with the player's {2}.", request.Method, request.Url, name));
        }
    }
    if (request.Method != "POST" || !request.Url.ends_with("/receipts")) {
        return;
    }
    const auto payment = Host::Json::ReadFields<Payment>(request.Body.value());
    if (_consent) {
        _consentByOrder[payment.OrderId] = *std::exchange(_consent, std::nullopt);
    }
    if (auto* purchase = Running()) {
        purchase->OrderIds.push_back(payment.OrderId);
        purchase->HasUnansweredQuestion = false;
    }
}

/// The lists of receipts are the questions whether a payment went through.
void Auditor::OnAnswered(const Host::Net::WebRequest& request, bool isClean) {
    const bool isQuestion =
        request.Method == "GET" && (request.Url.find("/v1/receipts") != std::string::npos ||
                                    request.Url.find("/v2/receipts/subscriptions") != std::string::npos);
    auto* purchase = Running();
    if (isQuestion && !isClean && purchase && !purchase->OrderIds.empty()) {
        purchase->HasUnansweredQuestion = true;
    }
}

/// A purchase ends with its own payment even when the game has had it from a restore and confirmed it. Any other
/// delivery of a payment that the game heard confirmed, and whose receipt the service has deleted, is a second grant
/// for a game that stops tracking a transaction once it is confirmed.
void Auditor::OnDelivered(const Host::Purchasing::Order& order, bool isAnswer) {
    const auto& ledger = _game.Service.Ledger;
    const auto debit = std::ranges::find(ledger, order.TransactionId(), &Debit::PurchaseToken);
    Check(debit != ledger.end() && debit->ProductId == order.ProductId(),
          Format("{0} was reported as paid ({1}), but is not.", order.ProductId(), order.TransactionId()));
    const auto& receipts = _game.Service.Receipts;
    const auto receipt = std::ranges::find(receipts, order.TransactionId(), &Sandbox::Receipt::Id);
    const bool isDeleted = receipt != receipts.end() && receipt->IsConsumed;
    Check(isAnswer || !isDeleted || !_confirmedTokens.contains(order.TransactionId()),
          Format("{0} was delivered again ({1}) after its confirmation, although the service has deleted its receipt.",
                 order.ProductId(), order.TransactionId()));
    _deliveredTokens.insert(order.TransactionId());
    for (auto& purchase : _open) {
        purchase.IsDelivered =
            purchase.IsDelivered || (debit != ledger.end() && IsAmong(purchase.OrderIds, debit->OrderId));
    }
}

void Auditor::OnConfirmed(const Host::Purchasing::Order& order) {
    _confirmedTokens.insert(order.TransactionId());
}

void Auditor::OnConfirmFailed(const Host::Purchasing::Order& order) {
    _confirmedTokens.erase(order.TransactionId());
}

/// The purchase that paid may have taken, unjudged, the outcome of another that waited with it. That one then waits for
/// the outcome that the replay stands for; a purchase asked for later, or in a new process, does not.
void Auditor::OnReplayed(const Host::Purchasing::PendingOrder& order) {
    const auto& ledger = _game.Service.Ledger;
    const auto debit = std::ranges::find(ledger, order.TransactionId(), &Debit::PurchaseToken);
    if (debit == ledger.end()) {
        return;
    }
    const auto pays = [&](const Purchase& purchase) { return IsAmong(purchase.OrderIds, debit->OrderId); };
    auto purchase = std::ranges::find_if(_open, [&](const Purchase& open) { return !open.IsQueued && pays(open); });
    if (purchase == _open.end()) {
        const auto paid = std::ranges::find_if(_ended, pays);
        // Where a purchase was answered with that payment, the flow that paid has ended and holds nothing back.
        const bool isAnswered = std::ranges::any_of(_ended, [&](const Purchase& ended) {
            return ended.First.value().IsSuccess && ended.First.value().Token == order.TransactionId();
        });
        if (paid == _ended.end() || !paid->IsAmbiguous || isAnswered) {
            return;
        }
        purchase = std::ranges::find_if(
            _open, [&](const Purchase& open) { return !open.IsQueued && IsAmong(paid->WaitedWith, open.Number); });
        if (purchase == _open.end()) {
            return;
        }
        purchase->IsAmbiguous = true;
    }
    purchase->First = Outcome{.IsSuccess = true, .Token = order.TransactionId(), .IsReplay = true};
    _ended.push_back(std::move(*purchase));
    _open.erase(purchase);
}

void Auditor::CloseBooks() {
    for (const auto& purchase : _open) {
        Check(false, Format("The purchase of {0} never got an outcome.", purchase.ProductId));
    }
    for (const auto& [what, answers, isForgotten] : _callers) {
        Check(answers == 1 || isForgotten, what + " never answered its caller.");
    }
    for (const auto& purchase : _ended) {
        CheckOutcome(purchase);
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

/// Only a failure for want of an answer may leave a payment to the next fetch, which the debits are checked to reach. A
/// purchase whose payment a fetch has delivered is never heard as failed.
void Auditor::CheckOutcome(const Purchase& purchase) {
    const auto& ledger = _game.Service.Ledger;
    const auto paid =
        std::ranges::find_if(ledger, [&](const Debit& debit) { return IsAmong(purchase.OrderIds, debit.OrderId); });
    const auto& [isSuccess, token, reason, code, isReplay] = purchase.First.value();
    if (purchase.IsAmbiguous) {
        ++_outcomes["not judged, as another purchase of the product waited"];
        return;
    }
    if (isSuccess) {
        const auto debit = std::ranges::find(ledger, token, &Debit::PurchaseToken);
        ++_outcomes[isReplay ? "a success, by a replay while its flow ran" : "a success"];
        Check(debit != ledger.end() && IsAmong(purchase.OrderIds, debit->OrderId),
              Format("{0} was bought as {1}, which is not among its payments: {2}.", purchase.ProductId, token,
                     Host::Join(purchase.OrderIds, ", ")));
        return;
    }
    if (paid == ledger.end()) {
        ++_outcomes["a failure, unpaid"];
        return;
    }
    if (purchase.IsDelivered) {
        ++_outcomes["a failure after a fetch had delivered it, paid"];
        Check(false, Format("{0} failed ({1} {2}) after a fetch had given the game its payment ({3}).",
                            purchase.ProductId, reason, code, paid->OrderId));
        return;
    }
    // The service refused to list the receipts (800), or did not answer (801).
    const bool isUnknown =
        (code == Code::GetPurchasedReceiptListFailure || code == Code::GetPurchasedReceiptListError) &&
        reason == "Unknown" && purchase.HasUnansweredQuestion;
    ++_outcomes[isUnknown ? "a failure for want of an answer, paid" : "a failure, paid"];
    Check(isUnknown, Format("{0} failed first ({1} {2}), although the player paid {3} pt for it ({4}).",
                            purchase.ProductId, reason, code, paid->Amount, paid->OrderId));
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
