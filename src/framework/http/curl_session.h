#pragma once
// What every request of the program asks of the HTTP library: a bounded time (connect
// within 15 s, then never slower than 256 bytes/s for 15 s on end, so that an answer that
// trickles ends), optionally a bound on the answer (one announcing more is refused at its
// header), http and https only (redirects too, and from https to https only),
// certificates and host names checked against the system's store or the configured CA
// file, never switched off; and a transfer that a flag can abort within about 100 ms.
#include <atomic>
#include <cstdint>
#include <string>

typedef void CURL;

namespace Fw {

inline constexpr long kConnectTimeoutSeconds = 15;
inline constexpr long kLowSpeedBytes = 256;
inline constexpr long kLowSpeedSeconds = 15;

struct TransferLimits {
    // Slower than low_speed_bytes a second for low_speed_seconds on end ends the transfer.
    long low_speed_bytes = kLowSpeedBytes;
    long low_speed_seconds = kLowSpeedSeconds;
    // An answer whose Content-Length is larger is refused before its body (the library's
    // "file size exceeded"); 0: no bound. The write callbacks bound answers without one.
    std::uint64_t max_answer_bytes = 0;
};

// The configured CA file ("web/@ca_file"), empty for the system's store.
std::string ConfiguredCAFile();

// Sets the options above and the address on a handle; ca_file empty means the system's
// store. Redirects from an https address go to https addresses only: what was asked for in
// secret (a crash report, the statistics' ids) is never sent again in the clear.
void ApplyTransferOptions(CURL* handle, const std::string& url, const std::string& ca_file,
                          const TransferLimits& limits = {});

// Performs the handle's request, looking at abort at least every 100 ms; an abort ends it
// with the library's "aborted by callback" code. Returns the library's result code.
int PerformTransfer(CURL* handle, const std::atomic<bool>& abort);

// The transfer result for a library result code (see HTTPResult): connected tells a
// silent server (6) from one never reached (8) when the time ran out. A finished request
// (code 0) is mapped by its status.
int ResultForLibraryCode(int code, bool connected, int status);

// Why a transfer that ended with the library's code failed, for the log: the library's
// own words (error_text, its error buffer, when not empty) after a plain reason for the
// failures a player can do something about (a certificate that is not trusted, an
// answer too slow or too large).
std::string TransferFailureText(int code, const char* error_text);

}  // namespace Fw
