/*
 * Answers GET requests from a fixed map of paths to bodies, over HTTP or HTTPS on the loopback
 * interface, and prepares certificates and environment for tests that use it. The constructor
 * opens the listening socket and a wake pipe, then starts one thread that runs Serve, which hands
 * each connection to Answer in turn. The destructor stops that thread through the pipe. The map,
 * descriptors and TLS context are shared with the thread without a lock, so they must be set
 * before it starts and outlive it.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace zrv::test {

LoopbackServer::LoopbackServer(std::map<std::string, std::string> files,
                               const std::string& certFile, const std::string& keyFile)
    : files_(std::move(files)) {
    // A client that refuses the certificate closes the connection; writing
    // to it then must not end the test program.
    ::signal(SIGPIPE, SIG_IGN);
    if (!certFile.empty()) {
        tls_ = SSL_CTX_new(TLS_server_method());
        if (tls_ == nullptr || SSL_CTX_use_certificate_chain_file(tls_, certFile.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(tls_, keyFile.c_str(), SSL_FILETYPE_PEM) != 1)
            throw std::runtime_error("the test server's certificate could not be used");
    }
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads the pick back into address,
    // so Url can name it.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listen_, 8) != 0 ||
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe(wake_) != 0)
        throw std::runtime_error("the test server could not listen on 127.0.0.1");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

// The byte makes poll in Serve return. The join must precede the closes and SSL_CTX_free because
// the thread uses all of them, and it waits for an answer still in progress.
LoopbackServer::~LoopbackServer() {
    char stop = 1;
    (void)!::write(wake_[1], &stop, 1);
    thread_.join();
    ::close(listen_);
    ::close(wake_[0]);
    ::close(wake_[1]);
    if (tls_) SSL_CTX_free(tls_);
}

std::string LoopbackServer::Url(const std::string& path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::Serve() {
    for (;;) {
        pollfd fds[2] = {{listen_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        // Checked before the listening socket, so a stop request wins over a connection that is
        // already waiting.
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        int fd = ::accept(listen_, nullptr, nullptr);
        if (fd < 0) continue;
        // A client that stops talking must not stall the server.
        timeval limit{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        Answer(fd);
        ::close(fd);
    }
}

// Handles one request per connection and leaves fd open on every path, since Serve closes it.
void LoopbackServer::Answer(int fd) {
    SSL* ssl = nullptr;
    if (tls_) {
        ssl = SSL_new(tls_);
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) != 1) {  // the client refused the certificate
            SSL_free(ssl);
            // OpenSSL queues errors per thread, and this thread goes on to later connections, so
            // entries left here would carry over to them.
            ERR_clear_error();
            return;
        }
    }
    auto receive = [&](char* buffer, int size) {
        return ssl ? SSL_read(ssl, buffer, size) : int(::recv(fd, buffer, size_t(size), 0));
    };
    auto send = [&](const std::string& text) {
        size_t sent = 0;
        while (sent < text.size()) {
            int n = ssl ? SSL_write(ssl, text.data() + sent, int(text.size() - sent))
                        : int(::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL));
            if (n <= 0) return;
            sent += size_t(n);
        }
    };
    std::string request;
    char buffer[2048];
    // The blank line ending the headers may arrive split over several reads, so the whole text is
    // searched each time. The size is tested before a read, so up to 65535 + 2048 bytes can
    // collect.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        int n = receive(buffer, sizeof buffer);
        if (n <= 0) break;
        request.append(buffer, size_t(n));
    }
    std::string path;
    // For "GET /a.xml HTTP/1.1" the second space is at index 10, so substr(4, 6) gives "/a.xml". A
    // query string stays part of the path; other methods leave it empty.
    if (request.compare(0, 4, "GET ") == 0) {
        size_t end = request.find(' ', 4);
        if (end != std::string::npos) path = request.substr(4, end - 4);
    }
    auto it = files_.find(path);
    const std::string body = it != files_.end() ? it->second : "not here";
    send(std::string(it != files_.end() ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
         "\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body);
    if (ssl) {
        SSL_shutdown(ssl);
        SSL_free(ssl);
    }
}

// The authority must come first, because good and otherhost are signed with its ca.pem and ca.key.
// The stranger certificate has the right address but signs itself, so trusting ca.pem does not
// cover it.
void MakeTestCertificates(const std::string& folder) {
    const std::string key = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2";
    const std::string in = "cd '" + folder + "' && openssl req -x509 -batch";
    const std::string commands[] = {
        in + key + " -keyout ca.key -out ca.pem -subj '/CN=Test Authority'"
             " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign",
        in + key + " -keyout good.key -out good.pem -subj /CN=127.0.0.1"
             " -addext basicConstraints=CA:FALSE -addext subjectAltName=IP:127.0.0.1 -CA ca.pem -CAkey ca.key",
        in + key + " -keyout otherhost.key -out otherhost.pem -subj /CN=elsewhere.invalid"
             " -addext basicConstraints=CA:FALSE -addext subjectAltName=DNS:elsewhere.invalid -CA ca.pem -CAkey ca.key",
        in + key + " -keyout stranger.key -out stranger.pem -subj /CN=127.0.0.1"
             " -addext basicConstraints=CA:FALSE -addext subjectAltName=IP:127.0.0.1",
    };
    for (const std::string& command : commands)
        if (std::system((command + " >/dev/null 2>&1").c_str()) != 0)
            throw std::runtime_error("openssl could not make a test certificate: " + command);
}

// Changes the environment of the whole process, so it must run before a client reads these
// variables.
void ClearProxySettings() {
    for (const char* name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        ::unsetenv(name);
}

}  // namespace zrv::test
