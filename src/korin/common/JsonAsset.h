#pragma once

#include <host/core/Format.h>
#include <host/core/Log.h>
#include <host/core/Resources.h>
#include <host/json/Json.h>

// The platform names this one namespace in capitals; the rest of the client is under Korin::Games::Sdk.
namespace KORIN::Games::Tessera {

/// The record that `parse` makes of the JSON asset at `resourcePath`, which has no extension. Null when the asset is
/// missing, or is malformed, which is logged.
template <class T, class Parse>
std::shared_ptr<const T> LoadJsonAsset(std::string_view resourcePath, Parse parse) {
    const auto file = std::string(resourcePath) + ".json";
    try {
        return Host::Resources::Load<T>(file, parse);
    } catch (const Host::Json::ReadError& error) {
        Host::Log::Error(Host::Format("JsonAsset.Load:exception | {0}: {1}", file, error.what()));
        return nullptr;
    }
}

} // namespace KORIN::Games::Tessera
