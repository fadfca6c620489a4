// The host serves HTTPS when given a certificate: a client that trusts the certificate
// signs in and reads documents over it, and a client speaking plain HTTP gets no answer.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <filesystem>

#include "HostTestSupport.h"

namespace hosttest {
namespace {

/// A self-signed certificate for 127.0.0.1 and its key, as PEM files in `dir`.
bool WriteSelfSigned(const std::filesystem::path& dir) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    if (!key || !cert) return false;
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    bool ok = X509_sign(cert, key, EVP_sha256()) > 0;
    std::FILE* c = std::fopen((dir / "cert.pem").c_str(), "w");
    std::FILE* k = std::fopen((dir / "key.pem").c_str(), "w");
    ok = ok && c && k && PEM_write_X509(c, cert) && PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    if (c) std::fclose(c);
    if (k) std::fclose(k);
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

TEST(TlsTest, TheHostServesHttpsWithItsCertificate) {
    TestDatabase database(Backend::Sqlite);
    ASSERT_FALSE(database.spec().empty());
    const std::filesystem::path dir = database.spec().substr(7, database.spec().rfind('/') - 7);
    ASSERT_TRUE(WriteSelfSigned(dir));

    auto opened = server::OpenStorage(database.spec(), 2);
    ASSERT_TRUE(opened.storage) << opened.error;
    server::HostConfig config;
    config.threads = 2;
    config.tlsCertFile = (dir / "cert.pem").string();
    config.tlsKeyFile = (dir / "key.pem").string();
    config.log = [](std::string_view) {};
    server::Host host(config, std::move(opened.storage));
    std::string error;
    ASSERT_TRUE(host.Start(error)) << error;
    ASSERT_EQ(host.url().rfind("https://", 0), 0u);

    server::ClientOptions trusting;
    trusting.caFile = config.tlsCertFile;
    server::ServicesClient client(host.url(), trusting);
    ASSERT_TRUE(client.CreateAccount("Secure", kPassword).ok());
    const auto session = client.OpenSession(client.RequestCode("Secure", kPassword).value.code);
    ASSERT_TRUE(session.ok()) << session.error << " " << session.message;
    EXPECT_TRUE(client.Set("cloud/" + session.value.uid, {{"coin", 1}}).ok());

    // Without the certificate trusted, the client refuses the host.
    server::ServicesClient doubting(host.url());
    EXPECT_EQ(doubting.Health().error, "unreachable");
    server::ServicesClient plain("http://127.0.0.1:" + std::to_string(host.port()));
    EXPECT_FALSE(plain.Health().ok());

    // A certificate that cannot be read stops the start with a clear error.
    server::HostConfig broken = config;
    broken.tlsKeyFile = (dir / "missing.pem").string();
    server::Host refused(broken, server::OpenStorage(database.spec(), 1).storage);
    EXPECT_FALSE(refused.Start(error));
    EXPECT_NE(error.find("TLS"), std::string::npos);
}

}  // namespace
}  // namespace hosttest
