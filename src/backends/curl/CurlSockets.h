#pragma once

#include <curl/curl.h>
#include <poll.h>

#include <functional>
#include <vector>

namespace Backends {

/// The sockets of one multi handle, which it must outlive.
///
/// A server that closes an idle TLS connection says goodbye first, and some versions of libcurl take those unread bytes
/// for a sign of life. The next request would go into the dead connection, and one that may not be repeated would fail.
class CurlSockets {
public:
    /// Keeps track of the sockets that this transfer opens.
    void Watch(CURL* transfer);

    /// Reads the connections that their server has closed to the end, so that libcurl drops them. `isInUse` is given a
    /// local port, and spares the connections on which those bytes may be an answer.
    void DrainClosed(const std::function<bool(long)>& isInUse);

private:
    static int Opened(void* sockets, curl_socket_t socket, curlsocktype) noexcept;
    static int Close(void* sockets, curl_socket_t socket) noexcept;

    std::vector<pollfd> _sockets;
};

} // namespace Backends
