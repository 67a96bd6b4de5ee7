#pragma once

#include <backends/jni/JniScope.h>
#include <host/java/JavaPort.h>

#include <deque>

namespace Backends {

/// What a port and all its objects share: the VM, the classes that are looked up once, and the conversion of values.
/// It never changes after construction, so any thread may use it. The `jobject`s it returns are local references.
class JniRuntime : public std::enable_shared_from_this<JniRuntime> {
public:
    JniRuntime(JavaVM& vm, JNIEnv& env, jobject classLoader);

    JavaVM& Vm() const { return _vm; }

    /// Asks the program's class loader, which JNI's own lookup does not know on a native thread.
    jclass FindClass(JNIEnv& env, std::string_view name) const;

    jobject ToJava(JNIEnv& env, const Host::Java::Value& value) const;
    Host::Java::Value FromJava(JNIEnv& env, jobject object) const;
    std::shared_ptr<Host::Java::ClassPeer> WrapClass(JNIEnv& env, jclass type) const;

    /// Gives `result` back, unless the call that made it left a Java exception: that is raised as a `JavaError`.
    template <class T>
    T Checked(JNIEnv& env, T result) const {
        RaisePending(env);
        return result;
    }

private:
    class Reference;

    /// The class that wraps one primitive type.
    struct Box {
        Box(JNIEnv& env, const std::string& name, const std::string& primitive, char code);

        GlobalRef Class;
        char Code;
        jmethodID Wrap;
        jmethodID Unwrap;
    };

    void RaisePending(JNIEnv& env) const;
    jobjectArray ToJavaArray(JNIEnv& env, const Host::Java::Values& values) const;
    jobject Wrap(JNIEnv& env, char code, jvalue primitive) const;
    static Host::Java::Value Unwrap(JNIEnv& env, const Box& box, jobject object);

    JavaVM& _vm;
    GlobalRef _loader;
    GlobalRef _members;
    GlobalRef _objectClass;
    GlobalRef _stringClass;
    jmethodID _findClass;
    jmethodID _construct;
    jmethodID _call;
    jmethodID _get;
    jmethodID _messageOf;
    std::deque<Box> _boxes;
};

} // namespace Backends
