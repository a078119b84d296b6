#include "framework/http/http_message.h"

#include <cctype>

namespace Fw {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && (IsBlank(text[end - 1]) || text[end - 1] == '\r')) --end;
    return text.substr(begin, end - begin);
}

// A decimal port from 1 to 65535, else 0.
int ParsePort(const std::string& text) {
    if (text.empty() || text.size() > 5) return 0;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535 ? value : 0;
}

}  // namespace

HTTPAddress ParseHTTPAddress(const std::string& url) {
    HTTPAddress address;
    std::size_t host_start = 0;
    const std::size_t slashes = url.find("//");
    if (slashes != std::string::npos) {
        address.scheme = url.substr(0, slashes);
        if (!address.scheme.empty() && address.scheme.back() == ':') address.scheme.pop_back();
        host_start = slashes + 2;
    }
    const std::size_t path_start = url.find('/', host_start);
    address.host = url.substr(host_start, path_start == std::string::npos ? std::string::npos : path_start - host_start);
    if (path_start != std::string::npos) address.path = url.substr(path_start);
    const std::size_t colon = address.host.find(':');
    if (colon != std::string::npos) {
        address.port = ParsePort(address.host.substr(colon + 1));
        address.port_given = true;
        address.host.resize(colon);
    }
    return address;
}

std::string LibraryURL(const HTTPAddress& address, const std::string& target) {
    std::string scheme = address.scheme;
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string result = scheme == "https" ? "https://" : "http://";
    result += address.host;
    if (address.port_given) result += ":" + std::to_string(address.port);
    result += target.empty() || target[0] != '/' ? address.path : target;
    return result;
}

bool SplitHTTPRequest(const std::string& text, HTTPRequest& request) {
    request = HTTPRequest();
    std::size_t end = text.find("\r\n");
    const std::string line = text.substr(0, end);
    const std::size_t first = line.find(' ');
    const std::size_t second = first == std::string::npos ? std::string::npos : line.find(' ', first + 1);
    if (first == 0 || second == std::string::npos || second == first + 1 || second + 1 >= line.size()) return false;
    request.method = line.substr(0, first);
    request.target = line.substr(first + 1, second - first - 1);
    std::size_t position = end == std::string::npos ? text.size() : end + 2;
    while (position < text.size()) {
        end = text.find("\r\n", position);
        if (end == std::string::npos) end = text.size();
        if (end == position) {
            request.body = text.substr(position + 2 > text.size() ? text.size() : position + 2);
            return true;
        }
        const std::string header = text.substr(position, end - position);
        const std::size_t colon = header.find(':');
        if (colon != std::string::npos && colon > 0) {
            request.headers.emplace_back(Trimmed(header.substr(0, colon)), Trimmed(header.substr(colon + 1)));
        }
        position = end + 2;
    }
    return true;
}

int ParseStatusLine(const char* line, std::size_t size) {
    // "HTTP/1.x NNN" or "HTTP/2 NNN": the status is the three digits after the first blank.
    if (size < 5 || line[0] != 'H' || line[1] != 'T' || line[2] != 'T' || line[3] != 'P' || line[4] != '/') return -1;
    std::size_t blank = 5;
    while (blank < size && line[blank] != ' ') ++blank;
    if (blank + 4 > size) return -1;
    int status = 0;
    for (std::size_t i = blank + 1; i < blank + 4; ++i) {
        if (line[i] < '0' || line[i] > '9') return -1;
        status = status * 10 + (line[i] - '0');
    }
    if (blank + 4 < size && line[blank + 4] != ' ' && line[blank + 4] != '\r' && line[blank + 4] != '\n') return -1;
    return status;
}

int ResultForStatus(int status) {
    if (status == 200) return HTTP_RESULT_DONE;
    if (status == 404) return HTTP_RESULT_NOT_FOUND;
    return HTTP_RESULT_HTTP_ERROR;
}

}  // namespace Fw
