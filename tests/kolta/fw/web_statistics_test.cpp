#include "kolta/fw/web_statistics.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "kolta/fakes.h"
#include "kolta/io/array_io.h"
#include "kolta/io/fstream.h"
#include "kolta/io/io_version.h"

namespace kolta::fw {
namespace {

constexpr std::uint32_t kFailures = io::Stream::failbit | io::Stream::badbit;

// The counter the statistics' timers read, in microseconds like the performance counter.
std::int64_t g_now = 1000000000;
std::int64_t fake_counter() { return g_now; }
void advance_ms(std::int64_t ms) { g_now += ms * 1000; }

struct StoredState {
    std::int32_t version = 0;
    std::list<std::string> queue;
    std::set<std::string> once;
    std::string user_id;
    std::uint64_t total = 0;
    std::uint32_t session = 0;
};

void write_state(const std::string& path, const StoredState& state) {
    io::OFStream out(path, mode::trunc, kFailures);
    out << state.version << state.queue << state.once;
    io::write_string(out, state.user_id);
    io::write_u64(out, state.total);
    out << state.session;
    out.close();
}

StoredState read_state(const std::string& path) {
    StoredState state;
    io::IFStream in(path, 0, kFailures);
    in >> state.version >> state.queue >> state.once;
    io::read_string(in, state.user_id);
    io::read_u64(in, state.total);
    in >> state.session;
    return state;
}

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool is_user_id(const std::string& id) {
    return id.size() == 16 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

class WebStatisticsTest : public ::testing::Test {
protected:
    fixtures::ScratchFolder scratch{"ws"};
    std::string state_path = scratch / "ws.dat";
    WebStatistics statistics{fake_counter};

    void ingame(std::int32_t version, std::uint32_t game, std::uint64_t gtime) {
        std::stringbuf buffer;
        io::OStream out(&buffer);
        out << version << game;
        io::write_u64(out, gtime);
        io::IStream in(&buffer);
        statistics.load_ingame(in);
    }
};

TEST_F(WebStatisticsTest, EventLineCarriesRunGameAndBothClocks) {
    write_state(state_path, {0, {}, {}, "0123456789abcdef", 0, 2});
    statistics.start(state_path);
    advance_ms(27000);
    statistics.update();
    ingame(0, 1, 0);
    advance_ms(98000);
    statistics.update();
    statistics.post("main_menu&to=options");
    statistics.post("");
    const auto queue = statistics.queue();
    ASSERT_GE(queue.size(), 3u);
    EXPECT_EQ(queue.front(), "session=3&game=0&stime=0&gtime=0&value=#start");
    EXPECT_EQ(*std::next(queue.rbegin()), "session=3&game=1&stime=125&gtime=98&value=main_menu&to=options");
    EXPECT_EQ(queue.back(), "session=3&game=1&stime=125&gtime=98&value=");
    EXPECT_EQ(statistics.user_id(), "0123456789abcdef");
}

TEST_F(WebStatisticsTest, ClocksCountWholeSecondsAndKeepTheFraction) {
    statistics.update();
    statistics.update();
    EXPECT_EQ(statistics.stime(), 0u);
    advance_ms(10500);
    statistics.update();
    EXPECT_EQ(statistics.stime(), 10u);
    EXPECT_EQ(statistics.total(), 10u);
    EXPECT_EQ(statistics.gtime(), 0u);
    advance_ms(600);
    statistics.update();
    EXPECT_EQ(statistics.stime(), 11u);
}

TEST_F(WebStatisticsTest, HourEventIsPostedOnceAfterAnHourInAll) {
    write_state(state_path, {0, {}, {}, "0123456789abcdef", 3500, 7});
    statistics.start(state_path);
    advance_ms(101000);
    for (int i = 0; i < 3; ++i) statistics.update();
    const auto queue = statistics.queue();
    EXPECT_EQ(std::count_if(queue.begin(), queue.end(), [](const std::string& l) { return l.ends_with("&value=#hour"); }),
              1);
    EXPECT_TRUE(statistics.sent_once().count("#hour"));
}

TEST_F(WebStatisticsTest, SenderIsKickedFiveMinutesAfterCreation) {
    std::atomic<int> kicks{0};
    statistics.set_sender([&](WebStatistics&) { ++kicks; });
    statistics.post("x");
    advance_ms(WebStatistics::send_period_ms);
    statistics.update();
    EXPECT_EQ(kicks, 0);
    advance_ms(1);
    statistics.update();
    for (int i = 0; i < 500 && (kicks == 0 || statistics.sender_running()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(kicks, 1);
    statistics.update();
    EXPECT_EQ(kicks, 1);
}

TEST_F(WebStatisticsTest, FirstStartMakesAnIdAndSavesBeforeCountingTheRun) {
    testing::CapturedLog log("ws_log.txt");
    {
        testing::ChannelCapture capture(web_statistics_channel(), log.stream());
        statistics.start(state_path);
        log.stream().flush();
    }
    const StoredState stored = read_state(state_path);
    EXPECT_EQ(stored.version, 0);
    EXPECT_TRUE(is_user_id(stored.user_id));
    EXPECT_EQ(stored.user_id, statistics.user_id());
    EXPECT_EQ(stored.session, 0u);
    EXPECT_EQ(stored.total, 0u);
    EXPECT_EQ(statistics.session(), 1u);
    EXPECT_NE(log.text().find("User id: " + statistics.user_id()), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(state_path + ".tmp"));
}

// Prepared (the digest's library opened on a thread while the game starts), the first start
// makes and saves its id as an unprepared one does; a kept state keeps its id.
TEST_F(WebStatisticsTest, APreparedStartMakesOrKeepsItsId) {
    statistics.prepare(state_path);
    statistics.prepare(state_path);
    statistics.start(state_path);
    EXPECT_TRUE(is_user_id(statistics.user_id()));
    EXPECT_EQ(read_state(state_path).user_id, statistics.user_id());
    write_state(state_path, {0, {}, {}, "0123456789abcdef", 50, 4});
    WebStatistics again(fake_counter);
    again.prepare(state_path);
    again.start(state_path);
    EXPECT_EQ(again.user_id(), "0123456789abcdef");
}

TEST_F(WebStatisticsTest, NewerOrDamagedStateGivesANewIdAndAWholeFile) {
    write_state(state_path, {1, {"old"}, {"o"}, "0123456789abcdef", 50, 4});
    statistics.start(state_path);
    EXPECT_NE(statistics.user_id(), "0123456789abcdef");
    EXPECT_EQ(read_state(state_path).version, 0);
}

TEST_F(WebStatisticsTest, FileCutAfterTheQueueKeepsTheQueue) {
    write_state(state_path, {0, {"line 1", "line 2"}, {"a", "b"}, "0123456789abcdef", 50, 4});
    const std::string bytes = file_bytes(state_path);
    // Header, version, count and the two lines: 21 + 4 + 4 + 10 + 10.
    std::ofstream(state_path, std::ios::binary | std::ios::trunc) << bytes.substr(0, 49);
    statistics.start(state_path);
    const auto queue = statistics.queue();
    // The two lines read, "#start" and "#hardware".
    ASSERT_EQ(queue.size(), 4u);
    EXPECT_EQ(queue.front(), "line 1");
    // Nothing of the cut set: only the hardware text this run sent once.
    ASSERT_EQ(statistics.sent_once().size(), 1u);
    EXPECT_EQ(statistics.sent_once().begin()->rfind("#hardware", 0), 0u);
    EXPECT_TRUE(is_user_id(statistics.user_id()));
    EXPECT_NE(statistics.user_id(), "0123456789abcdef");
    const StoredState stored = read_state(state_path);
    EXPECT_EQ(stored.queue, (std::list<std::string>{"line 1", "line 2"}));
    EXPECT_EQ(stored.user_id, statistics.user_id());
}

TEST_F(WebStatisticsTest, CountsBeyondTheFileAreDamage) {
    for (std::uint32_t count : {0x7FFFFFFFu, 0xFFFFFFF0u}) {
        {
            io::OFStream out(state_path, mode::trunc, kFailures);
            out << std::int32_t(0) << count;
            out.close();
        }
        WebStatistics fresh(fake_counter);
        fresh.start(state_path);
        // "#start" and "#hardware" only.
        EXPECT_EQ(fresh.queue().size(), 2u) << count;
        EXPECT_TRUE(is_user_id(fresh.user_id()));
    }
}

TEST_F(WebStatisticsTest, InGameBlockRoundTripsAndRefusesANewerVersion) {
    ingame(0, 4, 1200);
    std::stringbuf buffer;
    io::OStream out(&buffer);
    statistics.save_ingame(out);
    EXPECT_EQ(buffer.str(), std::string("\0\0\0\0\x04\0\0\0\xB0\x04\0\0\0\0\0\0", 16));
    advance_ms(2000);
    statistics.update();
    statistics.post("e");
    EXPECT_EQ(statistics.queue().back(), "session=0&game=4&stime=2&gtime=1202&value=e");
    try {
        ingame(2, 9, 9);
        FAIL() << "no exception";
    } catch (const io::IOVersionException& e) {
        EXPECT_STREQ(e.what(),
                     "Attempt to load a newer version (2) of io-block ws_ingame_data. The maximum supported loadable "
                     "version: 0");
    }
    EXPECT_EQ(statistics.game(), 4u);
}

TEST_F(WebStatisticsTest, DisabledStatisticsPostNothingButStillKeepTheirState) {
    statistics.set_enabled(false);
    statistics.post("a");
    statistics.post_once("b");
    advance_ms(5000);
    statistics.update();
    EXPECT_TRUE(statistics.queue().empty());
    EXPECT_EQ(statistics.stime(), 0u);
    statistics.start(state_path);
    EXPECT_EQ(statistics.session(), 1u);
    EXPECT_TRUE(std::filesystem::exists(state_path));
}

TEST_F(WebStatisticsTest, OnceOnlyTextsAndTheQueueLimit) {
    statistics.post_once("x");
    statistics.post_once("x");
    statistics.post_once("x ");
    EXPECT_EQ(statistics.queue().size(), 2u);
    for (std::size_t i = 0; i < WebStatistics::max_queued_lines + 5; ++i) statistics.post(std::to_string(i));
    const auto queue = statistics.queue();
    ASSERT_EQ(queue.size(), WebStatistics::max_queued_lines);
    EXPECT_TRUE(queue.front().ends_with("&value=5"));
    // A sender removes what it sent, not the lines the limit dropped meanwhile.
    std::uint64_t first = 0;
    const auto lines = statistics.pending_lines(3, first);
    EXPECT_TRUE(lines.front().ends_with("&value=5"));
    statistics.post("more");
    statistics.remove_sent(first, 3);
    EXPECT_TRUE(statistics.queue().front().ends_with("&value=8"));
}

TEST_F(WebStatisticsTest, FinishPostsExitSavesOnceAndDoesNothingTheSecondTime) {
    statistics.start(state_path);
    statistics.finish();
    const StoredState stored = read_state(state_path);
    // "#start", "#hardware", "#exit".
    ASSERT_EQ(stored.queue.size(), 3u);
    EXPECT_TRUE(stored.queue.back().ends_with("&value=#exit"));
    EXPECT_EQ(stored.session, 1u);
    statistics.finish();
    EXPECT_EQ(statistics.queue().size(), 3u);
}

TEST(UserId, SixteenLowerCaseDigitsAndNewEachTime) {
    const std::string a = make_user_id(), b = make_user_id();
    EXPECT_TRUE(is_user_id(a)) << a;
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace kolta::fw
