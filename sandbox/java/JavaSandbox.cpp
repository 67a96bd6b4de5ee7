#include "sandbox/java/JavaSandbox.h"

#include <backends/jni/DesktopJava.h>

#include <array>
#include <cstdlib>
#include <string_view>

namespace Sandbox {
namespace {

/// The VM only warns of some misuses of JNI that a device would not forgive.
int PrintAndAbortOnJniWarning(std::FILE*, const char* format, std::va_list arguments) {
    std::array<char, 4096> buffer{};
    const int length = std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    std::fputs(buffer.data(), stderr);
    const std::string_view text = buffer.data();
    if (text.starts_with("WARNING") && text.find("JNI") != std::string_view::npos) {
        std::abort();
    }
    return length;
}

} // namespace

std::shared_ptr<Host::Java::JavaPort> LaunchJava() {
    // Never destroyed, like the VM behind it.
    static const auto* port = new auto(Backends::StartDesktopJava(
        {.ClassPath = {PLAYER_JAR, STAND_INS_JAR},
         .Options = {"-Xcheck:jni", "-Xmx128m", "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1", "-XX:-UsePerfData"},
         .Print = PrintAndAbortOnJniWarning}));
    (*port)->FindClass("storesdk.sandbox.Device")->Call("launch", {});
    return *port;
}

} // namespace Sandbox
