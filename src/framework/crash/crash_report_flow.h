#pragma once
// Offering a crash report at the next start: a dialog with the crash message, the
// prompt, what is attached, an editable details box and "Send Report" and "Close Now";
// "Send Report" shows "Submitting Report" until the upload ends (its "Abort" ends it
// early), a failed upload says what failed and offers "Retry" and "Cancel", and a report
// the server took whole, whose answer then broke off, is said to have arrived. Either choice retires the report;
// nothing is sent without the player's click. The dialogs live in the application's widget
// manager; the flow outlives them and runs on the main thread, from the dialogs' updates.
#include <functional>
#include <memory>
#include <string>

#include "framework/crash/crash_upload.h"

namespace Fw {

class Dialog;
class HTTPTransfer;

class CrashReportFlow {
public:
    static constexpr int kAskDialogId = 10010;
    static constexpr int kProgressDialogId = 10011;
    static constexpr int kFailedDialogId = 10012;
    static constexpr const wchar_t* kCrashMessage = L"An unexpected error has occured!";
    static constexpr const wchar_t* kSubmitPrompt =
        L"Please help out by providing as much information as you can about this crash.";
    static constexpr const wchar_t* kConnectionFailed = L"Failed to connect to server.";
    // The server was reached, and the upload failed after that.
    static constexpr const wchar_t* kSendFailed = L"The report could not be sent to the server.";
    static constexpr const wchar_t* kRefused = L"The server did not take the report.";
    static constexpr const wchar_t* kNoAnswer = L"The server stopped answering.";
    // The server answered 200 to the whole report, and its answer then broke off: the
    // report is there, and is not sent again.
    static constexpr int kSentDialogId = 10013;
    static constexpr const wchar_t* kReportArrived =
        L"The report reached the server, but the server's answer did not come whole.";
    // What the failed dialog says for a transfer's result.
    static const wchar_t* FailureText(int result);

    struct Host {
        // Takes the dialog and shows it.
        std::function<void(Dialog*)> show;
        // Takes the dialog away and deletes it later (never within the call).
        std::function<void(int dialog_id)> close;
    };
    struct Report {
        CrashReportFiles files;
        std::string submit_host;
        std::string product;
        std::string version;
    };

    CrashReportFlow(Host host, HTTPTransfer& transfer, Report report);
    ~CrashReportFlow();
    CrashReportFlow(const CrashReportFlow&) = delete;
    CrashReportFlow& operator=(const CrashReportFlow&) = delete;

    // Shows the first dialog.
    void Start();
    bool IsDone() const { return done_; }

    // What the dialogs call.
    void Send(const std::string& user_text);
    void CloseNow();
    // Once per update while the upload runs: the transfer's state, its end.
    void Poll();
    // Once per update of the application: the dialog showing stays in front of what its
    // manager gained since (the first screen's controls come after the offer).
    void KeepOnTop();
    void Abort();
    void Retry();
    void Cancel();
    // The "OK" of the dialog saying that the report arrived.
    void Acknowledge();

private:
    void Submit();
    void Finish();
    void Show(Dialog* dialog);
    void Close(int dialog_id);

    Host host_;
    HTTPTransfer& transfer_;
    Report report_;
    std::string user_text_;
    // The flow's dialog in the manager, or null.
    Dialog* showing_ = nullptr;
    // The frontmost widget after the last raise (one of the dialog's own).
    const void* front_ = nullptr;
    bool done_ = false;
};

// The report left in folder as a flow, or null when there is none or no host to send it to.
std::unique_ptr<CrashReportFlow> MakeCrashReportFlow(CrashReportFlow::Host host, HTTPTransfer& transfer,
                                                     const std::string& folder, const std::string& submit_host,
                                                     const std::string& product, const std::string& version);

}  // namespace Fw
