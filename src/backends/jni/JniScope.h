#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace Backends {

/// One visit of the calling thread to Java. The thread is attached if need be, and stays so until it ends. The local
/// references made during the visit go with it.
class JniScope {
public:
    explicit JniScope(JavaVM& vm);
    ~JniScope();
    JniScope(const JniScope&) = delete;
    JniScope& operator=(const JniScope&) = delete;

    JNIEnv* operator->() const { return _env; }
    JNIEnv& Env() const { return *_env; }

private:
    JNIEnv* _env;
};

/// Keeps an object alive across calls and threads.
class GlobalRef {
public:
    GlobalRef(JNIEnv& env, jobject object);
    ~GlobalRef();
    GlobalRef(const GlobalRef&) = delete;
    GlobalRef& operator=(const GlobalRef&) = delete;

    jobject Get() const { return _object; }
    jclass AsClass() const { return static_cast<jclass>(_object); }

private:
    JavaVM* _vm = nullptr;
    jobject _object;
};

// Texts cross as UTF-16: what JNI calls UTF is not UTF-8, and breaks on emoji and NUL.

/// Null, with an exception pending, when Java is out of memory.
jstring NewJavaString(JNIEnv& env, std::string_view text);
/// Null reads as empty.
std::string ReadJavaString(JNIEnv& env, jobject text);

} // namespace Backends
