#include <backends/jni/JniPort.h>
#include <backends/jni/JniRuntime.h>
#include <host/core/Errors.h>
#include <host/core/MainThread.h>
#include <host/java/Java.h>

#include <map>
#include <mutex>

namespace Backends {
namespace {

namespace Java = Host::Java;

constexpr std::string_view HandlerClassName = "storesdk.host.ProxyHandler";

struct NativeHandler {
    std::shared_ptr<const JniRuntime> Runtime;
    Java::ProxyHandler Handle;
};

/// The handlers that Java can still call. Java knows them by id, never by address.
class HandlerTable {
public:
    /// Never destroyed: Java's threads outlive every engine, and `main` too.
    static HandlerTable& Instance() {
        static auto* table = new HandlerTable;
        return *table;
    }

    jlong Add(NativeHandler handler) {
        const std::scoped_lock lock(_mutex);
        _handlers.emplace(++_lastId, std::make_shared<NativeHandler>(std::move(handler)));
        return _lastId;
    }

    std::shared_ptr<const NativeHandler> At(jlong id) {
        const std::scoped_lock lock(_mutex);
        return _handlers.at(id);
    }

    /// Hands the entry out, so that whatever it captured is destroyed outside the lock.
    auto Remove(jlong id) {
        const std::scoped_lock lock(_mutex);
        return _handlers.extract(id);
    }

private:
    std::mutex _mutex;
    std::map<jlong, std::shared_ptr<const NativeHandler>> _handlers;
    jlong _lastId = 0;
};

Java::Values ReadArguments(const JniRuntime& runtime, JNIEnv& env, jobjectArray array) {
    Java::Values values;
    for (jsize index = 0, count = env.GetArrayLength(array); index < count; ++index) {
        const auto element = runtime.Checked(env, env.GetObjectArrayElement(array, index));
        values.push_back(runtime.FromJava(env, element));
        env.DeleteLocalRef(element);
    }
    return values;
}

jobject JNICALL Dispatch(JNIEnv* env, jobject, jlong id, jstring method, jobjectArray arguments) {
    jobject result = nullptr;
    Host::RunLoggingErrors("JniPort.Dispatch", [&] {
        const auto handler = HandlerTable::Instance().At(id);
        const auto& runtime = *handler->Runtime;
        const auto values = ReadArguments(runtime, *env, arguments);
        result = runtime.ToJava(*env, handler->Handle(ReadJavaString(*env, method), values));
    });
    return result;
}

void JNICALL Release(JNIEnv*, jclass, jlong id) {
    HandlerTable::Instance().Remove(id);
}

void JNICALL SendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring text) {
    Host::RunLoggingErrors("JniPort.SendMessage", [&] {
        Host::PostMessage(ReadJavaString(*env, object), ReadJavaString(*env, method), ReadJavaString(*env, text));
    });
}

template <class Function>
void Register(const JniRuntime& runtime, std::string_view className, std::string name, std::string signature,
              Function* function) {
    const JniScope scope(runtime.Vm());
    const JNINativeMethod method{name.data(), signature.data(), reinterpret_cast<void*>(function)};
    runtime.Checked(scope.Env(), scope->RegisterNatives(runtime.FindClass(scope.Env(), className), &method, 1));
}

} // namespace

JniPort::JniPort(JavaVM& vm, jobject classLoader) {
    if (!classLoader) {
        throw Host::ArgumentError("The Java port needs a class loader.");
    }
    const JniScope scope(vm);
    _runtime = std::make_shared<JniRuntime>(vm, scope.Env(), classLoader);
    Register(*_runtime, HandlerClassName, "dispatch", "(JLjava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;",
             Dispatch);
    Register(*_runtime, HandlerClassName, "release", "(J)V", Release);
    Register(*_runtime, Java::PlayerClassName, "sendMessage",
             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", SendMessage);
}

std::shared_ptr<Java::ClassPeer> JniPort::FindClass(const std::string& name) {
    const JniScope scope(_runtime->Vm());
    return _runtime->WrapClass(scope.Env(), _runtime->FindClass(scope.Env(), name));
}

std::shared_ptr<Java::Peer> JniPort::NewProxy(const std::string& interfaceName, Java::ProxyHandler handler) {
    const JniScope scope(_runtime->Vm());
    auto& env = scope.Env();
    const auto type = _runtime->FindClass(env, interfaceName);
    const auto factory = _runtime->FindClass(env, HandlerClassName);
    const auto make =
        _runtime->Checked(env, env.GetStaticMethodID(factory, "newProxy", "(Ljava/lang/Class;J)Ljava/lang/Object;"));

    const jlong id = HandlerTable::Instance().Add({_runtime, std::move(handler)});
    const auto proxy = env.CallStaticObjectMethod(factory, make, type, id);
    try {
        return std::get<std::shared_ptr<Java::Peer>>(_runtime->FromJava(env, _runtime->Checked(env, proxy)));
    } catch (...) {
        HandlerTable::Instance().Remove(id);
        throw;
    }
}

} // namespace Backends
