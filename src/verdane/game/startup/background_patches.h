#pragma once
// The game's automatic patch update: once per process, when "game/@use_auto_patches_updates"
// is on and "web/@patches_url" names a patch server, a thread waits for the patch client's
// list, downloads the listed patches that are missing or changed, in list order, and then
// asks for the message "root/@patches_download_successful". What it installs takes effect
// at the next start.
//
// Threads: the update thread never touches the screens; it posts the message to a locked
// queue that the main loop turns into a dialog. The updater holds its own copy of the
// client, so a client replaced meanwhile stays alive until the updater is done with it.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kolta/fw/patches/patches_downloader.h"

namespace Fw {
class FwAppBase;
}
namespace kolta::fw {
class App;
}

namespace kolta::verdane {

using kolta::fw::patches::PatchesDownloader;

// The holder of the current patch client, made on the first request with the current
// address; a changed address replaces it (whoever holds the old one keeps it).
class PatchClientSlot {
public:
    using Factory = std::function<std::shared_ptr<PatchesDownloader>(const std::string& url)>;
    PatchClientSlot(std::string url, Factory factory);
    std::shared_ptr<PatchesDownloader> client();
    void set_url(const std::string& url);

private:
    std::mutex lock_;
    std::string url_;
    Factory factory_;
    std::shared_ptr<PatchesDownloader> client_;
};

// The listed patches to download, in ascending index order: those with no installed
// record of their id that lacks a digest or has the listed one.
std::set<std::size_t> choose_patches(const PatchesDownloader& client,
                                     const std::vector<PatchesDownloader::Patch>& installed);

class BackgroundPatchesDownloader {
public:
    using ClientSource = std::function<std::shared_ptr<PatchesDownloader>()>;
    using Announce = std::function<void(const std::wstring&)>;

    // Starts the update thread at once.
    BackgroundPatchesDownloader(ClientSource source, std::wstring message, Announce announce);
    // Stops the thread (a running download is aborted) and waits for it.
    virtual ~BackgroundPatchesDownloader();
    BackgroundPatchesDownloader(const BackgroundPatchesDownloader&) = delete;
    BackgroundPatchesDownloader& operator=(const BackgroundPatchesDownloader&) = delete;

    // The progress function of each download: true once stopping.
    bool on_download_progress(float fraction) const;
    bool finished() const { return finished_; }

private:
    void run();

    ClientSource source_;
    std::wstring message_;
    Announce announce_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

// The process's updater, made by the first call when enabled and url is not empty
// (nothing is contacted otherwise). True when this call made it.
bool start_patch_updates(bool enabled, const std::string& url, const PatchClientSlot::Factory& factory,
                         const std::wstring& message);
// The game's entry, called when the first screen is built: the settings, the player's
// publisher and language, and the skin's message. True when this call started the updater.
bool start_background_patch_updates(kolta::fw::App& app);
// Stops and joins the updater and drops the client; before the application goes.
void stop_background_patch_updates();
// Stops as above and lets the next start make an updater again (tests only).
void reset_patch_updates_for_tests();

// The locked queue between the update thread and the main loop.
void post_patch_message(const std::wstring& text);
std::vector<std::wstring> take_patch_messages();
// Main loop: every queued message becomes a dialog with one OK button.
void show_patch_messages(Fw::FwAppBase& app);

}  // namespace kolta::verdane
