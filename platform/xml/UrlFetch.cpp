/*
 * Downloads an http or https document into a string through libcurl and reports a failed transfer
 * as false with a reason text. A fetch checks the scheme, copies the certificate setting under its
 * mutex, sets up a fresh easy handle and lets a write callback gather the body. Fetches share just
 * that setting and the one-time library start, so they can run side by side.
 */
#include "platform/xml/UrlFetch.h"

#include <climits>
#include <cstdlib>
#include <mutex>

#include <curl/curl.h>

#include "platform/rtl/Text.h"

namespace zrv::xml {

namespace {

std::mutex g_settingMutex;  // guards the setting

// The certificate authority file (empty: the system's store).
std::string& CaFileLocked() {
    // The environment is read once, at the first use. The caller must hold g_settingMutex for as
    // long as it uses the returned reference.
    static std::string value = [] {
        const char* env = std::getenv("ZRV_CA_FILE");
        return std::string(env ? env : "");
    }();
    return value;
}

void InitCurl() {
    static std::once_flag once;
    // call_once makes concurrent first fetches wait until the global initialisation is complete.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What a transfer collects; the body stops growing at the parser's limit.
struct Sink {
    std::string* body;
    bool tooLarge = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    Sink* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // The parser takes its length as an int. With 2147483000 bytes held, a chunk of 1000 would
    // pass 2147483647 and is refused before anything is appended.
    if (sink->body->size() + n > size_t(INT_MAX)) {
        sink->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    sink->body->append(data, n);
    return n;
}

struct EasyHandle {
    CURL* handle = curl_easy_init();
    ~EasyHandle() {
        if (handle) curl_easy_cleanup(handle);
    }
};

}  // namespace

void SetCertificateAuthorityFile(std::string_view path) {
    std::lock_guard<std::mutex> lock(g_settingMutex);
    CaFileLocked() = std::string(path);
}

std::string CertificateAuthorityFile() {
    std::lock_guard<std::mutex> lock(g_settingMutex);
    return CaFileLocked();
}

bool IsHttpUrl(std::string_view url) {
    return rtl::StartsText("http://", url) || rtl::StartsText("https://", url);
}

bool FetchUrl(std::string_view url, std::string& body, std::string& reason) {
    InitCurl();
    body.clear();
    reason.clear();
    const std::string target(url);
    const std::string shown = rtl::Utf8ToAnsi(target);
    auto fail = [&](const std::string& why) {
        // Drops a partly received body, so a caller never sees half a document after a failure.
        body.clear();
        reason = "Cannot read " + shown + ": " + why;
        return false;
    };
    if (!IsHttpUrl(target)) return fail("only http and https URLs are fetched");
    EasyHandle easy;
    if (easy.handle == nullptr) return fail("the transfer could not be started");
    CURL* c = easy.handle;
    char error[CURL_ERROR_SIZE] = {};
    Sink sink{&body};
    const std::string caFile = CertificateAuthorityFile();
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_URL, target.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(c, CURLOPT_TIMEOUT, kFetchTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kFetchConnectTimeoutSeconds);
    // Keeps libcurl from using signals for its time-outs, which would be unsafe with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    const CURLcode code = curl_easy_perform(c);
    // Tested before the result code, because stopping in Collect also shows up there, as a plain
    // write error.
    if (sink.tooLarge) return fail("the document is too large");
    if (code != CURLE_OK)
        return fail(rtl::Utf8ToAnsi(error[0] ? std::string(error) : curl_easy_strerror(code)));
    long status = 0;
    // libcurl counts an answered request as a success even when the answer is a 404 page, so the
    // status needs its own test.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299)
        return fail("the server answered with status " + std::to_string(status));
    return true;
}

}  // namespace zrv::xml
