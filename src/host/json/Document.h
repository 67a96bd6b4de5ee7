#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Host::Json {

/// The text is not JSON, or not of the shape that was asked for. The message never quotes a value.
class ReadError : public std::runtime_error {
public:
    explicit ReadError(const std::string& problem) : ReadError(problem, "") {}

    /// The same problem, seen from the object that holds it under `key`.
    ReadError Under(std::string_view key) const;

private:
    ReadError(const std::string& problem, const std::string& path);

    std::string _problem;
    std::string _path;
};

/// One value of a `Document`, good for as long as that lives. Asking for another kind than it is raises `ReadError`.
class Value {
public:
    bool IsNull() const;
    bool IsBool() const;
    bool IsString() const;

    bool AsBool() const;
    std::int64_t AsInteger(std::int64_t min, std::int64_t max) const;
    double AsDouble() const;
    std::string_view AsString() const;
    std::size_t ItemCount() const;

    /// The object's last member of that name.
    std::optional<Value> Find(std::string_view key) const;

    /// Calls `visit(Value)` for each item of the array.
    template <class Visit>
    void ForEachItem(Visit visit) const {
        VisitItems(&visit, [](void* context, Value item) { (*static_cast<Visit*>(context))(item); });
    }

    /// Calls `visit(key, Value)` for each member of the object, in the order of the text. A `ReadError` from it is
    /// raised again with the key added.
    template <class Visit>
    void ForEachMember(Visit visit) const {
        VisitMembers(&visit, [](void* context, std::string_view key, Value value) {
            (*static_cast<Visit*>(context))(key, value);
        });
    }

private:
    friend struct ValueAccess;

    void VisitItems(void* context, void (*visit)(void*, Value)) const;
    void VisitMembers(void* context, void (*visit)(void*, std::string_view, Value)) const;

    // The parser's own handle, kept opaque so that only one source file includes the parser.
    std::array<std::size_t, 2> _handle{};
};

/// A parsed JSON text. Any thread may make one.
class Document {
public:
    static constexpr std::size_t MaxDepth = 256;

    /// Raises `ReadError` for text that is malformed or nested too deeply. A byte-order mark is skipped. Inside a
    /// string, each lone surrogate and each malformed UTF-8 sequence reads as one U+FFFD, as the writer writes it.
    explicit Document(std::string_view text);
    ~Document();

    Value Root() const { return _root; }

private:
    struct Parser;

    std::unique_ptr<Parser> _parser;
    Value _root;
};

} // namespace Host::Json
