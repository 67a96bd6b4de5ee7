#include <backends/curl/CurlSockets.h>
#include <host/core/Errors.h>

#include <netinet/in.h>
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

void CurlSockets::DrainClosed(const std::function<bool(long)>& isInUse) {
    if (poll(_sockets.data(), _sockets.size(), 0) <= 0) {
        return;
    }
    std::array<char, 1024> unread{};
    for (const auto& socket : _sockets) {
        if ((socket.revents & POLLRDHUP) != 0 && !isInUse(LocalPortOf(socket.fd))) {
            while (recv(socket.fd, unread.data(), unread.size(), MSG_DONTWAIT) > 0) {
            }
        }
    }
}

int CurlSockets::Opened(void* sockets, curl_socket_t socket, curlsocktype) noexcept {
    auto& self = *static_cast<CurlSockets*>(sockets);
    Host::RunLoggingErrors("CurlHttp",
                           [&] { self._sockets.push_back({.fd = socket, .events = POLLRDHUP, .revents = 0}); });
    return CURL_SOCKOPT_OK;
}

int CurlSockets::Close(void* sockets, curl_socket_t socket) noexcept {
    std::erase_if(static_cast<CurlSockets*>(sockets)->_sockets, [socket](pollfd open) { return open.fd == socket; });
    return close(socket);
}

} // namespace Backends
