#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace Host::Java {

/// Java threw, or has no such class or member. The message is that of the Java exception.
struct JavaError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Peer;

/// What crosses the bridge: null (which also stands for void), a primitive, a string in UTF-8, or any other object.
/// A boxed primitive crosses as the primitive.
using Value = std::variant<std::monostate, bool, std::int8_t, char16_t, std::int16_t, std::int32_t, std::int64_t, float,
                           double, std::string, std::shared_ptr<Peer>>;
using Values = std::vector<Value>;

/// Keeps one Java object alive. It may be used and released on any thread, and does not need the engine.
class Peer {
public:
    virtual ~Peer() = default;

    /// Calls the public method of that name that fits the arguments best.
    virtual Value Call(const std::string& method, const Values& arguments) = 0;
    virtual Value Get(const std::string& field) = 0;
};

/// A Java class: `Call` and `Get` reach its static members.
class ClassPeer : public Peer {
public:
    virtual Value New(const Values& arguments) = 0;
};

/// Takes the calls that Java makes on a proxy, on Java's threads. It does not raise.
using ProxyHandler = std::function<Value(const std::string& method, const Values& arguments)>;

/// The engine's way into the Java runtime. Names are written as in Java: "android.widget.Toast". Every failure, here
/// and in the peers, is a `JavaError`.
class JavaPort {
public:
    virtual ~JavaPort() = default;

    virtual std::shared_ptr<ClassPeer> FindClass(const std::string& name) = 0;

    /// A new object that implements the interface. `handler` is kept for as long as Java can still call it.
    virtual std::shared_ptr<Peer> NewProxy(const std::string& interfaceName, ProxyHandler handler) = 0;
};

} // namespace Host::Java
