#include <backends/jni/JniRuntime.h>
#include <host/core/Format.h>

#include <algorithm>

namespace Backends {
namespace {

namespace Java = Host::Java;

template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

/// For the first lookups, when there is no way yet to read an exception's message.
template <class T>
T Required(JNIEnv& env, T found, std::string_view name) {
    if (env.ExceptionCheck() || !found) {
        env.ExceptionClear();
        throw Java::JavaError(Host::Format("Java lacks {0}. Is the player's jar part of the program?", name));
    }
    return found;
}

jclass SystemClass(JNIEnv& env, const std::string& name) {
    return Required(env, env.FindClass(("java/lang/" + name).c_str()), name);
}

jmethodID StaticMethod(JNIEnv& env, const GlobalRef& type, const char* name, const std::string& signature) {
    return Required(env, env.GetStaticMethodID(type.AsClass(), name, signature.c_str()), name);
}

jobject LoadMembersClass(JNIEnv& env, jobject loader) {
    constexpr std::string_view name = "storesdk.host.Members";
    const auto load =
        env.GetMethodID(SystemClass(env, "ClassLoader"), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    return Required(env, env.CallObjectMethod(loader, load, NewJavaString(env, name)), name);
}

} // namespace

/// An object, or a class standing for its static members.
class JniRuntime::Reference : public Java::ClassPeer {
public:
    enum class Reach { Instance, Static };

    Reference(const JniRuntime& runtime, JNIEnv& env, jobject object, Reach reach)
        : _runtime(runtime.shared_from_this()), _object(env, object), _reach(reach) {}

    jobject Object() const { return _object.Get(); }

    Java::Value New(const Java::Values& arguments) override {
        const JniScope scope(_runtime->_vm);
        auto& env = scope.Env();
        return Ask(env, _runtime->_construct, Type(env), _runtime->ToJavaArray(env, arguments));
    }

    Java::Value Call(const std::string& method, const Java::Values& arguments) override {
        const JniScope scope(_runtime->_vm);
        auto& env = scope.Env();
        const auto array = _runtime->ToJavaArray(env, arguments);
        const auto name = _runtime->ToJava(env, method);
        return Ask(env, _runtime->_call, Type(env), Target(), name, array);
    }

    Java::Value Get(const std::string& field) override {
        const JniScope scope(_runtime->_vm);
        auto& env = scope.Env();
        return Ask(env, _runtime->_get, Type(env), Target(), _runtime->ToJava(env, field));
    }

private:
    jobject Type(JNIEnv& env) const { return _reach == Reach::Static ? Object() : env.GetObjectClass(Object()); }
    jobject Target() const { return _reach == Reach::Static ? nullptr : Object(); }

    template <class... Arguments>
    Java::Value Ask(JNIEnv& env, jmethodID question, Arguments... arguments) const {
        const auto answer = env.CallStaticObjectMethod(_runtime->_members.AsClass(), question, arguments...);
        return _runtime->FromJava(env, _runtime->Checked(env, answer));
    }

    std::shared_ptr<const JniRuntime> _runtime;
    GlobalRef _object;
    Reach _reach;
};

JniRuntime::Box::Box(JNIEnv& env, const std::string& name, const std::string& primitive, char code)
    : Class(env, SystemClass(env, name)),
      Code(code),
      Wrap(StaticMethod(env, Class, "valueOf", std::string("(") + code + ")Ljava/lang/" + name + ";")),
      Unwrap(env.GetMethodID(Class.AsClass(), (primitive + "Value").c_str(), (std::string("()") + code).c_str())) {}

JniRuntime::JniRuntime(JavaVM& vm, JNIEnv& env, jobject classLoader)
    : _vm(vm),
      _loader(env, classLoader),
      _members(env, LoadMembersClass(env, classLoader)),
      _objectClass(env, SystemClass(env, "Object")),
      _stringClass(env, SystemClass(env, "String")),
      _findClass(
          StaticMethod(env, _members, "findClass", "(Ljava/lang/ClassLoader;Ljava/lang/String;)Ljava/lang/Class;")),
      _construct(StaticMethod(env, _members, "construct", "(Ljava/lang/Class;[Ljava/lang/Object;)Ljava/lang/Object;")),
      _call(
          StaticMethod(env, _members, "call",
                       "(Ljava/lang/Class;Ljava/lang/Object;Ljava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;")),
      _get(StaticMethod(env, _members, "get",
                        "(Ljava/lang/Class;Ljava/lang/Object;Ljava/lang/String;)Ljava/lang/Object;")),
      _messageOf(StaticMethod(env, _members, "messageOf", "(Ljava/lang/Throwable;)Ljava/lang/String;")) {
    _boxes.emplace_back(env, "Boolean", "boolean", 'Z');
    _boxes.emplace_back(env, "Byte", "byte", 'B');
    _boxes.emplace_back(env, "Character", "char", 'C');
    _boxes.emplace_back(env, "Short", "short", 'S');
    _boxes.emplace_back(env, "Integer", "int", 'I');
    _boxes.emplace_back(env, "Long", "long", 'J');
    _boxes.emplace_back(env, "Float", "float", 'F');
    _boxes.emplace_back(env, "Double", "double", 'D');
}

jclass JniRuntime::FindClass(JNIEnv& env, std::string_view name) const {
    const auto text = ToJava(env, std::string(name));
    return static_cast<jclass>(
        Checked(env, env.CallStaticObjectMethod(_members.AsClass(), _findClass, _loader.Get(), text)));
}

jobject JniRuntime::ToJava(JNIEnv& env, const Java::Value& value) const {
    const auto unwrapPeer = [&](const std::shared_ptr<Java::Peer>& peer) {
        const auto* reference = dynamic_cast<const Reference*>(peer.get());
        if (!reference) {
            throw Java::JavaError("The object does not belong to this Java runtime.");
        }
        return env.NewLocalRef(reference->Object());
    };
    return std::visit(
        Overloaded{
            [](std::monostate) -> jobject { return nullptr; }, [&](bool flag) { return Wrap(env, 'Z', {.z = flag}); },
            [&](std::int8_t number) { return Wrap(env, 'B', {.b = number}); },
            [&](char16_t unit) { return Wrap(env, 'C', {.c = unit}); },
            [&](std::int16_t number) { return Wrap(env, 'S', {.s = number}); },
            [&](std::int32_t number) { return Wrap(env, 'I', {.i = number}); },
            [&](std::int64_t number) { return Wrap(env, 'J', {.j = number}); },
            [&](float number) { return Wrap(env, 'F', {.f = number}); },
            [&](double number) { return Wrap(env, 'D', {.d = number}); },
            [&](const std::string& text) -> jobject { return Checked(env, NewJavaString(env, text)); }, unwrapPeer},
        value);
}

Java::Value JniRuntime::FromJava(JNIEnv& env, jobject object) const {
    if (!object) {
        return {};
    }
    if (env.IsInstanceOf(object, _stringClass.AsClass())) {
        return ReadJavaString(env, object);
    }
    for (const auto& box : _boxes) {
        if (env.IsInstanceOf(object, box.Class.AsClass())) {
            return Checked(env, Unwrap(env, box, object));
        }
    }
    return std::make_shared<Reference>(*this, env, object, Reference::Reach::Instance);
}

std::shared_ptr<Java::ClassPeer> JniRuntime::WrapClass(JNIEnv& env, jclass type) const {
    return std::make_shared<Reference>(*this, env, type, Reference::Reach::Static);
}

void JniRuntime::RaisePending(JNIEnv& env) const {
    if (!env.ExceptionCheck()) {
        return;
    }
    const auto error = env.ExceptionOccurred();
    env.ExceptionClear();
    const auto message = env.CallStaticObjectMethod(_members.AsClass(), _messageOf, error);
    if (env.ExceptionCheck()) {
        env.ExceptionClear();
        throw Java::JavaError("Java threw an exception whose message cannot be read.");
    }
    throw Java::JavaError(ReadJavaString(env, message));
}

jobjectArray JniRuntime::ToJavaArray(JNIEnv& env, const Java::Values& values) const {
    const auto count = static_cast<jsize>(values.size());
    const auto array = Checked(env, env.NewObjectArray(count, _objectClass.AsClass(), nullptr));
    for (jsize index = 0; index < count; ++index) {
        const auto element = ToJava(env, values[index]);
        env.SetObjectArrayElement(array, index, element);
        env.DeleteLocalRef(element);
    }
    return array;
}

jobject JniRuntime::Wrap(JNIEnv& env, char code, jvalue primitive) const {
    const auto& box = *std::ranges::find(_boxes, code, &Box::Code);
    return Checked(env, env.CallStaticObjectMethodA(box.Class.AsClass(), box.Wrap, &primitive));
}

Java::Value JniRuntime::Unwrap(JNIEnv& env, const Box& box, jobject object) {
    switch (box.Code) {
    case 'Z':
        return env.CallBooleanMethod(object, box.Unwrap) != JNI_FALSE;
    case 'B':
        return std::int8_t{env.CallByteMethod(object, box.Unwrap)};
    case 'C':
        return char16_t{env.CallCharMethod(object, box.Unwrap)};
    case 'S':
        return std::int16_t{env.CallShortMethod(object, box.Unwrap)};
    case 'I':
        return std::int32_t{env.CallIntMethod(object, box.Unwrap)};
    case 'J':
        return std::int64_t{env.CallLongMethod(object, box.Unwrap)};
    case 'F':
        return env.CallFloatMethod(object, box.Unwrap);
    default:
        return env.CallDoubleMethod(object, box.Unwrap);
    }
}

} // namespace Backends
