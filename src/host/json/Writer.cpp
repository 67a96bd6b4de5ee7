#include <host/core/Errors.h>
#include <host/core/Format.h>
#include <host/core/Text.h>
#include <host/json/Writer.h>

#include <utf8cpp/utf8.h>

#include <cmath>

namespace Host::Json {

void Writer::Write(std::string_view text) {
    constexpr std::string_view shortEscaped = "\"\\\b\t\n\f\r";
    constexpr std::string_view shortEscapes = "\"\\btnfr";
    std::string replaced; // Only a text that is not UTF-8 is copied.
    if (!utf8::is_valid(text)) {
        replaced = ToValidUtf8(text);
        text = replaced;
    }
    _text += '"';
    for (const char c : text) {
        const bool isControl = static_cast<unsigned char>(c) < 0x20;
        if (c == '/' && _dialect == Dialect::DataContract) {
            _text += "\\/";
        } else if (!isControl && c != '"' && c != '\\') {
            _text += c;
        } else if (const auto at = shortEscaped.find(c); at != std::string_view::npos) {
            _text += {'\\', shortEscapes[at]};
        } else {
            _text += Format("\\u{0:04x}", c);
        }
    }
    _text += '"';
}

void Writer::Write(double number) {
    if (!std::isfinite(number)) {
        throw ArgumentError("JSON cannot hold a number that is not finite.");
    }
    _text += Format("{0}", number);
}

void Writer::Separate() {
    if (_text.back() != '[' && _text.back() != '{') {
        _text += ',';
    }
}

} // namespace Host::Json
