#include "kolta/fw/web_statistics.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "crypt/hash.h"
#include "crypt/md5.h"
#include "kolta/guid.h"
#include "kolta/io/array_io.h"
#include "kolta/io/fstream.h"
#include "kolta/io/io_version.h"
#include "kolta/log.h"
#include "kolta/player_files.h"
#include "platform/file_io.h"
#include "kolta/profiler.h"
#include "platform/system_info.h"

namespace kolta::fw {

namespace {

constexpr std::uint32_t kStreamFailures = io::Stream::failbit | io::Stream::badbit;
constexpr std::uint64_t kHourSeconds = 3600;

}  // namespace

struct WebStatistics::Impl {
    explicit Impl(Timer::Counter counter) : send_timer(counter), seconds_timer(counter) {}

    // Drops the oldest lines beyond the limit; the lock is held.
    void trim_queue() {
        while (queue.size() > max_queued_lines) {
            queue.pop_front();
            ++front_index;
        }
    }

    std::list<std::string> queue;
    std::set<std::string> sent_once;
    std::string user_id;
    std::uint32_t session = 0;
    std::uint32_t game = 0;
    std::uint64_t gtime = 0;
    std::uint64_t stime = 0;
    std::uint64_t total = 0;
    std::string title, publisher, language, version;
    std::string state_path;
    Timer send_timer;
    Timer seconds_timer;
    std::atomic<bool> sender_running{false};
    std::atomic<bool> sender_stop{false};
    int screen_width = 0;
    int screen_height = 0;
    bool finished = true;
    bool enabled = true;
    // Lines ever removed from the queue's front, so that a sender removes only what it sent.
    std::uint64_t front_index = 0;
    std::thread sender_thread;
    std::thread preparing;
    Sender sender;
};

std::recursive_mutex& statistics_lock() {
    static auto* lock = new std::recursive_mutex;
    return *lock;
}

LogChannel& web_statistics_channel() {
    static auto* channel = new LogChannel(std::string("kolta.ws"), 4);
    return *channel;
}

void register_web_statistics() {
    statistics_lock();
    web_statistics_channel();
}

std::string digest_text(const unsigned char* digest, std::size_t digest_size) {
    return crypt::to_hex(digest, digest_size / 2);
}

std::string hardware_text(int screen_width, int screen_height) {
    const platform::SystemInfo info = platform::system_info();
    return "#hardware&lx=" + std::to_string(screen_width) + "&ly=" + std::to_string(screen_height) +
           "&mem=" + std::to_string(info.memory_bytes >> 20) + "&cores=" + std::to_string(info.processors) +
           "&os=" + std::to_string(info.os_major) + "." + std::to_string(info.os_minor);
}

std::string make_user_id() {
    std::string text;
    guid_to_string(text, create_guid());
    crypt::Md5 md5;
    md5.init();
    md5.update(text.data(), text.size());
    return digest_text(md5.finish(), md5.digest_size());
}

WebStatistics& WebStatistics::instance() {
    static WebStatistics statistics;
    return statistics;
}

WebStatistics::WebStatistics(Timer::Counter counter) : impl_(std::make_unique<Impl>(counter)) {}

WebStatistics::~WebStatistics() {
    finish();
    // A sender kicked after finish ends at once.
    impl_->sender_stop = true;
    if (impl_->sender_thread.joinable()) impl_->sender_thread.join();
    if (impl_->preparing.joinable()) impl_->preparing.join();
}

void WebStatistics::prepare(const std::string& path) {
    if (impl_->preparing.joinable() || platform::file_exists(path)) return;
    impl_->preparing = std::thread([] { (void)crypt::Md5::open_library(); });
}

void WebStatistics::set_enabled(bool enabled) {
    std::lock_guard guard(statistics_lock());
    impl_->enabled = enabled;
}

void WebStatistics::set_title(const std::string& title) {
    std::lock_guard guard(statistics_lock());
    impl_->title = title;
}

void WebStatistics::set_publisher(const std::string& publisher) {
    std::lock_guard guard(statistics_lock());
    impl_->publisher = publisher;
}

void WebStatistics::set_language(const std::string& language) {
    std::lock_guard guard(statistics_lock());
    impl_->language = language;
}

void WebStatistics::set_version(const std::string& version) {
    std::lock_guard guard(statistics_lock());
    impl_->version = version;
}

void WebStatistics::set_sender(Sender sender) {
    std::lock_guard guard(statistics_lock());
    impl_->sender = std::move(sender);
}

void WebStatistics::set_screen_size(int width, int height) {
    std::lock_guard guard(statistics_lock());
    impl_->screen_width = width;
    impl_->screen_height = height;
}

void WebStatistics::start(const std::string& path) {
    if (impl_->preparing.joinable()) impl_->preparing.join();
    impl_->finished = false;
    impl_->state_path = path;
    load_state();
    {
        std::lock_guard guard(statistics_lock());
        ++impl_->session;
    }
    post("#start");
    if (enabled()) {
        int width = 0, height = 0;
        {
            std::lock_guard guard(statistics_lock());
            width = impl_->screen_width;
            height = impl_->screen_height;
        }
        post_once(hardware_text(width, height));
    }
    if (!impl_->sender_running) start_sender();
    // Read before the log entry opens: the log's lock must never be held while taking ours.
    const std::string id = user_id();
    log_message(web_statistics_channel(), "User id: ") << id << '\n';
}

void WebStatistics::post(const std::string& text) {
    std::lock_guard guard(statistics_lock());
    if (!impl_->enabled) return;
    std::string line;
    line.reserve(64 + text.size());
    line += "session=";
    line += std::to_string(impl_->session);
    line += "&game=";
    line += std::to_string(impl_->game);
    line += "&stime=";
    line += std::to_string(impl_->stime);
    line += "&gtime=";
    line += std::to_string(impl_->gtime);
    line += "&value=";
    line += text;
    impl_->queue.push_back(std::move(line));
    impl_->trim_queue();
}

void WebStatistics::post_once(const std::string& text) {
    std::lock_guard guard(statistics_lock());
    if (!impl_->enabled || impl_->sent_once.count(text)) return;
    post(text);
    impl_->sent_once.insert(text);
}

void WebStatistics::update() {
    if (!enabled()) return;
    if (total() > kHourSeconds) post_once("#hour");
    if (impl_->send_timer.elapsed_ms() > send_period_ms) {
        impl_->send_timer.restart();
        start_sender();
    }
    const std::int64_t ms = impl_->seconds_timer.elapsed_ms();
    const std::int64_t seconds = ms / 1000;
    if (seconds < 1) return;
    {
        std::lock_guard guard(statistics_lock());
        impl_->stime += std::uint64_t(seconds);
        impl_->total += std::uint64_t(seconds);
        if (impl_->game != 0) impl_->gtime += std::uint64_t(seconds);
    }
    // The fraction of a second not counted stays on the timer for the next update.
    impl_->seconds_timer.restart((ms - seconds * 1000) * Timer::frequency() / 1000);
}

void WebStatistics::new_game() {
    {
        std::lock_guard guard(statistics_lock());
        ++impl_->game;
        impl_->gtime = 0;
    }
    post("#new_game");
}

void WebStatistics::post_create_game(const std::string& name) {
    post("create_game&game_name=" + name);
    if (name == "adventure") new_game();
}

void WebStatistics::finish() {
    if (impl_->finished) return;
    ProfileBlock scope("WebStatistics::finish()");
    impl_->finished = true;
    post("#exit");
    save_state();
    start_sender();
    // A server that accepts and never answers must not keep the program from ending:
    // the state is saved, and whatever the last sender run delivers it saves again.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(finish_wait_ms);
    while (impl_->sender_running && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (impl_->sender_running) impl_->sender_stop = true;
    if (impl_->sender_thread.joinable()) impl_->sender_thread.join();
    impl_->sender_stop = false;
}

void WebStatistics::start_sender() {
    if (impl_->sender_running) return;
    std::lock_guard guard(statistics_lock());
    if (impl_->queue.empty() || !impl_->sender) return;
    // The previous sender has cleared its flag as its last action: it is ending.
    if (impl_->sender_thread.joinable()) impl_->sender_thread.join();
    impl_->sender_running = true;
    impl_->sender_thread = std::thread([this, sender = impl_->sender] {
        sender(*this);
        save_state();
        impl_->sender_running = false;
    });
}

void WebStatistics::save_state() {
    std::lock_guard guard(statistics_lock());
    const std::string& path = impl_->state_path;
    if (path.empty()) return;
    (void)write_player_file(path, [&](io::OStream& out) {
        out << std::int32_t(0);
        out << impl_->queue;
        out << impl_->sent_once;
        io::write_string(out, impl_->user_id);
        io::write_u64(out, impl_->total);
        out << impl_->session;
    });
}

void WebStatistics::load_state() {
    {
        std::lock_guard guard(statistics_lock());
        const std::string& path = impl_->state_path;
        const auto read = read_player_file(path, [&] {
            if (!platform::file_exists(path)) return false;
            io::IFStream in(path, 0, kStreamFailures);
            io::check_io_version(in, "ws_version", 0);
            in >> impl_->queue;
            impl_->trim_queue();
            in >> impl_->sent_once;
            io::read_string(in, impl_->user_id);
            std::uint64_t total = 0;
            io::read_u64(in, total);
            impl_->total = total;
            in >> impl_->session;
            return true;
        }, "a new user id is made");
        if (read == PlayerFileRead::read) return;
        // Lines read before the damage stay queued: they lose nothing.
        impl_->user_id = make_user_id();
    }
    save_state();
}

void WebStatistics::save_ingame(io::OStream& stream) {
    std::lock_guard guard(statistics_lock());
    stream << std::int32_t(0) << impl_->game;
    io::write_u64(stream, impl_->gtime);
}

void WebStatistics::load_ingame(io::IStream& stream) {
    InGameData data;
    if (read_ingame(stream, data)) apply_ingame(data);
}

bool WebStatistics::read_ingame(io::IStream& stream, InGameData& data) {
    io::check_io_version(stream, "ws_ingame_data", 0);
    stream >> data.game;
    io::read_u64(stream, data.seconds);
    return stream.ok();
}

void WebStatistics::apply_ingame(const InGameData& data) {
    std::lock_guard guard(statistics_lock());
    impl_->game = data.game;
    impl_->gtime = data.seconds;
}

std::list<std::string> WebStatistics::pending_lines(std::size_t count, std::uint64_t& first_index) const {
    std::lock_guard guard(statistics_lock());
    first_index = impl_->front_index;
    std::list<std::string> lines;
    for (auto it = impl_->queue.begin(); it != impl_->queue.end() && lines.size() < count; ++it) lines.push_back(*it);
    return lines;
}

void WebStatistics::remove_sent(std::uint64_t first_index, std::size_t count) {
    std::lock_guard guard(statistics_lock());
    const std::uint64_t end = first_index + count;
    while (impl_->front_index < end && !impl_->queue.empty()) {
        impl_->queue.pop_front();
        ++impl_->front_index;
    }
}

std::list<std::string> WebStatistics::queue() const {
    std::lock_guard guard(statistics_lock());
    return impl_->queue;
}

std::set<std::string> WebStatistics::sent_once() const {
    std::lock_guard guard(statistics_lock());
    return impl_->sent_once;
}

std::string WebStatistics::user_id() const {
    std::lock_guard guard(statistics_lock());
    return impl_->user_id;
}

#define KOLTA_WS_GETTER(type, name)                   \
    type WebStatistics::name() const {                \
        std::lock_guard guard(statistics_lock());     \
        return impl_->name;                           \
    }
KOLTA_WS_GETTER(std::uint32_t, session)
KOLTA_WS_GETTER(std::uint32_t, game)
KOLTA_WS_GETTER(std::uint64_t, gtime)
KOLTA_WS_GETTER(std::uint64_t, stime)
KOLTA_WS_GETTER(std::uint64_t, total)
KOLTA_WS_GETTER(bool, enabled)
KOLTA_WS_GETTER(bool, finished)
KOLTA_WS_GETTER(std::string, title)
KOLTA_WS_GETTER(std::string, publisher)
KOLTA_WS_GETTER(std::string, language)
KOLTA_WS_GETTER(std::string, version)
#undef KOLTA_WS_GETTER

bool WebStatistics::sender_running() const { return impl_->sender_running; }

const std::atomic<bool>& WebStatistics::sender_stop() const { return impl_->sender_stop; }

const std::string& WebStatistics::state_path() const { return impl_->state_path; }

}  // namespace kolta::fw
