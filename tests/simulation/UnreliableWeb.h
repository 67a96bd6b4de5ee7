#pragma once

#include "tests/shop/ShopGame.h"
#include "tests/simulation/Dice.h"

#include <list>

namespace Testing {

/// Stands between a game and its service. A request reaches the service late, and its answer comes back later still,
/// so they overtake each other; both also outlive the game that sent them.
class UnreliableWeb {
public:
    UnreliableWeb(ShopGame& game, Dice& dice);
    UnreliableWeb(const UnreliableWeb&) = delete;
    UnreliableWeb& operator=(const UnreliableWeb&) = delete;

    /// Moves everything on by a frame.
    void Tick();
    /// Takes the requests that the game has sent since, so that `OnSent` hears of each before the next thing happens.
    void Take();
    bool IsIdle() const { return _transfers.empty() && _game.Http->Waiting.empty(); }

    /// From now on nothing fails, and nothing new is late.
    void Recover();

    Host::Action<const Host::Net::WebRequest&> OnSent;
    /// Whether the service's own answer came back, met no fault and said 200.
    Host::Action<const Host::Net::WebRequest&, bool> OnAnswered;
    Host::Action<const std::string&> OnFault;

private:
    struct Transfer {
        MemoryHttp::Exchange Exchange;
        int FramesLeft = 0;
        /// Absent until the request has reached the service.
        std::optional<Host::Net::WebResponse> Response{};
        bool IsFaulted = false;
    };

    int Latency();
    std::optional<Sandbox::Fault> ChooseFault(const Host::Net::WebRequest& request, std::string_view path);

    ShopGame& _game;
    Dice& _dice;
    /// One request in this many fails.
    int _faultRate;
    bool _hasRecovered = false;
    /// Whether the request that the service is handling meets a fault.
    bool _isFaulting = false;
    std::list<Transfer> _transfers;
};

} // namespace Testing
