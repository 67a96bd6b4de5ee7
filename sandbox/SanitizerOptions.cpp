// The sanitizers look these up by name. Whoever starts a VM or an HTTPS server links this file.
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
// still checked, also on Java's threads. The same goes for the HTTPS server's library, which is not instrumented.
const char* __tsan_default_suppressions() {
    return "called_from_lib:libjvm.so\ncalled_from_lib:libjava.so\ncalled_from_lib:libjimage.so\n"
           "called_from_lib:libzip.so\ncalled_from_lib:libnio.so\ncalled_from_lib:libcpp-httplib.so\n";
}
}
