#pragma once

#include <host/java/Java.h>

#include <map>

namespace Testing {

/// A Java object or class whose members a test scripts. A member that was not scripted raises, as does one that
/// throws a `Host::Java::JavaError`.
///
///     java->Define("com.example.Bridge").On("execute", [](const std::string& command) { return "{}"; });
class MemoryObject : public Host::Java::ClassPeer, public std::enable_shared_from_this<MemoryObject> {
public:
    static std::shared_ptr<MemoryObject> Make() { return std::make_shared<MemoryObject>(); }

    MemoryObject& On(std::string_view name, Host::Java::Method method) {
        _methods.Set(name, std::move(method));
        return *this;
    }
    MemoryObject& OnNew(Host::Java::Method constructor) { return On("<init>", std::move(constructor)); }

    template <class T>
    MemoryObject& Set(std::string_view field, const T& value) {
        _fields.Set(field, Host::Java::ToValue(value));
        return *this;
    }

    /// This object as an argument, a result or the value of a field.
    Host::Java::Object AsObject() { return Host::Java::Object(shared_from_this()); }

    Host::Java::Value Call(const std::string& method, const Host::Java::Values& arguments) override;
    Host::Java::Value Get(const std::string& field) override;
    Host::Java::Value New(const Host::Java::Values& arguments) override { return Call("<init>", arguments); }

private:
    Host::Dictionary<Host::Java::Method> _methods;
    Host::Dictionary<Host::Java::Value> _fields;
};

/// A Java runtime in memory. It starts with the player class and an activity whose UI thread is the caller's.
/// A proxy reaches a scripted method as a `Host::Java::Object`, and the test calls it like any other object.
class MemoryJava : public Host::Java::JavaPort {
public:
    MemoryJava();

    /// The class of that name, which exists from now on.
    MemoryObject& Define(std::string_view name);

    std::shared_ptr<Host::Java::ClassPeer> FindClass(const std::string& name) override;
    std::shared_ptr<Host::Java::Peer> NewProxy(const std::string& interfaceName,
                                               Host::Java::ProxyHandler handler) override;

    const std::shared_ptr<MemoryObject> Activity = MemoryObject::Make();

private:
    std::map<std::string, std::shared_ptr<MemoryObject>> _classes;
};

} // namespace Testing
