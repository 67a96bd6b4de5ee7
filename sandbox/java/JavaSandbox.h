#pragma once

#include <host/java/JavaPort.h>

namespace Sandbox {

/// Launches the game on a stand-in device: a real Java VM with the player's classes, the stand-ins of this folder and
/// a new current activity. The first call starts the VM, and later ones share it and its static state.
///
/// The VM checks every JNI call, and a misuse aborts the program. Linking this also sets the sanitizers up for a VM.
std::shared_ptr<Host::Java::JavaPort> LaunchJava();

} // namespace Sandbox
