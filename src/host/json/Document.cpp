#include <host/core/Format.h>
#include <host/core/Text.h>
#include <host/json/Document.h>

#include <simdjson.h>
#include <utf8cpp/utf8.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <optional>

namespace Host::Json {

namespace Dom = simdjson::dom;

struct ValueAccess {
    static Value Wrap(Dom::element element) {
        Value value;
        value._handle = std::bit_cast<decltype(value._handle)>(element);
        return value;
    }

    static Dom::element Unwrap(const Value& value) { return std::bit_cast<Dom::element>(value._handle); }
};

namespace {

std::string_view KindOf(Dom::element element) {
    switch (element.type()) {
    case Dom::element_type::ARRAY:
        return "an array";
    case Dom::element_type::OBJECT:
        return "an object";
    case Dom::element_type::STRING:
        return "a text";
    case Dom::element_type::BOOL:
        return "a boolean";
    case Dom::element_type::NULL_VALUE:
        return "null";
    default:
        return "a number";
    }
}

template <class T>
T As(const Value& value, std::string_view expected) {
    const auto element = ValueAccess::Unwrap(value);
    T result{};
    if (element.get(result) != simdjson::SUCCESS) {
        throw ReadError(Format("expected {0} but found {1}", expected, KindOf(element)));
    }
    return result;
}

/// The UTF-16 unit of the escape "\uXXXX" that starts at `at`, if one does.
std::optional<char16_t> EscapedUnit(std::string_view text, std::size_t at) {
    if (text.substr(at, 2) != "\\u" || text.size() < at + 6) {
        return std::nullopt;
    }
    const auto digits = text.substr(at + 2, 4);
    if (!std::ranges::all_of(digits, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
        return std::nullopt;
    }
    std::uint16_t unit = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), unit, 16);
    return unit;
}

bool IsHigh(std::optional<char16_t> unit) {
    return unit && *unit >= 0xD800 && *unit < 0xDC00;
}

bool IsLow(std::optional<char16_t> unit) {
    return unit && *unit >= 0xDC00 && *unit < 0xE000;
}

/// The text with each lone surrogate escape and each malformed UTF-8 sequence inside a string as one U+FFFD, by the
/// rule of `ToValidUtf8`; absent if it has none. Only the insides of strings change, and nothing that makes a text
/// malformed otherwise: a bad escape, a control character or a byte outside a string is kept for the parser to refuse.
std::optional<std::string> WithStringsMended(std::string_view text) {
    std::string mended;
    std::size_t kept = 0; // The bytes before this are in `mended` already.
    const auto replace = [&](std::size_t from, std::size_t to, std::string_view by) {
        mended.append(text.substr(kept, from - kept)).append(by);
        kept = to;
    };
    bool inString = false;
    for (std::size_t at = 0; at < text.size();) {
        if (!inString) {
            at = text.find('"', at);
            if (at == std::string_view::npos) {
                break;
            }
            ++at;
            inString = true;
            continue;
        }
        const auto end = std::min(text.find_first_of("\"\\", at), text.size());
        if (const auto run = text.substr(at, end - at); !utf8::is_valid(run)) {
            replace(at, end, ToValidUtf8(run));
        }
        at = end;
        if (at == text.size()) {
            break;
        }
        if (text[at] == '"') {
            inString = false;
            ++at;
        } else if (const auto unit = EscapedUnit(text, at); IsHigh(unit) && IsLow(EscapedUnit(text, at + 6))) {
            at += 12;
        } else if (IsHigh(unit) || IsLow(unit)) {
            replace(at, at + 6, "\\ufffd");
            at += 6;
        } else {
            at += unit ? 6 : 2; // Another escape, good or bad, is the parser's to judge.
        }
    }
    if (mended.empty()) {
        return std::nullopt;
    }
    return mended.append(text.substr(kept));
}

} // namespace

ReadError::ReadError(const std::string& problem, const std::string& path)
    : std::runtime_error(path.empty() ? Format("JSON: {0}", problem) : Format("JSON: {0} at \"{1}\"", problem, path)),
      _problem(problem),
      _path(path) {}

ReadError ReadError::Under(std::string_view key) const {
    return {_problem, _path.empty() ? std::string(key) : Format("{0}.{1}", key, _path)};
}

bool Value::IsNull() const {
    return ValueAccess::Unwrap(*this).is_null();
}

bool Value::IsBool() const {
    return ValueAccess::Unwrap(*this).is_bool();
}

bool Value::IsString() const {
    return ValueAccess::Unwrap(*this).is_string();
}

bool Value::AsBool() const {
    return As<bool>(*this, "a boolean");
}

std::int64_t Value::AsInteger(std::int64_t min, std::int64_t max) const {
    const auto element = ValueAccess::Unwrap(*this);
    std::int64_t number = 0;
    if (element.get(number) != simdjson::SUCCESS || number < min || number > max) {
        throw ReadError(Format("expected an integer from {0} to {1} but found {2}", min, max,
                               element.is_number() ? "another number" : KindOf(element)));
    }
    return number;
}

double Value::AsDouble() const {
    return As<double>(*this, "a number");
}

std::string_view Value::AsString() const {
    return As<std::string_view>(*this, "a text");
}

std::size_t Value::ItemCount() const {
    return As<Dom::array>(*this, "an array").size();
}

std::optional<Value> Value::Find(std::string_view key) const {
    std::optional<Value> found;
    ForEachMember([&](std::string_view name, Value value) {
        if (name == key) {
            found = value;
        }
    });
    return found;
}

void Value::VisitItems(void* context, void (*visit)(void*, Value)) const {
    for (const auto item : As<Dom::array>(*this, "an array")) {
        visit(context, ValueAccess::Wrap(item));
    }
}

void Value::VisitMembers(void* context, void (*visit)(void*, std::string_view, Value)) const {
    for (const auto member : As<Dom::object>(*this, "an object")) {
        try {
            visit(context, member.key, ValueAccess::Wrap(member.value));
        } catch (const ReadError& error) {
            throw error.Under(member.key);
        }
    }
}

struct Document::Parser : Dom::parser {
    /// Buffers for a text of more bytes than this are not kept.
    static constexpr std::size_t MaxSpareCapacity = std::size_t{64} << 10;
    /// Left by the thread's last document. Fresh buffers would take longer to get than the text takes to parse.
    static thread_local std::unique_ptr<Parser> Spare;
};

thread_local std::unique_ptr<Document::Parser> Document::Parser::Spare;

Document::Document(std::string_view text)
    : _parser(Parser::Spare ? std::move(Parser::Spare) : std::make_unique<Parser>()) {
    if (constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF"; text.starts_with(byteOrderMark)) {
        text.remove_prefix(byteOrderMark.size());
    }
    if (text.empty()) {
        throw ReadError("the text is empty");
    }
    Dom::element root;
    const auto parse = [&](std::string_view json) {
        auto error = _parser->allocate(std::max(json.size(), _parser->capacity()), MaxDepth);
        return error == simdjson::SUCCESS ? _parser->parse(json.data(), json.size()).get(root) : error;
    };
    auto error = parse(text);
    // A character that JSON leaves to the reader costs only itself. The parser refuses it, so well-formed text is
    // parsed once, as fast as ever, and only a refused one is mended and parsed again.
    if (error == simdjson::STRING_ERROR || error == simdjson::UTF8_ERROR) {
        if (const auto mended = WithStringsMended(text)) {
            error = parse(*mended);
        }
    }
    if (error != simdjson::SUCCESS) {
        throw ReadError(simdjson::error_message(error));
    }
    _root = ValueAccess::Wrap(root);
}

Document::~Document() {
    if (_parser->capacity() <= Parser::MaxSpareCapacity) {
        Parser::Spare = std::move(_parser);
    }
}

} // namespace Host::Json
