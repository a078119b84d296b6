#pragma once
// One prepared HTTP request, sent on a worker thread of its own through the HTTP library,
// and its answer: the result code (HTTPResult) and the body. While a demo is recorded
// every change of the result goes into it; while one is played back no network is used
// and results and bodies come from the demo. The process holds one for the crash report
// (GetHTTPTransfer); tests make their own.
//
// Threads: the caller's thread calls every operation; the worker only writes the result,
// the body and its own flags, which are atomics (the body under a lock).
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "framework/http/http_message.h"
#include "kolta/fw_helpers/buffer.h"

namespace Fw {

// What a transfer needs of the application's demo; the application object gives it.
class TransferDemo {
public:
    virtual bool IsRecordingDemo() = 0;
    virtual bool IsPlayingDemo() = 0;
    // Recording: writes a command record's header; the stream its body goes into.
    virtual Buffer* BeginDemoCommand(int command) = 0;
    // Playing: the stream at the body of the record due in this update when it is that
    // command, else null. The record stays pending until ConsumeDemoCommand.
    virtual Buffer* PeekDemoCommand(int command) = 0;
    virtual void ConsumeDemoCommand() = 0;

protected:
    ~TransferDemo() = default;
};
TransferDemo* GetTransferDemo();
void SetTransferDemo(TransferDemo* demo);
// Transfer ids count from 1 again, as in a new process (a demo's playback meets its
// recorded results under the ids they were recorded with).
void RestartTransferIds();

// The state a worker shares with its transfer.
struct HTTPTransferState;

class HTTPTransfer {
public:
    // A larger answer ends the transfer with an HTTP error.
    static constexpr std::size_t kMaxContent = 16u << 20;
    // The destructor waits no longer for a worker (an abort ends it well before).
    static constexpr int kDestroyWaitMilliseconds = 3000;

    HTTPTransfer();
    ~HTTPTransfer();
    HTTPTransfer(const HTTPTransfer&) = delete;
    HTTPTransfer& operator=(const HTTPTransfer&) = delete;

    // Aborts a running worker and waits for it; then result 1, everything emptied.
    void Reset();
    // Reset, a new transfer id, result 2, and the address parsed.
    void PrepareTransfer(const std::string& url);
    // Prepares and hands the request text ("METHOD target HTTP/1.1", header lines, an
    // empty line, the body) to a new worker, which sends it to the address's host and
    // port over http or https, as the address's scheme says. During demo playback no
    // worker starts: the result comes from the demo. Returns at once.
    void SendRequest(const std::string& url, const std::string& request);
    // Records a changed result into the demo, or takes a recorded one during playback.
    // Callers that poll the result call it first, once per update.
    void UpdateStatus();
    // While the request is pending: UpdateStatus and 20 ms sleeps. During playback one
    // round: a result that is not due now never comes.
    void WaitForTransfer();
    // The worker ends soon with result 5.
    void Abort();

    int GetResultCode() const;
    // Once the result has left 2: the status of the answer's status line (-1 when none came)
    // and whether the request's body went out whole. An answer of 200 to a whole request
    // that broke off afterwards (it trickled, the connection fell) still ends in a failure,
    // but the server had the request.
    int GetAnswerStatus() const;
    bool RequestSentWhole() const;
    // The answer's body; whole once the result has left 2.
    std::string GetContent() const;
    int GetTransferId() const { return transfer_id_; }
    const HTTPAddress& GetAddress() const { return address_; }
    bool IsPending() const;
    // Trusted in place of the configured CA file (tests).
    void SetCAFile(const std::string& path) { ca_file_ = path; }
    // The seconds an answer may go slower than the low speed before it ends (tests).
    void SetLowSpeedSeconds(long seconds) { low_speed_seconds_ = seconds; }

private:
    void StopWorker(int wait_milliseconds);

    std::shared_ptr<HTTPTransferState> shared_;
    std::thread worker_;
    int transfer_id_;
    int last_recorded_result_ = HTTP_RESULT_NOT_STARTED;
    std::string url_;
    HTTPAddress address_;
    std::string ca_file_;
    long low_speed_seconds_ = 0;
};

// The process's one transfer, made on first use.
HTTPTransfer& GetHTTPTransfer();

}  // namespace Fw
