#pragma once

#include <host/core/Dictionary.h>
#include <host/core/Text.h>

namespace Korin::Games::Sdk::Store::Android {

/// Works on JSON as text, without parsing it.
class KorinJsonUtil {
public:
    /// Drops the null members that the native side does not accept.
    static Host::Text RemoveEmpty(const Host::Text& json);
    /// What stands between the first pair of braces after `key`, or absent.
    static Host::Text GetHeadersJson(std::string_view key, const Host::Text& json);
    /// Pairs up the quoted texts. An escaped quote becomes a quote, and other escapes stay as they are written.
    /// Of two equal keys the later one wins.
    static Host::Dictionary<std::string> GetHeadersDictionary(const Host::Text& text);
};

} // namespace Korin::Games::Sdk::Store::Android
