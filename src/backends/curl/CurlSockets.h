#pragma once

#include <curl/curl.h>
#include <poll.h>

#include <functional>
#include <vector>

namespace Backends {

/// The sockets of one multi handle, which it must outlive.
///
/// libcurl sends a request on an idle connection that has bytes waiting: an answer that nobody asked for, a 408 before
/// the server hangs up, or TLS's goodbye, which some versions take for a sign of life. The bytes would then be read as
/// the answer, or the request would go into a dead connection, and one that may not be repeated would fail.
class CurlSockets {
public:
    /// Keeps track of the sockets that this transfer opens.
    void Watch(CURL* transfer);

    /// The connection on this local port has carried a whole exchange, and may now wait in libcurl's cache.
    void Served(long localPort);

    /// Shuts down each idle connection that has something to read or has been closed by its server, so that libcurl
    /// drops it and opens a new one. `isInUse` is given a local port, and spares the connections of running transfers.
    void CloseStale(const std::function<bool(long)>& isInUse);

private:
    struct Socket {
        pollfd Poll;
        /// 0 until it has served.
        long LocalPort = 0;
    };

    static int Opened(void* sockets, curl_socket_t socket, curlsocktype) noexcept;
    static int Close(void* sockets, curl_socket_t socket) noexcept;

    std::vector<Socket> _sockets;
};

} // namespace Backends
