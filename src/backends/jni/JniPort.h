#pragma once

#include <host/java/JavaPort.h>

#include <jni.h>

namespace Backends {

class JniRuntime;

/// Java through plain JNI 1.6. Any thread may use it.
class JniPort : public Host::Java::JavaPort {
public:
    /// `classLoader` is the application's, and must see the classes of StoreSdkPlayer.jar; the port takes its own
    /// reference to it. The VM has to run for as long as the process does.
    JniPort(JavaVM& vm, jobject classLoader);

    std::shared_ptr<Host::Java::ClassPeer> FindClass(const std::string& name) override;
    std::shared_ptr<Host::Java::Peer> NewProxy(const std::string& interfaceName,
                                               Host::Java::ProxyHandler handler) override;

private:
    std::shared_ptr<const JniRuntime> _runtime;
};

} // namespace Backends
