#include <host/core/Application.h>
#include <host/core/Format.h>
#include <korin/store/BridgeJsonUtility.h>
#include <korin/store/android/CommandText.h>

namespace Korin::Games::Sdk::Store::Android::CommandText {
namespace {

template <class WriteNested>
std::string Members(const Fields& fields, std::string_view beforeKey, WriteNested writeNested) {
    std::vector<std::string> members;
    for (const auto& [key, value, nested] : fields) {
        members.push_back(Host::Format("{0}\"{1}\":{2}", beforeKey, key, nested.empty() ? value : writeNested(nested)));
    }
    return Host::Join(members, ",");
}

} // namespace

Field Object(std::string_view key, Fields fields) {
    return {.Key = key, .Nested = std::move(fields)};
}

std::string Quoted(const Host::Text& text) {
    return Host::Format("\"{0}\"", Util::BridgeJsonUtility::EscapeSpecialCharactersForJson(text));
}

std::string Flag(bool flag) {
    return flag ? "True" : "False";
}

std::string Compact(const Fields& fields, std::string_view beforeKey) {
    return "{" + Members(fields, beforeKey, [](const Fields& nested) { return Compact(nested); }) + "}";
}

std::string Spaced(const Fields& fields, std::size_t depth) {
    const auto indent = [](std::size_t level) { return std::string(3 * level, ' '); };
    const auto writeNested = [depth](const Fields& nested) { return Spaced(nested, depth + 1); };
    return "{" + Members(fields, indent(depth), writeNested) + indent(depth - 1) + "}";
}

Fields Engine(std::string_view engineName, const Callback* callback) {
    Fields fields{{"gameEngineName", Quoted(std::string(engineName))},
                  {"gameEngineVersion", Quoted(std::string(Host::EngineVersion))}};
    if (callback) {
        const Fields target{{"gameObject", Quoted(callback->GameObject)}, {"methodName", Quoted(callback->MethodName)}};
        fields.push_back(Object("gameEngineParameter", {Object("callback", target)}));
    }
    return fields;
}

Fields Envelope(const char* kind, Field params, Fields engine, const char* sdkType) {
    return {Object("function", {{"kind", Quoted(kind)}, std::move(params)}),
            Object("gameEngine", std::move(engine)),
            {"sdkType", Quoted(sdkType)}};
}

} // namespace Korin::Games::Sdk::Store::Android::CommandText
