#pragma once
// The services host: an HTTP JSON service (HTTPS when given a certificate) over one
// Storage. It keeps nothing of its own between requests (sessions, codes and attempt counts
// live in storage), so several hosts over one PostgreSQL database serve the same players.
// Every request but health and metrics names a session; every document request passes the
// access rules; bodies are limited in size; each request leaves one log line (address,
// method, path, status, time, user id) without secrets or document contents.
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

#include "server/AccountPolicy.h"
#include "server/Clock.h"
#include "server/LogSink.h"

namespace server {

class Storage;

struct HostConfig {
    std::string address = "127.0.0.1";  ///< address to listen on
    int port = 0;                       ///< 0: any free port (see Host::port)
    int threads = 16;                   ///< request threads (each keeps one connection)
    std::string tlsCertFile;            ///< PEM certificate; with tlsKeyFile, serve HTTPS
    std::string tlsKeyFile;             ///< PEM private key
    /// Largest request body, bytes: a document of the largest size in its envelope.
    std::size_t maxBodyBytes = (1 << 20) + 4096;
    int parallelHashes = 2;  ///< Argon2id hashes at once (64 MiB each)
    AccountPolicy accounts;
    Clock clock;  ///< empty: the system clock
    LogSink log;  ///< empty: stderr
};

class Host {
public:
    /// A host over `storage`; call Start to listen.
    Host(HostConfig config, std::unique_ptr<Storage> storage);
    /// Stops listening and waits for requests in flight.
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    /// Binds and starts serving on a thread of its own; false and `error` when it cannot.
    bool Start(std::string& error);
    void Stop();

    /// The bound port (after Start).
    int port() const { return port_; }
    /// "http://ADDRESS:PORT" (https with TLS).
    std::string url() const;
    Storage& storage() { return *storage_; }

private:
    struct Impl;
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<Impl> impl_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace server
