#pragma once

#include <host/core/Text.h>
#include <host/json/Contract.h>

#include <optional>

namespace Korin::Games::Sdk::Engine::Purchasing {

/// The terms of sale that the order dialogs show. One that is missing hides its line.
struct DozurOvozaTerms {
    Host::Text PeriodTimeDescription{};
    /// This and the next two are URLs.
    Host::Text TermOfDelivery{};
    Host::Text TermOfPayment{};
    Host::Text ReturnPolicy{};

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"periodTimeDescription", &DozurOvozaTerms::PeriodTimeDescription},
                          Member{"termOfDelivery", &DozurOvozaTerms::TermOfDelivery},
                          Member{"termOfPayment", &DozurOvozaTerms::TermOfPayment},
                          Member{"returnPolicy", &DozurOvozaTerms::ReturnPolicy}};
    }
};

/// What the game sends along with every order, as JSON. It comes back in the receipt.
struct DeveloperPayload {
    std::optional<Purchasing::DozurOvozaTerms> DozurOvozaTerms = Purchasing::DozurOvozaTerms{};
    Host::Text ObfuscatedAccountId{};
    Host::Text ObfuscatedProfileId{};

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"dozurOvozaTerms", &DeveloperPayload::DozurOvozaTerms},
                          Member{"obfuscatedAccountId", &DeveloperPayload::ObfuscatedAccountId}.OmittedWhenAbsent(),
                          Member{"obfuscatedProfileId", &DeveloperPayload::ObfuscatedProfileId}.OmittedWhenAbsent()};
    }
};

} // namespace Korin::Games::Sdk::Engine::Purchasing
