#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Sandbox {

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

/// A key and a self-signed certificate for some host names. The key never leaves memory; the certificate is also
/// written to a file of its own, for clients to trust, which goes with it.
struct Identity {
    explicit Identity(const std::vector<std::string>& hostNames);
    ~Identity();
    Identity(const Identity&) = delete;
    Identity& operator=(const Identity&) = delete;

    Owned<EVP_PKEY> Key{EVP_EC_gen("P-256"), EVP_PKEY_free};
    Owned<X509> Certificate{X509_new(), X509_free};
    std::filesystem::path File;
};

} // namespace Sandbox
