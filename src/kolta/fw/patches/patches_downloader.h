#pragma once
// The patch client: one object per configuration of patch servers. It loads or creates
// the installation id ("guid.bin"), asks one server for the patch list on a worker of its
// own, keeps the listed patches that suit this program's language and version, retires
// installed patches the list no longer offers (through delayed actions), and on request
// downloads one listed patch, checks its digest and installs it for the next start.
//
// Downloaded paks replace game data and scripts, so only https addresses with a checked
// certificate are used (plain http only to 127.0.0.1, and only when the settings allow
// it), ids must be plain file names, and nothing unchecked is ever moved into place.
//
// Threads: the list worker writes the accepted list and then sets list_done (atomic);
// readers use the list only after seeing it set. download_patch runs on its caller's
// thread. The destructor aborts a running list request and joins the worker.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/http/curl_session.h"

namespace kolta::io {
class OStream;
}

namespace kolta::fw::patches {

class PatchesDownloader {
public:
    struct Patch {
        // The identifier; file names and statistics events are built from it.
        std::string id;
        // Display name and description in the program's language.
        std::wstring name;
        std::wstring description;
        // As the source states it; a download longer than a non-zero size is cut off.
        std::uint32_t size = 0;
        // Where the pak is downloaded from; checked before every use.
        std::string url;
        // The pak's digest text, or empty.
        std::string md5;
        // The pak's file name in the user's patches folder, or empty.
        std::string file_name;
    };

    // Everything a client needs besides its four texts; the defaults are the game's.
    struct Settings {
        // The user's patches folder and the installation id's folder, each ending in "/".
        std::string patches_folder;
        std::string guid_folder;
        // Trusted in place of the system's store when not empty.
        std::string ca_file;
        // Plain http to 127.0.0.1 is accepted (local test servers).
        bool allow_loopback_http = false;
        // Bytes a download may bring when the list gives no size.
        std::uint64_t max_download_size = std::uint64_t(32) << 20;
        // How slow a transfer may be before it ends (the answer bounds are set per request).
        Fw::TransferLimits transfer_limits;
        // The identification's product, version, build and revision.
        std::string product;
        std::string version;
        std::string build;
        std::string revision;
    };
    // The user's folders, web/@ca_file, web/@patches_allow_loopback_http, the running
    // application's product name and the program's version texts.
    static Settings default_settings();

    // Progress: the fraction received (0 while the size is unknown); true stops the transfer.
    using Progress = std::function<bool(float)>;

    PatchesDownloader(const std::string& urls, const std::string& publisher, const std::string& edition,
                      const std::string& language);
    PatchesDownloader(const std::string& urls, const std::string& publisher, const std::string& edition,
                      const std::string& language, Settings settings);
    virtual ~PatchesDownloader();
    PatchesDownloader(const PatchesDownloader&) = delete;
    PatchesDownloader& operator=(const PatchesDownloader&) = delete;

    bool list_done() const { return list_done_.load(std::memory_order_acquire); }
    // The server answered 200 with a well-formed list (final once list_done).
    bool list_parsed() const { return list_parsed_; }
    std::size_t patch_count() const { return patches_.size(); }
    // Throws std::out_of_range past patch_count.
    const Patch& patch(std::size_t index) const { return patches_.at(index); }
    const std::string& installation_id() const { return installation_id_; }
    // The eight ";"-joined fields the list request identifies itself with.
    std::string identification() const;

    // Downloads the accepted patch at index through the player-files rule, at most its
    // listed size (or the ceiling when the list gives none): a verified new patch becomes
    // "<id>.pak" in the patches folder and joins the catalogue, a verified replacement of
    // an installed pak waits as "<id>.tmp" and is recorded for the next start: true.
    // Anything else (a failed transfer, an answer other than 200, redirects included, a
    // wrong size or digest) leaves the folder as it was and is logged with the patch's id
    // and the reason: false. Throws std::out_of_range past patch_count.
    bool download_patch(std::size_t index, const Progress& progress);

    // The first 16 lower-case hex digits of the file's MD5 equal expected exactly; false
    // for a file that does not open.
    static bool check_md5(const std::string& path, const std::string& expected);
    // Addresses cut at each of separators, trimmed, an empty piece between two separators
    // kept, none after a final one. Languages may be separated by "," as well.
    static std::vector<std::string> split_list(const std::string& text, const char* separators = ";");
    // An address downloads may use: https, or plain http to 127.0.0.1 when allowed.
    static bool is_allowed_url(const std::string& url, bool allow_loopback_http);

    // The list worker's steps, public for tests and fuzzing: parse fills the accepted
    // list and returns true for a well-formed document with "root/patches".
    bool parse_patch_list(const std::string& text);
    // Parses (only when status is 200), retires unlisted installed patches, sets list_done.
    void process_patch_list(int status, const std::string& text);

private:
    void load_installation_id();
    void list_worker();
    bool allowed(const std::string& url) const;

    std::vector<Patch> patches_;
    std::string urls_;
    bool list_parsed_ = false;
    std::string language_;
    std::string edition_;
    std::string publisher_;
    std::string installation_id_;
    Settings settings_;
    std::atomic<bool> list_done_{false};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Reads "guid.bin" in folder (ending in "/"); creates a new id and writes it when the
// file does not read. An id that cannot be written is used for this run only.
std::string load_or_create_installation_id(const std::string& folder);

// Called by the HTTP library; public for tests. Appends to the text, at most limit bytes
// in all (0 ends the transfer beyond it).
struct ListBody {
    std::string text;
    std::size_t limit = 0;
    // A chunk would have passed the limit.
    bool too_large = false;
};
std::size_t write_to_text(char* data, std::size_t size, std::size_t count, void* body);
// The destination of a download, a stream the player-files rule opened: more than limit
// bytes (when not 0) end the transfer, and so does the body of an answer other than 200
// when the transfer's handle is given.
struct DownloadFile {
    io::OStream* out = nullptr;
    void* handle = nullptr;
    std::uint64_t written = 0;
    std::uint64_t limit = 0;
    bool too_large = false;
    bool write_failed = false;
};
std::size_t write_to_file(char* data, std::size_t size, std::size_t count, void* destination);
// Why a download that ended with the library's code and the answer's status (0: none)
// brought no pak as listed, or empty when it did (the digest is checked after).
// error_text is the library's error buffer, when there is one.
std::string download_failure(int code, long status, const DownloadFile& received,
                             const PatchesDownloader::Patch& listed, const char* error_text = nullptr);
// The fraction downloaded / total (0 while the total is unknown) to progress; 1 aborts.
int report_progress(const PatchesDownloader::Progress& progress, double total, double now);

}  // namespace kolta::fw::patches
