#include "framework/crash/crash_report_flow.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/fakes.h"
#include "framework/http/fakes.h"
#include "framework/http/http_transfer.h"
#include "framework/widgets/button_widget.h"
#include "framework/widgets/dialog.h"
#include "framework/widgets/edit_widget.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/fakes.h"
#include "platform/crash/crash_signals.h"
#include "platform/crash/crash_text.h"

namespace {

using fakes::LoopbackHttpServer;

// The demo the crashed run's last-words hook keeps.
constexpr const char* kDemoBytes = "demo\0bytes";
std::string g_demo_path;
void keep_demo() { std::ofstream(g_demo_path, std::ios::binary).write(kDemoBytes, 10); }

// A run that faults: the crash handlers write the report, the hook the demo.
void crash_in_child(const std::string& folder) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::arm_crash_text(folder, "Verdane 2", "2.036");
        g_demo_path = folder + "/" + Fw::kCrashDemoName;
        platform::set_crash_hook(&keep_demo);
        platform::install_crash_handlers();
        std::raise(SIGSEGV);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
}

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string body_of(const std::string& request) { return request.substr(request.find("\r\n\r\n") + 4); }

struct CrashReportFlowTest : ::testing::Test {
    fw_test::FakeHost host;
    Fw::WidgetManager manager{&host};
    fixtures::ScratchFolder scratch{"crash_flow"};
    std::vector<std::unique_ptr<Fw::Dialog>> dialogs;
    std::vector<int> closed;
    Fw::HTTPTransfer transfer;

    CrashReportFlowTest() { manager.SetMouseRects(Fw::Rect{0, 0, 1024, 768}, Fw::Rect{0, 0, 1024, 768}); }
    ~CrashReportFlowTest() override {
        for (auto& dialog : dialogs) {
            if (dialog->mWidgetManager) manager.RemoveWidget(dialog.get());
        }
    }

    Fw::CrashReportFlow::Host flow_host() {
        return {[this](Fw::Dialog* dialog) {
                    dialogs.emplace_back(dialog);
                    dialog->Resize(200, 150, 500, dialog->GetPreferredHeight(500));
                    manager.AddWidget(dialog);
                },
                [this](int id) {
                    closed.push_back(id);
                    if (Fw::Dialog* dialog = shown(id)) manager.RemoveWidget(dialog);
                }};
    }
    std::unique_ptr<Fw::CrashReportFlow> flow_for(const std::string& submit_host) {
        return Fw::MakeCrashReportFlow(flow_host(), transfer, scratch.path(), submit_host, "Verdane 2", "2.036");
    }
    // The dialog with that id while it is in the manager.
    Fw::Dialog* shown(int id) {
        for (auto& dialog : dialogs) {
            if (dialog->mId == id && dialog->mWidgetManager) return dialog.get();
        }
        return nullptr;
    }
    void click(Fw::Widget* button) {
        ASSERT_NE(button, nullptr);
        const Fw::Rect rect = button->GetRect();
        manager.MouseMove(rect.mX + 3, rect.mY + 3);
        manager.MouseDown(rect.mX + 3, rect.mY + 3, 1);
        manager.MouseUp(rect.mX + 3, rect.mY + 3, 1);
    }
    // Updates as the main loop does until done says so or the time passes.
    void run_until(const std::function<bool()>& done, int limit_ms = 10000) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            manager.UpdateFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

TEST_F(CrashReportFlowTest, SendReportPostsTheReportTheDetailsAndTheDemo) {
    crash_in_child(scratch.path());
    const std::string report = read_text(scratch / "crash.txt");
    ASSERT_NE(report.find("Exception: Access Violation (code 0xC0000005)"), std::string::npos) << report;
    LoopbackHttpServer server([](const std::string&) { return LoopbackHttpServer::Response("200 OK", "thanks"); });
    auto flow = flow_for(server.url());
    ASSERT_NE(flow, nullptr);
    flow->Start();
    Fw::Dialog* ask = shown(Fw::CrashReportFlow::kAskDialogId);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->mDialogHeader, Fw::CrashReportFlow::kCrashMessage);
    EXPECT_NE(ask->mDialogLines.find(L"error.dmo"), std::wstring::npos);
    EXPECT_NE(ask->mDialogLines.find(L"crash.dmp"), std::wstring::npos);
    EXPECT_EQ(ask->mYesButton->mLabel, L"Send Report");
    EXPECT_EQ(ask->mNoButton->mLabel, L"Close Now");
    // Nothing goes before the click.
    run_until([] { return false; }, 300);
    EXPECT_EQ(server.connections(), 0);

    auto* edit = dynamic_cast<Fw::EditWidget*>(manager.mFocusWidget);
    ASSERT_NE(edit, nullptr);
    edit->SetText(L"I was buying seeds");
    click(ask->mYesButton);
    ASSERT_NE(shown(Fw::CrashReportFlow::kProgressDialogId), nullptr);
    EXPECT_EQ(shown(Fw::CrashReportFlow::kProgressDialogId)->mDialogHeader, L"Submitting Report");
    run_until([&] { return flow->IsDone(); });
    ASSERT_TRUE(flow->IsDone());
    EXPECT_EQ(shown(Fw::CrashReportFlow::kProgressDialogId), nullptr);

    ASSERT_EQ(server.requests().size(), 1u);
    const std::string request = server.requests()[0];
    EXPECT_EQ(request.rfind("POST /dumps/dump.php HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(request.find("Content-Type: multipart/form-data; boundary=" + std::string(Fw::kCrashBoundary)),
              std::string::npos);
    const std::string body = body_of(request);
    const std::string part = "--" + std::string(Fw::kCrashBoundary) + "\r\nContent-Disposition: form-data; name=";
    EXPECT_NE(body.find(part + "\"prod\"\r\n\r\nVerdane 2\r\n"), std::string::npos);
    EXPECT_NE(body.find(part + "\"version\"\r\n\r\n2.036\r\n"), std::string::npos);
    EXPECT_NE(body.find(part + "\"usertext\"\r\n\r\nI was buying seeds\r\n"), std::string::npos);
    EXPECT_NE(body.find(part + "\"errortitle\"\r\n\r\nException at "), std::string::npos);
    EXPECT_NE(body.find(part + "\"errortext\"\r\n\r\n" + report + "\r\n"), std::string::npos);
    EXPECT_NE(body.find(part + "\"demofile\"; filename=\"error.dmo\"\r\nContent-Type: application/octet-stream\r\n\r\n" +
                        std::string(kDemoBytes, 10) + "\r\n"),
              std::string::npos);
    EXPECT_NE(body.find(part + "\"dumpfile\"; filename=\"crash.dmp\"\r\n"), std::string::npos);
    EXPECT_TRUE(body.ends_with("--" + std::string(Fw::kCrashBoundary) + "--\r\n"));
    // The report is retired: the next start offers nothing.
    EXPECT_FALSE(std::filesystem::exists(scratch / "crash.txt"));
    EXPECT_FALSE(std::filesystem::exists(scratch / "crash.dmo"));
    EXPECT_FALSE(std::filesystem::exists(scratch / "crash.dmp"));
    EXPECT_EQ(flow_for(server.url()), nullptr);
}

TEST_F(CrashReportFlowTest, CloseNowPostsNothingAndRetiresTheReport) {
    crash_in_child(scratch.path());
    LoopbackHttpServer server([](const std::string&) { return LoopbackHttpServer::Response("200 OK", ""); });
    auto flow = flow_for(server.url());
    ASSERT_NE(flow, nullptr);
    flow->Start();
    click(shown(Fw::CrashReportFlow::kAskDialogId)->mNoButton);
    EXPECT_TRUE(flow->IsDone());
    run_until([] { return false; }, 300);
    EXPECT_EQ(server.connections(), 0);
    EXPECT_FALSE(std::filesystem::exists(scratch / "crash.txt"));
}

TEST_F(CrashReportFlowTest, TheOfferStaysInFrontOfWhatComesAfterItAndTakesTheClick) {
    crash_in_child(scratch.path());
    auto flow = flow_for("http://127.0.0.1:1");
    ASSERT_NE(flow, nullptr);
    flow->Start();
    Fw::Dialog* ask = shown(Fw::CrashReportFlow::kAskDialogId);
    ASSERT_NE(ask, nullptr);
    // The first screen's control, made after the offer and covering the whole window.
    Fw::Widget screen;
    screen.Resize(0, 0, 1024, 768);
    manager.AddWidget(&screen);
    ASSERT_TRUE(manager.IsBelow(ask, &screen));
    flow->KeepOnTop();
    EXPECT_TRUE(manager.IsBelow(&screen, ask));
    EXPECT_TRUE(manager.IsBelow(&screen, ask->mNoButton));
    const Fw::Widget* front = manager.mWidgets.back();
    flow->KeepOnTop();
    EXPECT_EQ(manager.mWidgets.back(), front);
    click(ask->mNoButton);
    EXPECT_TRUE(flow->IsDone());
    EXPECT_FALSE(std::filesystem::exists(scratch / "crash.txt"));
    // Nothing to keep once the report is retired.
    manager.BringToFront(&screen);
    flow->KeepOnTop();
    EXPECT_EQ(manager.mWidgets.back(), &screen);
    manager.RemoveWidget(&screen);
}

TEST_F(CrashReportFlowTest, NoHostOrNoReportOffersNothing) {
    EXPECT_EQ(flow_for("http://127.0.0.1:1"), nullptr);
    crash_in_child(scratch.path());
    EXPECT_EQ(flow_for(""), nullptr);
    EXPECT_TRUE(std::filesystem::exists(scratch / "crash.txt"));
}

TEST_F(CrashReportFlowTest, FailedUploadOffersRetryAndCancel) {
    crash_in_child(scratch.path());
    LoopbackHttpServer server([](const std::string&) { return LoopbackHttpServer::Response("500 Oops", ""); });
    auto flow = flow_for(server.url());
    flow->Start();
    click(shown(Fw::CrashReportFlow::kAskDialogId)->mYesButton);
    run_until([&] { return shown(Fw::CrashReportFlow::kFailedDialogId) != nullptr; });
    Fw::Dialog* failed = shown(Fw::CrashReportFlow::kFailedDialogId);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->mDialogLines, Fw::CrashReportFlow::kRefused);
    EXPECT_TRUE(std::filesystem::exists(scratch / "crash.txt"));
    click(failed->mYesButton);
    run_until([&] { return shown(Fw::CrashReportFlow::kFailedDialogId) != nullptr; });
    EXPECT_EQ(server.requests().size(), 2u);
    click(shown(Fw::CrashReportFlow::kFailedDialogId)->mNoButton);
    EXPECT_TRUE(flow->IsDone());
    EXPECT_FALSE(std::filesystem::exists(scratch / "crash.txt"));
}

// The failed dialog says what failed: no server to reach, a server that refused the
// report, a server that took it and then said nothing.
TEST_F(CrashReportFlowTest, TheFailedDialogSaysWhatFailed) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Options options;
        bool stopped;
        const wchar_t* text;
    };
    LoopbackHttpServer::Options silent;
    silent.silent = true;
    const Case cases[] = {
        {"no server", {}, true, Fw::CrashReportFlow::kConnectionFailed},
        {"a refusal", {}, false, Fw::CrashReportFlow::kRefused},
        {"a silent server", silent, false, Fw::CrashReportFlow::kNoAnswer},
    };
    for (const Case& c : cases) {
        crash_in_child(scratch.path());
        LoopbackHttpServer server([](const std::string&) { return LoopbackHttpServer::Response("403 No", ""); },
                                  c.options);
        if (c.stopped) server.Stop();
        transfer.SetLowSpeedSeconds(1);
        auto flow = flow_for(server.url());
        ASSERT_NE(flow, nullptr) << c.name;
        flow->Start();
        click(shown(Fw::CrashReportFlow::kAskDialogId)->mYesButton);
        run_until([&] { return shown(Fw::CrashReportFlow::kFailedDialogId) != nullptr; });
        Fw::Dialog* failed = shown(Fw::CrashReportFlow::kFailedDialogId);
        ASSERT_NE(failed, nullptr) << c.name;
        EXPECT_EQ(failed->mDialogLines, c.text) << c.name;
        click(failed->mNoButton);
        EXPECT_TRUE(flow->IsDone()) << c.name;
    }
}

// A server that takes the whole report, answers 200 and then trickles the rest of its
// answer: the report arrived, the dialog says so, and nothing offers to send it again.
TEST_F(CrashReportFlowTest, AReportAnswered200ThenATrickleArrived) {
    crash_in_child(scratch.path());
    LoopbackHttpServer::Options options;
    options.trickle_ms = 300;
    options.trickle_from = std::string("HTTP/1.1 200 OK\r\n").size();
    LoopbackHttpServer server(
        [](const std::string&) { return LoopbackHttpServer::Response("200 OK", std::string(200, 'x')); }, options);
    transfer.SetLowSpeedSeconds(1);
    auto flow = flow_for(server.url());
    ASSERT_NE(flow, nullptr);
    flow->Start();
    click(shown(Fw::CrashReportFlow::kAskDialogId)->mYesButton);
    run_until([&] {
        return shown(Fw::CrashReportFlow::kSentDialogId) != nullptr ||
               shown(Fw::CrashReportFlow::kFailedDialogId) != nullptr;
    });
    EXPECT_EQ(shown(Fw::CrashReportFlow::kFailedDialogId), nullptr);
    Fw::Dialog* sent = shown(Fw::CrashReportFlow::kSentDialogId);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->mDialogLines, Fw::CrashReportFlow::kReportArrived);
    EXPECT_EQ(server.requests().size(), 1u);
    click(sent->mYesButton);
    EXPECT_TRUE(flow->IsDone());
    EXPECT_FALSE(std::filesystem::exists(scratch / "crash.txt"));
    EXPECT_EQ(server.requests().size(), 1u);
}

}  // namespace
