#pragma once

#include "sandbox/service/Books.h"
#include "sandbox/service/Catalogue.h"
#include "sandbox/service/Deployment.h"
#include "sandbox/service/Faults.h"

#include <host/core/Clock.h>
#include <host/net/HttpPort.h>

#include <functional>
#include <string>

namespace Sandbox {

/// What a request must carry.
struct Credentials {
    std::string ApiKey = "sandbox-api-key";
    std::string OpenId = "sandbox-open-id";
    std::string AccessToken = "sandbox-access-token";
    /// What the user-info call exchanges for the open id and the access token.
    std::string OnetimeToken = "sandbox-onetime-token";
    /// Signs usage records and receipts.
    std::string SigningKey = "sandbox-signing-key";
};

/// The one player that the service knows.
struct Player {
    Points Balance = 5000;
    bool HasCard = false;
    bool IsAdult = false;
    /// What one visit to the point-charge page adds.
    Points ChargeAmount = 10000;
    std::string RankName = "ゴールド";
    int GamesId = 1001;
    int ViewerId = 2002;
};

/// A stand-in for the payment service, the usage log and the platform's web pages: a function from request to answer,
/// whose whole state lies open to be set up and read. The same requests always get the same answers.
///
/// It belongs to one thread. `ServiceServer` shares it between threads and serves it over HTTPS.
class PaymentService : public Books {
public:
    static constexpr int ApplicationId = 4242;

    /// A host that it does not serve, like a lost connection, gives a connection error.
    Host::Net::WebResponse Handle(const Host::Net::WebRequest& request);

    /// Does what the player would do on that page: charges points or registers a card. Any other URL does nothing.
    void Visit(std::string_view url);

    /// The link table with this service's signing key, to be read in place of the asset `LinkTableAsset`.
    std::string LinkTable() const { return LinkTableWithKey(Credentials.SigningKey); }

    Sandbox::Catalogue Catalogue = DemoCatalogue();
    Sandbox::Player Player;
    Sandbox::Credentials Credentials;
    FaultPlan Faults;
    /// Unless it is replaced, time stands still at noon of 2024/1/31 in Japan.
    std::function<Host::Instant()> Now = [] { return Host::Instant(std::chrono::seconds(1'706'670'000)); };
};

} // namespace Sandbox
