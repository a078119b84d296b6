#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "framework/fakes.h"
#include "framework/fw_app_base.h"
#include "framework/http/fakes.h"
#include "framework/http/http_transfer.h"
#include "kolta/fw_helpers/path_helpers.h"

namespace {

namespace fs = std::filesystem;
using fakes::LoopbackHttpServer;
using fw_test::TestApp;

// A game that sends one request at its fifth update and watches the result every update,
// recorded against a server and played back with none.
class DemoTransfer : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("vd_demo_http_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Fw::SetUserDataFolder(folder_.string());
    }
    void TearDown() override {
        Fw::SetProcessCommandLine(0, nullptr);
        fs::remove_all(folder_);
    }
    void start(TestApp& app, const char* mode) {
        const std::string file = "-demofile=" + (folder_ / "run.dmo").string();
        const char* argv[] = {"verdane", mode, file.c_str()};
        Fw::SetProcessCommandLine(3, argv);
        app.set_command_line_parsed(false);
        app.variable_step_ = false;
        app.Init();
        Fw::RestartTransferIds();
    }
    // The result each update saw.
    static void watch(TestApp& app, Fw::HTTPTransfer& transfer, const std::string& url, std::vector<int>& seen) {
        app.on_update = [&app, &transfer, url, &seen] {
            if (app.GetUpdateCount() == 5) transfer.SendRequest(url, "GET /news HTTP/1.1\r\n\r\n");
            transfer.UpdateStatus();
            seen.push_back(transfer.GetResultCode());
        };
    }
    fs::path folder_;
};

TEST_F(DemoTransfer, APlaybackSeesTheRecordedResultsAtTheSameUpdatesWithoutNetwork) {
    std::vector<int> recorded, played;
    std::string recorded_body, played_body;
    int updates = 0;
    {
        LoopbackHttpServer server([](const std::string&) { return LoopbackHttpServer::Response("200 OK", "news"); });
        TestApp app;
        start(app, "-record");
        ASSERT_TRUE(app.IsRecordingDemo());
        Fw::HTTPTransfer transfer;
        watch(app, transfer, server.url(), recorded);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((app.GetUpdateCount() < 10 || transfer.IsPending()) && std::chrono::steady_clock::now() < limit) {
            app.UpdateApp();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        for (int i = 0; i < 5; ++i) app.UpdateApp();
        recorded_body = transfer.GetContent();
        updates = app.GetUpdateCount();
        app.on_update = nullptr;
        EXPECT_EQ(server.connections(), 1);
    }
    ASSERT_EQ(recorded.back(), Fw::HTTP_RESULT_DONE);
    EXPECT_EQ(recorded_body, "news");
    {
        TestApp app;
        start(app, "-play");
        ASSERT_TRUE(app.IsPlayingDemo());
        Fw::HTTPTransfer transfer;
        // Nothing listens here: every result must come from the demo.
        watch(app, transfer, "http://127.0.0.1:1", played);
        for (int i = 0; i < 1000 && app.GetUpdateCount() < updates; ++i) app.UpdateApp();
        played_body = transfer.GetContent();
        app.on_update = nullptr;
    }
    EXPECT_EQ(played, recorded);
    EXPECT_EQ(played_body, "news");
}

}  // namespace
