#pragma once
// Delivers the usage statistics' queued lines to the statistics service: HTTP/1.1 form
// POSTs to "/ws/ws.php" of the configured host, user agent "WebStatistics 1", each body
// the identity ("user=..&publisher=..&title=..&language=..&version=..") and a batch of
// lines as "&post0=", "&post1=", ... in URL encoding, a batch ending with the line that
// takes the body past 10000 bytes. Lines leave the queue only once their request has been
// answered with a status below 500; a transport failure or a 5xx ends the sender run with
// every unsent line queued (and saved in "ws.dat"). The answer's body is bounded.
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>

#include "kolta/fw/web_statistics.h"

namespace kolta::fw {

inline constexpr std::size_t statistics_batch_bytes = 10000;
inline constexpr const char* statistics_path = "/ws/ws.php";
inline constexpr const char* statistics_user_agent = "WebStatistics 1";
// The service's answer is not kept; a longer one is cut off (its status still counts).
inline constexpr std::uint64_t statistics_max_answer_bytes = 64u << 10;

// Keeps 0-9, A-Z, a-z and ~ ! * ( ) ' and writes every other byte as "%" and two
// lower-case hexadecimal digits.
std::string url_encode(const std::string& text);
void append_url_encoded(std::string& out, const std::string& text);

// "user=" + user_id + "&publisher=" + ... + "&version=" + version, not encoded.
std::string statistics_prefix(const WebStatistics& statistics);

// Appends "&post<i>=" + encoded line for lines from the front, numbered from 0, until the
// body passes statistics_batch_bytes; returns how many lines it took.
std::size_t append_batch(std::string& body, const std::list<std::string>& lines);

// A sender that posts to host ("host", "host:port", "http://..." or "https://...") with
// the CA file (empty: the system's store).
WebStatistics::Sender make_statistics_sender(const std::string& host, const std::string& ca_file);

}  // namespace kolta::fw
