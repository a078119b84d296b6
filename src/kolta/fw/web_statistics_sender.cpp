#include "kolta/fw/web_statistics_sender.h"

#include "framework/http/curl_session.h"
#include "framework/http/http_message.h"
#include "kolta/curl_global_init.h"
#include "kolta/http/curl_library.h"

namespace kolta::fw {

namespace {

// More than a batch can hold: every encoded line takes at least 57 bytes and its key.
constexpr std::size_t kLinesPerLook = 256;

bool kept_as_is(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '~' || c == '!' ||
           c == '*' || c == '(' || c == ')' || c == '\'';
}

// The answer is not kept: the status says all. Past the bound it ends the transfer, which
// has its status by then.
struct Answer {
    std::uint64_t received = 0;
    bool too_large = false;
};

std::size_t discard(char*, std::size_t size, std::size_t count, void* data) {
    auto* answer = static_cast<Answer*>(data);
    const std::size_t bytes = size * count;
    if (answer->received + bytes > statistics_max_answer_bytes) {
        answer->too_large = true;
        return 0;
    }
    answer->received += bytes;
    return bytes;
}

void send_pending(WebStatistics& statistics, const std::string& url, const std::string& ca_file) {
    CurlGlobalInit init;
    CURL* handle = kolta::curl::easy_init();
    if (!handle) return;
    curl_slist* headers = kolta::curl::slist_append(nullptr, "Expect:");
    kolta::curl::easy_setopt(handle, CURLOPT_USERAGENT, statistics_user_agent);
    kolta::curl::easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    kolta::curl::easy_setopt(handle, CURLOPT_NOPROGRESS, 1L);
    kolta::curl::easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    Answer answer;
    kolta::curl::easy_setopt(handle, CURLOPT_WRITEFUNCTION, &discard);
    kolta::curl::easy_setopt(handle, CURLOPT_WRITEDATA, &answer);
    Fw::TransferLimits limits;
    limits.max_answer_bytes = statistics_max_answer_bytes;
    Fw::ApplyTransferOptions(handle, url, ca_file, limits);
    const std::string prefix = statistics_prefix(statistics);
    while (!statistics.sender_stop()) {
        std::uint64_t first_index = 0;
        const std::list<std::string> lines = statistics.pending_lines(kLinesPerLook, first_index);
        std::string body = prefix;
        const std::size_t count = append_batch(body, lines);
        if (count == 0) break;
        kolta::curl::easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        kolta::curl::easy_setopt(handle, CURLOPT_COPYPOSTFIELDS, body.c_str());
        answer = Answer{};
        const int code = Fw::PerformTransfer(handle, statistics.sender_stop());
        // An answer refused for its size, at its header or past the bound, was answered.
        const bool cut = code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && answer.too_large);
        if (code != CURLE_OK && !cut) break;
        long status = 0;
        kolta::curl::easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        // A server in trouble has not taken the lines; one that refuses them (4xx) never will.
        if (status >= 500 || status < 100) break;
        statistics.remove_sent(first_index, count);
    }
    kolta::curl::slist_free_all(headers);
    kolta::curl::easy_cleanup(handle);
}

}  // namespace

void append_url_encoded(std::string& out, const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (kept_as_is(c)) {
            out += ch;
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
}

std::string url_encode(const std::string& text) {
    std::string out;
    out.reserve(text.size() * 3);
    append_url_encoded(out, text);
    return out;
}

std::string statistics_prefix(const WebStatistics& statistics) {
    return "user=" + statistics.user_id() + "&publisher=" + statistics.publisher() + "&title=" + statistics.title() +
           "&language=" + statistics.language() + "&version=" + statistics.version();
}

std::size_t append_batch(std::string& body, const std::list<std::string>& lines) {
    std::size_t count = 0;
    for (const std::string& line : lines) {
        body += "&post";
        body += std::to_string(count);
        body += '=';
        append_url_encoded(body, line);
        ++count;
        if (body.size() > statistics_batch_bytes) break;
    }
    return count;
}

WebStatistics::Sender make_statistics_sender(const std::string& host, const std::string& ca_file) {
    const std::string url = Fw::LibraryURL(Fw::ParseHTTPAddress(host), statistics_path);
    return [url, ca_file](WebStatistics& statistics) { send_pending(statistics, url, ca_file); };
}

}  // namespace kolta::fw
