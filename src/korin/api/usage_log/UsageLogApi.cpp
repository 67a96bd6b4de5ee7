#include <korin/api/usage_log/UsageLogApi.h>
#include <korin/common/JsonUtility.h>
#include <korin/common/WebLinks.h>

namespace Korin::Games::Sdk::Receipt::StoreWeb::Api::UsageLog {

namespace Links = KORIN::Games::Tessera;

std::string EventLogRequestModel::ToJson() const {
    return Util::JsonUtility::Serialize(*this);
}

std::string ErrorLogRequestModel::ToJson() const {
    return Util::JsonUtility::Serialize(*this);
}

Host::Task<> UsageLogResponse::Parse(std::string /*body*/) {
    co_return;
}

UsageLogApi::UsageLogApi(std::shared_ptr<const UsageLogRequestBase> requestModel, Host::Text openId,
                         Host::Text accessToken)
    : AbstractStoreWebApi(std::move(openId), std::move(accessToken)), _requestModel(std::move(requestModel)) {}

Host::Task<UsageLogResponse> UsageLogApi::ParseResponse(std::string responseBody) const {
    UsageLogResponse response;
    const auto parsing = response.Parse(std::move(responseBody));
    co_await parsing;
    co_return response;
}

Host::Text UsageLogApi::ApiEndPoint() const {
    return Links::WebLinksCaller::GetLinksValue(Links::LinkType::ENDPOINT_STORE_WEB_API_USAGE);
}

} // namespace Korin::Games::Sdk::Receipt::StoreWeb::Api::UsageLog
