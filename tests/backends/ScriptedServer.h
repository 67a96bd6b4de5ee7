#pragma once

#include "sandbox/https/Identity.h"

#include <backends/curl/CurlHttp.h>

#include <openssl/ssl.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Backends {

/// A server of raw bytes on 127.0.0.1, plain or over TLS, that plays a script of the test's own on each connection.
/// Each connection has a thread of its own, so that a client can open another while one is held.
class ScriptedServer {
public:
    struct Options {
        bool IsTls = true;
        /// The newest TLS version offered, or 0 for OpenSSL's own choice.
        int MaxTlsVersion = 0;
    };

    class Connection {
    public:
        /// The next request's head and body, or empty once the client has gone.
        std::string ReadRequest();
        void Write(std::string_view bytes);
        /// Sends TLS's close_notify and keeps the TCP connection open.
        void SayGoodbye();
        /// Waits for this long, or less if the server is stopping. False if it is.
        bool Pause(std::chrono::milliseconds pause);

        /// The connections accepted before this one.
        const std::size_t Number;

    private:
        friend class ScriptedServer;
        /// Shakes hands over TLS, if the server speaks it.
        Connection(ScriptedServer& server, int socket, std::size_t number);

        bool IsOpen() const { return _isOpen; }

        ScriptedServer& _server;
        const int _socket;
        Sandbox::Owned<SSL> _tls{nullptr, SSL_free};
        bool _isOpen = true;
        std::string _unread;
    };

    using Script = std::function<void(Connection&)>;

    ScriptedServer(Options options, Script script);
    ~ScriptedServer();

    /// Reaches this server under the host name "raw.test", and trusts it.
    CurlSettings ClientSettings() const;

private:
    void Accept();
    void Serve(int socket, std::size_t number);

    const Script _script;
    const Sandbox::Identity _identity{{"raw.test"}};
    Sandbox::Owned<SSL_CTX> _tls{nullptr, SSL_CTX_free};
    const int _listener;
    std::string _address;

    std::mutex _mutex;
    std::condition_variable _stopping;
    bool _isStopping = false;
    std::vector<int> _sockets;
    std::vector<std::thread> _threads;
    std::thread _acceptor;
};

/// The path of a request that `Connection::ReadRequest` gave.
std::string PathOf(std::string_view request);
/// A whole answer with this status line and body.
std::string Answer(std::string_view body, std::string_view status = "200 OK");

} // namespace Backends
