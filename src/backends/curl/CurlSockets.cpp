#include <backends/curl/CurlSockets.h>
#include <host/core/Errors.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

namespace Backends {
namespace {

long LocalPortOf(int socket) {
    sockaddr_in6 address{}; // An IPv4 address is shorter, and has its port in the same place.
    socklen_t size = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin6_port);
}

} // namespace

void CurlSockets::Watch(CURL* transfer) {
    curl_easy_setopt(transfer, CURLOPT_SOCKOPTFUNCTION, Opened);
    curl_easy_setopt(transfer, CURLOPT_SOCKOPTDATA, this);
    curl_easy_setopt(transfer, CURLOPT_CLOSESOCKETFUNCTION, Close);
    curl_easy_setopt(transfer, CURLOPT_CLOSESOCKETDATA, this);
}

void CurlSockets::Served(long localPort) {
    for (auto& socket : _sockets) {
        if (socket.LocalPort == 0 && LocalPortOf(socket.Poll.fd) == localPort) {
            socket.LocalPort = localPort;
        }
    }
}

void CurlSockets::CloseStale(const std::function<bool(long)>& isInUse) {
    std::vector<pollfd> idle;
    for (const auto& socket : _sockets) {
        if (socket.LocalPort > 0 && !isInUse(socket.LocalPort)) {
            idle.push_back(socket.Poll);
        }
    }
    if (idle.empty() || poll(idle.data(), idle.size(), 0) <= 0) {
        return;
    }
    std::array<char, std::size_t{16} << 10> unread{};
    for (const auto& socket : idle) {
        if (socket.revents != 0) {
            // libcurl would still take the bytes that came before for a sign of life, so they are read away. Any that
            // come after make the system reset the connection, so this ends.
            shutdown(socket.fd, SHUT_RDWR);
            while (recv(socket.fd, unread.data(), unread.size(), MSG_DONTWAIT) > 0) {
            }
        }
    }
}

int CurlSockets::Opened(void* sockets, curl_socket_t socket, curlsocktype) noexcept {
    auto& self = *static_cast<CurlSockets*>(sockets);
    Host::RunLoggingErrors("CurlHttp", [&] {
        self._sockets.push_back({.Poll = {.fd = socket, .events = POLLIN | POLLRDHUP, .revents = 0}, .LocalPort = 0});
    });
    return CURL_SOCKOPT_OK;
}

int CurlSockets::Close(void* sockets, curl_socket_t socket) noexcept {
    std::erase_if(static_cast<CurlSockets*>(sockets)->_sockets,
                  [socket](const Socket& open) { return open.Poll.fd == socket; });
    return close(socket);
}

} // namespace Backends
