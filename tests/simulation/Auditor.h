#pragma once

#include "tests/shop/ShopGame.h"

#include <map>
#include <set>

namespace Testing {

/// Keeps what the game asked, what the player saw and what the game heard, and holds that against the service's ledger.
class Auditor {
public:
    explicit Auditor(const ShopGame& game) : _game(game) {}

    /// The first thing that the game hears of a purchase: a success carries the purchase token.
    struct Outcome {
        bool IsSuccess = false;
        std::string Token{};
        std::string Reason{};
        std::int32_t Code = 0;
        /// A replay brought it, while the flow ran.
        bool IsReplay = false;
    };

    /// A purchase from inside a listener is queued: it starts with the next frame. Call `OnPurchaseAsked` when the call
    /// that asks for it has returned.
    void OnPurchase(const std::string& productId, bool isQueued);
    void OnPurchaseAsked() { _asking = 0; }
    void OnFrame();
    void OnFrameEnd();
    void OnOutcome(const std::string& productId, const Outcome& outcome);
    void OnSceneLoad();
    /// A new process answers nobody who asked the old one.
    void OnRestart();

    /// A caller of the facade who waits for an answer; the number is for `OnAnswer`.
    std::size_t OnAsked(std::string what);
    void OnAnswer(std::size_t caller);

    /// From now until `OnSignedIn`, requests go out without the player's ids. Call each when the requests that were
    /// made before it have been taken from the web.
    void OnLogout() { _isLoggedOut = true; }
    void OnSignedIn() { _isLoggedOut = false; }

    /// Reads the dialog if this control is the one that confirms a payment.
    void OnPress(const Host::Ui::Control& control);
    void OnSent(const Host::Net::WebRequest& request);
    void OnAnswered(const Host::Net::WebRequest& request, bool isClean);
    /// The game was told that the order is paid for: as the answer of its purchase, or again.
    void OnDelivered(const Host::Purchasing::Order& order, bool isAnswer);
    /// The game heard that the service took its confirmation.
    void OnConfirmed(const Host::Purchasing::Order& order);
    /// The game heard that its confirmation failed. The store then delivers the payment again, as it promises, whatever
    /// an earlier confirmation said.
    void OnConfirmFailed(const Host::Purchasing::Order& order);
    /// The store replayed the pending order unasked. The game cannot tell that from the answer of a purchase that it
    /// pays for, so for that purchase it is the answer, and the store gives no other.
    void OnReplayed(const Host::Purchasing::PendingOrder& order);

    /// For the end, when everything has run out.
    void CloseBooks();

    /// How the purchases that were judged ended, by kind.
    const std::map<std::string, int>& Outcomes() const { return _outcomes; }

    /// Keeps the first complaint rather than raising it, since the engine would swallow that inside a listener.
    bool Check(bool holds, const std::string& complaint);
    void RaiseComplaint() const;

private:
    struct Purchase {
        int Number = 0;
        /// When it was asked for.
        int Frame = 0;
        std::string ProductId;
        bool IsQueued = false;
        /// A scene has loaded since it began. Unless the framework refused it, and says so in the next frame, its flow
        /// has ended without an outcome.
        bool IsAfterSceneLoad = false;
        /// Those whose payment was asked for while its flow ran. Continuing after a point charge places a new order.
        std::vector<std::string> OrderIds{};
        /// Since the last payment was asked for, a question whether it was paid went unanswered.
        bool HasUnansweredQuestion = false;
        /// A fetch has brought the game one of its payments.
        bool IsDelivered = false;
        /// Its outcome may have been another purchase's.
        bool IsAmbiguous = false;
        /// The numbers of the purchases of its product that were waiting with it when it became ambiguous.
        std::vector<int> WaitedWith{};
        std::optional<Outcome> First{};
    };

    struct Caller {
        std::string What;
        int Answers = 0;
        bool IsForgotten = false;
    };

    /// What a confirming dialog showed.
    struct Consent {
        std::string Title;
        Sandbox::Points Amount = 0;
        Sandbox::PayMethod Method = Sandbox::PayMethod::ByPoints;
    };

    void CheckDebit(const Sandbox::Debit& debit);
    /// The first outcome agrees with the ledger.
    void CheckOutcome(const Purchase& purchase);
    /// The one whose flow runs: it has started, and has no outcome yet.
    Purchase* Running();
    /// No key, no token of the player's, and no purchase token.
    void CheckKeepsSecrets(const std::string& where, const std::string& text);
    bool HasReachedGame(const Sandbox::Debit& debit) const;

    const ShopGame& _game;
    Host::Text _complaint;
    std::vector<Purchase> _open;
    int _purchases = 0;
    int _frames = 0;
    /// The number of the purchase whose call is under way, or 0.
    int _asking = 0;
    /// Those that have their first outcome.
    std::vector<Purchase> _ended;
    std::vector<Caller> _callers;
    bool _isLoggedOut = false;
    std::map<std::string, int> _outcomes;
    /// Given, and not yet spent on an order.
    std::optional<Consent> _consent;
    std::map<std::string, Consent> _consentByOrder;
    std::set<std::string> _deliveredTokens;
    std::set<std::string> _confirmedTokens;
};

} // namespace Testing
