// Fetching documents named by http and https URLs. Every URL the XML layer
// reads over the network (a stylesheet given by URL, and what a stylesheet
// fetched that way includes, imports or reads with document()) goes through
// libcurl with the server's certificate and host name checked, only http
// and https allowed (also for redirects) and a time limit on the transfer.
//
// The certificates a server is checked against are the system's store, or,
// when a certificate authority file is set, the certificates of that file
// instead (one or more PEM certificates). The setting starts as the value of
// the environment variable ZRV_CA_FILE (empty when unset); tests that run
// their own server on the loopback address trust their own authority this
// way. Checking is never switched off.
//
// Threads: fetches may run in several threads at once; the setting is
// process-wide and may be changed between fetches.
#pragma once

#include <string>
#include <string_view>

namespace zrv::xml {

// Sets the certificate authority file (empty: the system's store).
void SetCertificateAuthorityFile(std::string_view path);
std::string CertificateAuthorityFile();

// Whether the text is an http: or https: URL (scheme compared ignoring case).
bool IsHttpUrl(std::string_view url);

// Fetches the URL (UTF-8) into `body`. On failure returns false and sets
// `reason` to "Cannot read <url>: <why>" (a refused certificate, a time-out,
// a status other than 2xx, ...), ANSI text.
bool FetchUrl(std::string_view url, std::string& body, std::string& reason);

// Seconds a transfer may take in all, and to connect.
inline constexpr long kFetchTimeoutSeconds = 60;
inline constexpr long kFetchConnectTimeoutSeconds = 15;

}  // namespace zrv::xml
