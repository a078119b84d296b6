#include "verdane/game/startup/background_patches.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include "framework/fw_app_base.h"
#include "framework/widgets/dialog.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/patches/installed_patches.h"
#include "kolta/log_channels.h"
#include "platform/text.h"
#include "resources/app.h"

namespace kolta::verdane {

namespace {

constexpr const char* kEdition = "ce";
constexpr const char* kMessagePath = "root/@patches_download_successful";
// The dialog's id among the application's dialogs.
constexpr int kPatchesDialogId = 3101;

struct Updates {
    std::mutex lock;
    bool started = false;
    std::unique_ptr<PatchClientSlot> slot;
    std::unique_ptr<BackgroundPatchesDownloader> updater;
    std::vector<std::wstring> messages;
};

Updates& updates() {
    static auto* instance = new Updates;
    return *instance;
}

}  // namespace

PatchClientSlot::PatchClientSlot(std::string url, Factory factory) : url_(std::move(url)), factory_(std::move(factory)) {}

std::shared_ptr<PatchesDownloader> PatchClientSlot::client() {
    std::lock_guard guard(lock_);
    if (!client_) client_ = factory_(url_);
    return client_;
}

void PatchClientSlot::set_url(const std::string& url) {
    std::shared_ptr<PatchesDownloader> replaced;
    {
        std::lock_guard guard(lock_);
        url_ = url;
        replaced = std::move(client_);
        client_ = factory_(url_);
    }
    // The old client, unless someone still holds it, waits for its worker outside the lock.
}

std::set<std::size_t> choose_patches(const PatchesDownloader& client,
                                     const std::vector<PatchesDownloader::Patch>& installed) {
    std::set<std::size_t> chosen;
    for (std::size_t i = 0; i < client.patch_count(); ++i) {
        const PatchesDownloader::Patch& listed = client.patch(i);
        // A record without a digest came with the installation and is never updated; one
        // with the same digest is installed already. A record with another digest leaves
        // the question to the next record of that id (the same id may lie in both folders).
        const bool keep = std::any_of(installed.begin(), installed.end(), [&](const PatchesDownloader::Patch& record) {
            return record.id == listed.id && (record.md5.empty() || record.md5 == listed.md5);
        });
        if (!keep) chosen.insert(i);
    }
    return chosen;
}

BackgroundPatchesDownloader::BackgroundPatchesDownloader(ClientSource source, std::wstring message, Announce announce)
    : source_(std::move(source)), message_(std::move(message)), announce_(std::move(announce)) {
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::exception& e) {
        channels::warning().stream() << "Patches: the update thread does not start: " << e.what() << '\n';
        finished_ = true;
    }
}

BackgroundPatchesDownloader::~BackgroundPatchesDownloader() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

bool BackgroundPatchesDownloader::on_download_progress(float) const { return stop_; }

void BackgroundPatchesDownloader::run() {
    try {
        std::shared_ptr<PatchesDownloader> client;
        for (;;) {
            if (stop_) {
                finished_ = true;
                return;
            }
            client = source_();
            if (!client || client->list_done()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (client) {
            const std::set<std::size_t> chosen = choose_patches(*client, kolta::fw::patches::installed_patches());
            if (client->list_parsed())
                channels::information().stream() << "Patches: the list offers " << client->patch_count()
                                                  << " patches for this game, " << chosen.size() << " to download\n";
            else
                channels::information().stream() << "Patches: no patch list was received\n";
            std::size_t installed = 0;
            for (const std::size_t index : chosen) {
                if (client->download_patch(index, [this](float fraction) { return on_download_progress(fraction); }))
                    ++installed;
                if (stop_) break;
            }
            if (!chosen.empty())
                channels::information().stream() << "Patches: " << installed << " of " << chosen.size()
                                                  << " installed for the next start\n";
            // Only what is in place waits for the next start: failed downloads say nothing.
            if (installed > 0 && !stop_ && announce_) announce_(message_);
        }
    } catch (const std::exception& e) {
        channels::warning().stream() << "Patches: the update stopped: " << e.what() << '\n';
    }
    finished_ = true;
}

bool start_patch_updates(bool enabled, const std::string& url, const PatchClientSlot::Factory& factory,
                         const std::wstring& message) {
    if (!enabled || url.empty()) return false;
    Updates& u = updates();
    std::lock_guard guard(u.lock);
    if (u.started) return false;
    u.started = true;
    u.slot = std::make_unique<PatchClientSlot>(url, factory);
    PatchClientSlot* slot = u.slot.get();
    u.updater = std::make_unique<BackgroundPatchesDownloader>([slot] { return slot->client(); }, message,
                                                              post_patch_message);
    return true;
}

bool start_background_patch_updates(kolta::fw::App& app) {
    const auto& keys = kolta::fw::settings::config_keys();
    const std::string url = keys.web_patches_url.get();
    if (!keys.game_use_auto_patches_updates.get()) return false;
    if (url.empty()) {
        channels::information().stream() << "Patches: no patch server set (web/@patches_url), no update\n";
        return false;
    }
    // Read here, on the main thread: the client is made on the update thread.
    const PatchesDownloader::Settings settings = PatchesDownloader::default_settings();
    const std::string publisher = app.publisher();
    const std::string language = app.language();
    const std::wstring message = kolta::fw::skin() ? kolta::fw::skin()->get_text(kMessagePath)
                                                   : std::wstring(L"root/@patches_download_successful");
    if (!start_patch_updates(true, url, [=](const std::string& address) {
            return std::make_shared<PatchesDownloader>(address, publisher, kEdition, language, settings);
        }, message))
        return false;
    channels::information().stream() << "Patches: updates from " << url << '\n';
    return true;
}

void stop_background_patch_updates() {
    Updates& u = updates();
    std::unique_ptr<BackgroundPatchesDownloader> updater;
    std::unique_ptr<PatchClientSlot> slot;
    {
        std::lock_guard guard(u.lock);
        updater = std::move(u.updater);
        slot = std::move(u.slot);
    }
    // The updater goes first: it uses the slot's client.
    updater.reset();
    slot.reset();
}

void reset_patch_updates_for_tests() {
    stop_background_patch_updates();
    Updates& u = updates();
    std::lock_guard guard(u.lock);
    u.started = false;
    u.messages.clear();
}

void post_patch_message(const std::wstring& text) {
    Updates& u = updates();
    std::lock_guard guard(u.lock);
    u.messages.push_back(text);
}

std::vector<std::wstring> take_patch_messages() {
    Updates& u = updates();
    std::lock_guard guard(u.lock);
    return std::exchange(u.messages, {});
}

void show_patch_messages(Fw::FwAppBase& app) {
    for (const std::wstring& text : take_patch_messages()) {
        channels::information().stream() << "Patches: message \"" << platform::wide_to_utf8(text) << "\"\n";
        app.DoDialog(kPatchesDialogId, false, L"", text, L"OK", Fw::Dialog::BUTTONS_FOOTER);
    }
}

}  // namespace kolta::verdane
