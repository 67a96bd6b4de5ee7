#include "sandbox/service/Deployment.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

namespace Sandbox {
namespace {

using Json = nlohmann::json;

constexpr const char* PagesHost = "pages.korin.test";

Json ReadAsset(const std::string& file) {
    return Json::parse(std::ifstream(STORE_SDK_ASSET_DIR "/" + file));
}

struct Deployment {
    Deployment() {
        std::map<std::string, std::string> links;
        for (const auto& row : LinkTable) {
            links.emplace(row.at("linkType"), row.at("value"));
        }
        const auto settings = ReadAsset("KORIN/Deployment.json");
        for (const std::string twin : {"", "_SBX"}) {
            Sites[links.at("DOMAIN_AE" + twin)] = Site::Payment;
            for (const auto* suffix : {"generalDomainSuffix", "adultDomainSuffix"}) {
                Sites[links.at("DOMAIN_BS" + twin) + settings.at(suffix).get<std::string>()] = Site::Rank;
            }
        }
        Sites[settings.at("clientAccessHost").get<std::string>()] = Site::ClientAccess;
        Sites[links.at("DOMAIN_STORE_WEB_API")] = Site::UsageLog;
        Sites[PagesHost] = Site::Pages;
        UsageLogPath = links.at("ENDPOINT_STORE_WEB_API_USAGE");
    }

    Json LinkTable = ReadAsset(LinkTableAsset);
    std::map<std::string, Site, std::less<>> Sites;
    std::string UsageLogPath;
};

const Deployment& Shipped() {
    static const Deployment deployment;
    return deployment;
}

} // namespace

std::optional<Site> SiteOf(std::string_view hostName) {
    const auto& sites = Shipped().Sites;
    const auto known = sites.find(hostName);
    return known == sites.end() ? std::nullopt : std::optional(known->second);
}

std::vector<std::string> HostNames() {
    std::vector<std::string> names;
    for (const auto& entry : Shipped().Sites) {
        names.push_back(entry.first);
    }
    return names;
}

const std::string& UsageLogPath() {
    return Shipped().UsageLogPath;
}

std::string LinkTableWithKey(std::string_view signingKey) {
    auto table = Shipped().LinkTable;
    for (auto& row : table) {
        if (row.at("linkType") == "STORE_WEB_API_APP_KEY") {
            row["value"] = signingKey;
        }
    }
    return table.dump();
}

std::string PageUrl(std::string_view path) {
    return std::string("https://").append(PagesHost).append(path);
}

std::string PointChargeUrl() {
    return PageUrl("/point-charge");
}

std::string CardRegistrationUrl() {
    return PageUrl("/card-registration");
}

} // namespace Sandbox
