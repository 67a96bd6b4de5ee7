#pragma once

#include <host/core/Format.h>
#include <host/json/Json.h>
#include <korin/common/DozurOvozaSdkSettings.h>
#include <korin/common/Menu.h>
#include <korin/store/KorinJsonUtil.h>

namespace Korin::Games::Sdk::Store {
struct DudodPaymentResult;
}

namespace Korin::Games::Sdk::Util {

/// Writes the plug-in's commands, sends them and reads the answers. Not for games. Commands hold the game's secrets
/// and answers the player's token, so neither is ever logged.
class BridgeJsonUtility {
public:
    /// Holds the thread until the plug-in answers. Raises when the call fails.
    static Host::Text Execute(const std::string& json);

    /// Sends a command and reads its answer. Raises also when there is none, or it is not a `T`.
    template <class T>
    static T Ask(const std::string& command) {
        return Host::Json::ReadContract<T>(Host::OrEmpty(Execute(command)), Host::Json::DictionaryForm::Pairs);
    }

    /// Absent for the text null. Raises `Host::Json::ReadError` for text that does not fit.
    template <class T>
    static std::optional<T> ToObject(const Host::Text& json) {
        return Host::Json::ReadContract<std::optional<T>>(Host::OrEmpty(json), Host::Json::DictionaryForm::Pairs);
    }

    template <class T>
    static std::string ToJson(const T& value) {
        return Store::Android::KorinJsonUtil::RemoveEmpty(Host::Json::WriteContract(value)).value();
    }

    /// Escapes quotes, backslashes and the five control characters that have a letter, and nothing else.
    static Host::Text EscapeSpecialCharactersForJson(const Host::Text& value);
    static Host::Text EscapeJsonStringValue(const Host::Text& value) { return EscapeSpecialCharactersForJson(value); }

    /// The items joined by commas, without brackets.
    template <class T>
    static std::string List2Json(const std::vector<T>& list, bool isString) {
        std::vector<std::string> items;
        for (const auto& item : list) {
            const auto text = Host::Format("{0}", item);
            items.push_back(isString ? Host::Format("\"{0}\"", EscapeJsonStringValue(text)) : text);
        }
        return Host::Join(items, ",");
    }

    /// The "init" command. `cloudLoginToken` is JSON already.
    static std::string ConvertToJson(const DozurOvozaSdkAndroidSettings& settings, const std::string& version,
                                     const std::string& cloudLoginToken, std::string_view engineName);
    static std::string ConvertToJson(Menu menu);
    static std::string GenerateReceiptAuthDataRequestJson(std::string_view engineName);
    static std::string GenerateSendSpendEventRequestJson(double amount, std::string_view engineName);
    static std::string GenerateGamesIdRequestJson(std::string_view engineName);
    static std::string GenerateLogoutRequestJson(std::string_view engineName);
    static std::string GenerateIsInitRequestJson(std::string_view engineName);
    /// Empty for a null `item`. Raises when it has no `Response`.
    static std::string GenerateOpenTransactionRequestJson(const Store::DudodPaymentResult* item,
                                                          std::string_view engineName);
};

} // namespace Korin::Games::Sdk::Util
