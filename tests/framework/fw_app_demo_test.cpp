#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "framework/demo_dialogs.h"
#include "framework/demo_file.h"
#include "framework/fakes.h"
#include "framework/fw_app_base.h"
#include "framework/paks/pak_stream.h"
#include "framework/widgets/edit_widget.h"
#include "kolta/fakes.h"
#include "kolta/fw_helpers/buffer.h"
#include "kolta/fw_helpers/path_helpers.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/io/stream.h"
#include "kolta/log_channels.h"
#include "kolta/player_files.h"
#include "platform/clipboard.h"
#include "platform/paths.h"
#include "platform/settings_store.h"
#include "platform/virtual_keys.h"
#include "platform/win_messages.h"

namespace {

namespace fs = std::filesystem;
using fw_test::TestApp;

// One record of the demo input stream, as a reader of the format sees it.
struct Record {
    int delta = 0;
    int kind = 0;  // 1 mouse, 0 command
    int command = 0;
    std::vector<int> body;
};

std::vector<Record> parse(Fw::Buffer buffer) {
    std::vector<Record> records;
    buffer.RewindRead();
    while (!buffer.AtEnd()) {
        Record r;
        r.delta = buffer.ReadBits(4, false);
        r.kind = buffer.ReadBits(1, false);
        r.command = buffer.ReadBits(r.kind ? 1 : 5, false);
        if (r.kind == 1 && r.command == 0) {
            r.body = {buffer.ReadBits(6, true), buffer.ReadBits(6, true)};
        } else if (r.kind == 1) {
            r.body = {buffer.ReadBits(1, false), buffer.ReadBits(3, true)};
        } else if (r.command == Fw::DEMO_MOUSE_POSITION || r.command == Fw::DEMO_MOUSE_HOVER) {
            r.body = {buffer.ReadBits(12, false), buffer.ReadBits(12, false)};
        } else if (r.command == Fw::DEMO_SCREEN) {
            r.body = {buffer.ReadByte(), buffer.ReadByte()};
            for (int i = 0; i < 6; ++i) r.body.push_back(buffer.ReadLong());
            r.body.push_back(buffer.ReadByte());
        } else if (r.command == Fw::DEMO_KEY_DOWN || r.command == Fw::DEMO_KEY_UP) {
            r.body = {buffer.ReadBits(8, false)};
        } else if (r.command == Fw::DEMO_CHAR) {
            const int wide = buffer.ReadBits(1, false);
            r.body = {buffer.ReadBits(wide ? 16 : 8, false)};
        } else if (r.command == Fw::DEMO_REGISTRY_WRITE) {
            r.body = {buffer.ReadBits(1, false)};
        } else if (r.command == Fw::DEMO_ACTIVATE) {
            r.body = {buffer.ReadBits(1, false)};
        }
        records.push_back(r);
    }
    return records;
}

std::int64_t mouse_at(int x, int y) { return static_cast<std::int64_t>(y) << 16 | x; }

class DemoFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("vd_demo_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Fw::SetUserDataFolder(folder_.string());
    }
    void TearDown() override {
        Fw::SetProcessCommandLine(0, nullptr);
        fs::remove_all(folder_);
    }
    std::string demo_path() const { return (folder_ / "run.dmo").string(); }
    // The command line that the start-up parses after reading the options, as in the game.
    void command_line(const char* mode) {
        const std::string file = "-demofile=" + demo_path();
        const char* argv[] = {"verdane", mode, file.c_str()};
        Fw::SetProcessCommandLine(3, argv);
    }
    void start(TestApp& app, const char* mode) {
        command_line(mode);
        app.set_command_line_parsed(false);
        app.variable_step_ = false;
        app.Init();
    }
    fs::path folder_;
};

// Everything the game saw during a run: its widget calls (draws aside), the random
// numbers its updates drew and the registry results it got.
struct Observed {
    std::vector<std::string> calls;
    std::vector<int> randoms;
    std::vector<bool> registry;
    std::string pasted;
    int updates = 0;
};

Observed observe(TestApp& app) {
    Observed seen;
    for (const auto& call : app.widgets->calls)
        if (call != "draw") seen.calls.push_back(call);
    seen.updates = app.GetUpdateCount();
    return seen;
}

TEST_F(DemoFolder, AScriptedRunPlaysBackWithTheSameCallsUpdatesAndRandomNumbers) {
    Observed recorded, played;
    {
        TestApp app;
        app.registry_key_ = "Maker\\DemoGame";
        start(app, "-record");
        ASSERT_TRUE(app.IsRecordingDemo());
        app.windows.under_cursor = app.GetMainWindow();
        app.on_update = [&] {
            recorded.randoms.push_back(Fw::Rand());
            if (app.GetUpdateCount() == 12) recorded.registry.push_back(app.RegistryWriteInteger("Probe", 7));
            if (app.GetUpdateCount() == 20) recorded.pasted = app.GetClipboard();
        };
        platform::set_clipboard_text("alpha");
        const auto window = app.GetMainWindow();
        auto post = [&](std::uint32_t message, std::uint64_t w, std::int64_t l) {
            app.windows.post_message(platform::Message{window, message, w, l});
        };
        app.UpdateApp();
        post(platform::WM_MOUSEMOVE, 0, mouse_at(100, 100));
        post(platform::WM_MOUSEMOVE, 0, mouse_at(110, 95));
        post(platform::WM_LBUTTONDOWN, 1, mouse_at(110, 95));
        post(platform::WM_LBUTTONUP, 0, mouse_at(112, 96));
        for (int i = 0; i < 5; ++i) app.UpdateApp();
        post(platform::WM_KEYDOWN, 'A', 0);
        post(platform::WM_CHAR, 0x0416, 0);
        post(platform::WM_KEYUP, 'A', 0);
        post(platform::WM_RBUTTONDBLCLK, 2, mouse_at(400, 300));
        post(platform::WM_MOUSEWHEEL, static_cast<std::uint64_t>(-240 & 0xFFFF) << 16, mouse_at(400, 300));
        for (int i = 0; i < 30; ++i) app.UpdateApp();
        recorded.calls = observe(app).calls;
        recorded.updates = app.GetUpdateCount();
    }
    ASSERT_TRUE(fs::exists(demo_path()));
    {
        TestApp app;
        app.registry_key_ = "Maker\\DemoGame";
        start(app, "-play");
        ASSERT_TRUE(app.IsPlayingDemo());
        app.on_update = [&] {
            played.randoms.push_back(Fw::Rand());
            if (app.GetUpdateCount() == 12) played.registry.push_back(app.RegistryWriteInteger("Probe", 7));
            if (app.GetUpdateCount() == 20) played.pasted = app.GetClipboard();
        };
        platform::set_clipboard_text("beta");
        for (int i = 0; i < 1000 && app.GetUpdateCount() < recorded.updates; ++i) app.UpdateApp();
        played.calls = observe(app).calls;
        played.updates = app.GetUpdateCount();
        // The replayed registry write answered from the demo and left the store alone.
        EXPECT_EQ(app.store.values.count("SOFTWARE\\Maker\\DemoGame|Probe"), 0u);
    }
    EXPECT_EQ(played.updates, recorded.updates);
    EXPECT_EQ(played.calls, recorded.calls);
    EXPECT_EQ(played.randoms, recorded.randoms);
    EXPECT_EQ(played.registry, recorded.registry);
    EXPECT_EQ(recorded.registry, std::vector<bool>{true});
    EXPECT_EQ(recorded.pasted, "alpha");
    EXPECT_EQ(played.pasted, "alpha");
    const std::vector<std::string> input{"down 1", "up 1", "key 65", "char 1046", "down -2", "wheel -2"};
    std::vector<std::string> seen;
    for (const auto& call : played.calls)
        if (call != "update") seen.push_back(call);
    EXPECT_EQ(seen, input);
    // The previous demo is kept under "prev_" when the next run records.
    {
        TestApp again;
        start(again, "-record");
    }
    EXPECT_TRUE(fs::exists(folder_ / "prev_run.dmo"));
}

// A live button message moves the pointer to its point before the press; a widget lit by
// the move meets the press in that state, so the replay moves it as well: a click after a
// move (the pointer moved, pressed and released) reaches the widgets as it did live.
TEST_F(DemoFolder, AReplayedClickMovesThePointerBeforeEachPressAsTheLiveClickDid) {
    std::vector<std::string> recorded, played;
    {
        TestApp app;
        start(app, "-record");
        const auto window = app.GetMainWindow();
        auto post = [&](std::uint32_t message, std::uint64_t w, std::int64_t l) {
            app.windows.post_message(platform::Message{window, message, w, l});
        };
        app.UpdateApp();
        for (const auto& [x, y] : {std::pair{200, 150}, std::pair{600, 420}}) {
            post(platform::WM_MOUSEMOVE, 0, mouse_at(x, y));
            post(platform::WM_LBUTTONDOWN, 1, mouse_at(x, y));
            post(platform::WM_LBUTTONUP, 0, mouse_at(x, y));
            for (int i = 0; i < 3; ++i) app.UpdateApp();
        }
        recorded = app.widgets->pointer;
    }
    {
        TestApp app;
        start(app, "-play");
        ASSERT_TRUE(app.IsPlayingDemo());
        for (int i = 0; i < 100 && app.IsPlayingDemo(); ++i) app.UpdateApp();
        played = app.widgets->pointer;
    }
    const std::vector<std::string> live{"move 200,150", "move 200,150", "down 1 at 200,150", "move 200,150",
                                        "up 1 at 200,150",   "move 600,420", "move 600,420", "down 1 at 600,420",
                                        "move 600,420",      "up 1 at 600,420"};
    EXPECT_EQ(recorded, live);
    ASSERT_GE(played.size(), recorded.size());
    EXPECT_EQ(std::vector<std::string>(played.begin(), played.begin() + std::ptrdiff_t(recorded.size())), recorded);
}

// A replay runs on homes of its own, and its end ends the run: the game never plays on
// live believing in saves, slots and scores that the replay made where nothing stays. Every
// recorded update runs first, the last one's too; the homes go with the application.
TEST_F(DemoFolder, APlaybackThatIsOverEndsTheRunAndItsHomesGoWithIt) {
    int recorded = 0;
    {
        TestApp app;
        start(app, "-record");
        for (int i = 0; i < 12; ++i) app.UpdateApp();
        recorded = app.GetUpdateCount();
    }
    std::string homes;
    {
        TestApp app;
        start(app, "-play");
        ASSERT_TRUE(app.IsPlayingDemo());
        homes = platform::replay_homes();
        ASSERT_FALSE(homes.empty());
        EXPECT_TRUE(fs::is_directory(homes));
        EXPECT_EQ(platform::user_data_home(), homes + "/data");
        for (int i = 0; i < 100 && !app.IsShutDown(); ++i) app.UpdateApp();
        EXPECT_TRUE(app.IsShutDown()) << "the replay's end ends the run";
        EXPECT_FALSE(app.IsPlayingDemo());
        EXPECT_EQ(app.GetUpdateCount(), recorded) << "every recorded update ran, and no more";
    }
    EXPECT_EQ(platform::replay_homes(), "");
    EXPECT_FALSE(fs::exists(homes));
    EXPECT_NE(platform::user_data_home().rfind(homes, 0), 0u);
}

// A replay reads the player's files from the demo and writes or puts none of them aside: a
// save the recorded run did not find yet is missing again, never taken for damage and
// renamed, and the save the replay makes stays off the disk.
TEST_F(DemoFolder, PlaybackWritesAndPutsAsideNoneOfThePlayersFiles) {
    const std::string save = (folder_ / "profiles" / "game.sav").string();
    const auto run = [&](const char* mode) {
        std::vector<kolta::PlayerFileRead> reads;
        TestApp app;
        start(app, mode);
        app.on_update = [&] {
            const int update = app.GetUpdateCount();
            if (update == 3 || update == 7) {
                reads.push_back(kolta::read_player_file(save, [&] {
                    kolta::fw::DemoIFStream in(save);
                    if (!in.file_buf().has_source()) return false;
                    if (!in.ok()) throw kolta::io::Failure("bad header");
                    return true;
                }));
            }
            // The replay's save differs from the recorded one: none of it may reach the disk.
            const int saved = std::string(mode) == "-play" ? 2 : 1;
            if (update == 5) {
                EXPECT_TRUE(kolta::write_player_file(save, [&](kolta::io::OStream& out) { out << saved; }));
            }
        };
        for (int i = 0; i < 100 && app.GetUpdateCount() < 10; ++i) app.UpdateApp();
        return reads;
    };
    const auto recorded = run("-record");
    ASSERT_TRUE(fs::exists(save));
    const std::string written = [&] {
        std::ifstream in(save, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const auto played = run("-play");
    const std::vector<kolta::PlayerFileRead> expected{kolta::PlayerFileRead::missing, kolta::PlayerFileRead::read};
    EXPECT_EQ(recorded, expected);
    EXPECT_EQ(played, expected);
    std::ifstream in(save, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), written);
    EXPECT_FALSE(fs::exists(save + ".bad"));
    EXPECT_FALSE(kolta::player_files_kept(save));
}

// A run recorded over the player's files replays from them as they stood when it started:
// its replay's homes start as copies of them (bytes and write times), though the recorded
// run changed them since, without the demos or the sounds' cache, and the player's files
// stay as the recorded run left them.
TEST_F(DemoFolder, AReplayStartsFromThePlayersFilesAsTheRecordingFoundThem) {
    const fs::path home = folder_ / "home";
    const char* before = std::getenv("XDG_DATA_HOME");
    const std::string kept_variable = before ? before : "";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    struct Restore {
        std::string value;
        bool was_set;
        ~Restore() {
            if (was_set) ::setenv("XDG_DATA_HOME", value.c_str(), 1);
            else ::unsetenv("XDG_DATA_HOME");
        }
    } restore{kept_variable, before != nullptr};
    const std::string profile = "Maker/DemoGame/profiles/user.dat";
    const auto bytes_of = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    fs::create_directories((home / profile).parent_path());
    std::ofstream(home / profile, std::ios::binary) << "Anna";
    const auto when = fs::last_write_time(home / profile) - std::chrono::hours(24 * 400);
    fs::last_write_time(home / profile, when);
    fs::create_directories(home / "Maker/DemoGame/DemoGame");
    std::ofstream(home / "Maker/DemoGame/DemoGame/fwapp.dmo", std::ios::binary) << "an older demo";
    fs::create_directories(home / "Maker/DemoGame/cached");

    struct Seen {
        std::string profile;
        fs::file_time_type time;
        bool demo_there = false, cache_there = false;
    };
    const auto run = [&](const char* mode) {
        Seen seen;
        TestApp app;
        app.registry_key_ = "Maker\\DemoGame";
        start(app, mode);
        app.on_update = [&] {
            const fs::path data = platform::user_data_home();
            if (app.GetUpdateCount() == 3) {
                seen.profile = bytes_of(data / profile);
                std::error_code error;
                seen.time = fs::last_write_time(data / profile, error);
                seen.demo_there = fs::exists(data / "Maker/DemoGame/DemoGame/fwapp.dmo");
                seen.cache_there = fs::exists(data / "Maker/DemoGame/cached");
            }
            if (app.GetUpdateCount() == 5) {
                EXPECT_TRUE(kolta::write_player_file((data / profile).string(), std::string("Bob")));
            }
        };
        for (int i = 0; i < 100 && !app.IsShutDown() && app.GetUpdateCount() < 10; ++i) app.UpdateApp();
        return seen;
    };
    const Seen recorded = run("-record");
    EXPECT_EQ(recorded.profile, "Anna");
    EXPECT_TRUE(recorded.demo_there);
    ASSERT_EQ(bytes_of(home / profile), "Bob") << "the recorded run changed the player's file";
    const Seen played = run("-play");
    EXPECT_EQ(played.profile, "Anna") << "the replay starts from the player's files as the recording found them";
    EXPECT_EQ(played.time, when);
    EXPECT_FALSE(played.demo_there) << "the demos stay out of a recording";
    EXPECT_FALSE(played.cache_there) << "the sounds' cache stays out of a recording";
    EXPECT_EQ(bytes_of(home / profile), "Bob") << "the player's file stays as the recorded run left it";
    EXPECT_EQ(bytes_of(home / "Maker/DemoGame/DemoGame/fwapp.dmo"), "an older demo");
}

class Recording : public ::testing::Test {
protected:
    void SetUp() override {
        app.set_recording_demo(true);
        app.variable_step_ = false;
        app.Init();
        start_ = parse(app.GetDemoBuffer()).size();
    }
    std::vector<Record> new_records() const {
        auto all = parse(app.GetDemoBuffer());
        return std::vector<Record>(all.begin() + static_cast<long>(start_), all.end());
    }
    TestApp app;
    std::size_t start_ = 0;
};

TEST_F(Recording, TenIdleUpdatesGiveTenFrameMarksOfDeltaOneAfterTheFirst) {
    ASSERT_EQ(start_, 1u);  // the screen record of the new window
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(app.DoUpdateFrames());
    auto records = new_records();
    ASSERT_EQ(records.size(), 10u);
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].command, Fw::DEMO_FRAME);
        EXPECT_EQ(records[i].delta, i == 0 ? 0 : 1) << i;
    }
}

TEST_F(Recording, AnEventFortyUpdatesOnFollowsTwoFillers) {
    app.set_update_count(40);
    app.windows.post_message(platform::Message{app.GetMainWindow(), platform::WM_KEYDOWN, 'Q', 0});
    app.UpdateApp();
    auto records = new_records();
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[0].command, Fw::DEMO_FILLER);
    EXPECT_EQ(records[0].delta, 15);
    EXPECT_EQ(records[1].command, Fw::DEMO_FILLER);
    EXPECT_EQ(records[1].delta, 15);
    EXPECT_EQ(records[2].command, Fw::DEMO_KEY_DOWN);
    EXPECT_EQ(records[2].delta, 10);
    EXPECT_EQ(records[2].body, std::vector<int>{'Q'});
}

TEST_F(Recording, MouseMovesUnder32PixelsAreRelativeOthersAbsolute) {
    app.windows.under_cursor = app.GetMainWindow();
    auto move = [&](int x, int y) {
        app.windows.post_message(platform::Message{app.GetMainWindow(), platform::WM_MOUSEMOVE, 0, mouse_at(x, y)});
        platform::Message m;
        while (app.windows.peek_message(m)) app.DispatchWindowMessage(m);
        app.ProcessDeferredMessages(false);
    };
    move(100, 100);
    const std::size_t first = parse(app.GetDemoBuffer()).size();
    move(131, 68);
    move(162, 37);
    move(162, 37);
    auto all = parse(app.GetDemoBuffer());
    std::vector<Record> moves(all.begin() + static_cast<long>(first), all.end());
    // (+31, -32): absolute; (+31, -31): relative; no move: nothing.
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].kind, 0);
    EXPECT_EQ(moves[0].command, Fw::DEMO_MOUSE_POSITION);
    EXPECT_EQ(moves[0].body, (std::vector<int>{131, 68}));
    EXPECT_EQ(moves[1].kind, 1);
    EXPECT_EQ(moves[1].command, 0);
    EXPECT_EQ(moves[1].body, (std::vector<int>{31, -31}));
}

TEST_F(Recording, SuspensionLeavesNoTraceInTheUpdateNumbering) {
    app.DoUpdateFrames();
    const int before = app.GetUpdateCount();
    app.SetDemoSuspended(true);
    EXPECT_FALSE(app.IsRecordingDemo());
    for (int i = 0; i < 7; ++i) app.DoUpdateFrames();
    app.SetDemoSuspended(false);
    EXPECT_EQ(app.GetUpdateCount(), app.GetDemoLastUpdate());
    EXPECT_EQ(app.GetUpdateCount(), before - 1);
    EXPECT_TRUE(app.IsRecordingDemo());
}

TEST_F(DemoFolder, RejectedFilesEndTheStartWithThePlayersText) {
    auto write = [&](const std::vector<std::uint8_t>& bytes) {
        std::ofstream(demo_path(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
    };
    Fw::DemoFileData other;
    other.product_version = "9.99";
    auto foreign = Fw::EncodeDemoFile(other);
    auto wrong_version = Fw::EncodeDemoFile(Fw::DemoFileData{});
    wrong_version[4] = 2;
    auto truncated = Fw::EncodeDemoFile(Fw::DemoFileData{});
    truncated.resize(truncated.size() - 6);
    struct Case {
        std::vector<std::uint8_t> bytes;
        bool exists;
        std::string text;
    } cases[] = {
        {{}, false, "FATAL ERROR: Demo file not found: " + demo_path()},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0}, true, "FATAL ERROR: Invalid demo file."},
        {wrong_version, true, "FATAL ERROR: Invalid demo file version."},
        {foreign, true, "FATAL ERROR: This demo file appears to be for '9.99'"},
        {truncated, true, "FATAL ERROR: Invalid demo file."},
    };
    for (const auto& c : cases) {
        fs::remove(demo_path());
        if (c.exists) write(c.bytes);
        kolta::testing::CapturedLog log("refused_demo.log");
        kolta::testing::ChannelCapture errors(kolta::channels::error(), log.stream());
        TestApp app;
        try {
            start(app, "-play");
            ADD_FAILURE() << c.text;
        } catch (const Fw::ProcessExit& exit) {
            EXPECT_NE(exit.code, 0);
        }
        ASSERT_FALSE(app.windows.boxes.empty()) << c.text;
        EXPECT_EQ(app.windows.boxes.back(), c.text);
        // Nothing of the player's is renamed by a playback, damaged or not; the refusal is
        // logged with the file's name and the reason.
        EXPECT_FALSE(fs::exists(demo_path() + ".bad")) << c.text;
        EXPECT_EQ(fs::exists(demo_path()), c.exists) << c.text;
        const std::string reason = c.text.substr(std::string("FATAL ERROR: ").size());
        EXPECT_NE(log.text().find("Demo: " + demo_path() + " is not played (" + reason + "); the file stays as it is\n"),
                  std::string::npos)
            << log.text();
    }
}

// A record no recording writes (one changed byte of a demo file makes any of these) ends
// the replay at its update with a line that names it, as a failed run: the replay never
// waits for a frame of weeks, nor plays on minimised for good or in a window of a damaged
// size. A variable-step run of twenty updates, each a frame of 10 ms and its mark, with the
// damaged record at update 10 (or first of all, where the screen record comes).
TEST_F(DemoFolder, ADamagedRecordEndsTheReplayWithALine) {
    const auto command = [](Fw::Buffer& input, int command) {
        input.WriteBits(0, 1);
        input.WriteBits(static_cast<std::uint32_t>(command), 5);
    };
    const auto screen = [&](Fw::Buffer& input, std::int32_t width) {
        command(input, Fw::DEMO_SCREEN);
        input.WriteByte(1);
        input.WriteByte(60);
        for (std::int32_t value : {0, 0, width, 768, 0, 0}) input.WriteLong(value);
        input.WriteByte(0);
    };
    struct Case {
        std::string said;
        std::function<void(Fw::Buffer&)> write;
        int at = 10;
    };
    const std::vector<Case> cases = {
        {"a frame of 1744830481 ms", [&](Fw::Buffer& in) {
             command(in, Fw::DEMO_FRAME_LENGTH);
             in.WriteLong(1744830481);
         }},
        {"a frame of -3 ms", [&](Fw::Buffer& in) {
             command(in, Fw::DEMO_FRAME_LENGTH);
             in.WriteLong(-3);
         }},
        {"a minimised state of 109", [&](Fw::Buffer& in) {
             command(in, Fw::DEMO_MINIMISE);
             in.WriteByte(0x6d);
         }},
        {"a screen of 1828717568 x 768", [&](Fw::Buffer& in) { screen(in, 0x6d000400); }},
        {"a screen of 1828717568 x 768", [&](Fw::Buffer& in) { screen(in, 0x6d000400); }, 0},
        {"a command 13, which none is", [&](Fw::Buffer& in) { command(in, 13); }},
        {"a click count of 0",
         [](Fw::Buffer& in) {
             in.WriteBits(1, 1);
             in.WriteBits(1, 1);
             in.WriteBits(1, 1);
             in.WriteBits(0, 3);
         }},
    };
    for (const Case& c : cases) {
        Fw::DemoFileData demo;
        demo.update_count = 20;
        Fw::Buffer input;
        int last = 0;
        if (c.at == 0) {
            Fw::WriteDemoHeader(input, last, 0);
            c.write(input);
        }
        for (int update = 0; update < 20; ++update) {
            Fw::WriteDemoHeader(input, last, update);
            command(input, Fw::DEMO_FRAME_LENGTH);
            input.WriteLong(10);
            if (update == c.at && c.at != 0) {
                Fw::WriteDemoHeader(input, last, update);
                c.write(input);
            }
            Fw::WriteDemoHeader(input, last, update);
            command(input, Fw::DEMO_FRAME);
        }
        demo.input.assign(input.Data(), input.Data() + input.ByteLength());
        const auto bytes = Fw::EncodeDemoFile(demo);
        std::ofstream(demo_path(), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

        kolta::testing::CapturedLog log("damaged_record.log");
        kolta::testing::ChannelCapture errors(kolta::channels::error(), log.stream());
        TestApp app;
        command_line("-play");
        app.set_command_line_parsed(false);
        app.variable_step_ = true;
        app.Init();
        const std::uint32_t started = app.clock.now;
        bool updated = false;
        for (int step = 0; step < 5000 && !app.IsShutDown(); ++step) app.UpdateAppStep(updated);
        EXPECT_TRUE(app.IsShutDown()) << c.said;
        EXPECT_FALSE(app.IsPlayingDemo()) << c.said;
        EXPECT_EQ(app.GetUpdateCount(), c.at) << c.said << ": the replay ends where the damage is";
        EXPECT_EQ(app.RunExitCode(), 1) << c.said;
        EXPECT_LT(app.clock.now - started, 60000u) << c.said << ": the replay waited that long";
        for (const auto& made : app.windows.created) EXPECT_LE(made.width, Fw::kDemoLargestScreen) << c.said;
        EXPECT_NE(log.text().find("Demo: the record of update " + std::to_string(c.at) + " in " + demo_path() +
                                  " cannot be replayed (" + c.said +
                                  "): the demo is damaged there, and the replay ends\n"),
                  std::string::npos)
            << log.text();
    }
}

// The last recording becomes "prev_" only once the new one is written: a run that cannot
// write its recording (a full disk) leaves both earlier recordings readable.
TEST_F(DemoFolder, AFailedWriteLeavesBothEarlierRecordingsReadable) {
    const auto bytes = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string recordings[2];
    for (int run = 0; run < 2; ++run) {
        {
            TestApp app;
            start(app, "-record");
            for (int i = 0; i < 3 + run; ++i) app.UpdateApp();
        }
        recordings[run] = bytes(demo_path());
        ASSERT_FALSE(recordings[run].empty());
    }
    ASSERT_NE(recordings[0], recordings[1]);
    EXPECT_EQ(bytes(folder_ / "prev_run.dmo"), recordings[0]);
    fs::create_directories(demo_path() + ".tmp");  // the new recording cannot be written
    {
        TestApp app;
        start(app, "-record");
        for (int i = 0; i < 5; ++i) app.UpdateApp();
    }
    EXPECT_EQ(bytes(demo_path()), recordings[1]);
    EXPECT_EQ(bytes(folder_ / "prev_run.dmo"), recordings[0]);
    fs::remove(demo_path() + ".tmp");
    TestApp player;
    start(player, "-play");
    EXPECT_TRUE(player.IsPlayingDemo());
}

TEST_F(DemoFolder, PlaybackKeysSteerSpeedJumpsAndPause) {
    Fw::DemoFileData demo;
    demo.update_count = 60000;  // ten minutes at 10 ms
    auto bytes = Fw::EncodeDemoFile(demo);
    std::ofstream(demo_path(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
    TestApp app;
    start(app, "-play");
    ASSERT_TRUE(app.IsPlayingDemo());
    EXPECT_EQ(app.GetDemoTotalUpdates(), 60000);
    EXPECT_TRUE(app.HandleDemoPlaybackChar('6'));
    EXPECT_EQ(app.GetDemoJumpTarget(), 60000 - 6000);
    app.HandleDemoPlaybackChar('0');
    EXPECT_EQ(app.GetDemoJumpTarget(), 60000);
    app.HandleDemoPlaybackChar('+');
    EXPECT_DOUBLE_EQ(app.update_speed_, 1.5);
    app.HandleDemoPlaybackChar('=');
    EXPECT_DOUBLE_EQ(app.update_speed_, 1.0);
    app.HandleDemoPlaybackChar('p');
    EXPECT_TRUE(app.IsPaused());
    app.HandleDemoPlaybackChar('P');
    EXPECT_FALSE(app.IsPaused());
    app.HandleDemoPlaybackChar('s');
    EXPECT_EQ(app.GetMusicVolume(), 0.0);
    app.HandleDemoPlaybackChar('s');
    EXPECT_EQ(app.GetMusicVolume(), 0.85);
    EXPECT_FALSE(app.HandleDemoPlaybackChar('x'));
    // An empty input stream ends the playback at the first look, and the run with it.
    app.UpdateApp();
    EXPECT_FALSE(app.IsPlayingDemo());
    EXPECT_TRUE(app.IsShutDown());
}

}  // namespace

namespace {

// A one-minute demo at 10 ms whose input is only filler records, so that the playback
// lasts; with two markers, one of them already behind the start.
void write_idle_demo(const std::string& path) {
    Fw::DemoFileData demo;
    demo.update_count = 6000;
    demo.markers = {{"start", 0}, {"barn", 5000}};
    Fw::Buffer input;
    for (int i = 0; i < 6000 / 15; ++i) {
        input.WriteBits(15, 4);
        input.WriteBits(0, 1);
        input.WriteBits(Fw::DEMO_FILLER, 5);
    }
    demo.input.assign(input.Data(), input.Data() + input.ByteLength());
    auto bytes = Fw::EncodeDemoFile(demo);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

// A playback of the idle demo; the player's messages reach it through the window.
class DemoDialogsInPlayback : public DemoFolder {
protected:
    void SetUp() override {
        DemoFolder::SetUp();
        write_idle_demo(demo_path());
        app.registry_key_ = "Maker\\DemoGame";
        app.store.write("SOFTWARE\\Maker\\DemoGame", "DemoJumpTime", {platform::REG_SZ, std::string("0:0:9\0", 6)});
        start(app, "-play");
        ASSERT_TRUE(app.IsPlayingDemo());
    }
    void post(std::uint32_t message, std::uint64_t w, std::int64_t l = 0) {
        app.windows.post_message(platform::Message{app.GetMainWindow(), message, w, l});
    }
    // A paused game makes no update: steps take the messages until none is left (and
    // stop before a jump that was asked for runs).
    void steps() {
        bool updated = false;
        while (!app.windows.queue.empty()) app.UpdateAppStep(updated);
    }

    TestApp app;
};

TEST_F(DemoDialogsInPlayback, TheMarkerListOpensOverThePausedGameAndADoubleClickJumps) {
    post(platform::WM_CHAR, 'L');
    steps();
    ASSERT_EQ(app.GetDemoDialogId(), Fw::DemoMarkerListDialog::kDialogId);
    EXPECT_TRUE(app.IsPaused());
    auto* markers = dynamic_cast<Fw::DemoMarkerListDialog*>(app.GetDialog(Fw::DemoMarkerListDialog::kDialogId));
    ASSERT_NE(markers, nullptr);
    ASSERT_EQ(markers->list().Rows(), (std::vector<std::string>{"barn (00:00:10)"}));
    // The player's own double click on the entry jumps there and closes the list.
    const Fw::DemoMarkerList& list = markers->list();
    const std::int64_t at = mouse_at(list.mX + 5, list.mY + 3);
    post(platform::WM_MOUSEMOVE, 0, at);
    post(platform::WM_LBUTTONDOWN, 0, at);
    post(platform::WM_LBUTTONUP, 0, at);
    post(platform::WM_LBUTTONDBLCLK, 0, at);
    post(platform::WM_LBUTTONUP, 0, at);
    steps();
    EXPECT_EQ(app.GetDemoDialogId(), 0);
    EXPECT_EQ(app.GetDialog(Fw::DemoMarkerListDialog::kDialogId), nullptr);
    EXPECT_EQ(app.GetDemoJumpTarget(), 5000);
    EXPECT_FALSE(app.IsPaused());
}

TEST_F(DemoDialogsInPlayback, TheJumpFieldTakesThePlayersKeysAndEnterJumps) {
    post(platform::WM_CHAR, 'j');
    steps();
    ASSERT_EQ(app.GetDemoDialogId(), Fw::DemoJumpDialog::kDialogId);
    EXPECT_TRUE(app.IsPaused());
    auto* jump = dynamic_cast<Fw::DemoJumpDialog*>(app.GetDialog(Fw::DemoJumpDialog::kDialogId));
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->edit().mString, L"0:0:9");
    // The keys type into the field instead of steering: "l" opens nothing.
    for (char ch : std::string("0:0:6l")) post(platform::WM_CHAR, static_cast<std::uint64_t>(ch));
    steps();
    EXPECT_EQ(jump->edit().mString, L"0:0:6l");
    EXPECT_EQ(app.GetDemoDialogId(), Fw::DemoJumpDialog::kDialogId);
    post(platform::WM_KEYDOWN, platform::VK_BACK);
    post(platform::WM_KEYDOWN, platform::VK_RETURN);
    steps();
    EXPECT_EQ(app.GetDemoDialogId(), 0);
    EXPECT_FALSE(app.IsPaused());
    EXPECT_EQ(app.GetDemoJumpTarget(), 6000 - 700);
    auto stored = app.store.read("SOFTWARE\\Maker\\DemoGame", "DemoJumpTime");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->data, std::string("0:0:6\0", 6));
    EXPECT_TRUE(app.IsPlayingDemo());
}

}  // namespace
