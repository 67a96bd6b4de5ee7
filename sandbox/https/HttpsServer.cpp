#include "sandbox/https/HttpsServer.h"

#include <host/core/Crypto.h>
#include <host/core/Format.h>

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace Sandbox {
namespace {

constexpr auto Loopback = "127.0.0.1";

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

/// A key and a self-signed certificate for some host names. The key never leaves memory.
struct Identity {
    explicit Identity(const std::vector<std::string>& hostNames) {
        X509* certificate = Certificate.get();
        X509_set_version(certificate, X509_VERSION_3);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 7L * 24 * 3600);
        X509_set_pubkey(certificate, Key.get());
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Sandbox"), -1, -1,
                                   0);
        X509_set_issuer_name(certificate, name);

        const auto names = "DNS:" + Host::Join(hostNames, ",DNS:");
        const Owned<X509_EXTENSION> extension(
            X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, names.c_str()), X509_EXTENSION_free);
        const Owned<BIO> file(BIO_new_file(File.c_str(), "wx"), BIO_free_all);
        if (!extension || !file || !X509_add_ext(certificate, extension.get(), -1) ||
            !X509_sign(certificate, Key.get(), EVP_sha256()) || !PEM_write_bio_X509(file.get(), certificate)) {
            throw std::runtime_error("The sandbox could not make its certificate.");
        }
    }

    ~Identity() {
        std::error_code ignored;
        std::filesystem::remove(File, ignored);
    }

    Owned<EVP_PKEY> Key{EVP_EC_gen("P-256"), EVP_PKEY_free};
    Owned<X509> Certificate{X509_new(), X509_free};
    std::filesystem::path File = std::filesystem::temp_directory_path() / ("sandbox-" + Host::NewGuid() + ".pem");
};

Host::Net::WebRequest Read(const httplib::Request& request) {
    Host::Net::WebRequest read{.Url = "https://" + request.get_header_value("Host") + request.target,
                               .Method = request.method};
    for (const auto& [name, value] : request.headers) {
        read.Headers.Set(name, value);
    }
    if (!request.body.empty()) {
        read.Body = request.body;
    }
    return read;
}

void Write(Host::Net::WebResponse answer, httplib::Response& response) {
    if (answer.Status == 0) {
        response.set_content_provider(1, "text/plain", [](auto, auto, auto&) { return false; });
        return;
    }
    response.status = static_cast<int>(answer.Status);
    response.headers.insert(answer.Headers.begin(), answer.Headers.end());
    response.body = std::move(answer.Body);
}

} // namespace

struct HttpsServer::State {
    explicit State(const std::vector<std::string>& hostNames) : HostNames(hostNames), Identity(hostNames) {}

    void Admit(const httplib::Request& request) {
        std::unique_lock lock(Mutex);
        ClientPorts.insert(request.remote_port);
        if (const auto delay = Delays.find(request.get_header_value("Host")); delay != Delays.end()) {
            Stopping.wait_for(lock, delay->second, [this] { return IsStopping; });
        }
    }

    const std::vector<std::string> HostNames;
    const Sandbox::Identity Identity;
    httplib::SSLServer Server{Identity.Certificate.get(), Identity.Key.get()};
    int Port = 0;
    std::thread Listener;

    std::mutex Mutex;
    std::condition_variable Stopping;
    bool IsStopping = false;
    std::map<std::string, Host::Seconds> Delays;
    std::set<int> ClientPorts;
};

HttpsServer::HttpsServer(const std::vector<std::string>& hostNames, Handler handler)
    : _state(std::make_unique<State>(hostNames)) {
    const auto serve = [this, handler = std::move(handler)](const httplib::Request& request,
                                                            httplib::Response& response) {
        _state->Admit(request);
        Write(handler(Read(request)), response);
    };
    auto& server = _state->Server;
    server.Get(".*", serve).Post(".*", serve).Put(".*", serve).Delete(".*", serve);
    server.set_tcp_nodelay(true).set_keep_alive_max_count(1'000'000);
    // Each open connection occupies a thread, and stopping waits for the idle ones to time out.
    server.set_keep_alive_timeout(IdleTimeout.count());
    server.new_task_queue = [] { return new httplib::ThreadPool(32); };

    _state->Port = server.bind_to_any_port(Loopback);
    if (_state->Port < 0) {
        throw std::runtime_error("The sandbox could not open a port.");
    }
    _state->Listener = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) {
        std::this_thread::yield(); // A stop that came before this would be missed.
    }
}

HttpsServer::~HttpsServer() {
    {
        const std::scoped_lock lock(_state->Mutex);
        _state->IsStopping = true;
    }
    _state->Stopping.notify_all();
    _state->Server.stop();
    _state->Listener.join();
}

Backends::CurlSettings HttpsServer::ClientSettings() const {
    Backends::CurlSettings settings{.ExtraCaFile = _state->Identity.File};
    for (const auto& name : _state->HostNames) {
        settings.Addresses.Set(name, Host::Format("{0}:{1}", Loopback, _state->Port));
    }
    return settings;
}

void HttpsServer::Delay(const std::string& hostName, Host::Seconds delay) {
    const std::scoped_lock lock(_state->Mutex);
    _state->Delays[hostName] = delay;
}

std::size_t HttpsServer::ConnectionCount() const {
    const std::scoped_lock lock(_state->Mutex);
    return _state->ClientPorts.size();
}

} // namespace Sandbox
