#include "verdane/game/startup/background_patches.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "framework/http/fakes.h"
#include "framework/paks/pak_interface.h"
#include "kolta/fakes.h"
#include "kolta/fw/patches/fakes.h"
#include "kolta/fw/patches/installed_patches.h"
#include "kolta/fw/patches/mount_patches.h"

namespace kolta::verdane {
namespace {

namespace fs = std::filesystem;
using kolta::fw::patches::add_installed_patch;
using kolta::fw::patches::installed_patches;

using patches_fixtures::read_file;

std::string digest16(const std::string& bytes) { return patches_fixtures::md5_hex(bytes).substr(0, 16); }

bool wait_until(const std::function<bool()>& done, int seconds = 20) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A TLS patch service of a test authority, its paks by name, and clients whose lists are
// given by the test.
class BackgroundPatchesTest : public ::testing::Test {
protected:
    BackgroundPatchesTest() {
        kolta::fw::patches::clear_installed_patches_for_tests();
        reset_patch_updates_for_tests();
        authority.WriteCertificate(scratch.path() + "/ca.pem");
        settings.ca_file = scratch.path() + "/ca.pem";
        settings.patches_folder = scratch.path() + "/user/patches/";
        settings.guid_folder = scratch.path() + "/user/guid_path/";
        settings.version = "2.036";
        fakes::LoopbackHttpServer::Options options;
        options.tls = authority.Issue("IP:127.0.0.1");
        options.lifetime_ms = 30000;
        server = std::make_unique<fakes::LoopbackHttpServer>(
            [this](const std::string& request) {
                const std::size_t begin = request.find(' ') + 1;
                const std::string path = request.substr(begin, request.find(' ', begin) - begin);
                while (hold && !released) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                const auto found = files.find(path.substr(1));
                if (found == files.end()) return fakes::LoopbackHttpServer::Response("404 Not Found", "");
                return fakes::LoopbackHttpServer::Response("200 OK", found->second);
            },
            options);
    }
    ~BackgroundPatchesTest() override {
        released = true;
        reset_patch_updates_for_tests();
        kolta::fw::patches::clear_installed_patches_for_tests();
    }

    std::string pak_entry(const std::string& id, const std::string& md5) const {
        return "<patch id=\"" + id + "\" languages=\"en\" url=\"" + server->url("https") + "/" + id + ".pak\" md5=\"" +
               md5 + "\"/>";
    }
    // A client that holds the list already, as one whose worker has finished.
    std::shared_ptr<PatchesDownloader> client_with(const std::string& entries) {
        auto client = std::make_shared<PatchesDownloader>("", "pub", "ce", "en", settings);
        EXPECT_TRUE(wait_until([&] { return client->list_done(); }));
        client->process_patch_list(200, "<root><patches>" + entries + "</patches></root>");
        return client;
    }
    std::vector<std::string> requested() const {
        std::vector<std::string> paths;
        for (const std::string& request : server->requests()) {
            const std::size_t begin = request.find(' ') + 1;
            paths.push_back(request.substr(begin, request.find(' ', begin) - begin));
        }
        return paths;
    }

    fixtures::ScratchFolder scratch{"background_patches"};
    fakes::TestAuthority authority{"patch test authority"};
    PatchesDownloader::Settings settings;
    std::map<std::string, std::string> files;
    std::atomic<bool> hold{false};
    std::atomic<bool> released{false};
    std::unique_ptr<fakes::LoopbackHttpServer> server;
};

TEST_F(BackgroundPatchesTest, ChoosesMissingAndChangedPatchesOnly) {
    add_installed_patch({"same", L"", L"", 0, "", "1111111111111111", "same.pak"});
    add_installed_patch({"changed", L"", L"", 0, "", "2222222222222222", "changed.pak"});
    add_installed_patch({"shipped", L"", L"", 0, "", "", ""});
    auto client = client_with(pak_entry("same", "1111111111111111") + pak_entry("new", "3333333333333333") +
                              pak_entry("shipped", "4444444444444444") + pak_entry("changed", "5555555555555555"));
    EXPECT_EQ(choose_patches(*client, installed_patches()), (std::set<std::size_t>{1, 3}));
    EXPECT_EQ(choose_patches(*client, {}), (std::set<std::size_t>{0, 1, 2, 3}));
}

// One id may be installed twice (the user's folder and the installation's): any record
// without a digest or with the listed one keeps the patch from downloading.
TEST_F(BackgroundPatchesTest, EveryRecordOfAnIdIsAsked) {
    add_installed_patch({"twice", L"", L"", 0, "", "6666666666666666", "twice.pak"});
    add_installed_patch({"twice", L"", L"", 0, "", "7777777777777777", "twice.pak"});
    add_installed_patch({"shipped", L"", L"", 0, "", "8888888888888888", "shipped.pak"});
    add_installed_patch({"shipped", L"", L"", 0, "", "", ""});
    auto client = client_with(pak_entry("twice", "7777777777777777") + pak_entry("shipped", "9999999999999999") +
                              pak_entry("twice2", "7777777777777777"));
    EXPECT_EQ(choose_patches(*client, installed_patches()), (std::set<std::size_t>{2}));
}

TEST_F(BackgroundPatchesTest, DownloadsInIndexOrderThenAnnounces) {
    files["b.pak"] = "bee";
    files["d.pak"] = "dee";
    add_installed_patch({"a", L"", L"", 0, "", digest16("a"), "a.pak"});
    add_installed_patch({"c", L"", L"", 0, "", digest16("c"), "c.pak"});
    auto client = client_with(pak_entry("a", digest16("a")) + pak_entry("b", digest16("bee")) +
                              pak_entry("c", digest16("c")) + pak_entry("d", digest16("dee")));
    std::vector<std::wstring> said;
    BackgroundPatchesDownloader updater([&] { return client; }, L"done", [&](const std::wstring& t) { said.push_back(t); });
    ASSERT_TRUE(wait_until([&] { return updater.finished(); }));
    EXPECT_EQ(requested(), (std::vector<std::string>{"/b.pak", "/d.pak"}));
    EXPECT_EQ(read_file(settings.patches_folder + "b.pak"), "bee");
    EXPECT_EQ(read_file(settings.patches_folder + "d.pak"), "dee");
    EXPECT_EQ(said, std::vector<std::wstring>{L"done"});
}

TEST_F(BackgroundPatchesTest, OnlyAnInstalledPatchIsAnnounced) {
    files["bad.pak"] = "not what was listed";
    files["good.pak"] = "good";
    const struct {
        const char* what;
        std::string entries;
        int announcements;
    } cases[] = {
        {"a wrong digest", pak_entry("bad", digest16("something else")), 0},
        {"a missing pak", pak_entry("gone", digest16("gone")), 0},
        {"one of two", pak_entry("bad", digest16("something else")) + pak_entry("good", digest16("good")), 1},
    };
    for (const auto& c : cases) {
        auto client = client_with(c.entries);
        int said = 0;
        BackgroundPatchesDownloader updater([&] { return client; }, L"done", [&](const std::wstring&) { ++said; });
        ASSERT_TRUE(wait_until([&] { return updater.finished(); })) << c.what;
        EXPECT_EQ(said, c.announcements) << c.what;
    }
    EXPECT_EQ(read_file(settings.patches_folder + "good.pak"), "good");
    EXPECT_FALSE(fs::exists(settings.patches_folder + "bad.pak"));
}

TEST_F(BackgroundPatchesTest, NothingToDownloadSaysNothing) {
    add_installed_patch({"a", L"", L"", 0, "", digest16("a"), "a.pak"});
    auto client = client_with(pak_entry("a", digest16("a")));
    int said = 0;
    BackgroundPatchesDownloader updater([&] { return client; }, L"done", [&](const std::wstring&) { ++said; });
    ASSERT_TRUE(wait_until([&] { return updater.finished(); }));
    EXPECT_TRUE(requested().empty());
    EXPECT_EQ(said, 0);
}

TEST_F(BackgroundPatchesTest, QuittingMidDownloadIsQuickAndSilent) {
    files["slow.pak"] = "slow";
    hold = true;
    auto client = client_with(pak_entry("slow", digest16("slow")));
    int said = 0;
    auto updater = std::make_unique<BackgroundPatchesDownloader>([&] { return client; }, L"done",
                                                                 [&](const std::wstring&) { ++said; });
    ASSERT_TRUE(wait_until([&] { return server->connections() > 0; }));
    const auto start = std::chrono::steady_clock::now();
    updater.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    released = true;
    EXPECT_EQ(said, 0);
    EXPECT_FALSE(fs::exists(settings.patches_folder + "slow.tmp"));
    EXPECT_FALSE(fs::exists(settings.patches_folder + "slow.pak"));
}

TEST_F(BackgroundPatchesTest, OneUpdaterPerProcessAndNoneWhenOff) {
    std::atomic<int> made{0};
    const PatchClientSlot::Factory factory = [&](const std::string&) {
        ++made;
        return client_with("");
    };
    EXPECT_FALSE(start_patch_updates(false, "https://patches.example/list", factory, L"done"));
    EXPECT_FALSE(start_patch_updates(true, "", factory, L"done"));
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(start_patch_updates(true, "https://patches.example/list", factory, L"done"));
    EXPECT_FALSE(start_patch_updates(true, "https://patches.example/list", factory, L"done"));
    // The update thread asks for the one client.
    EXPECT_TRUE(wait_until([&] { return made == 1; }));
    stop_background_patch_updates();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(take_patch_messages().empty());
}

TEST_F(BackgroundPatchesTest, ReplacedClientStaysWithItsHolder) {
    int made = 0;
    PatchClientSlot slot("https://a.example/list", [&](const std::string&) {
        ++made;
        return client_with("");
    });
    const auto held = slot.client();
    EXPECT_EQ(slot.client(), held);
    slot.set_url("https://b.example/list");
    EXPECT_NE(slot.client(), held);
    EXPECT_TRUE(held->list_done());
    EXPECT_EQ(made, 2);
}

// The build's second sample patch, served and installed in the background, is mounted
// at the next start.
TEST_F(BackgroundPatchesTest, SampleTwoIsInstalledForTheNextStart) {
    const std::string pak = read_file(std::string(KOLTA_BUILD_DIR) + "/patch_server/sample2.pak");
    ASSERT_FALSE(pak.empty());
    files["sample2.pak"] = pak;
    auto client = client_with(pak_entry("sample2", digest16(pak)));
    BackgroundPatchesDownloader updater([&] { return client; }, L"done", post_patch_message);
    ASSERT_TRUE(wait_until([&] { return updater.finished(); }));
    EXPECT_EQ(take_patch_messages(), std::vector<std::wstring>{L"done"});
    EXPECT_EQ(read_file(settings.patches_folder + "sample2.pak"), pak);

    kolta::fw::patches::clear_installed_patches_for_tests();
    const auto previous = fs::current_path();
    fs::current_path(scratch.path());
    kolta::fw::patches::PatchFolders folders;
    folders.installation = scratch.path();
    folders.user_patches = settings.patches_folder;
    folders.installation_patches = scratch.path() + "/none/";
    folders.version = "2.036";
    kolta::fw::patches::mount_patches("en", folders);
    fs::current_path(previous);
    const auto patches = installed_patches();
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(patches[0].id, "sample2");
    EXPECT_EQ(patches[0].md5, digest16(pak));
    EXPECT_EQ(patches[0].file_name, "sample2.pak");
    GlobalPakInterface().UnmountAll();
}

}  // namespace
}  // namespace kolta::verdane
