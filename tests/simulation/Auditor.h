#pragma once

#include "tests/shop/ShopGame.h"

#include <map>
#include <set>

namespace Testing {

/// Keeps what the game asked, what the player saw and what the game heard, and holds that against the service's ledger.
class Auditor {
public:
    explicit Auditor(const ShopGame& game) : _game(game) {}

    /// A purchase from inside a listener is queued: it starts with the next frame.
    void OnPurchase(const std::string& productId, bool isQueued);
    void OnFrame();
    void OnOutcome(const std::string& productId);
    void OnSceneLoad();
    void OnRestart() { _open.clear(); }

    /// Reads the dialog if this control is the one that confirms a payment.
    void OnPress(const Host::Ui::Control& control);
    void OnSent(const Host::Net::WebRequest& request);
    /// The game was told that the order is paid for.
    void OnDelivered(const Host::Purchasing::Order& order);

    /// For the end, when everything has run out.
    void CloseBooks();

    /// Keeps the first complaint rather than raising it, since the engine would swallow that inside a listener.
    bool Check(bool holds, const std::string& complaint);
    void RaiseComplaint() const;

private:
    struct OpenPurchase {
        std::string ProductId;
        bool IsQueued = false;
    };

    /// What a confirming dialog showed.
    struct Consent {
        std::string Title;
        Sandbox::Points Amount = 0;
        Sandbox::PayMethod Method = Sandbox::PayMethod::ByPoints;
    };

    void CheckDebit(const Sandbox::Debit& debit);
    /// No key, no token of the player's, and no purchase token.
    void CheckKeepsSecrets(const std::string& where, const std::string& text);
    bool HasReachedGame(const Sandbox::Debit& debit) const;

    const ShopGame& _game;
    Host::Text _complaint;
    std::vector<OpenPurchase> _open;
    /// Given, and not yet spent on an order.
    std::optional<Consent> _consent;
    std::map<std::string, Consent> _consentByOrder;
    std::set<std::string> _deliveredTokens;
};

} // namespace Testing
