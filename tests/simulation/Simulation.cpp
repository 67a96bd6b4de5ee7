/*
 * Plays the shop game at random from one seed, acting as the game, its player and a changing
 * service, while an auditor judges what happens. Run takes random turns of one frame each, then
 * calms the web, lets open work finish, collects outstanding purchases and makes one last purchase
 * before the books close. The store's listeners pass events to the auditor, which hears of a
 * purchase, press or scene load before it is carried out. Complaints are recorded where they arise
 * and raised at the end of a frame or of the run. Adding or moving a throw of the dice changes the
 * story that a seed tells.
 */
#include "tests/simulation/Simulation.h"

#include "tests/driver/DialogNames.h"

#include <host/core/Format.h>
#include <host/core/MainThread.h>
#include <host/ui/Stage.h>

#include <algorithm>
#include <array>
#include <regex>

namespace Testing {
namespace {

namespace Sdk = Korin::Games::Sdk;
namespace Ui = Host::Ui;
using Host::Format;
using Host::Purchasing::ConnectionState;
using Sdk::Menu;

constexpr int Turns = 700;
// In frames, for each wait. Going past it only records a complaint; the Frame call that follows
// raises it, and that is what ends the waiting loop.
constexpr int Patience = 5000;

/// Among a dialog's many links and toggles, these lead on, so the player favours them.
bool LeadsOn(const Host::Ref<Ui::Control>& control) {
    static constexpr std::array<std::string_view, 10> names{
        "_positiveButton", "_bottomButton", "_continueButton", "_retryButton",  "_returnButton",
        "_pointButton",    "_cardButton",   "_decideButton",   "_couponToggle", "_couponSelectChangeButton"};
    return std::ranges::find(names, control->Object().Name()) != names.end();
}

// Gives 0 when the store holds no error. The failure listener reads it at once, while the error
// still belongs to that failure.
std::int32_t LastErrorCode() {
    const auto error = ShopGame::Iap::Error();
    return error ? error->GetErrorCode() : 0;
}

std::string Describe(const Auditor::Outcome& outcome) {
    return outcome.IsSuccess ? outcome.Token : Format("{0} {1}", outcome.Reason, outcome.Code);
}

} // namespace

// The throws here settle the player's means before the first frame: a balance of 0 to 2999 points,
// a charge of 300 to 1799, and a card in half of the runs.
Simulation::Simulation(std::uint64_t seed) : _dice(seed) {
    _web.OnSent = [this](const auto& request) { _auditor.OnSent(request); };
    _web.OnFault = [this](const std::string& fault) { Tell(fault); };

    auto& player = _game.Service.Player;
    player.Balance = _dice.Below(3000);
    player.ChargeAmount = 300 + _dice.Below(1500);
    player.HasCard = _dice.OneIn(2);
    if (_dice.OneIn(3)) {
        static constexpr std::array<std::string_view, 2> pages{"URL_LAUREL_RANK_GENERAL",
                                                               "URL_SUBSCRIPTION_CONTRACT_GENERAL"};
        const std::string page(_dice.Among(pages));
        auto& table = _game.System->Assets[Sandbox::LinkTableAsset].value();
        // The pattern takes the comma before the entry along with it, so the list stays well
        // formed. It stops at the first closing brace, so it suits only entries without nested
        // objects, and an entry at the head of the list would not match.
        table = std::regex_replace(table, std::regex(R"(,\{"linkType":")" + page + R"("[^}]*\})"), "");
        Tell("the link table lacks " + page);
    }
    _web.OnAnswered = [this](const auto& request, bool isClean) { _auditor.OnAnswered(request, isClean); };
    // The browser raises only before the calm, but one visit in five is dropped even after it: the
    // page opens and the player does nothing there, which the flows must survive.
    _game.System->Browser = [this](const std::string& url) {
        if (!_isCalm && _dice.OneIn(8)) {
            throw std::runtime_error("The browser did not open.");
        }
        if (!_dice.OneIn(5)) {
            _game.Service.Visit(url);
        }
    };
}

// The calm has to come before RunOut, since trouble and new purchases from listeners could keep
// the game busy. The last purchase comes before CloseBooks so that it is judged too, and
// CloseBooks only records, so its complaint still has to be raised.
void Simulation::Run() {
    Launch();
    for (int turn = 0; turn < Turns; ++turn) {
        TakeTurn();
    }
    Tell("the trouble stops");
    _isCalm = true;
    _web.Recover();
    if (!_isSignedIn && !_isSigningIn) {
        SignIn();
    }

    RunOut();
    CollectWhatIsOwed();
    BuyOnceMore();
    _auditor.CloseBooks();
    _auditor.RaiseComplaint();
}

// Runs at the start and again after each restart, so it resets what only the old process knew. The
// listeners are added before the sign-in, whose answer connects the store.
void Simulation::Launch() {
    _hasProducts = false;
    _isSignedIn = false;
    _isSigningIn = false;
    _game.SetUpStore();
    auto& store = ShopGame::Store();
    store.Connected.Add([this] { Refresh(); });
    store.PurchasePending.Add([this](const auto& order) { OnPending(order); });
    store.PurchaseFailed.Add([this](const auto& order) {
        OnOutcome(order.ProductId(), {.Reason = std::string(NameOf(order.Reason)), .Code = LastErrorCode()});
    });
    store.PurchasesFetched.Add([this](const Host::Purchasing::Orders& orders) {
        // Pending and confirmed orders both count as deliveries that answer no purchase, so a
        // confirmed payment whose receipt is gone draws a complaint if it turns up here.
        std::ranges::for_each(orders.Pending, [this](const auto& order) { _auditor.OnDelivered(order, false); });
        std::ranges::for_each(orders.Confirmed, [this](const auto& order) { _auditor.OnDelivered(order, false); });
    });
    store.PurchaseConfirmed.Add([this](const auto& order) { _auditor.OnConfirmed(order); });
    store.ConfirmFailed.Add([this](const auto& order, const auto&) { _auditor.OnConfirmFailed(order); });
    SignIn();
}

void Simulation::SignIn() {
    Tell("the game signs in");
    // Set before asking, because the answer clears it: set afterwards, it would stay up for good
    // if the answer came within the call.
    _isSigningIn = true;
    AskToSignIn();
    if (_dice.OneIn(4)) {
        Tell("the game asks again at once");
        AskToSignIn();
    }
    if (_dice.OneIn(4)) {
        LoadScene("a scene loads in the same frame");
    }
}

void Simulation::AskToSignIn() {
    const auto caller = _auditor.OnAsked(Format("The sign-in asked for in frame {0}", _frame));
    Sdk::DozurOvozaSdk::Initialize(ShopGame::Settings(), [this, caller](const Sdk::Store::ResultLoginData& result) {
        _auditor.OnAnswer(caller);
        _auditor.Check(result.IsInitialized, "The player could not sign in: " + Host::OrEmpty(result.ErrorMessage));
        // Several askers may wait for one sign-in. The first answer takes the flag and connects
        // the store; later ones are only counted, so the store is not connected twice.
        if (std::exchange(_isSigningIn, false) && result.IsInitialized) {
            Tell("the player is signed in");
            _isSignedIn = true;
            AfterTheseRequests([this] { _auditor.OnSignedIn(); });
            ShopGame::Store().Connect();
        }
    });
}

/// The same player signs in again later: switching accounts would need a restart.
void Simulation::LogOut() {
    Tell("the player logs out");
    const auto caller = _auditor.OnAsked(Format("The logout in frame {0}", _frame));
    const bool isLoggedOut =
        Sdk::DozurOvozaSdk::Store::LogoutForStandaloneAuth([this, caller](bool) { _auditor.OnAnswer(caller); });
    _auditor.Check(isLoggedOut, "The player could not log out.");
    // The products stay known, so the game may still ask for purchases while nobody is signed in.
    _isSignedIn = false;
    AfterTheseRequests([this] { _auditor.OnLogout(); });
}

void Simulation::OpenMenu() {
    static constexpr std::array<std::pair<Menu, const char*>, 4> menus{{{Menu::PointCharge, "the point charge"},
                                                                        {Menu::DozurOvozaStore, "the store"},
                                                                        {Menu::Inquiry, "the inquiry"},
                                                                        {Menu::LaurelRankPage, "the rank page"}}};
    const auto& [menu, name] = _dice.Among(menus);
    Tell(Format("the game opens the menu of {0}", name));
    const auto caller = _auditor.OnAsked(Format("The menu of {0} in frame {1}", name, _frame));
    Sdk::DozurOvozaSdk::OpenMenu(menu, [this, caller](const Sdk::MenuEventData&) { _auditor.OnAnswer(caller); });
    // A scene load does not excuse the menu from answering: only a restart makes the auditor
    // forget a caller who is still waiting.
    if (_dice.OneIn(2)) {
        LoadScene("a scene loads in the same frame");
    }
}

/// A page that the link table lacks fails, and so does one that the browser cannot show.
void Simulation::OpenPage() {
    static constexpr std::array<std::pair<Menu, const char*>, 3> pages{
        {{Menu::LaurelRankPage, "the rank page"},
         {Menu::SubscriptionContractPage, "the subscription contract"},
         {Menu::PointCharge, "the point charge"}}};
    const auto& [menu, name] = _dice.Among(pages);
    Tell(Format("the game opens {0} on another device", name));
    const auto caller = _auditor.OnAsked(Format("{0} on another device in frame {1}", name, _frame));
    try {
        Sdk::DozurOvozaSdk::OpenOtherDevice(menu, [this, caller](const Sdk::MenuEventData& result) {
            _auditor.OnAnswer(caller);
            // Success and failure are both fair answers here and only go into the story. What
            // counts is one answer for each caller, and no exception that reaches the game.
            Tell(result.IsSuccess ? "it opens" : "it fails: " + Host::OrEmpty(result.Error));
        });
    } catch (const std::exception& error) {
        _auditor.Check(false, std::string("Opening a page raised into the game: ") + error.what());
    }
}

void Simulation::LoadScene(const std::string& why) {
    Tell(why);
    // The auditor marks the purchases under way before the engine loads, so that one asked for
    // during the load is not taken for one that the load ended.
    _auditor.OnSceneLoad();
    _game.Engine().LoadScene();
}

// Requests already made are taken, and so audited, under the old sign-in state before the action
// changes it. Without that, a request from before a logout would be blamed for carrying the
// player's ids.
void Simulation::AfterTheseRequests(Host::Action<> action) {
    Host::MainThread::Current().Post([this, action = std::move(action)] {
        _web.Take();
        action();
    });
}

// Does nothing while the store is connecting. From a disconnected store it only starts the
// connection, and the Connected listener then calls it again to fetch the products.
void Simulation::Refresh() {
    auto& store = ShopGame::Store();
    if (store.State() == ConnectionState::Disconnected) {
        // The controller refuses to connect, and raises, while nobody is signed in.
        if (_isSignedIn) {
            store.Connect();
        }
    } else if (store.State() == ConnectionState::Connected) {
        // Set when the products are asked for, not when they arrive, so a purchase may be asked
        // for before the list is there.
        _hasProducts = true;
        store.FetchProducts(_game.Products);
    }
}

void Simulation::Buy(const std::string& productId, bool isFromListener) {
    Tell("the game asks for " + productId);
    // The store may refuse within the call. The auditor must know the purchase by then, and it
    // gives such an outcome to this one until OnPurchaseAsked.
    _auditor.OnPurchase(productId, isFromListener);
    ShopGame::Store().Purchase(productId);
    _auditor.OnPurchaseAsked();
}

void Simulation::OnPending(const Host::Purchasing::PendingOrder& order) {
    // A replay comes with the web's answers, and a flow's outcome later in the frame.
    _auditor.OnDelivered(order, !_isTakingAnswers);
    if (_isTakingAnswers) {
        Tell(order.TransactionId() + " is delivered again");
        _auditor.OnReplayed(order);
    } else {
        OnOutcome(order.ProductId(), {.IsSuccess = true, .Token = order.TransactionId()});
    }
    // Before the calm, one order in five is left unconfirmed, to be met again by a later fetch or
    // replay.
    if (_isCalm || !_dice.OneIn(5)) {
        ShopGame::Store().ConfirmPurchase(order);
    }
}

void Simulation::OnOutcome(const std::string& productId, const Auditor::Outcome& outcome) {
    Tell(Format("{0} ends as {1}", productId, Describe(outcome)));
    _auditor.OnOutcome(productId, outcome);
    // Asked from inside a listener, so the auditor holds it as queued until the next frame. After
    // the calm there are none: RunOut could wait longer, and BuyOnceMore counts on exactly one new
    // debit.
    if (!_isCalm && _dice.OneIn(6)) {
        Buy(_dice.Among(_game.Products).Id, true);
    }
}

void Simulation::Frame() {
    // The second tap of a double tap goes through the engine's pointer queue to whatever now lies
    // at that spot. The auditor is not told of it, so a second order placed by it would lack the
    // player's consent and draw a complaint.
    if (const auto control = std::exchange(_tappedTwice, nullptr)) {
        for (const auto action : {Ui::PointerAction::Down, Ui::PointerAction::Up}) {
            _game.Engine().QueuePointer({action, control->Rect().ScreenBox().Center()});
        }
    }
    ++_frame;
    _web.Tick();
    // Comes before the frames run, because queued purchases start with this frame and may get
    // their outcome in it.
    _auditor.OnFrame();
    _isTakingAnswers = true;
    // Posted after the web's tick, so it runs behind the answers that the tick has posted and
    // ahead of the flows. OnPending relies on this to tell a replay from a purchase's own outcome.
    Host::MainThread::Current().Post([this] { _isTakingAnswers = false; });
    _game.RunFrames();
    _web.Take();
    // Drops the purchases that a scene load ended. It waits for the end of the frame because one
    // that the framework refused may hear so during it.
    _auditor.OnFrameEnd();
    _auditor.RaiseComplaint();
}

// Does at most one thing and then runs a frame. A branch throws only when those above it were
// passed over, so real chances are a little lower than the numbers say. At one in 1500, 700 turns
// bring about 0.47 restarts, so somewhat more than a third of full runs see one.
void Simulation::TakeTurn() {
    const bool isIdle = ShopGame::OnScreen().empty();
    if (_dice.OneIn(1500)) {
        Tell("the game restarts");
        // Has to come before Launch, whose new sign-in would otherwise be forgotten along with the
        // callers of the old process.
        _auditor.OnRestart();
        _game.Restart();
        Launch();
    } else if (_dice.OneIn(400)) {
        LoadScene("a scene loads");
    } else if (!_isSignedIn && !_isSigningIn && _dice.OneIn(30)) {
        SignIn();
    } else if (_isSigningIn && _dice.OneIn(6)) {
        Tell("the game asks to sign in once more");
        AskToSignIn();
    } else if (_isSignedIn && _dice.OneIn(500)) {
        LogOut();
    } else if (_dice.OneIn(150)) {
        OpenMenu();
    } else if (_dice.OneIn(150)) {
        OpenPage();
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
    // Where a control leads on, two presses in three choose among those alone; the rest may hit a
    // link or a toggle.
    if (std::ranges::any_of(controls, LeadsOn) && !_dice.OneIn(3)) {
        std::erase_if(controls, std::not_fn(LeadsOn));
    }
    // Among divides by the number of choices, so it must not be given an empty list.
    if (controls.empty()) {
        return;
    }
    const auto control = _dice.Among(controls);
    // Measured before the press, which may close the dialog or move the control.
    const auto spot = control->Rect().ScreenBox().Center();
    if (_dice.OneIn(8)) {
        _tappedTwice = control;
    }
    Press(control);

    // An impatient finger comes down again, on whatever is there by now.
    if (_dice.OneIn(8)) {
        const auto reachable = _hand.Pressable();
        const Host::Ref next = Ui::PointerRouter::ControlOf(Ui::Stage::Current().RectangleAt(spot));
        // An empty spot or a control that cannot be pressed now is not in the list, and the finger
        // then does nothing.
        if (std::ranges::find(reachable, next) != reachable.end()) {
            Press(next);
        }
    }
}

// Needs a dialog on screen, for its name. The auditor reads the title and amount before the press,
// since the press may close the dialog that shows them.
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
            // Gives 50 to 1549 points. This may happen while an order dialog is open, and the
            // auditor then holds the debit against the amount that was shown.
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

// Keeps pressing until five frames in a row have no request, dialog or sign-in. One busy frame
// starts the count again, so work that begins a frame or two after the last still gets finished.
void Simulation::RunOut() {
    for (int quietFrames = 0, frames = 0; quietFrames < 5; ++frames) {
        const auto stuck = _isSigningIn ? "The sign-in never ends."
                                        : "The player is stuck with " + Host::Join(ShopGame::OnScreen(), ", ");
        _auditor.Check(frames < Patience, stuck);
        PressSomething();
        Frame();
        const bool isQuiet = _web.IsIdle() && ShopGame::OnScreen().empty() && !_isSigningIn;
        quietFrames = isQuiet ? quietFrames + 1 : 0;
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
    // The rounds above ask for products; this asks for the purchases themselves, so the auditor
    // has heard of each payment it can before it checks the debits.
    ShopGame::Store().FetchPurchases();
    RunOut();
}

// Shows that nothing left over from the run blocks a new purchase. The ledger is counted after
// everything has run out, so exactly one more debit must be this purchase's.
void Simulation::BuyOnceMore() {
    auto& service = _game.Service;
    const auto debits = service.Ledger.size();
    service.Player.Balance = 100'000;
    Buy(_game.Products.at(_dice.Below(2)).Id);
    // Presses nothing while it waits, so another dialog in the way ends in a complaint.
    for (int frames = 0; !UiDriver::IsShown(Dialogs::Order); ++frames) {
        _auditor.Check(frames < Patience, "A new purchase is stuck with " + Host::Join(ShopGame::OnScreen(), ", "));
        Frame();
    }
    // Pressed directly rather than by chance, since a random press might cancel the order.
    Press(UiDriver::Find(Dialogs::Order, "_positiveButton").Get<Ui::Control>());
    RunOut();
    _auditor.Check(service.Ledger.size() == debits + 1, "A new purchase could not be paid for.");
}

void Simulation::Tell(const std::string& event) {
    // The frame number is padded to five places so that the events line up, and it runs on across
    // restarts.
    _story.push_back(Format("{0:>5}  {1}", _frame, event));
}

} // namespace Testing
