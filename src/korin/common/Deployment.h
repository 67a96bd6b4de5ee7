#pragma once

#include <host/json/Contract.h>

#include <string>

namespace KORIN::Games::Tessera {

/// The values of a deployment that have no key in the link table, from the asset "KORIN/Deployment".
struct Deployment {
    /// What follows the host stem `LinkType::DOMAIN_BS`, with its leading dot.
    std::string GeneralDomainSuffix;
    std::string AdultDomainSuffix;
    std::string ClientAccessHost;
    /// The URLs that tell of maintenance.
    std::string GeneralStatusPage;
    std::string AdultStatusPage;

    /// A missing asset is logged, and all values are then empty.
    static Deployment Current();

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"generalDomainSuffix", &Deployment::GeneralDomainSuffix},
                          Member{"adultDomainSuffix", &Deployment::AdultDomainSuffix},
                          Member{"clientAccessHost", &Deployment::ClientAccessHost},
                          Member{"generalStatusPage", &Deployment::GeneralStatusPage},
                          Member{"adultStatusPage", &Deployment::AdultStatusPage}};
    }
};

} // namespace KORIN::Games::Tessera
