/*
 * Answers calls, field reads, class lookups and proxies from tables that a test fills, with no
 * Java virtual machine. A call goes from the class table to an object and from there to its
 * scripted function, and a name that a table lacks raises a JavaError on the way.
 */
#include "tests/support/MemoryJava.h"

namespace Testing {
namespace {

namespace Java = Host::Java;

class MemoryProxy : public Java::Peer {
public:
    explicit MemoryProxy(Java::ProxyHandler handler) : _handler(std::move(handler)) {}

    Java::Value Call(const std::string& method, const Java::Values& arguments) override {
        return _handler(method, arguments);
    }
    Java::Value Get(const std::string& field) override { throw Java::JavaError("A proxy has no field " + field); }

private:
    Java::ProxyHandler _handler;
};

// Returns a copy, so a method that scripts its own name anew while it runs does not destroy the
// function being executed.
template <class Member>
Member Scripted(const Host::Dictionary<Member>& members, const std::string& name) {
    if (const Member* member = members.Find(name)) {
        return *member;
    }
    throw Java::JavaError("No member " + name);
}

} // namespace

Java::Value MemoryObject::Call(const std::string& method, const Java::Values& arguments) {
    return Scripted(_methods, method)(arguments);
}

Java::Value MemoryObject::Get(const std::string& field) {
    return Scripted(_fields, field);
}

MemoryJava::MemoryJava() {
    // The task runs inside the call, so its effects are there when runOnUiThread returns.
    Activity->On("runOnUiThread", [](const Java::Object& task) { task.Call("run"); });
    Define(Java::PlayerClassName).Set("currentActivity", Activity->AsObject());
}

MemoryObject& MemoryJava::Define(std::string_view name) {
    // A name already defined keeps its object, so a second Define adds to the same members.
    return *_classes.try_emplace(std::string(name), MemoryObject::Make()).first->second;
}

std::shared_ptr<Java::ClassPeer> MemoryJava::FindClass(const std::string& name) {
    if (const auto known = _classes.find(name); known != _classes.end()) {
        return known->second;
    }
    throw Java::JavaError("No class " + name);
}

std::shared_ptr<Java::Peer> MemoryJava::NewProxy(const std::string&, Java::ProxyHandler handler) {
    return std::make_shared<MemoryProxy>(std::move(handler));
}

} // namespace Testing
