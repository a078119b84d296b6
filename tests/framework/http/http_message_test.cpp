#include "framework/http/http_message.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework/http/curl_session.h"

namespace {

TEST(HttpMessageTest, AddressesParseIntoSchemeHostPortAndPath) {
    struct Case {
        const char* url;
        const char* scheme;
        const char* host;
        int port;
        bool port_given;
        const char* path;
        const char* library_url;
    };
    const Case cases[] = {
        {"example.org", "", "example.org", 80, false, "/", "http://example.org/"},
        {"example.org:8080", "", "example.org", 8080, true, "/", "http://example.org:8080/"},
        {"http://127.0.0.1:81/ws/ws.php", "http", "127.0.0.1", 81, true, "/ws/ws.php", "http://127.0.0.1:81/ws/ws.php"},
        {"https://crash.example.org", "https", "crash.example.org", 80, false, "/", "https://crash.example.org/"},
        {"HTTPS://h:443/a", "HTTPS", "h", 443, true, "/a", "https://h:443/a"},
        {"h:99999", "", "h", 0, true, "/", "http://h:0/"},
        {"h:x1", "", "h", 0, true, "/", "http://h:0/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const Fw::HTTPAddress address = Fw::ParseHTTPAddress(c.url);
        EXPECT_EQ(address.scheme, c.scheme);
        EXPECT_EQ(address.host, c.host);
        EXPECT_EQ(address.port, c.port);
        EXPECT_EQ(address.port_given, c.port_given);
        EXPECT_EQ(address.path, c.path);
        EXPECT_EQ(Fw::LibraryURL(address, ""), c.library_url);
    }
    // The request's own path takes the place of the address's.
    EXPECT_EQ(Fw::LibraryURL(Fw::ParseHTTPAddress("https://h/x"), "/dumps/dump.php"), "https://h/dumps/dump.php");
}

TEST(HttpMessageTest, RequestSplitsIntoLineHeadersAndBody) {
    Fw::HTTPRequest request;
    ASSERT_TRUE(Fw::SplitHTTPRequest(
        "POST /dumps/dump.php HTTP/1.1\r\nContent-Type: text/plain\r\nHost:  h \r\n\r\nbody\r\nwith lines", request));
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/dumps/dump.php");
    ASSERT_EQ(request.headers.size(), 2u);
    EXPECT_EQ(request.headers[0].first, "Content-Type");
    EXPECT_EQ(request.headers[0].second, "text/plain");
    EXPECT_EQ(request.headers[1].second, "h");
    EXPECT_EQ(request.body, "body\r\nwith lines");

    ASSERT_TRUE(Fw::SplitHTTPRequest("GET / HTTP/1.0\r\n", request));
    EXPECT_TRUE(request.headers.empty());
    EXPECT_TRUE(request.body.empty());
    for (const char* bad : {"", "GET", "GET /", " / HTTP/1.1", "GET  HTTP/1.1", "GET / "}) {
        EXPECT_FALSE(Fw::SplitHTTPRequest(bad, request)) << bad;
    }
}

TEST(HttpMessageTest, StatusLinesGiveTheirStatus) {
    struct Case {
        const char* line;
        int status;
    };
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\n", 200}, {"HTTP/1.0 404 Not Found", 404}, {"HTTP/2 500\r\n", 500},
        {"HTTP/1.1 302", 302},        {"HTTP/1.1 20", -1},             {"HTTP/1.1 2x0 OK", -1},
        {"HTTP/1.1 2000", -1},        {"Content-Length: 5", -1},      {"HTTP/", -1},
        {"", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(Fw::ParseStatusLine(c.line, std::strlen(c.line)), c.status) << c.line;
}

TEST(HttpMessageTest, ResultsFollowTheStatusAndTheLibrarysOutcome) {
    EXPECT_EQ(Fw::ResultForStatus(200), Fw::HTTP_RESULT_DONE);
    EXPECT_EQ(Fw::ResultForStatus(404), Fw::HTTP_RESULT_NOT_FOUND);
    EXPECT_EQ(Fw::ResultForStatus(500), Fw::HTTP_RESULT_HTTP_ERROR);
    EXPECT_EQ(Fw::ResultForStatus(204), Fw::HTTP_RESULT_HTTP_ERROR);
    EXPECT_EQ(Fw::ResultForStatus(-1), Fw::HTTP_RESULT_HTTP_ERROR);
    // Library codes: 0 done, 6 unresolved host, 7 refused connection, 28 time-out, 55 send, 56 receive.
    EXPECT_EQ(Fw::ResultForLibraryCode(0, true, 200), Fw::HTTP_RESULT_DONE);
    EXPECT_EQ(Fw::ResultForLibraryCode(6, false, -1), Fw::HTTP_RESULT_BAD_ADDRESS);
    EXPECT_EQ(Fw::ResultForLibraryCode(7, false, -1), Fw::HTTP_RESULT_CONNECT_FAILED);
    EXPECT_EQ(Fw::ResultForLibraryCode(28, false, -1), Fw::HTTP_RESULT_CONNECT_FAILED);
    EXPECT_EQ(Fw::ResultForLibraryCode(28, true, -1), Fw::HTTP_RESULT_SOCKET_ERROR);
    EXPECT_EQ(Fw::ResultForLibraryCode(55, true, -1), Fw::HTTP_RESULT_SEND_FAILED);
    EXPECT_EQ(Fw::ResultForLibraryCode(56, true, 200), Fw::HTTP_RESULT_HTTP_ERROR);
}

}  // namespace
