#include "sandbox/java/JavaSandbox.h"

#include <backends/jni/DesktopJava.h>

#include <array>
#include <cstdlib>
#include <string_view>

// The sanitizers look these up by name. They live in this file so that whoever starts a VM links them.
extern "C" {

// The VM raises and handles SIGSEGV as part of its normal work.
const char* __asan_default_options() {
    return "handle_segv=0:intercept_tls_get_addr=0";
}

const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// The VM is never shut down, and keeps pointers where the leak checker does not look.
const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\n";
}

const char* __tsan_default_options() {
    return "handle_segv=0";
}

// The VM synchronises in ways the race detector cannot see. Only its own calls into libc are ignored: our code is
// still checked, also on Java's threads.
const char* __tsan_default_suppressions() {
    return "called_from_lib:libjvm.so\ncalled_from_lib:libjava.so\ncalled_from_lib:libjimage.so\n"
           "called_from_lib:libzip.so\ncalled_from_lib:libnio.so\n";
}
}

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
