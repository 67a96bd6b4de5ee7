#include <host/core/Format.h>
#include <host/json/Document.h>

#include <simdjson.h>

#include <algorithm>
#include <bit>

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
    auto error = _parser->allocate(std::max(text.size(), _parser->capacity()), MaxDepth);
    if (error == simdjson::SUCCESS) {
        error = _parser->parse(text.data(), text.size()).get(root);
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
