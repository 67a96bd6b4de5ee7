#include "tests/backends/ScriptedServer.h"

#include <host/core/Format.h>
#include <host/core/Text.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <stdexcept>

namespace Backends {

// The handshake blocks, but on the connection's own thread, so a slow client does not hold up
// Accept. If it fails, _isOpen turns false and Serve skips the script.
ScriptedServer::Connection::Connection(ScriptedServer& server, int socket, std::size_t number)
    : Number(number), _server(server), _socket(socket) {
    if (server._tls) {
        _tls.reset(SSL_new(server._tls.get()));
        SSL_set_fd(_tls.get(), socket);
        _isOpen = SSL_accept(_tls.get()) == 1;
    }
}

std::string ScriptedServer::Connection::ReadRequest() {
    std::array<char, 4096> bytes{};
    // Adds what one receive brings to _unread. A count of 0 (closed) or below (failed) adds
    // nothing and gives false.
    const auto read = [&] {
        const auto count = _tls ? SSL_read(_tls.get(), bytes.data(), static_cast<int>(bytes.size()))
                                : static_cast<int>(recv(_socket, bytes.data(), bytes.size(), 0));
        _unread.append(bytes.data(), std::max(count, 0));
        return count > 0;
    };
    // Looks at the bytes left from the last call before receiving, since a client may have sent
    // two requests at once.
    auto end = _unread.find("\r\n\r\n");
    for (; end == std::string::npos; end = _unread.find("\r\n\r\n")) {
        if (!read()) {
            return "";
        }
    }
    const auto lower = Host::ToLowerAscii(_unread.substr(0, end));
    std::size_t length = 0;
    if (const auto at = lower.find("\r\ncontent-length:"); at != std::string::npos) {
        // The name with its line break and colon is 17 characters long, and stoul skips the space
        // after it. Without the header the length stays 0.
        length = std::stoul(lower.substr(at + 17));
    }
    // With the head ending at 60 and a length of 5, the request is whole at 60 + 4 + 5 = 69 bytes.
    while (_unread.size() < end + 4 + length) {
        if (!read()) {
            return "";
        }
    }
    auto request = _unread.substr(0, end + 4 + length);
    _unread.erase(0, request.size());
    return request;
}

void ScriptedServer::Connection::Write(std::string_view bytes) {
    if (_tls) {
        SSL_write(_tls.get(), bytes.data(), static_cast<int>(bytes.size()));
    } else {
        // Without MSG_NOSIGNAL, writing to a client that has gone would raise SIGPIPE and end the
        // test program.
        send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
}

void ScriptedServer::Connection::SayGoodbye() {
    SSL_shutdown(_tls.get());
}

bool ScriptedServer::Connection::Pause(std::chrono::milliseconds pause) {
    std::unique_lock lock(_server._mutex);
    // wait_for gives the predicate's value, so a stop that came before the call ends the pause at
    // once.
    return !_server._stopping.wait_for(lock, pause, [this] { return _server._isStopping; });
}

ScriptedServer::ScriptedServer(Options options, Script script)
    : _script(std::move(script)), _listener(socket(AF_INET, SOCK_STREAM, 0)) {
    if (options.IsTls) {
        _tls.reset(SSL_CTX_new(TLS_server_method()));
        SSL_CTX_use_certificate(_tls.get(), _identity.Certificate.get());
        SSL_CTX_use_PrivateKey(_tls.get(), _identity.Key.get());
        if (options.MaxTlsVersion != 0) {
            // Versions before 1.2 are offered only at the lowest security level.
            SSL_CTX_set_security_level(_tls.get(), 0);
            SSL_CTX_set_min_proto_version(_tls.get(), TLS1_VERSION);
            SSL_CTX_set_max_proto_version(_tls.get(), options.MaxTlsVersion);
        }
    }
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(_listener, generic, size) != 0 || listen(_listener, 8) != 0) {
        throw std::runtime_error("The scripted server could not open a port.");
    }
    // Port 0 let the system choose, so the real port has to be read back.
    getsockname(_listener, generic, &size);
    _address = Host::Format("127.0.0.1:{0}", ntohs(address.sin_port));
    _acceptor = std::thread([this] { Accept(); });
}

ScriptedServer::~ScriptedServer() {
    {
        const std::scoped_lock lock(_mutex);
        _isStopping = true;
        for (const int socket : _sockets) {
            shutdown(socket, SHUT_RDWR);
        }
    }
    _stopping.notify_all();
    shutdown(_listener, SHUT_RDWR);
    // Accept alone adds to _threads, so once it has ended the list can be walked without the lock.
    // Serve takes the lock at its end, so holding it here would deadlock.
    _acceptor.join();
    for (auto& thread : _threads) {
        thread.join();
    }
    close(_listener);
}

CurlSettings ScriptedServer::ClientSettings() const {
    CurlSettings settings{.ExtraCaFile = _identity.File};
    settings.Addresses.Set("raw.test", _address);
    return settings;
}

void ScriptedServer::Accept() {
    for (int socket = 0; (socket = accept(_listener, nullptr, nullptr)) >= 0;) {
        const std::scoped_lock lock(_mutex);
        // A socket accepted after the destructor went through _sockets would not be shut down, and
        // its thread could block the join.
        if (_isStopping) {
            close(socket);
            break;
        }
        _sockets.push_back(socket);
        _threads.emplace_back([this, socket, number = _threads.size()] { Serve(socket, number); });
    }
}

void ScriptedServer::Serve(int socket, std::size_t number) {
    // A client that refuses the handshake ends the connection, as it would on a real server.
    if (Connection connection(*this, socket, number); connection.IsOpen()) {
        _script(connection);
    }
    const std::scoped_lock lock(_mutex);
    // Erased and closed under one lock, so the destructor cannot shut down a descriptor number
    // that has since been given to something else.
    std::erase(_sockets, socket);
    close(socket);
}

// In "GET /a HTTP/1.1" the path starts at 4 and the next space is at 6, which gives "/a".
std::string PathOf(std::string_view request) {
    const auto start = request.find(' ') + 1;
    return std::string(request.substr(start, request.find(' ', start) - start));
}

std::string Answer(std::string_view body, std::string_view status) {
    return Host::Format("HTTP/1.1 {0}\r\nContent-Length: {1}\r\n\r\n{2}", status, body.size(), body);
}

} // namespace Backends
