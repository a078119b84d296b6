// Feeds arbitrary bytes to what the program reads of HTTP itself: the answer's header
// lines as the transfer sees them (status lines among them), the result mapping, the
// request text it splits and the address it parses.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/http/curl_session.h"
#include "framework/http/http_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int status = -1;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const int line_status = Fw::ParseStatusLine(text.data() + start, end - start);
        if (line_status >= 0) status = line_status;
        if (line_status > 999) __builtin_trap();
        start = end;
    }
    const int code = size > 0 ? data[0] % 100 : 0;
    const int result = Fw::ResultForLibraryCode(code, size > 1 && (data[1] & 1), status);
    if (result < Fw::HTTP_RESULT_DONE || result > Fw::HTTP_RESULT_SEND_FAILED || result == Fw::HTTP_RESULT_NOT_STARTED ||
        result == Fw::HTTP_RESULT_IN_PROGRESS) {
        __builtin_trap();
    }
    Fw::HTTPRequest request;
    if (Fw::SplitHTTPRequest(text, request) && request.body.size() > text.size()) __builtin_trap();
    const Fw::HTTPAddress address = Fw::ParseHTTPAddress(text);
    if (address.port < 0 || address.port > 65535) __builtin_trap();
    (void)Fw::LibraryURL(address, request.target);
    return 0;
}
