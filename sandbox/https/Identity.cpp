#include "sandbox/https/Identity.h"

#include <host/core/Crypto.h>
#include <host/core/Text.h>

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace Sandbox {

Identity::Identity(const std::vector<std::string>& hostNames)
    : File(std::filesystem::temp_directory_path() / ("sandbox-" + Host::NewGuid() + ".pem")) {
    X509* certificate = Certificate.get();
    X509_set_version(certificate, X509_VERSION_3);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 7L * 24 * 3600);
    X509_set_pubkey(certificate, Key.get());
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Sandbox"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);

    const auto names = "DNS:" + Host::Join(hostNames, ",DNS:");
    const Owned<X509_EXTENSION> extension(X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, names.c_str()),
                                          X509_EXTENSION_free);
    const Owned<BIO> file(BIO_new_file(File.c_str(), "wx"), BIO_free_all);
    if (!extension || !file || !X509_add_ext(certificate, extension.get(), -1) ||
        !X509_sign(certificate, Key.get(), EVP_sha256()) || !PEM_write_bio_X509(file.get(), certificate)) {
        throw std::runtime_error("The sandbox could not make its certificate.");
    }
}

Identity::~Identity() {
    std::error_code ignored;
    std::filesystem::remove(File, ignored);
}

} // namespace Sandbox
