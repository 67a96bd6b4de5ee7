#pragma once

#include <host/json/Reader.h>
#include <host/json/Writer.h>

/// JSON to and from models that list their keys (see `Member`). Any thread may use it.
///
/// Readers take members in the order of the text, skip keys that the model does not list, and raise `ReadError` for
/// malformed text or a value that does not fit its member. Ask for a `std::optional<T>` where the whole text may be
/// null.
namespace Host::Json {

/// Data-contract JSON: a member that the text lacks is absent, zero or false, whatever its default.
template <class T>
T ReadContract(std::string_view text, DictionaryForm dictionaries) {
    T result{};
    Reader{.Dictionaries = dictionaries}.Read(Document(text).Root(), result);
    return result;
}

/// Field-name JSON: a member that the text lacks keeps its default.
template <class T>
T ReadFields(std::string_view text) {
    T result{};
    Reader{.KeepsDefaults = true}.Read(Document(text).Root(), result);
    return result;
}

/// Data-contract JSON: the base's members first, then by key, then by explicit order. The slash is escaped, and a
/// dictionary is an array of pairs.
template <class T>
std::string WriteContract(const T& value) {
    return Writer(Dialect::DataContract).ToText(value);
}

/// Field-name JSON: members in the order they are listed, and an absent text as an empty one.
template <class T>
std::string WriteFields(const T& value) {
    return Writer(Dialect::FieldName).ToText(value);
}

/// Plain JSON: members in the order they are listed, and whatever is absent as null.
template <class T>
std::string WriteGeneral(const T& value) {
    return Writer(Dialect::General).ToText(value);
}

} // namespace Host::Json
