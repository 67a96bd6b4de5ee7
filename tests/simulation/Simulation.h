#pragma once

#include "tests/simulation/Auditor.h"
#include "tests/simulation/UnreliableWeb.h"

namespace Testing {

/// One player's bad day at the shop, all of which follows from a seed. The player presses whatever is on screen while
/// requests fail, prices change, scenes load and the game restarts. Then the trouble stops, and the books must balance.
class Simulation {
public:
    explicit Simulation(std::uint64_t seed);

    /// Raises when a promise is broken.
    void Run();

    /// What has happened so far, a line for each event.
    const std::vector<std::string>& Story() const { return _story; }
    const Sandbox::Books& Books() const { return _game.Service; }
    const std::map<std::string, int>& Outcomes() const { return _auditor.Outcomes(); }

private:
    // The game.
    void Launch();
    void Refresh();
    void Buy(const std::string& productId, bool isFromListener = false);
    void OnPending(const Host::Purchasing::PendingOrder& order);
    void OnOutcome(const std::string& productId, const Auditor::Outcome& outcome);
    void Frame();
    /// Signs in, at times asking twice and at times leaving the scene at once. It connects when the sign-in answers.
    void SignIn();
    void AskToSignIn();
    void LogOut();
    void OpenMenu();
    void OpenPage();
    void LoadScene(const std::string& why);
    /// Runs `action` once the requests that are made until now have gone out and been taken from the web.
    void AfterTheseRequests(Host::Action<> action);

    // The player, and the world around.
    void TakeTurn();
    void PressSomething();
    void Press(const Host::Ref<Host::Ui::Control>& control);
    void ChangeTheService();

    // The end.
    void RunOut();
    void CollectWhatIsOwed();
    void BuyOnceMore();

    void Tell(const std::string& event);

    Dice _dice;
    std::vector<std::string> _story;
    ShopGame _game;
    UnreliableWeb _web{_game, _dice};
    Auditor _auditor{_game};
    UiDriver _hand{[this] { Frame(); }};

    int _frame = 0;
    bool _isCalm = false;
    bool _hasProducts = false;
    bool _isSignedIn = false;
    bool _isSigningIn = false;
    bool _isTakingAnswers = false;
    /// Gets a second tap in the frame that delivers the first.
    Host::Ref<Host::Ui::Control> _tappedTwice;
};

} // namespace Testing
