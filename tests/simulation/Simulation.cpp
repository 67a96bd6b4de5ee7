#include "tests/simulation/Simulation.h"

#include "tests/driver/DialogNames.h"

#include <host/core/Format.h>
#include <host/core/MainThread.h>
#include <host/ui/Stage.h>

#include <algorithm>
#include <array>

namespace Testing {
namespace {

namespace Ui = Host::Ui;
using Host::Format;
using Host::Purchasing::ConnectionState;

constexpr int Turns = 700;
constexpr int Patience = 5000;

/// Among a dialog's many links and toggles, these lead on, so the player favours them.
bool LeadsOn(const Host::Ref<Ui::Control>& control) {
    static constexpr std::array<std::string_view, 10> names{
        "_positiveButton", "_bottomButton", "_continueButton", "_retryButton",  "_returnButton",
        "_pointButton",    "_cardButton",   "_decideButton",   "_couponToggle", "_couponSelectChangeButton"};
    return std::ranges::find(names, control->Object().Name()) != names.end();
}

} // namespace

Simulation::Simulation(std::uint64_t seed) : _dice(seed) {
    _web.OnSent = [this](const auto& request) { _auditor.OnSent(request); };
    _web.OnFault = [this](const std::string& fault) { Tell(fault); };

    auto& player = _game.Service.Player;
    player.Balance = _dice.Below(3000);
    player.ChargeAmount = 300 + _dice.Below(1500);
    player.HasCard = _dice.OneIn(2);
    _game.System->Browser = [this](const std::string& url) {
        if (!_isCalm && _dice.OneIn(8)) {
            throw std::runtime_error("The browser did not open.");
        }
        if (!_dice.OneIn(5)) {
            _game.Service.Visit(url);
        }
    };
}

void Simulation::Run() {
    Launch();
    for (int turn = 0; turn < Turns; ++turn) {
        TakeTurn();
    }
    Tell("the trouble stops");
    _isCalm = true;
    _web.Recover();

    RunOut();
    CollectWhatIsOwed();
    BuyOnceMore();
    _auditor.CloseBooks();
    _auditor.RaiseComplaint();
}

void Simulation::Launch() {
    _hasProducts = false;
    _game.SignIn();
    auto& store = ShopGame::Store();
    store.Connected.Add([this] { Refresh(); });
    store.PurchasePending.Add([this](const auto& order) { OnPending(order); });
    store.PurchaseFailed.Add([this](const auto& order) { OnOutcome(order.ProductId(), NameOf(order.Reason)); });
    store.PurchasesFetched.Add([this](const Host::Purchasing::Orders& orders) {
        std::ranges::for_each(orders.Pending, [this](const auto& order) { _auditor.OnDelivered(order); });
        std::ranges::for_each(orders.Confirmed, [this](const auto& order) { _auditor.OnDelivered(order); });
    });
    store.Connect();
}

void Simulation::Refresh() {
    auto& store = ShopGame::Store();
    if (store.State() == ConnectionState::Disconnected) {
        store.Connect();
    } else if (store.State() == ConnectionState::Connected) {
        _hasProducts = true;
        store.FetchProducts(_game.Products);
    }
}

void Simulation::Buy(const std::string& productId, bool isFromListener) {
    Tell("the game asks for " + productId);
    _auditor.OnPurchase(productId, isFromListener);
    ShopGame::Store().Purchase(productId);
}

void Simulation::OnPending(const Host::Purchasing::PendingOrder& order) {
    _auditor.OnDelivered(order);
    // A replay comes with the web's answers, and a flow's outcome later in the frame.
    if (_isTakingAnswers) {
        Tell(order.TransactionId() + " is delivered again");
    } else {
        OnOutcome(order.ProductId(), order.TransactionId());
    }
    if (_isCalm || !_dice.OneIn(5)) {
        ShopGame::Store().ConfirmPurchase(order);
    }
}

void Simulation::OnOutcome(const std::string& productId, std::string_view outcome) {
    Tell(Format("{0} ends as {1}", productId, outcome));
    _auditor.OnOutcome(productId);
    if (!_isCalm && _dice.OneIn(6)) {
        Buy(_dice.Among(_game.Products).Id, true);
    }
}

void Simulation::Frame() {
    if (const auto control = std::exchange(_tappedTwice, nullptr)) {
        for (const auto action : {Ui::PointerAction::Down, Ui::PointerAction::Up}) {
            _game.Engine().QueuePointer({action, control->Rect().ScreenBox().Center()});
        }
    }
    ++_frame;
    _web.Tick();
    _auditor.OnFrame();
    _isTakingAnswers = true;
    Host::MainThread::Current().Post([this] { _isTakingAnswers = false; });
    _game.RunFrames();
    _auditor.RaiseComplaint();
}

void Simulation::TakeTurn() {
    const bool isIdle = ShopGame::OnScreen().empty();
    if (_dice.OneIn(1500)) {
        Tell("the game restarts");
        _auditor.OnRestart();
        _game.Restart();
        Launch();
    } else if (_dice.OneIn(400)) {
        Tell("a scene loads");
        _auditor.OnSceneLoad();
        _game.Engine().LoadScene();
    } else if (_dice.OneIn(_hasProducts ? 120 : 10)) {
        Tell("the game refreshes its shop");
        Refresh();
    } else if (_hasProducts && _dice.OneIn(200)) {
        Tell("the game restores purchases");
        ShopGame::Store().FetchPurchases();
    } else if (_hasProducts && _dice.OneIn(isIdle ? 3 : 80)) {
        Buy(_dice.Among(_game.Products).Id);
    } else if (_dice.OneIn(30)) {
        ChangeTheService();
    } else if (_dice.OneIn(2)) {
        PressSomething();
    }
    Frame();
}

void Simulation::PressSomething() {
    auto controls = _hand.Pressable();
    if (std::ranges::any_of(controls, LeadsOn) && !_dice.OneIn(3)) {
        std::erase_if(controls, std::not_fn(LeadsOn));
    }
    if (controls.empty()) {
        return;
    }
    const auto control = _dice.Among(controls);
    const auto spot = control->Rect().ScreenBox().Center();
    if (_dice.OneIn(8)) {
        _tappedTwice = control;
    }
    Press(control);

    // An impatient finger comes down again, on whatever is there by now.
    if (_dice.OneIn(8)) {
        const auto reachable = _hand.Pressable();
        const Host::Ref next = Ui::PointerRouter::ControlOf(Ui::Stage::Current().RectangleAt(spot));
        if (std::ranges::find(reachable, next) != reachable.end()) {
            Press(next);
        }
    }
}

void Simulation::Press(const Host::Ref<Ui::Control>& control) {
    Tell(Format("the player presses {0} in {1}", control->Object().Name(), ShopGame::OnScreen().back()));
    _auditor.OnPress(*control);
    _hand.Press(control);
}

/// A plan's price stays: a subscription is shown, and ordered, by the offer that was fetched.
void Simulation::ChangeTheService() {
    auto& service = _game.Service;
    if (_dice.OneIn(2)) {
        for (auto& item : service.Catalogue.Items) {
            item.Price = 50 + _dice.Below(1500);
        }
        Tell("the prices change");
    } else if (_dice.OneIn(2)) {
        auto& coupon = _dice.Among(service.Catalogue.Coupons);
        coupon.IsAvailable = !coupon.IsAvailable;
        Tell(Format("the coupon {0} {1}", coupon.Id, coupon.IsAvailable ? "returns" : "expires"));
    } else {
        service.Player.Balance /= 2;
        service.Player.HasCard = _dice.OneIn(2);
        Tell("the player spends points elsewhere, and may lose the card");
    }
}

void Simulation::RunOut() {
    for (int quietFrames = 0, frames = 0; quietFrames < 5; ++frames) {
        _auditor.Check(frames < Patience, "The player is stuck with " + Host::Join(ShopGame::OnScreen(), ", "));
        PressSomething();
        Frame();
        quietFrames = _web.IsIdle() && ShopGame::OnScreen().empty() ? quietFrames + 1 : 0;
    }
}

/// A fetch brings one receipt of each item, so it may take several.
void Simulation::CollectWhatIsOwed() {
    std::size_t delivered = 0;
    int rounds = 0;
    do {
        _auditor.Check(++rounds < 50, "The game is given the same purchase again and again.");
        delivered = _game.Pending.size();
        Refresh();
        RunOut();
    } while (_game.Pending.size() > delivered);
    ShopGame::Store().FetchPurchases();
    RunOut();
}

void Simulation::BuyOnceMore() {
    auto& service = _game.Service;
    const auto debits = service.Ledger.size();
    service.Player.Balance = 100'000;
    Buy(_game.Products.at(_dice.Below(2)).Id);
    for (int frames = 0; !UiDriver::IsShown(Dialogs::Order); ++frames) {
        _auditor.Check(frames < Patience, "A new purchase is stuck with " + Host::Join(ShopGame::OnScreen(), ", "));
        Frame();
    }
    Press(UiDriver::Find(Dialogs::Order, "_positiveButton").Get<Ui::Control>());
    RunOut();
    _auditor.Check(service.Ledger.size() == debits + 1, "A new purchase could not be paid for.");
}

void Simulation::Tell(const std::string& event) {
    _story.push_back(Format("{0:>5}  {1}", _frame, event));
}

} // namespace Testing
