/*
 * Carries each request from the game to the service and its answer back, with a delay in frames
 * drawn from the dice for either leg. Tick collects what the game has sent through Take, then
 * moves the transfers on. While the service handles a request, the hook set in the constructor may
 * choose a fault, and `_isFaulting` passes that choice back to Tick, which reports it through
 * OnAnswered.
 */
#include "tests/simulation/UnreliableWeb.h"

#include <host/core/Format.h>

namespace Testing {

using Sandbox::Fault;

UnreliableWeb::UnreliableWeb(ShopGame& game, Dice& dice) : _game(game), _dice(dice), _faultRate(4 + dice.Below(20)) {
    _game.Http->Server = nullptr;
    _game.Service.Faults.Hook = [this](const auto& request, auto path) { return ChooseFault(request, path); };
}

// Waiting is emptied before OnSent hears of anything, so a request sent by a listener lands in the
// fresh list and is left for the next Take.
void UnreliableWeb::Take() {
    _game.Http->Requests.clear();
    for (auto& exchange : std::exchange(_game.Http->Waiting, {})) {
        Host::CallIfSet(OnSent, exchange.Request);
        _transfers.push_back({std::move(exchange), Latency()});
    }
}

void UnreliableWeb::Tick() {
    Take();
    for (auto transfer = _transfers.begin(); transfer != _transfers.end();) {
        // With 2 frames left the request is handled on the third Tick. If the answer then draws 0,
        // the condition below delivers it in that same Tick.
        if (!transfer->Response && transfer->FramesLeft-- == 0) {
            _isFaulting = false;
            transfer->Response = _game.Service.Handle(transfer->Exchange.Request);
            transfer->IsFaulted = std::exchange(_isFaulting, false);
            transfer->FramesLeft = Latency();
        }
        if (transfer->Response && transfer->FramesLeft-- == 0) {
            const bool isClean = !transfer->IsFaulted && transfer->Response->Status == 200;
            Host::CallIfSet(OnAnswered, transfer->Exchange.Request, isClean);
            // The game may react at once. Requests taken meanwhile join the end of the list, which
            // leaves this iterator valid.
            transfer->Exchange.Answer(std::move(*transfer->Response));
            transfer = _transfers.erase(transfer);
        } else {
            ++transfer;
        }
    }
}

// Delays already drawn still run down, and a faulty answer already on its way still arrives.
void UnreliableWeb::Recover() {
    _hasRecovered = true;
    _game.Service.Faults.Clear();
}

/// Now and then it is long enough for whole purchases to happen meanwhile.
int UnreliableWeb::Latency() {
    return _hasRecovered ? 0 : _dice.Below(_dice.OneIn(40) ? 150 : 3);
}

namespace {

/// The service did what was asked, and the answer is lost on its way back.
Fault AfterEffect(Fault fault) {
    fault.TakesEffect = true;
    return fault;
}

} // namespace

std::optional<Fault> UnreliableWeb::ChooseFault(const Host::Net::WebRequest& request, std::string_view path) {
    // The lost answer has two rows, which doubles its weight in an even draw.
    static const std::vector<std::pair<const char*, Fault>> faults{
        {"is lost", Fault::LostBeforeEffect()},
        {"takes effect, but its answer is lost", Fault::LostAfterEffect()},
        {"takes effect, but its answer is lost", Fault::LostAfterEffect()},
        {"takes effect, and is answered with a page", Fault::Garbage()},
        {"takes effect, and is answered with nothing", Fault::Garbage("")},
        {"takes effect, and is answered with null", Fault::Garbage("null")},
        {"takes effect, and is answered with {}", Fault::Garbage("{}")},
        {"meets maintenance", Fault::Maintenance()},
        {"meets a bad gateway", Fault::Status(502, "<html>Bad gateway")},
        {"takes effect, and meets a bad gateway", AfterEffect(Fault::Status(502, "<html>Bad gateway"))},
        {"takes effect, and is answered with a service error", AfterEffect(Fault::V1Error(500, "500000"))},
        {"meets a service error", Fault::V1Error(500, "500000")},
        {"is refused for its login", Fault::V1Error(401, "500304")},
        {"is refused for its card", Fault::V2Error(422, "E-041-422-010")},
        {"is refused as bought already", Fault::V2Error(422, "E-041-422-013")},
        {"is refused as cancelled already", Fault::V2Error(422, "E-041-422-014")},
    };
    if (!_dice.OneIn(_faultRate)) {
        return std::nullopt;
    }
    const auto& [what, fault] = _dice.Among(faults);
    _isFaulting = true;
    // A fault on the usage log goes untold here, yet OnAnswered still hears that the answer was
    // not clean.
    if (path != Sandbox::UsageLogPath()) {
        Host::CallIfSet(OnFault, Host::Format("{0} {1} {2}", request.Method, path, what));
    }
    return fault;
}

} // namespace Testing
