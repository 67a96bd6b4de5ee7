#include <backends/jni/DesktopJava.h>
#include <backends/jni/JniPort.h>
#include <backends/jni/JniScope.h>
#include <host/core/Format.h>

namespace Backends {
namespace {

JavaVM& CreateVm(const DesktopJavaSettings& settings) {
    auto texts = settings.Options;
    texts.push_back("-Djava.class.path=" + Host::Join(settings.ClassPath, ":"));
    texts.emplace_back("-Xrs"); // Ctrl-C and the like remain the program's to handle.

    std::vector<JavaVMOption> options;
    std::string printHook = "vfprintf";
    if (settings.Print) {
        options.push_back({printHook.data(), reinterpret_cast<void*>(settings.Print)});
    }
    for (auto& text : texts) {
        options.push_back({text.data(), nullptr});
    }

    JavaVMInitArgs arguments{JNI_VERSION_1_6, static_cast<jint>(options.size()), options.data(), JNI_FALSE};
    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (const jint status = JNI_CreateJavaVM(&vm, &env, &arguments); status != JNI_OK) {
        throw Host::Java::JavaError(Host::Format("The Java runtime did not start (JNI status {0}).", status));
    }
    return *vm;
}

} // namespace

std::shared_ptr<Host::Java::JavaPort> StartDesktopJava(const DesktopJavaSettings& settings) {
    auto& vm = CreateVm(settings);
    const JniScope scope(vm);
    const auto loaders = scope->FindClass("java/lang/ClassLoader");
    const auto system = scope->GetStaticMethodID(loaders, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
    const auto loader = scope->CallStaticObjectMethod(loaders, system);
    if (scope->ExceptionCheck()) {
        scope->ExceptionClear();
        throw Host::Java::JavaError("The Java runtime has no system class loader.");
    }
    return std::make_shared<JniPort>(vm, loader);
}

} // namespace Backends
