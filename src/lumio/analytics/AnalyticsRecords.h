#pragma once

#include <host/core/Text.h>
#include <host/json/Contract.h>

namespace Lumio::Sdk::Engine::DataAnalyst {

/// What the attribution service needs to know of the game.
struct DataAnalystConfig {
    /// The game's developer key. It is a secret, and never reaches the log.
    Host::Text DevKey{};
    Host::Text AppsflyerId{};
    Host::Text AdvertisingId{};
    Host::Text AppId{};
    Host::Text AppVersionName{};

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"appsflyerDevKey", &DataAnalystConfig::DevKey},
                          Member{"appsflyerId", &DataAnalystConfig::AppsflyerId},
                          Member{"advertisingId", &DataAnalystConfig::AdvertisingId},
                          Member{"appId", &DataAnalystConfig::AppId},
                          Member{"appVersionName", &DataAnalystConfig::AppVersionName}};
    }
};

/// Where a custom event comes from.
struct GameTrackingData {
    Host::Text platform;
    Host::Text serviceId;
    Host::Text channel;
    Host::Text usersn;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"platform", &GameTrackingData::platform},
                          Member{"serviceId", &GameTrackingData::serviceId},
                          Member{"channel", &GameTrackingData::channel}, Member{"usersn", &GameTrackingData::usersn}};
    }
};

} // namespace Lumio::Sdk::Engine::DataAnalyst
