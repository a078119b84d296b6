#include "kolta/fw/web_statistics_sender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "framework/http/fakes.h"
#include "kolta/fakes.h"
#include "kolta/io/array_io.h"
#include "kolta/io/fstream.h"

namespace kolta::fw {
namespace {

using fakes::LoopbackHttpServer;

std::string body_of(const std::string& request) { return request.substr(request.find("\r\n\r\n") + 4); }

std::list<std::string> stored_queue(const std::string& path) {
    io::IFStream in(path, 0, io::Stream::failbit | io::Stream::badbit);
    std::int32_t version = 0;
    std::list<std::string> queue;
    in >> version >> queue;
    return queue;
}

// Waits until the sender run that a kick started has ended.
void wait_for_sender(const WebStatistics& statistics) {
    for (int i = 0; i < 1000 && statistics.sender_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

class WebStatisticsSenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        statistics.set_title("Verdane 2");
        statistics.set_publisher("koltrane93");
        statistics.set_language("en");
        statistics.set_version("2.036");
        statistics.set_screen_size(1024, 768);
    }

    fixtures::ScratchFolder scratch{"ws_sender"};
    std::string state_path = scratch / "ws.dat";
    WebStatistics statistics;
};

TEST(UrlEncodeTest, KeepsLettersDigitsAndSixMarksOnly) {
    EXPECT_EQ(url_encode("a-b_c.d &="), "a%2db%5fc%2ed%20%26%3d");
    EXPECT_EQ(url_encode("\xE9"), "%e9");
    EXPECT_EQ(url_encode("\x80\xff"), "%80%ff");
    EXPECT_EQ(url_encode("~!*()'AZaz09"), "~!*()'AZaz09");
    EXPECT_EQ(url_encode(std::string("\0/", 2)), "%00%2f");
    EXPECT_EQ(url_encode(""), "");
}

TEST(StatisticsBatchTest, BatchEndsWithTheLineThatPassesTheLimit) {
    const std::string line(100, 'x');
    std::list<std::string> lines(300, line);
    std::string body = "user=";
    const std::size_t taken = append_batch(body, lines);
    EXPECT_GT(body.size(), statistics_batch_bytes);
    // One line less would have stayed within the limit.
    const std::size_t last = body.rfind("&post");
    EXPECT_LE(last, statistics_batch_bytes);
    EXPECT_EQ(body.substr(last), "&post" + std::to_string(taken - 1) + "=" + line);
    std::string one_long = "user=";
    EXPECT_EQ(append_batch(one_long, {std::string(20000, 'y'), "next"}), 1u);
    std::string none = "user=";
    EXPECT_EQ(append_batch(none, {}), 0u);
    EXPECT_EQ(none, "user=");
}

TEST_F(WebStatisticsSenderTest, LongQueueGoesAsSeveralRequestsEachFromPost0) {
    LoopbackHttpServer server([](const std::string&) { return LoopbackHttpServer::Response("200 OK", "ok"); });
    statistics.set_sender(make_statistics_sender(server.url(), ""));
    for (int i = 0; i < 400; ++i) statistics.post("main_menu&to=options&n=" + std::to_string(i));
    statistics.start(state_path);
    wait_for_sender(statistics);
    EXPECT_TRUE(statistics.queue().empty());
    const auto requests = server.requests();
    ASSERT_GE(requests.size(), 3u);
    std::size_t lines = 0;
    for (const std::string& request : requests) {
        EXPECT_EQ(request.rfind("POST /ws/ws.php HTTP/1.1\r\n", 0), 0u);
        EXPECT_NE(request.find("User-Agent: WebStatistics 1\r\n"), std::string::npos);
        EXPECT_NE(request.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
        const std::string body = body_of(request);
        EXPECT_EQ(body.rfind("user=" + statistics.user_id() + "&publisher=koltrane93&title=Verdane 2&language=en&"
                             "version=2.036&post0=session%3d0%26game%3d0",
                             0),
                  0u)
            << body.substr(0, 200);
        for (std::size_t at = body.find("&post"); at != std::string::npos; at = body.find("&post", at + 1)) ++lines;
        EXPECT_LE(body.rfind("&post"), statistics_batch_bytes);
    }
    // The 400 lines, "#start" and "#hardware".
    EXPECT_EQ(lines, 402u);
    EXPECT_NE(body_of(requests[0]).find("%26value%3dmain%5fmenu%26to%3doptions%26n%3d0&post1="), std::string::npos);
    EXPECT_TRUE(stored_queue(state_path).empty());
}

TEST_F(WebStatisticsSenderTest, ServerDownKeepsEveryLineQueuedAndSaved) {
    LoopbackHttpServer server([](const std::string&) { return std::string(); });
    const std::string closed = server.url();
    server.Stop();
    statistics.set_sender(make_statistics_sender(closed, ""));
    for (int i = 0; i < 300; ++i) statistics.post("line" + std::to_string(i));
    statistics.start(state_path);
    wait_for_sender(statistics);
    EXPECT_EQ(statistics.queue().size(), 302u);
    EXPECT_EQ(stored_queue(state_path).size(), 302u);
}

TEST_F(WebStatisticsSenderTest, ServerErrorsKeepTheLinesAndRefusalsDeliverThem) {
    struct Case {
        const char* status;
        std::size_t left;
        std::size_t min_requests, max_requests;
    };
    // A 5xx ends the run after its first request; a 4xx counts as delivered.
    const Case cases[] = {
        {"500 Internal Server Error", 302, 1, 1}, {"503 Busy", 302, 1, 1}, {"404 Not Found", 0, 2, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        WebStatistics local;
        fixtures::ScratchFolder folder{"ws_sender_status"};
        LoopbackHttpServer server([&](const std::string&) { return LoopbackHttpServer::Response(c.status, ""); });
        local.set_sender(make_statistics_sender(server.url(), ""));
        for (int i = 0; i < 300; ++i) local.post(std::string(60, 'z'));
        local.start(folder / "ws.dat");
        wait_for_sender(local);
        EXPECT_EQ(local.queue().size(), c.left);
        EXPECT_GE(server.requests().size(), c.min_requests);
        EXPECT_LE(server.requests().size(), c.max_requests);
        local.set_sender(nullptr);
    }
}

TEST_F(WebStatisticsSenderTest, ARedirectToPlainHttpIsNotFollowedAndTheLinesStay) {
    LoopbackHttpServer plain([](const std::string&) { return LoopbackHttpServer::Response("200 OK", "ok"); });
    const fakes::TestAuthority authority("statistics test authority");
    authority.WriteCertificate(scratch / "ca.pem");
    LoopbackHttpServer::Options options;
    options.tls = authority.Issue("IP:127.0.0.1");
    const std::string clear = plain.url() + "/stats";
    LoopbackHttpServer secure(
        [&](const std::string&) {
            return "HTTP/1.1 307 Temporary Redirect\r\nLocation: " + clear + "\r\nContent-Length: 0\r\n\r\n";
        },
        options);
    statistics.set_sender(make_statistics_sender(secure.url("https"), scratch / "ca.pem"));
    for (int i = 0; i < 10; ++i) statistics.post("line" + std::to_string(i));
    statistics.start(state_path);
    wait_for_sender(statistics);
    EXPECT_FALSE(secure.requests().empty());
    EXPECT_TRUE(plain.requests().empty());
    EXPECT_EQ(plain.connections(), 0);
    EXPECT_GE(statistics.queue().size(), 10u);
    statistics.set_sender(nullptr);
}

// The service's answer is never read past its bound: one that announces a huge body is
// refused at its header, one that just goes on is cut off; either way its status delivers
// the lines.
TEST_F(WebStatisticsSenderTest, AHugeAnswerIsNotReadButItsStatusDeliversTheLines) {
    const struct {
        const char* what;
        std::string answer;
    } cases[] = {
        {"announced", "HTTP/1.1 200 OK\r\nContent-Length: 67108864\r\n\r\nok"},
        {"unannounced", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(std::size_t(1) << 20, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WebStatistics local;
        fixtures::ScratchFolder folder{"ws_sender_huge"};
        LoopbackHttpServer::Options options;
        options.hold_open_ms = 10000;
        LoopbackHttpServer server([&](const std::string&) { return c.answer; }, options);
        local.set_sender(make_statistics_sender(server.url(), ""));
        for (int i = 0; i < 5; ++i) local.post("line" + std::to_string(i));
        local.start(folder / "ws.dat");
        wait_for_sender(local);
        EXPECT_TRUE(local.queue().empty());
        EXPECT_EQ(server.requests().size(), 1u);
        local.set_sender(nullptr);
    }
}

TEST_F(WebStatisticsSenderTest, EmptyIdentityStillSendsItsFiveKeys) {
    WebStatistics bare;
    LoopbackHttpServer server([](const std::string&) { return LoopbackHttpServer::Response("200 OK", ""); });
    bare.set_sender(make_statistics_sender(server.url(), ""));
    bare.post("a&b=c");
    bare.start_sender();
    wait_for_sender(bare);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(body_of(server.requests()[0]),
              "user=&publisher=&title=&language=&version=&post0=session%3d0%26game%3d0%26stime%3d0%26gtime%3d0%26"
              "value%3da%26b%3dc");
}

TEST_F(WebStatisticsSenderTest, FinishWaitsForASilentServerOnlyAFewSeconds) {
    LoopbackHttpServer::Options options;
    options.silent = true;
    options.lifetime_ms = 10000;
    LoopbackHttpServer server([](const std::string&) { return std::string(); }, options);
    statistics.set_sender(make_statistics_sender(server.url(), ""));
    statistics.start(state_path);
    const auto start = std::chrono::steady_clock::now();
    statistics.finish();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(WebStatistics::finish_wait_ms));
    EXPECT_LT(waited, std::chrono::milliseconds(WebStatistics::finish_wait_ms + 2000));
    EXPECT_FALSE(statistics.sender_running());
    // "#start", "#hardware" and "#exit" are all still there to go next time.
    EXPECT_EQ(stored_queue(state_path).size(), 3u);
}

TEST_F(WebStatisticsSenderTest, HardwareEventGoesOncePerMachine) {
    statistics.start(state_path);
    const auto queue = statistics.queue();
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_TRUE(queue.back().find("&value=" + hardware_text(1024, 768)) != std::string::npos);
    EXPECT_EQ(hardware_text(1024, 768).rfind("#hardware&lx=1024&ly=768&mem=", 0), 0u);
    EXPECT_NE(hardware_text(1024, 768).find("&cores="), std::string::npos);
    EXPECT_NE(hardware_text(1024, 768).find("&os="), std::string::npos);
    statistics.finish();

    WebStatistics next_run;
    next_run.set_screen_size(1024, 768);
    next_run.start(state_path);
    const auto again = next_run.queue();
    EXPECT_EQ(std::count_if(again.begin(), again.end(),
                            [](const std::string& line) { return line.find("#hardware") != std::string::npos; }),
              1);  // the one left over from the first run
    next_run.finish();

    WebStatistics new_screen;
    new_screen.set_screen_size(1920, 1080);
    new_screen.start(state_path);
    EXPECT_TRUE(new_screen.queue().back().ends_with("&value=" + hardware_text(1920, 1080)));
}

TEST_F(WebStatisticsSenderTest, AdventureGameIsANewGame) {
    statistics.apply_ingame({4, 1200});
    statistics.post_create_game("adventure");
    auto queue = statistics.queue();
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue.front(), "session=0&game=4&stime=0&gtime=1200&value=create_game&game_name=adventure");
    EXPECT_EQ(queue.back(), "session=0&game=5&stime=0&gtime=0&value=#new_game");
    statistics.post_create_game("challenge");
    queue = statistics.queue();
    ASSERT_EQ(queue.size(), 3u);
    EXPECT_EQ(queue.back(), "session=0&game=5&stime=0&gtime=0&value=create_game&game_name=challenge");
}

}  // namespace
}  // namespace kolta::fw
