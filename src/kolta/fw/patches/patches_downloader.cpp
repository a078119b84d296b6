#include "kolta/fw/patches/patches_downloader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <set>
#include <stdexcept>

#include "framework/http/curl_session.h"
#include "kolta/config/config_keys.h"
#include "kolta/curl_global_init.h"
#include "kolta/file_helpers.h"
#include "kolta/file_paths.h"
#include "kolta/fw/patches/delayed_actions.h"
#include "kolta/fw/patches/installed_patches.h"
#include "kolta/fw/patches/mount_patches.h"
#include "kolta/fw/patches/patch_descriptor.h"
#include "kolta/fw/web_statistics.h"
#include "kolta/guid.h"
#include "kolta/http/curl_library.h"
#include "kolta/io/fstream.h"
#include "kolta/log_channels.h"
#include "kolta/player_files.h"
#include "kolta/string_helpers.h"
#include "platform/c_locale.h"
#include "platform/text.h"
#include "resources/app.h"
#include "resources/app_paths.h"
#include "resources/app_version.h"

namespace kolta::fw::patches {

namespace {

constexpr const char* kGuidFileName = "guid.bin";
// A patch list is a few lines per patch; anything larger is not one.
constexpr std::size_t kMaxListBytes = 1u << 20;

struct CurlHandle {
    CurlHandle() : handle(kolta::curl::easy_init()) {}
    ~CurlHandle() {
        if (handle) kolta::curl::easy_cleanup(handle);
    }
    CurlHandle(const CurlHandle&) = delete;
    CurlHandle& operator=(const CurlHandle&) = delete;
    CURL* handle;
};

std::string trimmed(std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    return std::string(text.substr(first, last - first));
}

std::string ansi_attribute(const pugi::xml_node& node, const char* name) {
    return to_ansi_string(platform::utf8_to_wide(node.attribute(name).value()));
}

int xfer_info(void* data, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    return report_progress(*static_cast<const PatchesDownloader::Progress*>(data), static_cast<double>(total),
                           static_cast<double>(now));
}

// The options every request of the client shares: the program's time limits and
// certificate checks, an answer of at most max_answer_bytes, no redirects (a redirect
// could lead past the address check), https only unless loopback http is allowed, and
// the library's words for a failure in error_text.
void prepare(CURL* handle, const std::string& url, const PatchesDownloader::Settings& settings,
             std::uint64_t max_answer_bytes, char (&error_text)[CURL_ERROR_SIZE]) {
    Fw::TransferLimits limits = settings.transfer_limits;
    limits.max_answer_bytes = max_answer_bytes;
    Fw::ApplyTransferOptions(handle, url, settings.ca_file, limits);
    error_text[0] = '\0';
    kolta::curl::easy_setopt(handle, CURLOPT_ERRORBUFFER, error_text);
    kolta::curl::easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    kolta::curl::easy_setopt(handle, CURLOPT_PROTOCOLS_STR, settings.allow_loopback_http ? "http,https" : "https");
}

long response_status(CURL* handle, int code) {
    long status = 0;
    if (code == CURLE_OK) kolta::curl::easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

// Where an installed record's pak lies in the user's folder: a pak installed in this run
// has no recorded file name and lies under its id.
std::string installed_file_name(const PatchesDownloader::Patch& installed) {
    return installed.file_name.empty() ? installed.id + ".pak" : installed.file_name;
}

}  // namespace

PatchesDownloader::Settings PatchesDownloader::default_settings() {
    Settings settings;
    settings.patches_folder = user_patches_folder();
    settings.guid_folder = user_file_path("guid_path/");
    const auto& keys = settings::config_keys();
    settings.ca_file = keys.web_ca_file.get();
    settings.allow_loopback_http = keys.web_patches_allow_loopback_http.get();
    // Zero keeps the default: a patch must have some room.
    if (const unsigned ceiling = keys.web_patches_max_size.get(); ceiling > 0)
        settings.max_download_size = std::uint64_t(ceiling) << 20;
    settings.product = studio_app() ? studio_app()->GetProductName() : std::string("Product");
    settings.version = app_version();
    settings.build = app_build();
    settings.revision = app_revision();
    return settings;
}

PatchesDownloader::PatchesDownloader(const std::string& urls, const std::string& publisher,
                                     const std::string& edition, const std::string& language)
    : PatchesDownloader(urls, publisher, edition, language, default_settings()) {}

PatchesDownloader::PatchesDownloader(const std::string& urls, const std::string& publisher,
                                     const std::string& edition, const std::string& language, Settings settings)
    : urls_(urls), language_(language), edition_(edition), publisher_(publisher), settings_(std::move(settings)) {
    installation_id_ = load_or_create_installation_id(settings_.guid_folder);
    try {
        thread_ = std::thread([this] { list_worker(); });
    } catch (const std::exception& e) {
        // No worker: the client has nothing to offer, and says so at once.
        channels::warning().stream() << "Patches: the list worker does not start: " << e.what() << '\n';
        list_done_.store(true, std::memory_order_release);
    }
}

PatchesDownloader::~PatchesDownloader() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

std::string PatchesDownloader::identification() const {
    return installation_id_ + ';' + settings_.product + ';' + publisher_ + ';' + settings_.version + ';' +
           settings_.build + ';' + settings_.revision + ';' + edition_ + ';' + language_;
}

bool PatchesDownloader::allowed(const std::string& url) const {
    if (is_allowed_url(url, settings_.allow_loopback_http)) return true;
    channels::warning().stream() << "Patches: address refused (https only): \"" << url << "\"\n";
    return false;
}

void PatchesDownloader::list_worker() {
    int status = 0;
    ListBody body;
    body.limit = kMaxListBytes;
    // Nothing leaves the worker: whatever fails, the owner sees list_done.
    try {
        const std::vector<std::string> addresses = split_list(urls_);
        if (!addresses.empty()) {
            const std::string& url = addresses[static_cast<std::size_t>(std::rand()) % addresses.size()];
            if (allowed(url)) {
                CurlGlobalInit init;
                // Outlives the handle, which may write into it until its end.
                char error_text[CURL_ERROR_SIZE] = {};
                CurlHandle curl;
                if (curl.handle) {
                    const std::string agent = identification();
                    prepare(curl.handle, url, settings_, kMaxListBytes, error_text);
                    kolta::curl::easy_setopt(curl.handle, CURLOPT_USERAGENT, agent.c_str());
                    kolta::curl::easy_setopt(curl.handle, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
                    kolta::curl::easy_setopt(curl.handle, CURLOPT_WRITEFUNCTION, write_to_text);
                    kolta::curl::easy_setopt(curl.handle, CURLOPT_WRITEDATA, &body);
                    const int code = Fw::PerformTransfer(curl.handle, stop_);
                    status = static_cast<int>(response_status(curl.handle, code));
                    if (code == CURLE_WRITE_ERROR && body.too_large) {
                        channels::warning().stream() << "Patches: the patch list from " << url << " is larger than "
                                                     << kMaxListBytes << " bytes\n";
                    } else if (code != CURLE_OK && code != CURLE_ABORTED_BY_CALLBACK) {
                        channels::warning().stream() << "Patches: the patch list from " << url
                                                     << " was not received: "
                                                     << Fw::TransferFailureText(code, error_text) << '\n';
                    } else if (code == CURLE_OK && status != 200) {
                        channels::warning().stream() << "Patches: the patch server " << url << " answered " << status
                                                     << '\n';
                    }
                }
            }
        }
        process_patch_list(status, body.text);
    } catch (const std::exception& e) {
        channels::warning().stream() << "Patches: the patch list failed: " << e.what() << '\n';
    } catch (...) {
        channels::warning().stream() << "Patches: the patch list failed\n";
    }
    list_done_.store(true, std::memory_order_release);
}

void PatchesDownloader::process_patch_list(int status, const std::string& text) {
    // An error page, a captive portal's answer or an empty reply is no list: it retires
    // nothing.
    list_parsed_ = status == 200 && parse_patch_list(text);
    if (list_parsed_) {
        std::vector<DelayedAction> retired;
        for (const Patch& installed : installed_patches()) {
            if (installed.md5.empty()) continue;
            const bool listed =
                std::any_of(patches_.begin(), patches_.end(), [&](const Patch& p) { return p.id == installed.id; });
            if (!listed) retired.push_back({installed_file_name(installed), std::string(), 0});
        }
        if (!retired.empty()) {
            create_directories(settings_.patches_folder);
            record_delayed_actions(settings_.patches_folder, retired);
        }
    }
    list_done_.store(true, std::memory_order_release);
}

bool PatchesDownloader::parse_patch_list(const std::string& text) {
    patches_.clear();
    if (text.empty()) return false;
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) return false;
    const pugi::xml_node list = document.first_element_by_path("root/patches", '/');
    if (!list) return false;
    const float program_version = static_cast<float>(platform::atof_c(settings_.version.c_str()));
    for (const pugi::xml_node entry : list.children()) {
        const std::vector<std::string> items = split_list(ansi_attribute(entry, "languages"), ";,");
        if (std::find(items.begin(), items.end(), language_) == items.end()) continue;
        // Compared in the precision start-up compares descriptors in, so that a patch for
        // exactly this version is taken here as it is there.
        const float game_version = static_cast<float>(platform::strtod_c(entry.attribute("game_version").value()));
        if (!accepts_version(game_version, program_version)) continue;
        Patch patch;
        patch.id = ansi_attribute(entry, "id");
        if (!is_acceptable_patch_id(patch.id)) {
            channels::warning().stream() << "Patches: listed id \"" << patch.id << "\" refused\n";
            continue;
        }
        patch.size = parse_patch_size(entry.attribute("patch_size").value());
        patch.url = ansi_attribute(entry, "url");
        patch.md5 = ansi_attribute(entry, "md5");
        patches_.push_back(std::move(patch));
    }
    return true;
}

bool PatchesDownloader::download_patch(std::size_t index, const Progress& progress) {
    const Patch listed = patch(index);
    const std::string& folder = settings_.patches_folder;
    const auto refuse = [&](const std::string& reason) {
        channels::warning().stream() << "Patches: download of " << listed.id << " failed: " << reason << '\n';
        return false;
    };
    // The list only keeps ids that are plain file names; a record could come from elsewhere.
    if (!is_acceptable_patch_id(listed.id)) return refuse("the id is no plain file name");
    if (!is_allowed_url(listed.url, settings_.allow_loopback_http))
        return refuse("address refused (https only): \"" + listed.url + "\"");
    const std::vector<Patch> installed = installed_patches();
    const auto replaced = std::find_if(installed.begin(), installed.end(),
                                       [&](const Patch& p) { return p.id == listed.id && !p.md5.empty(); });
    // The installed pak stays mapped while the program runs: a replacement waits beside it
    // as "<id>.tmp" for the next start.
    const bool replacing = replaced != installed.end();
    const std::string target = folder + listed.id + (replacing ? ".tmp" : ".pak");
    // Through the player-files rule: the download comes into "<target>.tmp" and takes the
    // target's place only whole and with the listed digest.
    std::string failure;
    const bool written = write_raw_player_file(
        target,
        [&](io::OStream& out) {
            DownloadFile destination;
            destination.out = &out;
            // Never more than the list says, and never more than the ceiling when it says nothing.
            destination.limit = listed.size != 0 ? listed.size : settings_.max_download_size;
            CurlGlobalInit init;
            char error_text[CURL_ERROR_SIZE] = {};
            CurlHandle curl;
            if (!curl.handle) {
                failure = "the transfer cannot be made";
            } else {
                const Progress reporter = progress;
                prepare(curl.handle, listed.url, settings_, destination.limit, error_text);
                destination.handle = curl.handle;
                kolta::curl::easy_setopt(curl.handle, CURLOPT_WRITEFUNCTION, write_to_file);
                kolta::curl::easy_setopt(curl.handle, CURLOPT_WRITEDATA, &destination);
                if (reporter) {
                    kolta::curl::easy_setopt(curl.handle, CURLOPT_NOPROGRESS, 0L);
                    kolta::curl::easy_setopt(curl.handle, CURLOPT_XFERINFOFUNCTION, xfer_info);
                    kolta::curl::easy_setopt(curl.handle, CURLOPT_XFERINFODATA, &reporter);
                }
                const int code = Fw::PerformTransfer(curl.handle, stop_);
                long status = 0;
                kolta::curl::easy_getinfo(curl.handle, CURLINFO_RESPONSE_CODE, &status);
                failure = download_failure(code, status, destination, listed, error_text);
            }
            if (!failure.empty()) throw std::runtime_error(failure);
        },
        [&] {
            if (!check_md5(target + ".tmp", listed.md5)) {
                failure = "its digest is not the listed \"" + listed.md5 + "\"";
                throw std::runtime_error(failure);
            }
        });
    if (!written) return refuse(failure.empty() ? "\"" + target + "\" cannot be written" : failure);
    if (replacing) {
        const std::string old_name = installed_file_name(*replaced);
        try {
            record_delayed_actions(folder, {{old_name, std::string(), 0}, {listed.id + ".tmp", old_name, 1}});
        } catch (const std::exception& e) {
            (void)remove_player_file(target);
            return refuse(std::string("the replacement is not recorded: ") + e.what());
        }
        channels::information().stream() << "Patches: " << listed.id << " replaces " << old_name
                                          << " at the next start\n";
        WebStatistics::instance().post("patch_" + listed.id + "&action=replaced");
        return true;
    }
    add_installed_patch(listed);
    channels::information().stream() << "Patches: " << listed.id << " installed for the next start\n";
    WebStatistics::instance().post("patch_" + listed.id + "&action=installed");
    return true;
}

std::string download_failure(int code, long status, const DownloadFile& received,
                             const PatchesDownloader::Patch& listed, const char* error_text) {
    // Past the bound while it came, or announced so at its header.
    if (received.too_large || code == CURLE_FILESIZE_EXCEEDED)
        return listed.size != 0 ? "larger than its listed size of " + std::to_string(listed.size) + " bytes"
                                : "larger than the ceiling of " + std::to_string(received.limit) +
                                      " bytes (web/@patches_max_size)";
    if (received.write_failed) return "the download cannot be written";
    if (status >= 300 && status < 400) return "the server answered " + std::to_string(status) + " (redirects are refused)";
    if (status != 0 && status != 200) return "the server answered " + std::to_string(status);
    if (code == CURLE_ABORTED_BY_CALLBACK) return "stopped";
    if (code != CURLE_OK) return Fw::TransferFailureText(code, error_text);
    if (listed.size != 0 && received.written != listed.size)
        return std::to_string(received.written) + " bytes received, the list gives " + std::to_string(listed.size);
    return {};
}

bool PatchesDownloader::check_md5(const std::string& path, const std::string& expected) {
    try {
        return file_digest_text(path) == expected;
    } catch (...) {
        // No file: an empty download.
        return false;
    }
}

std::vector<std::string> PatchesDownloader::split_list(const std::string& text, const char* separators) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t separator = text.find_first_of(separators, start);
        pieces.push_back(trimmed(std::string_view(text).substr(start, separator - start)));
        if (separator == std::string::npos) break;
        start = separator + 1;
        while (start < text.size() && static_cast<unsigned char>(text[start]) <= 32) ++start;
        if (start >= text.size()) break;
    }
    return pieces;
}

bool PatchesDownloader::is_allowed_url(const std::string& url, bool allow_loopback_http) {
    CURLU* parsed = kolta::curl::url();
    if (!parsed) return false;
    bool allowed = false;
    char* scheme = nullptr;
    char* host = nullptr;
    if (kolta::curl::url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        kolta::curl::url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        kolta::curl::url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        const std::string s(scheme), h(host);
        allowed = (s == "https" && !h.empty()) || (allow_loopback_http && s == "http" && h == "127.0.0.1");
    }
    kolta::curl::free(scheme);
    kolta::curl::free(host);
    kolta::curl::url_cleanup(parsed);
    return allowed;
}

std::string load_or_create_installation_id(const std::string& folder) {
    const std::string path = folder + kGuidFileName;
    std::string id;
    try {
        if (file_exists(path)) {
            io::IFStream in(path, 0, io::Stream::failbit | io::Stream::badbit);
            std::int32_t version = 0;
            in >> version;
            io::read_string(in, id);
            if (in.ok()) return id;
        }
    } catch (...) {
        // A damaged file gets a new id below.
    }
    guid_to_string(id, create_guid());
    if (!write_player_file(path, [&](io::OStream& out) {
            out << std::int32_t(0);
            io::write_string(out, id);
        })) {
        channels::warning().stream() << "Patches: " << path << " not written; the installation id holds for this run\n";
    }
    return id;
}

std::size_t write_to_text(char* data, std::size_t size, std::size_t count, void* body) {
    auto* list = static_cast<ListBody*>(body);
    if (!list) return 0;
    const std::size_t bytes = size * count;
    if (list->limit != 0 && list->text.size() + bytes > list->limit) {
        list->too_large = true;
        return 0;
    }
    list->text.append(data, bytes);
    return bytes;
}

std::size_t write_to_file(char* data, std::size_t size, std::size_t count, void* destination) {
    auto* target = static_cast<DownloadFile*>(destination);
    const std::size_t bytes = size * count;
    // Only a plain answer is the pak: an error page or a redirect's body is not written.
    if (target->handle) {
        long status = 0;
        kolta::curl::easy_getinfo(target->handle, CURLINFO_RESPONSE_CODE, &status);
        if (status != 200) return 0;
    }
    // Longer than the list says (or than any patch may be): not the patch that was listed.
    if (target->limit != 0 && target->written + bytes > target->limit) {
        target->too_large = true;
        return 0;
    }
    if (!target->out || bytes > 0xFFFFFFFFu || !target->out->write(data, static_cast<std::uint32_t>(bytes))) {
        target->write_failed = true;
        return 0;
    }
    target->written += bytes;
    return count;
}

int report_progress(const PatchesDownloader::Progress& progress, double total, double now) {
    const float fraction = total > 0 ? static_cast<float>(now) / static_cast<float>(total) : 0.0f;
    try {
        return progress && progress(fraction) ? 1 : 0;
    } catch (...) {
        return 1;
    }
}

}  // namespace kolta::fw::patches
