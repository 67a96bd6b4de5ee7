#include <backends/jni/JniScope.h>
#include <host/core/Text.h>
#include <host/java/JavaPort.h>

#include <pthread.h>

namespace Backends {
namespace {

constexpr jint LocalReferences = 16;

// A key, unlike a thread_local, also covers a thread that first visits Java from one of its last destructors.
void DetachWhenThreadEnds(JavaVM& vm) {
    static const pthread_key_t key = [] {
        pthread_key_t made{};
        pthread_key_create(&made, [](void* attachedTo) { static_cast<JavaVM*>(attachedTo)->DetachCurrentThread(); });
        return made;
    }();
    pthread_setspecific(key, &vm);
}

/// Null when the thread cannot be attached.
JNIEnv* Attach(JavaVM& vm) {
    JNIEnv* env = nullptr;
    if (vm.GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) {
        return env;
    }
#ifdef __ANDROID__
    const auto slot = &env;
#else
    const auto slot = reinterpret_cast<void**>(&env);
#endif
    if (vm.AttachCurrentThreadAsDaemon(slot, nullptr) != JNI_OK) {
        return nullptr;
    }
    DetachWhenThreadEnds(vm);
    return env;
}

} // namespace

JniScope::JniScope(JavaVM& vm) : _env(Attach(vm)) {
    if (!_env) {
        throw Host::Java::JavaError("This thread cannot be attached to the Java runtime.");
    }
    if (_env->PushLocalFrame(LocalReferences) != JNI_OK) {
        _env->ExceptionClear();
        throw Host::Java::JavaError("The Java runtime is out of memory.");
    }
}

JniScope::~JniScope() {
    _env->PopLocalFrame(nullptr);
}

GlobalRef::GlobalRef(JNIEnv& env, jobject object) : _object(env.NewGlobalRef(object)) {
    env.GetJavaVM(&_vm);
}

GlobalRef::~GlobalRef() {
    if (JNIEnv* env = Attach(*_vm)) {
        env->DeleteGlobalRef(_object);
    }
}

jstring NewJavaString(JNIEnv& env, std::string_view text) {
    const auto units = Host::ToUtf16(text);
    return env.NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string ReadJavaString(JNIEnv& env, jobject text) {
    if (!text) {
        return {};
    }
    const auto string = static_cast<jstring>(text);
    const jsize length = env.GetStringLength(string);
    std::u16string units(length, u'\0');
    env.GetStringRegion(string, 0, length, reinterpret_cast<jchar*>(units.data()));
    return Host::ToUtf8(units);
}

} // namespace Backends
