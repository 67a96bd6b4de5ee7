#include <host/core/Engine.h>
#include <host/core/Errors.h>
#include <host/core/Format.h>
#include <host/java/Java.h>

#include <array>

namespace Host::Java {
namespace {

JavaPort& Port() {
    if (const auto& port = Engine::Ports().Java) {
        return *port;
    }
    throw JavaError("The engine has no Java port.");
}

std::string_view TypeOf(const Value& value) {
    constexpr std::array<std::string_view, std::variant_size_v<Value>> names{
        "null", "boolean", "byte", "char", "short", "int", "long", "float", "double", "String", "Object"};
    return names.at(value.index());
}

} // namespace

void Detail::RaiseMismatch(const Value& found, const Value& wanted) {
    throw JavaError(Format("Java gave {0} where {1} was expected.", TypeOf(found), TypeOf(wanted)));
}

Peer& Object::PeerFor(const std::string& member) const {
    if (!_peer) {
        throw JavaError(Format("Cannot reach {0} of a null Java object.", member));
    }
    return *_peer;
}

Class::Class(std::string_view name) : _peer(Port().FindClass(std::string(name))) {}

void Method::CheckCount(const Values& arguments, std::size_t count) {
    if (arguments.size() != count) {
        throw JavaError(Format("Java gave {0} arguments where {1} were expected.", arguments.size(), count));
    }
}

Object NewProxy(std::string_view interfaceName, Dictionary<Method> methods) {
    const std::string name(interfaceName);
    auto handler = [name, methods = std::move(methods)](const std::string& method, const Values& arguments) {
        Value result;
        RunLoggingErrors(name + "." + method, [&] {
            const Method* implementation = methods.Find(method);
            if (!implementation) {
                throw JavaError("The proxy does not implement this method.");
            }
            result = (*implementation)(arguments);
        });
        return result;
    };
    return Object(Port().NewProxy(name, std::move(handler)));
}

Object CurrentActivity() {
    return Class(PlayerClassName).GetStatic<Object>("currentActivity");
}

void RunOnUiThread(Action<> action) {
    CurrentActivity().Call("runOnUiThread", NewProxy("java.lang.Runnable", {{"run", std::move(action)}}));
}

} // namespace Host::Java
