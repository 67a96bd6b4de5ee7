#pragma once

#include <host/core/Text.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace KORIN::Games::Tessera {

/// The keys of the link table. A sandbox or adult key is its production or general key plus one.
enum class LinkType : std::int32_t {
    ENVIRONMENT_TYPE = -1,
    DOMAIN_BS = 0,
    DOMAIN_BS_SBX = 1,
    DOMAIN_AE = 10,
    DOMAIN_AE_SBX = 11,
    DOMAIN_STORE_WEB_API = 20,
    DOMAIN_TESSERA_IOS = 30,
    DOMAIN_TESSERA_SBX_IOS = 31,
    STORE_WEB_API_APP_KEY = 40,
    URL_SUBSCRIPTION_CONTRACT_GENERAL = 1000,
    URL_SUBSCRIPTION_CONTRACT_ADULT = 1001,
    URL_LAUREL_RANK_GENERAL = 1010,
    URL_LAUREL_RANK_ADULT = 1011,
    URL_SUPPORT_FORM_GENERAL = 1020,
    URL_SUPPORT_FORM_ADULT = 1021,
    ENDPOINT_STORE_WEB_API_USAGE = 2000,
};

/// `first`, or its sandbox or adult twin when `isTwin` is set.
constexpr LinkType TwinIf(bool isTwin, LinkType first) {
    return static_cast<LinkType>(static_cast<std::int32_t>(first) + (isTwin ? 1 : 0));
}

/// The domains, URLs and signing key of one environment.
class WebLinks {
public:
    struct LinksElement {
        Tessera::LinkType LinkType{};
        Host::Text Value;
    };

    explicit WebLinks(std::vector<LinksElement> links = {}) : _links(std::move(links)) {}

    /// The value of the first row with that key. A missing row is logged and gives the empty text.
    Host::Text GetValue(LinkType type) const;

private:
    std::vector<LinksElement> _links;
};

/// Reads the link table that ships with the game: a JSON array of {"linkType": the key's name, "value": text}.
class WebLinksCaller {
public:
    static constexpr std::string_view ProductionLinksName = "ProdLinks";
    static constexpr std::string_view StagingLinksName = "STGLinks";

    /// Never raises: a missing table is logged and gives nothing.
    static Host::Text GetLinksValue(LinkType type);
    static bool IsProduction();

private:
    static constexpr std::string_view ResourcePath = "KORIN/Links/";
    static constexpr std::string_view ProductionTypeName = "Production";
    static constexpr std::string_view StagingTypeName = "Staging";
};

} // namespace KORIN::Games::Tessera
