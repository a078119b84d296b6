#include "kolta/fw/patches/patches_downloader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "framework/http/fakes.h"
#include "kolta/fakes.h"
#include "kolta/fw/patches/fakes.h"
#include "kolta/fw/patches/delayed_actions.h"
#include "kolta/fw/patches/installed_patches.h"
#include "kolta/fw/web_statistics.h"
#include "kolta/io/fstream.h"
#include "kolta/log_channels.h"
#include "kolta/player_files.h"

namespace kolta::fw::patches {
namespace {

using Patch = PatchesDownloader::Patch;
namespace fs = std::filesystem;

using patches_fixtures::read_file;
using patches_fixtures::write_file;
const auto full_md5 = patches_fixtures::md5_hex;

std::string digest16(const std::string& bytes) { return full_md5(bytes).substr(0, 16); }

std::string entry(const std::string& attributes) { return "<patch " + attributes + "/>"; }
std::string list_of(const std::string& entries) {
    return "<?xml version=\"1.0\"?><root><patches>" + entries + "</patches></root>";
}

bool queued(const std::string& event) {
    for (const std::string& line : WebStatistics::instance().queue()) {
        if (line.size() >= event.size() && line.compare(line.size() - event.size(), event.size(), event) == 0)
            return true;
    }
    return false;
}

class PatchesDownloaderTest : public ::testing::Test {
protected:
    PatchesDownloaderTest() {
        clear_installed_patches_for_tests();
        WebStatistics::instance().set_enabled(true);
        settings.patches_folder = scratch.path() + "/user/patches/";
        settings.guid_folder = scratch.path() + "/user/guid_path/";
        settings.product = "Verdane2";
        settings.version = "2.036";
        settings.build = "4330";
        settings.revision = "24730";
    }
    ~PatchesDownloaderTest() override { clear_installed_patches_for_tests(); }

    // A client whose list worker has finished.
    std::unique_ptr<PatchesDownloader> client(const std::string& urls, const std::string& language = "en") {
        auto made = std::make_unique<PatchesDownloader>(urls, "pub", "ce", language, settings);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!made->list_done() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_TRUE(made->list_done());
        return made;
    }
    // A client fed with a list, without a request.
    std::unique_ptr<PatchesDownloader> fed(const std::string& list, int status = 200, const std::string& language = "en") {
        auto made = client("", language);
        made->process_patch_list(status, list);
        return made;
    }
    std::string patch_file(const std::string& name) const { return settings.patches_folder + name; }
    std::vector<DelayedAction> recorded() const {
        std::vector<DelayedAction> actions;
        if (!fs::exists(patch_file(delayed_actions_file_name))) return actions;
        io::IFStream in(patch_file(delayed_actions_file_name), 0, io::Stream::failbit | io::Stream::badbit);
        read_delayed_actions(in, actions);
        return actions;
    }

    fixtures::ScratchFolder scratch{"patch_client"};
    PatchesDownloader::Settings settings;
};

TEST_F(PatchesDownloaderTest, InstallationIdIsCreatedOnceAndReadBack) {
    const std::string first = load_or_create_installation_id(settings.guid_folder);
    ASSERT_EQ(first.size(), 38u);
    EXPECT_EQ(first.front(), '{');
    EXPECT_EQ(first.back(), '}');
    EXPECT_EQ(first.find_first_of("abcdef"), std::string::npos);
    EXPECT_EQ(load_or_create_installation_id(settings.guid_folder), first);
    auto made = client("");
    EXPECT_EQ(made->installation_id(), first);
}

TEST_F(PatchesDownloaderTest, ShortOrForeignInstallationFiles) {
    const std::string path = settings.guid_folder + "guid.bin";
    const std::string first = load_or_create_installation_id(settings.guid_folder);
    const std::string whole = read_file(path);
    // Cut inside the id: a new one replaces it.
    write_file(path, whole.substr(0, whole.size() - 5));
    const std::string second = load_or_create_installation_id(settings.guid_folder);
    EXPECT_EQ(second.size(), 38u);
    EXPECT_NE(second, first);
    EXPECT_EQ(load_or_create_installation_id(settings.guid_folder), second);
    // Any text with a whole header is the id, an empty one too.
    for (const std::string& text : {std::string("hello"), std::string()}) {
        {
            io::OFStream out(path, mode::trunc, io::Stream::failbit | io::Stream::badbit);
            out << std::int32_t(0);
            io::write_string(out, text);
        }
        EXPECT_EQ(load_or_create_installation_id(settings.guid_folder), text);
    }
}

TEST_F(PatchesDownloaderTest, UnwritableInstallationFileGivesAnIdForTheRun) {
    // The folder's place is taken by a file.
    write_file(scratch.path() + "/blocked", "x");
    const std::string id = load_or_create_installation_id(scratch.path() + "/blocked/");
    EXPECT_EQ(id.size(), 38u);
}

TEST_F(PatchesDownloaderTest, SplitsListsAsWritten) {
    const struct {
        const char* text;
        const char* separators;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a; b;c", ";", {"a", "b", "c"}},
        {"  https://x/l  ", ";", {"https://x/l"}},
        {"a;", ";", {"a"}},
        {"a;;b", ";", {"a", "", "b"}},
        {"", ";", {}},
        {" de, en ,fr", ";,", {"de", "en", "fr"}},
        {"de;en", ";,", {"de", "en"}},
    };
    for (const auto& c : cases) EXPECT_EQ(PatchesDownloader::split_list(c.text, c.separators), c.pieces) << c.text;
}

TEST_F(PatchesDownloaderTest, OnlyHttpsOrAllowedLoopbackAddresses) {
    const struct {
        const char* url;
        bool loopback_allowed;
        bool allowed;
    } cases[] = {
        {"https://patches.example/list", false, true},
        {"HTTPS://patches.example/list", false, true},
        {"http://patches.example/list", true, false},
        {"http://127.0.0.1:8080/list", false, false},
        {"http://127.0.0.1:8080/list", true, true},
        {"http://localhost/list", true, false},
        {"ftp://patches.example/a.pak", true, false},
        {"file:///etc/passwd", true, false},
        {"patches.example/list", true, false},
        {"", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PatchesDownloader::is_allowed_url(c.url, c.loopback_allowed), c.allowed) << c.url;
}

TEST_F(PatchesDownloaderTest, SelectsByLanguageVersionAndId) {
    const std::string list = list_of(entry("id=\"de_en_fr\" languages=\" de, en ,fr\" game_version=\"1\"") +
                                     entry("id=\"old\" languages=\"en\" game_version=\"2.035\"") +
                                     entry("id=\"two\" languages=\"en\" game_version=\"2\"") +
                                     entry("id=\"same\" languages=\"en\" game_version=\"2.036\"") +
                                     entry("id=\"any\" languages=\"en\"") +
                                     entry("id=\"newer\" languages=\"en\" game_version=\"2.04\"") +
                                     entry("id=\"../x\" languages=\"en\"") + entry("id=\"nolang\"") +
                                     entry("id=\"sized\" languages=\"en\" patch_size=\"12\" url=\"https://h/s.pak\" "
                                           "md5=\"0123456789abcdef\""));
    auto en = fed(list);
    ASSERT_TRUE(en->list_parsed());
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < en->patch_count(); ++i) ids.push_back(en->patch(i).id);
    EXPECT_EQ(ids, (std::vector<std::string>{"de_en_fr", "old", "two", "same", "any", "sized"}));
    const Patch& sized = en->patch(5);
    EXPECT_EQ(sized.size, 12u);
    EXPECT_EQ(sized.url, "https://h/s.pak");
    EXPECT_EQ(sized.md5, "0123456789abcdef");
    EXPECT_TRUE(sized.name.empty() && sized.file_name.empty());
    EXPECT_THROW(en->patch(6), std::out_of_range);

    auto es = fed(list, 200, "es");
    EXPECT_EQ(es->patch_count(), 0u);
}

TEST_F(PatchesDownloaderTest, RetiresOnlyOnAWholeListAnswer) {
    add_installed_patch({"kept", L"", L"", 0, "", "1111111111111111", "kept.pak"});
    add_installed_patch({"gone", L"", L"", 0, "", "2222222222222222", "gone.pak"});
    add_installed_patch({"shipped", L"", L"", 0, "", "", ""});
    const std::string list = list_of(entry("id=\"kept\" languages=\"en\""));
    // Error pages, portals and empty or broken answers retire nothing.
    const struct {
        int status;
        std::string body;
    } refused[] = {{500, list}, {302, list}, {200, ""}, {200, "<html>portal</html>"}, {200, "<root><patches>"},
                   {200, "<root/>"}};
    for (const auto& c : refused) {
        auto made = fed(c.body, c.status);
        EXPECT_FALSE(made->list_parsed()) << c.body;
        EXPECT_TRUE(made->list_done());
        EXPECT_EQ(made->patch_count(), 0u);
        EXPECT_TRUE(recorded().empty()) << c.status << ' ' << c.body;
    }
    auto made = fed(list);
    EXPECT_TRUE(made->list_parsed());
    const std::vector<DelayedAction> actions = recorded();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].file, "gone.pak");
    EXPECT_EQ(actions[0].kind, 0u);
}

TEST_F(PatchesDownloaderTest, EmptyAddressesMakeNoRequest) {
    auto made = client("");
    EXPECT_TRUE(made->list_done());
    EXPECT_FALSE(made->list_parsed());
    EXPECT_EQ(made->patch_count(), 0u);
}

TEST_F(PatchesDownloaderTest, ProgressFractionAndAbort) {
    float seen = -1;
    const PatchesDownloader::Progress keep_going = [&](float f) {
        seen = f;
        return false;
    };
    EXPECT_EQ(report_progress(keep_going, 0, 0), 0);
    EXPECT_EQ(seen, 0.0f);
    EXPECT_EQ(report_progress(keep_going, 200, 50), 0);
    EXPECT_FLOAT_EQ(seen, 0.25f);
    EXPECT_EQ(report_progress([](float) { return true; }, 10, 1), 1);
    EXPECT_EQ(report_progress([](float) -> bool { throw std::runtime_error("x"); }, 10, 1), 1);
}

TEST_F(PatchesDownloaderTest, ChecksTheShortLowerCaseDigest) {
    const std::string bytes = "pak bytes";
    write_file(patch_file("a.pak"), bytes);
    const std::string full = full_md5(bytes);
    std::string upper = full.substr(0, 16);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(PatchesDownloader::check_md5(patch_file("a.pak"), full.substr(0, 16)));
    EXPECT_FALSE(PatchesDownloader::check_md5(patch_file("a.pak"), full));
    EXPECT_FALSE(PatchesDownloader::check_md5(patch_file("a.pak"), upper));
    EXPECT_FALSE(PatchesDownloader::check_md5(patch_file("missing.pak"), full.substr(0, 16)));
}

// A patch service over TLS with a certificate of a test authority that the client trusts.
class PatchServiceTest : public PatchesDownloaderTest {
protected:
    PatchServiceTest() {
        authority.WriteCertificate(scratch.path() + "/ca.pem");
        settings.ca_file = scratch.path() + "/ca.pem";
    }

    // Serves "/list" and every "/<name>" of files.
    std::unique_ptr<fakes::LoopbackHttpServer> serve(const fakes::TestAuthority& issuer, int max_connections = 16) {
        fakes::LoopbackHttpServer::Options options;
        options.tls = issuer.Issue("IP:127.0.0.1");
        options.max_connections = max_connections;
        return std::make_unique<fakes::LoopbackHttpServer>(
            [this](const std::string& request) {
                const std::size_t begin = request.find(' ') + 1;
                const std::string path = request.substr(begin, request.find(' ', begin) - begin);
                if (path == "/list") return fakes::LoopbackHttpServer::Response("200 OK", list);
                // Says it is far longer than the list gives, and brings the listed size.
                if (path == "/announced.pak")
                    return "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + std::string(207, 'p');
                if (path == "/moved.pak")
                    return std::string("HTTP/1.1 302 Found\r\nLocation: ") + server->url("https") +
                           "/abc.pak\r\nContent-Length: 5\r\n\r\nmoved";
                const auto found = files.find(path.substr(1));
                if (found == files.end()) return fakes::LoopbackHttpServer::Response("404 Not Found", "<html/>");
                return fakes::LoopbackHttpServer::Response("200 OK", found->second);
            },
            options);
    }
    std::string pak_entry(const std::string& id, const std::string& bytes, const std::string& md5,
                          const std::string& extra = "") const {
        return entry("id=\"" + id + "\" languages=\"en\" url=\"" + server->url("https") + "/" + id + ".pak\" md5=\"" +
                     md5 + "\" " + extra);
    }

    fakes::TestAuthority authority{"patch test authority"};
    std::map<std::string, std::string> files;
    std::string list;
    std::unique_ptr<fakes::LoopbackHttpServer> server = serve(authority);
};

TEST_F(PatchServiceTest, ListRequestIdentifiesTheInstallation) {
    list = list_of(entry("id=\"a\" languages=\"en\""));
    auto made = client(server->url("https") + "/list");
    EXPECT_TRUE(made->list_parsed());
    ASSERT_EQ(made->patch_count(), 1u);
    ASSERT_FALSE(server->requests().empty());
    const std::string request = server->requests()[0];
    EXPECT_EQ(request.rfind("GET /list HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("User-Agent: " + made->installation_id() + ";Verdane2;pub;2.036;4330;24730;ce;en\r\n"),
              std::string::npos)
        << request;
}

TEST_F(PatchServiceTest, NewPatchIsVerifiedAndInstalled) {
    files["abc.pak"] = "the new pak";
    auto made = client("");
    list = list_of(pak_entry("abc", files["abc.pak"], digest16(files["abc.pak"])));
    made->process_patch_list(200, list);
    std::vector<float> fractions;
    EXPECT_TRUE(made->download_patch(0, [&](float f) {
        fractions.push_back(f);
        return false;
    }));
    EXPECT_EQ(read_file(patch_file("abc.pak")), "the new pak");
    EXPECT_FALSE(fs::exists(patch_file("abc.tmp")));
    const auto installed = installed_patches();
    ASSERT_EQ(installed.size(), 1u);
    EXPECT_EQ(installed[0].id, "abc");
    EXPECT_EQ(installed[0].md5, digest16(files["abc.pak"]));
    EXPECT_TRUE(installed[0].file_name.empty());
    EXPECT_TRUE(queued("patch_abc&action=installed"));
    EXPECT_FALSE(fractions.empty());
    EXPECT_THROW(made->download_patch(1, {}), std::out_of_range);
}

TEST_F(PatchServiceTest, ReplacementWaitsForTheNextStart) {
    write_file(patch_file("q.pak"), "old content");
    add_installed_patch({"abc", L"", L"", 0, "", "1111111111111111", "q.pak"});
    files["abc.pak"] = "new content";
    auto made = client("");
    made->process_patch_list(200, list_of(pak_entry("abc", files["abc.pak"], digest16(files["abc.pak"]))));
    EXPECT_TRUE(made->download_patch(0, {}));
    EXPECT_EQ(read_file(patch_file("abc.tmp")), "new content");
    EXPECT_EQ(read_file(patch_file("q.pak")), "old content");
    EXPECT_EQ(installed_patches().size(), 1u);
    EXPECT_TRUE(queued("patch_abc&action=replaced"));
    const std::vector<DelayedAction> actions = recorded();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].kind, 0u);
    EXPECT_EQ(actions[0].file, "q.pak");
    EXPECT_EQ(actions[1].kind, 1u);
    EXPECT_EQ(actions[1].file, "abc.tmp");
    EXPECT_EQ(actions[1].target, "q.pak");
    apply_delayed_actions(settings.patches_folder);
    EXPECT_EQ(read_file(patch_file("q.pak")), "new content");
    EXPECT_FALSE(fs::exists(patch_file("abc.tmp")));
}

TEST_F(PatchServiceTest, RefusedDownloadsLeaveNothingAndSayWhy) {
    files["abc.pak"] = "0123456789";
    files["zeros.pak"] = std::string(std::size_t(64) << 10, '\0');
    settings.max_download_size = 4096;
    const std::string full = full_md5(files["abc.pak"]);
    const std::string good = full.substr(0, 16);
    std::string upper = good;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto at = [&](const std::string& name, const std::string& md5, const std::string& extra = "") {
        return entry("id=\"abc\" languages=\"en\" url=\"" + server->url("https") + "/" + name + "\" md5=\"" + md5 +
                     "\" " + extra);
    };
    // The most bytes the download's temporary file held while the transfer ran.
    std::uintmax_t largest = 0, seen = 0;
    const PatchesDownloader::Progress watch = [&](float) {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(patch_file("abc.pak.tmp"), error);
        if (!error) ++seen;
        if (!error) largest = std::max(largest, size);
        return false;
    };
    const struct {
        const char* what;
        std::string entry;
        PatchesDownloader::Progress progress;
        std::string reason;
    } cases[] = {
        {"full digest", pak_entry("abc", "", full), {}, "its digest is not the listed \"" + full + "\""},
        {"upper case", pak_entry("abc", "", upper), {}, "its digest is not the listed \"" + upper + "\""},
        {"no digest", pak_entry("abc", "", ""), {}, "its digest is not the listed \"\""},
        {"longer than listed", pak_entry("abc", "", good, "patch_size=\"4\""), {}, "larger than its listed size of 4 bytes"},
        {"shorter than listed", pak_entry("abc", "", good, "patch_size=\"20\""), {}, "10 bytes received, the list gives 20"},
        {"stopped", pak_entry("abc", "", good), [](float) { return true; }, "stopped"},
        {"error page", at("missing.pak", digest16("<html/>")), {}, "the server answered 404"},
        {"redirect", at("moved.pak", good), {}, "the server answered 302 (redirects are refused)"},
        {"announced longer than listed", at("announced.pak", good, "patch_size=\"207\""), {},
         "larger than its listed size of 207 bytes"},
        {"past the ceiling", at("zeros.pak", digest16(files["zeros.pak"])), watch,
         "larger than the ceiling of 4096 bytes (web/@patches_max_size)"},
        {"plain http", entry("id=\"abc\" languages=\"en\" url=\"" + server->url("http") + "/abc.pak\" md5=\"" + good + "\""),
         {}, "address refused (https only): \"" + server->url("http") + "/abc.pak\""},
    };
    const auto pak_requests = [&] {
        std::size_t count = 0;
        for (const std::string& request : server->requests()) count += request.rfind("GET /abc.pak ", 0) == 0 ? 1 : 0;
        return count;
    };
    const std::size_t events = WebStatistics::instance().queue().size();
    for (const auto& c : cases) {
        auto made = client("");
        made->process_patch_list(200, list_of(c.entry));
        ASSERT_EQ(made->patch_count(), 1u) << c.what;
        kolta::testing::CapturedLog log("refused_download.log");
        const std::size_t asked_before = pak_requests();
        bool installed = true;
        {
            kolta::testing::ChannelCapture capture(kolta::channels::warning(), log.stream());
            installed = made->download_patch(0, c.progress);
            log.buffer().pubsync();
        }
        EXPECT_FALSE(installed) << c.what;
        // The redirect names the real pak; it is not followed.
        if (c.reason.find("302") != std::string::npos) {
            EXPECT_EQ(pak_requests(), asked_before);
        }
        EXPECT_NE(log.text().find("Patches: download of abc failed: " + c.reason + "\n"), std::string::npos)
            << c.what << ": " << log.text();
        EXPECT_FALSE(fs::exists(patch_file("abc.pak"))) << c.what;
        EXPECT_FALSE(fs::exists(patch_file("abc.tmp"))) << c.what;
        EXPECT_FALSE(fs::exists(patch_file("abc.pak.tmp"))) << c.what;
        EXPECT_TRUE(installed_patches().empty()) << c.what;
    }
    EXPECT_GT(seen, 0u) << "the transfer past the ceiling was watched";
    EXPECT_LE(largest, 4096u);
    EXPECT_EQ(WebStatistics::instance().queue().size(), events);
}

TEST_F(PatchServiceTest, FailedMoveInstallsNothing) {
    files["abc.pak"] = "bytes";
    // The name is taken by a folder: the move cannot replace it.
    fs::create_directories(patch_file("abc.pak"));
    auto made = client("");
    made->process_patch_list(200, list_of(pak_entry("abc", "", digest16(files["abc.pak"]))));
    made->download_patch(0, {});
    EXPECT_TRUE(installed_patches().empty());
    EXPECT_FALSE(fs::exists(patch_file("abc.tmp")));
    EXPECT_FALSE(fs::exists(patch_file("abc.pak.tmp")));
    EXPECT_TRUE(fs::is_directory(patch_file("abc.pak")));
}

// Where the player-files rule keeps the player's files (a demo's replay outside its own
// homes), a download, new or a replacement, puts nothing into the patches folder.
TEST_F(PatchServiceTest, ADownloadWritesNothingWhereTheRuleKeepsTheFiles) {
    write_file(patch_file("q.pak"), "old content");
    files["abc.pak"] = "new content";
    files["new.pak"] = "a new pak";
    auto made = client("");
    made->process_patch_list(200, list_of(pak_entry("new", files["new.pak"], digest16(files["new.pak"])) +
                                          pak_entry("abc", files["abc.pak"], digest16(files["abc.pak"]))));
    ASSERT_EQ(made->patch_count(), 2u);
    const auto before = [&] {
        std::map<std::string, std::string> held;
        for (const auto& entry : fs::directory_iterator(settings.patches_folder))
            held[entry.path().filename().string()] = read_file(entry.path().string());
        return held;
    };
    const auto held = before();
    kolta::set_player_files_kept([](const std::string&) { return true; });
    (void)made->download_patch(0, {});
    add_installed_patch({"abc", L"", L"", 0, "", "1111111111111111", "q.pak"});
    (void)made->download_patch(1, {});
    kolta::set_player_files_kept(nullptr);
    EXPECT_EQ(before(), held);
}

TEST_F(PatchServiceTest, OtherAuthorityOrPlainHttpGetsNothing) {
    const fakes::TestAuthority stranger("stranger");
    auto foreign = serve(stranger);
    list = list_of(entry("id=\"a\" languages=\"en\""));
    auto refused = client(foreign->url("https") + "/list");
    EXPECT_FALSE(refused->list_parsed());
    EXPECT_EQ(refused->patch_count(), 0u);
    // Plain http: not even a connection, loopback included while the settings keep it off.
    auto plain = client(server->url("http") + "/list");
    EXPECT_EQ(plain->patch_count(), 0u);
    EXPECT_EQ(server->connections(), 0);
    auto remote = client("http://192.0.2.1/list");
    EXPECT_EQ(remote->patch_count(), 0u);
}

// A list that never comes whole is given up, and the log says why: its answer trickles
// (slower than the low-speed limit), announces more than a list may hold, or comes from a
// server whose certificate is not trusted.
TEST_F(PatchServiceTest, AListThatCannotComeIsGivenUpWithItsReason) {
    settings.transfer_limits.low_speed_seconds = 2;
    const fakes::TestAuthority stranger("stranger");
    list = list_of(entry("id=\"a\" languages=\"en\""));
    const struct {
        const char* what;
        const fakes::TestAuthority& issuer;
        int trickle_ms;
        std::string answer;
        std::string reason;
    } cases[] = {
        {"trickles", authority, 400, fakes::LoopbackHttpServer::Response("200 OK", list),
         "the server answered too slowly"},
        {"announces more than a list holds", authority, 0,
         "HTTP/1.1 200 OK\r\nContent-Length: 2000000\r\n\r\n" + list, "the answer is larger than allowed"},
        {"another authority's certificate", stranger, 0, fakes::LoopbackHttpServer::Response("200 OK", list),
         "the server's certificate was not trusted"},
    };
    for (const auto& c : cases) {
        fakes::LoopbackHttpServer::Options options;
        options.tls = c.issuer.Issue("IP:127.0.0.1");
        options.trickle_ms = c.trickle_ms;
        options.hold_open_ms = 15000;
        options.lifetime_ms = 30000;
        fakes::LoopbackHttpServer answering([&](const std::string&) { return c.answer; }, options);
        kolta::testing::CapturedLog log("unreceived_list.log");
        {
            kolta::testing::ChannelCapture capture(kolta::channels::warning(), log.stream());
            auto made = client(answering.url("https") + "/list");
            EXPECT_FALSE(made->list_parsed()) << c.what;
            EXPECT_EQ(made->patch_count(), 0u) << c.what;
            log.buffer().pubsync();
        }
        const std::string line =
            "Patches: the patch list from " + answering.url("https") + "/list was not received: " + c.reason;
        EXPECT_NE(log.text().find(line), std::string::npos) << c.what << ": " << log.text();
    }
}

TEST_F(PatchServiceTest, DestroyingAWaitingClientIsQuick) {
    fakes::LoopbackHttpServer::Options options;
    options.silent = true;
    options.lifetime_ms = 15000;
    settings.allow_loopback_http = true;
    fakes::LoopbackHttpServer silent([](const std::string&) { return std::string(); }, options);
    auto made = std::make_unique<PatchesDownloader>(silent.url() + "/list", "pub", "ce", "en", settings);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(made->list_done());
    const auto start = std::chrono::steady_clock::now();
    made.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

}  // namespace
}  // namespace kolta::fw::patches
