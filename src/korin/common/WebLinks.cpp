/*
 * Looks up links by key in a JSON table shipped with the game. WebLinksCaller loads the production
 * table through ParseLinks, which turns key names into LinkType values, and then asks WebLinks for
 * one row. Failures are logged and come back as values: null for a missing table, empty text for a
 * missing row.
 */
#include <korin/common/JsonAsset.h>
#include <korin/common/WebLinks.h>

namespace KORIN::Games::Tessera {
namespace {

struct NamedKey {
    LinkType Type;
    std::string_view Name;
};

// Serves both directions: name to key when parsing, key to name when logging. A LinkType without
// an entry here can never be loaded from the table.
constexpr NamedKey Keys[] = {
    {LinkType::ENVIRONMENT_TYPE, "ENVIRONMENT_TYPE"},
    {LinkType::DOMAIN_BS, "DOMAIN_BS"},
    {LinkType::DOMAIN_BS_SBX, "DOMAIN_BS_SBX"},
    {LinkType::DOMAIN_AE, "DOMAIN_AE"},
    {LinkType::DOMAIN_AE_SBX, "DOMAIN_AE_SBX"},
    {LinkType::DOMAIN_STORE_WEB_API, "DOMAIN_STORE_WEB_API"},
    {LinkType::DOMAIN_TESSERA_IOS, "DOMAIN_TESSERA_IOS"},
    {LinkType::DOMAIN_TESSERA_SBX_IOS, "DOMAIN_TESSERA_SBX_IOS"},
    {LinkType::STORE_WEB_API_APP_KEY, "STORE_WEB_API_APP_KEY"},
    {LinkType::URL_SUBSCRIPTION_CONTRACT_GENERAL, "URL_SUBSCRIPTION_CONTRACT_GENERAL"},
    {LinkType::URL_SUBSCRIPTION_CONTRACT_ADULT, "URL_SUBSCRIPTION_CONTRACT_ADULT"},
    {LinkType::URL_LAUREL_RANK_GENERAL, "URL_LAUREL_RANK_GENERAL"},
    {LinkType::URL_LAUREL_RANK_ADULT, "URL_LAUREL_RANK_ADULT"},
    {LinkType::URL_SUPPORT_FORM_GENERAL, "URL_SUPPORT_FORM_GENERAL"},
    {LinkType::URL_SUPPORT_FORM_ADULT, "URL_SUPPORT_FORM_ADULT"},
    {LinkType::ENDPOINT_STORE_WEB_API_USAGE, "ENDPOINT_STORE_WEB_API_USAGE"},
};

std::string NameOf(LinkType type) {
    const auto* key = std::ranges::find(Keys, type, &NamedKey::Type);
    // A value without an entry is shown as its number: TwinIf(true, STORE_WEB_API_APP_KEY) gives
    // 41, logged as "41".
    return key != std::end(Keys) ? std::string(key->Name) : std::to_string(static_cast<std::int32_t>(type));
}

struct Row {
    // Kept as text, so an unknown name merely fails the lookup in ParseLinks and the other rows
    // still load.
    std::string Key;
    Host::Text Value;

    static constexpr auto Contract() {
        return std::tuple{Host::Json::Member{"linkType", &Row::Key}, Host::Json::Member{"value", &Row::Value}};
    }
};

/// A row whose key this version does not know is left out.
WebLinks ParseLinks(std::string_view text) {
    std::vector<WebLinks::LinksElement> links;
    for (auto& row : Host::Json::ReadFields<std::vector<Row>>(text)) {
        if (const auto* key = std::ranges::find(Keys, row.Key, &NamedKey::Name); key != std::end(Keys)) {
            links.push_back({key->Type, std::move(row.Value)});
        }
    }
    return WebLinks(std::move(links));
}

} // namespace

Host::Text WebLinks::GetValue(LinkType type) const {
    if (const auto row = std::ranges::find(_links, type, &LinksElement::LinkType); row != _links.end()) {
        return row->Value;
    }
    Host::Log::Error(Host::Format("WebLinks.GetUrl | link not found type={0}", NameOf(type)));
    return "";
}

Host::Text WebLinksCaller::GetLinksValue(LinkType type) {
    // The asset path comes out as "KORIN/Links/ProdLinks".
    if (const auto links = LoadJsonAsset<WebLinks>(std::string(ResourcePath).append(ProductionLinksName), ParseLinks)) {
        return links->GetValue(type);
    }
    Host::Log::Error(Host::Format("WebLinksCaller.Load | failed to load links file={0}", ProductionLinksName));
    return std::nullopt;
}

bool WebLinksCaller::IsProduction() {
    // Null and empty text both differ from the expected name, so a missing table or row means not
    // production.
    return GetLinksValue(LinkType::ENVIRONMENT_TYPE) == ProductionTypeName;
}

} // namespace KORIN::Games::Tessera
