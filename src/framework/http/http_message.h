#pragma once
// The parts of HTTP that the program reads itself: the address a transfer is given, the
// request text it is handed (request line, header lines, body), the status lines of the
// answer, and the transfer's result codes. Everything else on the wire is the HTTP
// library's. Pure functions: any bytes in, never a throw.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Fw {

// A transfer's result codes.
enum HTTPResult {
    HTTP_RESULT_DONE = 0,
    HTTP_RESULT_NOT_STARTED = 1,
    HTTP_RESULT_IN_PROGRESS = 2,
    HTTP_RESULT_NOT_FOUND = 3,
    HTTP_RESULT_HTTP_ERROR = 4,
    HTTP_RESULT_ABORTED = 5,
    HTTP_RESULT_SOCKET_ERROR = 6,
    HTTP_RESULT_BAD_ADDRESS = 7,
    HTTP_RESULT_CONNECT_FAILED = 8,
    HTTP_RESULT_SEND_FAILED = 9,
};

// An address as "scheme://host:port/path", every part but the host optional: the scheme
// is the text before "//" without its ":" (empty when none), the port 80 unless the host
// names one, the path "/" unless given. A port that is not a number from 1 to 65535 is 0.
struct HTTPAddress {
    std::string scheme;
    std::string host;
    int port = 80;
    bool port_given = false;
    std::string path = "/";
};
HTTPAddress ParseHTTPAddress(const std::string& url);
// The address the HTTP library is given: "http" unless the scheme is "https", the host,
// the port when the address named one, and target (the request's path) or the address's path.
std::string LibraryURL(const HTTPAddress& address, const std::string& target);

// A prepared request: "METHOD target HTTP/1.x\r\n", header lines, an empty line, the body.
struct HTTPRequest {
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};
// False when the text has no request line of three words.
bool SplitHTTPRequest(const std::string& text, HTTPRequest& request);

// The status of a status line ("HTTP/1.1 404 Not Found", with or without its line end),
// or -1 when the line is none.
int ParseStatusLine(const char* line, std::size_t size);
// The result of a transfer that ended with this final status: 200 done, 404 not found,
// any other an HTTP error.
int ResultForStatus(int status);

}  // namespace Fw
