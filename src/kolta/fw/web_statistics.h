#pragma once
// The process-wide usage statistics: every subsystem hands it short event texts, which
// it stamps with the run, the game and two clocks and queues as event lines. The queue,
// the texts sent once, the anonymous user id, the run count and the play time persist in
// "ws.dat"; the game number and the in-game time travel inside saved games.
//
// Threads: posts may come from any thread; one process-wide re-entrant lock guards the
// queue, the once-only set and the counters. start, update and finish run on the main
// thread. Posting never blocks on a delivery and never reports an error.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "kolta/timer.h"

namespace kolta {
class LogChannel;
}
namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::fw {

class WebStatistics {
public:
    // Offline the queue would grow without end: only the newest lines are kept.
    static constexpr std::size_t max_queued_lines = 10000;
    // The sender is kicked when this much time has passed since the last kick.
    static constexpr std::int64_t send_period_ms = 300000;
    // finish waits no longer for the last delivery; the state is saved before it waits.
    static constexpr std::int64_t finish_wait_ms = 3000;

    // Delivers queued lines; runs on a sender thread of its own. It reads lines with
    // pending_lines and removes what it delivered with remove_sent.
    using Sender = std::function<void(WebStatistics&)>;

    // The one object, made on first use; its destructor finishes the run at exit.
    static WebStatistics& instance();

    // Timers read counter (null: the performance counter); tests drive time with it.
    explicit WebStatistics(Timer::Counter counter = nullptr);
    ~WebStatistics();
    WebStatistics(const WebStatistics&) = delete;
    WebStatistics& operator=(const WebStatistics&) = delete;

    void set_enabled(bool enabled);
    void set_title(const std::string& title);
    void set_publisher(const std::string& publisher);
    void set_language(const std::string& language);
    void set_version(const std::string& version);
    // Until a sender is set, nothing leaves the machine: lines stay queued and saved.
    void set_sender(Sender sender);
    // The primary screen's size for the hardware event; set before start.
    void set_screen_size(int width, int height);

    // Begins the run: loads "ws.dat" from path (a new user id when it is missing or
    // damaged), counts the run, posts "#start" and, once per machine, "#hardware", kicks
    // the sender for lines left over and logs the user id on "kolta.ws".
    void start(const std::string& path);
    // Before start, as early as the path is known: where no state is kept there, start will
    // make a new user id, and the library of its digest is opened on a thread meanwhile,
    // which start waits for.
    void prepare(const std::string& path);
    // Queues "session=..&game=..&stime=..&gtime=..&value=" + text while enabled.
    void post(const std::string& text);
    // Posts text only if it never went through post_once before (over all runs).
    void post_once(const std::string& text);
    // Advances the clocks, posts "#hour" once after an hour of play in all, and kicks
    // the sender every five minutes. Main thread.
    void update();
    // A new game: the game number one higher, its time 0, then "#new_game".
    void new_game();
    // "create_game&game_name=" + name; a game named "adventure" is also a new game.
    void post_create_game(const std::string& name);
    // Ends the run: posts "#exit", saves the state, kicks the sender and waits for it at
    // most finish_wait_ms (then the sender is stopped). Later calls do nothing.
    void finish();
    // Starts a sender thread when none runs, the queue has lines and a sender is set.
    void start_sender();

    // "ws.dat" at the state path, written through a temporary file; errors are dropped.
    void save_state();
    // Reads "ws.dat"; a missing or damaged file gives a new user id and is saved at once.
    void load_state();
    // The game number and in-game seconds inside a saved game (version 0).
    void save_ingame(io::OStream& stream);
    // Throws kolta::io::IOVersionException for a newer block.
    void load_ingame(io::IStream& stream);
    // The same in two steps, so that a caller can read a whole file before applying it.
    struct InGameData {
        std::uint32_t game = 0;
        std::uint64_t seconds = 0;
    };
    // False when the stream failed; throws as load_ingame does.
    static bool read_ingame(io::IStream& stream, InGameData& data);
    void apply_ingame(const InGameData& data);

    // For the sender: up to count lines from the front, and the number of lines ever
    // removed from the front before them (the first line's index).
    std::list<std::string> pending_lines(std::size_t count, std::uint64_t& first_index) const;
    // Removes the delivered lines first_index .. first_index + count - 1 that are still
    // queued; lines dropped meanwhile by the queue's limit are not counted twice.
    void remove_sent(std::uint64_t first_index, std::size_t count);

    // Set while the sender must end at once (finish has waited long enough); the sender
    // hands it to its transfers.
    const std::atomic<bool>& sender_stop() const;

    std::list<std::string> queue() const;
    std::set<std::string> sent_once() const;
    std::string user_id() const;
    std::uint32_t session() const;
    std::uint32_t game() const;
    std::uint64_t gtime() const;
    std::uint64_t stime() const;
    std::uint64_t total() const;
    bool enabled() const;
    bool finished() const;
    bool sender_running() const;
    const std::string& state_path() const;
    std::string title() const;
    std::string publisher() const;
    std::string language() const;
    std::string version() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The re-entrant lock of the statistics queue, the once-only set and the counters.
std::recursive_mutex& statistics_lock();
// The "kolta.ws" channel (information).
LogChannel& web_statistics_channel();
// A new anonymous user id: the first 8 bytes of the MD5 digest of a new GUID's text, as
// 16 lower-case hexadecimal digits.
std::string make_user_id();
// The first half of a finished digest as lower-case hexadecimal text.
std::string digest_text(const unsigned char* digest, std::size_t digest_size);
// "#hardware&lx=..&ly=..&mem=..&cores=..&os=major.minor": screen size, physical memory in
// megabytes, logical processors and the system's version.
std::string hardware_text(int screen_width, int screen_height);

// Makes the statistics lock and channel at start-up.
void register_web_statistics();

}  // namespace kolta::fw
