#include "framework/http/curl_session.h"

#include <algorithm>
#include <cctype>

#include "framework/http/http_message.h"
#include "kolta/config/config_keys.h"
#include "kolta/curl_global_init.h"
#include "kolta/http/curl_library.h"

namespace Fw {

namespace {

constexpr int kPollMilliseconds = 100;
constexpr long kMaxRedirects = 5;

bool IsSecureURL(const std::string& url) {
    static constexpr char kScheme[] = "https://";
    if (url.size() < sizeof kScheme - 1) return false;
    for (std::size_t i = 0; i + 1 < sizeof kScheme; ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
    }
    return true;
}

}  // namespace

std::string ConfiguredCAFile() { return kolta::fw::settings::config_keys().web_ca_file.get(); }

void ApplyTransferOptions(CURL* handle, const std::string& url, const std::string& ca_file,
                          const TransferLimits& limits) {
    kolta::curl::easy_setopt(handle, CURLOPT_URL, url.c_str());
    kolta::curl::easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    kolta::curl::easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    kolta::curl::easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, std::max(1L, limits.low_speed_bytes));
    kolta::curl::easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, std::max(1L, limits.low_speed_seconds));
    if (limits.max_answer_bytes > 0)
        kolta::curl::easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_answer_bytes));
    kolta::curl::easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    kolta::curl::easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, IsSecureURL(url) ? "https" : "http,https");
    kolta::curl::easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    kolta::curl::easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    kolta::curl::easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    kolta::curl::easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca_file.empty()) {
        kolta::curl::easy_setopt(handle, CURLOPT_CAINFO, ca_file.c_str());
        // Only the configured authority: the system's directory of certificates is not searched.
        kolta::curl::easy_setopt(handle, CURLOPT_CAPATH, nullptr);
    }
}

int PerformTransfer(CURL* handle, const std::atomic<bool>& abort) {
    kolta::CurlGlobalInit init;
    CURLM* multi = kolta::curl::multi_init();
    if (!multi) return CURLE_OUT_OF_MEMORY;
    if (kolta::curl::multi_add_handle(multi, handle) != CURLM_OK) {
        kolta::curl::multi_cleanup(multi);
        return CURLE_OUT_OF_MEMORY;
    }
    CURLcode result = CURLE_OK;
    bool done = false;
    while (!done) {
        if (abort) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        int running = 0;
        if (kolta::curl::multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_SEND_ERROR;
            break;
        }
        int queued = 0;
        while (CURLMsg* message = kolta::curl::multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
                done = true;
            }
        }
        if (!done && running == 0) done = true;
        if (!done) kolta::curl::multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
    kolta::curl::multi_remove_handle(multi, handle);
    kolta::curl::multi_cleanup(multi);
    return result;
}

int ResultForLibraryCode(int code, bool connected, int status) {
    switch (code) {
        case CURLE_OK:
            return ResultForStatus(status);
        case CURLE_ABORTED_BY_CALLBACK:
            return HTTP_RESULT_ABORTED;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HTTP_RESULT_BAD_ADDRESS;
        case CURLE_COULDNT_CONNECT:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
            return HTTP_RESULT_CONNECT_FAILED;
        case CURLE_OPERATION_TIMEDOUT:
            return connected ? HTTP_RESULT_SOCKET_ERROR : HTTP_RESULT_CONNECT_FAILED;
        case CURLE_SEND_ERROR:
            return HTTP_RESULT_SEND_FAILED;
        // An answer that broke off or did not parse (a bad chunk size among them), one
        // beyond the size limit, or too many redirects: the server's answer failed.
        case CURLE_WRITE_ERROR:
        case CURLE_FILESIZE_EXCEEDED:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_GOT_NOTHING:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return HTTP_RESULT_HTTP_ERROR;
        default:
            return HTTP_RESULT_SOCKET_ERROR;
    }
}

std::string TransferFailureText(int code, const char* error_text) {
    std::string reason;
    switch (code) {
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            reason = "the server's certificate was not trusted";
            break;
        case CURLE_OPERATION_TIMEDOUT:
            reason = "the server answered too slowly";
            break;
        case CURLE_FILESIZE_EXCEEDED:
            reason = "the answer is larger than allowed";
            break;
        default:
            break;
    }
    const std::string detail =
        error_text && *error_text ? std::string(error_text) : std::string(kolta::curl::easy_strerror(static_cast<CURLcode>(code)));
    return reason.empty() ? detail : reason + " (" + detail + ")";
}

}  // namespace Fw
