// A small web server for tests on 127.0.0.1 (a port the system picks),
// plain http or, given a certificate and key, https through OpenSSL. It
// answers GET requests for the paths it was given with 200 and the body,
// every other path with 404, one connection at a time, until destroyed.
// Also: test certificates made with the openssl command.
#pragma once

#include <map>
#include <string>
#include <thread>

typedef struct ssl_ctx_st SSL_CTX;

namespace zrv::test {

class LoopbackServer {
public:
    // Plain http when certFile is empty.
    LoopbackServer(std::map<std::string, std::string> files, const std::string& certFile = {},
                   const std::string& keyFile = {});
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:<port>" or "https://...", followed by path.
    std::string Url(const std::string& path) const;

private:
    void Serve();
    void Answer(int fd);

    std::map<std::string, std::string> files_;  // path -> body
    SSL_CTX* tls_ = nullptr;                     // null for plain http
    int listen_ = -1;                            // listening socket
    int wake_[2] = {-1, -1};                     // pipe that stops the loop
    int port_ = 0;                               // the port picked
    std::thread thread_;                         // runs Serve
};

// Test certificates in a folder: an authority ("ca.pem"), a server
// certificate for IP 127.0.0.1 signed by it ("good"), one for another
// host name signed by it ("otherhost"), and a self-signed one for
// 127.0.0.1 that the authority does not know ("stranger"). Each server
// certificate has "<name>.pem" and "<name>.key". Raises std::runtime_error
// when the openssl command fails.
void MakeTestCertificates(const std::string& folder);

// Removes the proxy settings from this process's environment (and so from
// the programs it starts), so that nothing a test fetches leaves the machine.
void ClearProxySettings();

}  // namespace zrv::test
