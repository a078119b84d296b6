#include "framework/crash/crash_report_flow.h"

#include "framework/demo_dialogs.h"
#include "framework/http/http_transfer.h"
#include "framework/widgets/button_widget.h"
#include "framework/widgets/edit_widget.h"
#include "framework/widgets/widget_manager.h"
#include "platform/text.h"

namespace Fw {

namespace {

// The details box takes no more than the details window did.
constexpr int32_t kMaxUserText = 8191;
// "Please Wait" gains a dot each second: 100 updates of 10 ms.
constexpr int kUpdatesPerDot = 100;

void Relabel(Dialog& dialog, const wchar_t* yes, const wchar_t* no) {
    if (dialog.mYesButton) dialog.mYesButton->mLabel = yes;
    if (dialog.mNoButton) dialog.mNoButton->mLabel = no;
}

// The prompt, the error title and the list of what goes with the report.
std::wstring AskLines(const CrashReportFiles& files) {
    std::wstring lines = CrashReportFlow::kSubmitPrompt;
    lines += L"\n\nAttached:";
    for (const std::string& name : CrashAttachments(files)) lines += L"\n  " + platform::ansi_to_wide(name);
    return lines;
}

class CrashAskDialog final : public DemoFieldDialog, public EditListener {
public:
    CrashAskDialog(CrashReportFlow& flow, const CrashReportFiles& files)
        : DemoFieldDialog(nullptr, nullptr, CrashReportFlow::kAskDialogId, true, CrashReportFlow::kCrashMessage,
                          AskLines(files), L"", BUTTONS_YES_NO),
          mFlow(flow) {
        mDialogListener = nullptr;
        Relabel(*this, L"Send Report", L"Close Now");
        auto edit = std::make_unique<EditWidget>(100, this);
        mEdit = edit.get();
        mEdit->mMaxChars = kMaxUserText;
        mEdit->SetFont(MakeDemoDialogFont());
        SetField(std::move(edit));
    }

    int32_t GetPreferredHeight(int32_t width) override {
        return Dialog::GetPreferredHeight(width) + kEditFieldHeight + kFieldGap;
    }
    void AddedToManager(WidgetManager* manager) override {
        DemoFieldDialog::AddedToManager(manager);
        manager->SetFocus(mEdit);
    }
    using Dialog::Resize;
    void Resize(int32_t x, int32_t y, int32_t width, int32_t height) override {
        Dialog::Resize(x, y, width, height);
        PlaceEditField(*mEdit);
    }
    void ButtonDepress(int id) override {
        if (id != kYesButtonId && id != kNoButtonId) return;
        Dialog::ButtonDepress(id);
        if (id == kYesButtonId) {
            mFlow.Send(platform::wide_to_ansi(mEdit->mString));
        } else {
            mFlow.CloseNow();
        }
    }
    // Enter in the details box starts no upload: only the button does.
    void EditWidgetText(int, const std::wstring&) override {}
    EditWidget& Edit() { return *mEdit; }

private:
    CrashReportFlow& mFlow;
    EditWidget* mEdit = nullptr;
};

// A dialog of the flow whose one button, its footer, calls one of the flow's operations.
class CrashFooterDialog : public Dialog {
public:
    CrashFooterDialog(CrashReportFlow& flow, int id, const wchar_t* caption, const wchar_t* text,
                      const wchar_t* button, void (CrashReportFlow::*pressed)())
        : Dialog(nullptr, nullptr, id, true, caption, text, button, BUTTONS_FOOTER), mFlow(flow), mPressed(pressed) {
        mDialogListener = nullptr;
    }
    void ButtonDepress(int id) override {
        if (id != kYesButtonId) return;
        Dialog::ButtonDepress(id);
        (mFlow.*mPressed)();
    }

protected:
    CrashReportFlow& mFlow;

private:
    void (CrashReportFlow::*mPressed)();
};

class CrashProgressDialog final : public CrashFooterDialog {
public:
    explicit CrashProgressDialog(CrashReportFlow& flow)
        : CrashFooterDialog(flow, CrashReportFlow::kProgressDialogId, L"Submitting Report", L"Please Wait", L"Abort",
                            &CrashReportFlow::Abort) {}
    void Update() override {
        Dialog::Update();
        if (++mUpdates % kUpdatesPerDot == 0) {
            mDialogLines = L"Please Wait";
            for (int i = 0; i < mUpdates / kUpdatesPerDot % 10; ++i) mDialogLines += L" .";
            MarkDirty();
        }
        mFlow.Poll();
    }

private:
    int mUpdates = 0;
};

class CrashFailedDialog final : public Dialog {
public:
    CrashFailedDialog(CrashReportFlow& flow, const wchar_t* text)
        : Dialog(nullptr, nullptr, CrashReportFlow::kFailedDialogId, true, L"Connection Failed", text, L"",
                 BUTTONS_YES_NO),
          mFlow(flow) {
        mDialogListener = nullptr;
        Relabel(*this, L"Retry", L"Cancel");
    }
    void ButtonDepress(int id) override {
        if (id != kYesButtonId && id != kNoButtonId) return;
        Dialog::ButtonDepress(id);
        if (id == kYesButtonId) {
            mFlow.Retry();
        } else {
            mFlow.Cancel();
        }
    }

private:
    CrashReportFlow& mFlow;
};

}  // namespace

const wchar_t* CrashReportFlow::FailureText(int result) {
    switch (result) {
        case HTTP_RESULT_SEND_FAILED:
            return kSendFailed;
        case HTTP_RESULT_NOT_FOUND:
        case HTTP_RESULT_HTTP_ERROR:
            return kRefused;
        case HTTP_RESULT_SOCKET_ERROR:
            return kNoAnswer;
        default:
            return kConnectionFailed;
    }
}

CrashReportFlow::CrashReportFlow(Host host, HTTPTransfer& transfer, Report report)
    : host_(std::move(host)), transfer_(transfer), report_(std::move(report)) {}

CrashReportFlow::~CrashReportFlow() = default;

void CrashReportFlow::Start() { Show(new CrashAskDialog(*this, report_.files)); }

void CrashReportFlow::Show(Dialog* dialog) {
    showing_ = dialog;
    front_ = nullptr;
    host_.show(dialog);
}

void CrashReportFlow::Close(int dialog_id) {
    if (showing_ && showing_->mId == dialog_id) {
        showing_ = nullptr;
        front_ = nullptr;
    }
    host_.close(dialog_id);
}

void CrashReportFlow::KeepOnTop() {
    if (done_ || !showing_) return;
    WidgetContainer* parent = showing_->GetParent();
    if (!parent || parent->mWidgets.empty()) return;
    // The dialog's buttons stand in front of it: only a widget added since the last raise
    // is something else.
    if (parent->mWidgets.back() == showing_ || parent->mWidgets.back() == front_) return;
    parent->BringToFront(showing_);
    front_ = parent->mWidgets.back();
}

void CrashReportFlow::Send(const std::string& user_text) {
    user_text_ = user_text;
    Close(kAskDialogId);
    Submit();
}

void CrashReportFlow::CloseNow() {
    Close(kAskDialogId);
    Finish();
}

void CrashReportFlow::Submit() {
    const CrashUpload upload = ReadCrashUpload(report_.files, report_.product, report_.version, user_text_);
    transfer_.SendRequest(report_.submit_host, CrashUploadRequest(upload, report_.submit_host));
    Show(new CrashProgressDialog(*this));
}

void CrashReportFlow::Poll() {
    if (done_) return;
    transfer_.UpdateStatus();
    const int result = transfer_.GetResultCode();
    if (result == HTTP_RESULT_NOT_STARTED || result == HTTP_RESULT_IN_PROGRESS) return;
    Close(kProgressDialogId);
    if (result == HTTP_RESULT_DONE || result == HTTP_RESULT_ABORTED) {
        Finish();
        return;
    }
    const bool arrived = transfer_.GetAnswerStatus() == 200 && transfer_.RequestSentWhole();
    transfer_.Reset();
    if (arrived) {
        Show(new CrashFooterDialog(*this, kSentDialogId, L"Report Sent", kReportArrived, L"OK",
                                   &CrashReportFlow::Acknowledge));
    } else {
        Show(new CrashFailedDialog(*this, FailureText(result)));
    }
}

void CrashReportFlow::Abort() { transfer_.Abort(); }

void CrashReportFlow::Retry() {
    Close(kFailedDialogId);
    Submit();
}

void CrashReportFlow::Cancel() {
    Close(kFailedDialogId);
    Finish();
}

void CrashReportFlow::Acknowledge() {
    Close(kSentDialogId);
    Finish();
}

void CrashReportFlow::Finish() {
    RetireCrashReport(report_.files);
    done_ = true;
}

std::unique_ptr<CrashReportFlow> MakeCrashReportFlow(CrashReportFlow::Host host, HTTPTransfer& transfer,
                                                     const std::string& folder, const std::string& submit_host,
                                                     const std::string& product, const std::string& version) {
    if (submit_host.empty()) return nullptr;
    CrashReportFlow::Report report{FindCrashReport(folder), submit_host, product, version};
    if (report.files.report.empty()) return nullptr;
    return std::make_unique<CrashReportFlow>(std::move(host), transfer, std::move(report));
}

}  // namespace Fw
