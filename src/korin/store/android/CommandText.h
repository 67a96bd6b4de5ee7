#pragma once

#include <korin/common/SettingsRecords.h>

#include <string>
#include <string_view>
#include <vector>

/// The pieces that commands are put together from. Their order and spacing are part of the plug-in's wire format.
namespace Korin::Games::Sdk::Store::Android::CommandText {

/// A key with its finished value, or with the fields of a nested object.
struct Field {
    std::string_view Key;
    std::string Value{};
    std::vector<Field> Nested{};
};
using Fields = std::vector<Field>;

Field Object(std::string_view key, Fields fields);

/// Escaped and in quotes. An absent text is written as an empty one.
std::string Quoted(const Host::Text& text);
/// The plug-in takes True and False capitalised, so a command is not strict JSON.
std::string Flag(bool flag);

/// An object without white space, but for `beforeKey`.
std::string Compact(const Fields& fields, std::string_view beforeKey = {});
/// An object on one line, with three spaces for each level of nesting before its keys and closing braces.
std::string Spaced(const Fields& fields, std::size_t depth = 1);

/// Names the engine and, for a command that is answered later, where that answer goes.
Fields Engine(std::string_view engineName, const Callback* callback = nullptr);
/// The three keys of every command. `params` is the command itself.
Fields Envelope(const char* kind, Field params, Fields engine, const char* sdkType);

} // namespace Korin::Games::Sdk::Store::Android::CommandText
