#pragma once
// A tiny HTTP server on 127.0.0.1 for the network tests: it answers a bounded number of
// connections, each with the bytes a test gives for the request it read, and ends after a
// bounded time. With a certificate it speaks TLS; TestAuthority makes a throwaway CA
// and certificates issued by it for any names.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fakes {

// A key and a certificate, each as PEM text.
struct PemPair {
    std::string key;
    std::string certificate;
};

class TestAuthority {
public:
    explicit TestAuthority(const std::string& common_name) : key_(EVP_EC_gen("P-256"), &EVP_PKEY_free) {
        certificate_.reset(X509_new());
        Fill(certificate_.get(), common_name, key_.get());
        X509_set_issuer_name(certificate_.get(), X509_get_subject_name(certificate_.get()));
        AddExtension(certificate_.get(), certificate_.get(), NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(certificate_.get(), certificate_.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
        AddExtension(certificate_.get(), certificate_.get(), NID_subject_key_identifier, "hash");
        X509_sign(certificate_.get(), key_.get(), EVP_sha256());
    }

    std::string CertificatePem() const { return ToPem(certificate_.get()); }
    void WriteCertificate(const std::string& path) const { std::ofstream(path) << CertificatePem(); }

    // A server certificate for names such as "IP:127.0.0.1,DNS:localhost".
    PemPair Issue(const std::string& names) const {
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
        std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
        Fill(certificate.get(), "test server", key.get());
        X509_set_issuer_name(certificate.get(), X509_get_subject_name(certificate_.get()));
        AddExtension(certificate_.get(), certificate.get(), NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(certificate_.get(), certificate.get(), NID_subject_alt_name, names.c_str());
        AddExtension(certificate_.get(), certificate.get(), NID_ext_key_usage, "serverAuth");
        AddExtension(certificate_.get(), certificate.get(), NID_authority_key_identifier, "keyid:always");
        X509_sign(certificate.get(), key_.get(), EVP_sha256());
        PemPair pair;
        pair.certificate = ToPem(certificate.get());
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        pair.key = Drain(bio);
        return pair;
    }

private:
    static void Fill(X509* certificate, const std::string& common_name, EVP_PKEY* key) {
        static std::atomic<long> serial{1};
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial++);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
        X509_set_pubkey(certificate, key);
        X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(common_name.c_str()), -1, -1, 0);
    }
    static void AddExtension(X509* issuer, X509* certificate, int nid, const char* value) {
        X509V3_CTX context;
        X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        X509_add_ext(certificate, extension, -1);
        X509_EXTENSION_free(extension);
    }
    static std::string Drain(BIO* bio) {
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        std::string text(data, static_cast<std::size_t>(size));
        BIO_free(bio);
        return text;
    }
    static std::string ToPem(X509* certificate) {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, certificate);
        return Drain(bio);
    }

    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
    std::unique_ptr<X509, decltype(&X509_free)> certificate_{nullptr, &X509_free};
};

class LoopbackHttpServer {
public:
    // The bytes sent back for one whole request (header lines and body).
    using Answer = std::function<std::string(const std::string& request)>;
    struct Options {
        // Connections served before the server stops accepting.
        int max_connections = 8;
        // The server ends after this time whatever happens.
        int lifetime_ms = 20000;
        // After answering, the connection stays open until the client closes it (or the
        // hold ends), so that a client must not wait for the close.
        int hold_open_ms = 0;
        // Read nothing and answer nothing: a silent server.
        bool silent = false;
        // The answer goes a byte at a time, each after this pause: a server that trickles.
        int trickle_ms = 0;
        // The answer's first bytes go at once, before the trickle (a status line, say).
        std::size_t trickle_from = 0;
        // Speaks TLS with this key and certificate when set.
        PemPair tls;
    };

    explicit LoopbackHttpServer(Answer answer) : LoopbackHttpServer(std::move(answer), Options()) {}
    LoopbackHttpServer(Answer answer, Options options) : answer_(std::move(answer)), options_(std::move(options)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        if (!options_.tls.certificate.empty()) MakeTlsContext();
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() { Stop(); }

    int port() const { return port_; }
    std::string url(const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port_);
    }
    std::vector<std::string> requests() const {
        std::lock_guard guard(lock_);
        return requests_;
    }
    int connections() const { return connections_; }
    // Ends serving and closes the listening socket; later connects are refused.
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) ::close(listener_);
        listener_ = -1;
        if (context_) SSL_CTX_free(context_);
        context_ = nullptr;
    }

    // "HTTP/1.1 <status>" with a Content-Length body.
    static std::string Response(const std::string& status, const std::string& body) {
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }

private:
    struct Connection {
        int fd;
        SSL* ssl;
        long Read(char* buffer, int size) const { return ssl ? SSL_read(ssl, buffer, size) : ::recv(fd, buffer, size, 0); }
        bool Write(const std::string& data) const {
            std::size_t done = 0;
            while (done < data.size()) {
                const long n = ssl ? SSL_write(ssl, data.data() + done, static_cast<int>(data.size() - done))
                                   : ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
                if (n <= 0) return false;
                done += static_cast<std::size_t>(n);
            }
            return true;
        }
    };

    void MakeTlsContext() {
        // TLS writes to a client that has hung up (one refusing our certificate) raise SIGPIPE,
        // which would end the whole test program.
        std::signal(SIGPIPE, SIG_IGN);
        context_ = SSL_CTX_new(TLS_server_method());
        BIO* bio = BIO_new_mem_buf(options_.tls.certificate.data(), static_cast<int>(options_.tls.certificate.size()));
        X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
        BIO_free(bio);
        bio = BIO_new_mem_buf(options_.tls.key.data(), static_cast<int>(options_.tls.key.size()));
        EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
        BIO_free(bio);
        SSL_CTX_use_certificate(context_, certificate);
        SSL_CTX_use_PrivateKey(context_, key);
        X509_free(certificate);
        EVP_PKEY_free(key);
    }

    bool Expired() const { return stop_ || std::chrono::steady_clock::now() > deadline_; }

    // Waits until fd is readable, the server ends or the wait passes limit_ms.
    bool WaitReadable(int fd, int limit_ms) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
        while (!Expired() && std::chrono::steady_clock::now() < until) {
            pollfd entry{fd, POLLIN, 0};
            if (::poll(&entry, 1, 50) > 0) return true;
        }
        return false;
    }

    void Serve() {
        deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.lifetime_ms);
        while (connections_ < options_.max_connections && !Expired()) {
            if (!WaitReadable(listener_, options_.lifetime_ms)) break;
            const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            ++connections_;
            timeval timeout{5, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
            Connection connection{fd, nullptr};
            if (context_) {
                connection.ssl = SSL_new(context_);
                SSL_set_fd(connection.ssl, fd);
                if (SSL_accept(connection.ssl) != 1) {
                    ERR_clear_error();
                    SSL_free(connection.ssl);
                    ::close(fd);
                    continue;
                }
            }
            Handle(connection);
            if (connection.ssl) {
                SSL_shutdown(connection.ssl);
                SSL_free(connection.ssl);
            }
            ::close(fd);
        }
    }

    void Handle(const Connection& connection) {
        if (options_.silent) {
            WaitReadable(connection.fd, options_.lifetime_ms);
            while (!Expired()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return;
        }
        std::string request;
        char buffer[4096];
        std::size_t header_end = std::string::npos;
        std::size_t wanted = 0;
        while (!Expired()) {
            if (!connection.ssl || SSL_pending(connection.ssl) == 0) {
                if (!WaitReadable(connection.fd, 5000)) return;
            }
            const long n = connection.Read(buffer, sizeof buffer);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
            if (header_end == std::string::npos) {
                header_end = request.find("\r\n\r\n");
                if (header_end == std::string::npos) continue;
                wanted = header_end + 4 + ContentLength(request.substr(0, header_end));
            }
            if (request.size() >= wanted) break;
        }
        // A server stopping mid-request answers nothing: the answer sees whole requests only.
        if (header_end == std::string::npos || request.size() < wanted) return;
        {
            std::lock_guard guard(lock_);
            requests_.push_back(request);
        }
        const std::string answer = answer_(request);
        if (options_.trickle_ms > 0) {
            const std::size_t at_once = std::min(options_.trickle_from, answer.size());
            if (at_once > 0 && !connection.Write(answer.substr(0, at_once))) return;
            for (char byte : answer.substr(at_once)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(options_.trickle_ms));
                if (Expired() || !connection.Write(std::string(1, byte))) return;
            }
        } else if (!connection.Write(answer)) {
            return;
        }
        if (options_.hold_open_ms > 0) {
            // Until the client closes its end (a read of 0) or the hold ends.
            if (WaitReadable(connection.fd, options_.hold_open_ms)) connection.Read(buffer, sizeof buffer);
        }
    }

    static std::size_t ContentLength(const std::string& headers) {
        std::string lower(headers);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::size_t at = lower.find("\r\ncontent-length:");
        if (at == std::string::npos) return 0;
        return static_cast<std::size_t>(std::strtoul(lower.c_str() + at + 17, nullptr, 10));
    }

    Answer answer_;
    Options options_;
    int listener_ = -1;
    int port_ = 0;
    SSL_CTX* context_ = nullptr;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::chrono::steady_clock::time_point deadline_{};
    mutable std::mutex lock_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace fakes
