#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the service is found. The hosts are those of the project's own assets, which are read once.
namespace Sandbox {

inline constexpr const char* LinkTableAsset = "KORIN/Links/ProdLinks.json";

/// What a host is for. A sandbox twin and an adult twin serve the same as their host.
enum class Site { Payment, Rank, ClientAccess, UsageLog, Pages };

std::optional<Site> SiteOf(std::string_view hostName);
std::vector<std::string> HostNames();
const std::string& UsageLogPath();
std::string LinkTableWithKey(std::string_view signingKey);

/// The URL of one of the service's own pages or banners.
std::string PageUrl(std::string_view path);
std::string PointChargeUrl();
std::string CardRegistrationUrl();

} // namespace Sandbox
