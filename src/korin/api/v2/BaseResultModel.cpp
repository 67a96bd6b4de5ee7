#include <korin/api/v2/BaseResultModel.h>
#include <korin/common/JsonUtility.h>

namespace Korin::Games::Sdk::Tessera::Api::Version2 {

std::optional<BaseResultModel> BaseResultModel::CreateInstance(const Host::Text& body) {
    try {
        return body ? Util::JsonUtility::Deserialize<std::optional<BaseResultModel>>(*body) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace Korin::Games::Sdk::Tessera::Api::Version2
