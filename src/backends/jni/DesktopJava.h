#pragma once

#include <host/java/JavaPort.h>

#include <cstdarg>
#include <cstdio>

namespace Backends {

struct DesktopJavaSettings {
    /// Jars and folders of classes. StoreSdkPlayer.jar must be among them.
    std::vector<std::string> ClassPath{};
    /// As on the command line of `java`.
    std::vector<std::string> Options{};
    /// Takes the VM's own messages in place of `vfprintf`.
    int (*Print)(std::FILE* stream, const char* format, std::va_list arguments) = nullptr;
};

/// For a program that no Java runtime hosts: starts OpenJDK inside this process and gives a port to it. A process can
/// do that only once, and the VM runs until the process ends.
std::shared_ptr<Host::Java::JavaPort> StartDesktopJava(const DesktopJavaSettings& settings);

} // namespace Backends
