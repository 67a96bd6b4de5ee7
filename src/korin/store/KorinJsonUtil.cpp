#include <korin/store/KorinJsonUtil.h>

#include <array>

namespace Korin::Games::Sdk::Store::Android {
namespace {

/// Reads the text whose opening quote is at `place`, and leaves `place` on its closing quote. Absent if it has none.
Host::Text ReadQuoted(std::string_view text, std::size_t& place) {
    std::string content;
    while (++place < text.size()) {
        if (text[place] == '"') {
            return content;
        }
        if (text[place] == '\\' && place + 1 < text.size()) {
            ++place;
            content += text[place] == '"' ? "" : "\\";
        }
        content += text[place];
    }
    return std::nullopt;
}

} // namespace

Host::Text KorinJsonUtil::RemoveEmpty(const Host::Text& json) {
    static constexpr std::array fragments{
        R"("param":null,)",     R"("adjustVga":null)", R"(,"gameEngineParameter":null)",
        R"(,"size":null)",      R"(,"setting":null)",  R"(,"endpoint":null)",
        R"(,"oauth":null)",     R"(,"filter":null)",   R"(,"fields":[])",
        R"(,"paymentId":null)", R"(,"appId":null)",    R"(,"executedTime":null)",
        R"(,"message":null)",   R"(,"userId":null)"};
    if (!json) {
        return json;
    }
    auto text = *json;
    for (const char* fragment : fragments) {
        text = Host::ReplaceAll(text, fragment, "");
    }
    return Host::ReplaceAll(text, ":{,", ":{");
}

Host::Text KorinJsonUtil::GetHeadersJson(std::string_view key, const Host::Text& json) {
    const auto text = Host::OrEmpty(json);
    const auto open = text.find('{', text.find(key));
    if (open == std::string::npos) {
        return std::nullopt;
    }
    auto close = open + 1;
    for (; close < text.size() && text[close] != '}'; ++close) {
        if (text[close] == '"') {
            ReadQuoted(text, close);
        }
    }
    return text.substr(open + 1, close - open - 1);
}

Host::Dictionary<std::string> KorinJsonUtil::GetHeadersDictionary(const Host::Text& text) {
    const auto block = Host::OrEmpty(text);
    std::vector<std::string> quoted;
    for (auto place = block.find('"'); place < block.size(); place = block.find('"', place + 1)) {
        if (auto content = ReadQuoted(block, place)) {
            quoted.push_back(std::move(*content));
        }
    }
    Host::Dictionary<std::string> headers;
    for (std::size_t index = 0; index + 1 < quoted.size(); index += 2) {
        headers.Set(quoted[index], quoted[index + 1]);
    }
    return headers;
}

} // namespace Korin::Games::Sdk::Store::Android
