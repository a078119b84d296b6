#pragma once
// Offering a crash report at the next start: a dialog with the crash message, the
// prompt, what is attached, an editable details box and "Send Report" and "Close Now";
// "Send Report" shows "Submitting Report" until the upload ends (its "Abort" ends it
// early), a failed upload offers "Retry" and "Cancel". Either choice retires the report;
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
