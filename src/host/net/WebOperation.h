#pragma once

#include <host/core/Task.h>
#include <host/net/HttpPort.h>

namespace Host::Net {

/// A request on its way. Every outcome is a `WebResponse`: the task itself never fails.
using WebOperation = Task<WebResponse>;

/// Sends the request through the engine's HTTP port. The operation completes on the main thread, in a later frame,
/// or never if the engine is destroyed first. A request with a fault (see `FindFault`) is not sent and ends as a
/// connection error. Raises when the engine has no HTTP port.
WebOperation Send(WebRequest request);

} // namespace Host::Net
