#pragma once
// Brings the pests to a farm: at each day start it picks one wave of its configuration
// and queues copies of the wave's groups; every farm frame the front group lets one of its
// bugs appear at a free arrive position, and once the group is empty its delay (scaled by
// the day's weather) runs down before the next group starts.
//
// The configuration is the tree "root/locations/<location>/bug_arriver" (in a challenge
// under "root/champings/<name>/"): waves groups chosen by the pests key, each with ranges
// of farm quality, each with waves, each with groups of bug entries; beside them the
// arrive positions. Counts rebuild their subtrees whenever they are applied, so design
// mode edits them live. The farm owns one arriver and drives it. Main thread only.
#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "verdane/farm/farm_types.h"
#include "verdane/game/state/game_events_listener.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io
namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class Aura;
class BugsPropertyValueSelecter;
class ChangeCapacityRectanglePropertyHolder;
class Farm;

// One entry of a group's "bugs" as the arrival reads it: "hardcore-" or "casual-" in
// front limits it to that game, the marks behind the name make its aura ("@", "+",
// "*", "#", "$"), and "!" makes the bug move on when hit.
struct BugEntryReading {
    // The bug kind to spawn; empty for an empty entry.
    std::string kind;
    // The difficulty the entry is limited to ("casual" or "hardcore"), else empty.
    std::string difficulty;
    std::shared_ptr<Aura> aura;
    bool give_aura = false;
    bool exclamation = false;
};
BugEntryReading read_bug_entry(const std::string& entry);

class BugArriver : public GameEventsListener {
public:
    // The bugs that come together and the wait after the last of them, in seconds. The
    // pending list holds copies: spawning uses up the copy's bugs and counts its delay down.
    struct Group {
        std::vector<std::string> bugs;
        float delay_min = 1.0f;
        float delay = 0.0f;
        float delay_max = 10.0f;
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };
    struct Wave {
        std::list<std::shared_ptr<Group>> groups;
        std::string wave_name;
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };
    // Applies while min_quality <= farm quality <= max_quality; at every quality when
    // max_quality is 0.
    struct Range {
        std::vector<std::shared_ptr<Wave>> waves;
        std::int32_t min_quality = 0;
        std::int32_t max_quality = 0;
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };
    struct WavesGroup {
        std::vector<std::shared_ptr<Range>> ranges;
        std::string key;
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };
    struct ArrivePosition {
        PointI position;
        std::shared_ptr<ChangeCapacityRectanglePropertyHolder> holder;
    };

    // Joins the farm game's feedback hub; reads no configuration yet.
    explicit BugArriver(Farm* farm);
    ~BugArriver() override;
    BugArriver(const BugArriver&) = delete;
    BugArriver& operator=(const BugArriver&) = delete;

    // Reads the tree of the current waves name key into a new holder; the pending
    // groups and the counters stay.
    void load_config();
    // The same from scratch: the lists emptied, wave_index and groups_done 0.
    void reload_config();
    // Another configuration node ("bug_arriver_" + name; the plain one for "").
    void set_waves_name_key(const std::string& name);
    const std::string& waves_name_key() const { return waves_name_key_; }
    // Takes effect at the next day start.
    void set_pests_key(const std::string& name) { pests_key_ = name; }
    const std::string& pests_key() const { return pests_key_; }
    // That many coming day starts schedule nothing.
    void set_no_bugs(std::int32_t count) { no_bugs_ = count; }
    std::int32_t no_bugs() const { return no_bugs_; }

    // The day start: uses up one no-bugs day or chooses the day's wave.
    void start_day();
    // Ends the front group's wait.
    void skip_wait();
    // The listener's frame: at most one bug appears.
    void on_update(float dt) override;

    // The debug overlay's values.
    std::int32_t current_wave() const { return wave_index_ - 1; }
    std::int32_t current_group() const { return groups_done_; }
    // The front group's wait in whole seconds while another group follows it, else 0.
    std::int32_t wait_time() const;
    std::int32_t next_wave() const { return next_wave_; }
    std::int32_t wave_index() const { return wave_index_; }

    // Every bug kind the configuration names, for preloading their resources.
    std::set<std::string> bug_kinds() const;
    const std::vector<std::shared_ptr<WavesGroup>>& waves_groups() const;
    const std::list<Group>& pending() const;
    const std::vector<std::shared_ptr<ArrivePosition>>& arrive_positions() const;

    friend io::OStream& operator<<(io::OStream& s, const BugArriver& arriver);
    // Reloads the configuration, reads the saved state over it and then reads the node the
    // restored waves name key selects. A damaged state fails the stream where it happened.
    friend io::IStream& operator>>(io::IStream& s, BugArriver& arriver);

private:
    struct Containers {
        std::vector<std::shared_ptr<WavesGroup>> waves_groups;
        std::list<Group> pending;
        std::vector<std::shared_ptr<ArrivePosition>> arrive_positions;
    };

    std::string node_path() const;
    std::string node_manager() const;
    std::string positions_manager() const;
    void read_counts();
    void load_waves_groups(int count);
    void load_ranges(WavesGroup& group, int count);
    void load_waves(Range& range, int count);
    void load_groups(Wave& wave, int count);
    void load_arrive_positions(int count);
    void set_wave_name(Wave& wave, int index, const std::string& name);
    void set_group_bugs(Group& group, const std::string& text);
    void choose_waves();
    bool find_free_position(PointI& position) const;
    void spawn_bug(const std::string& entry, const PointI& position);

    Farm* farm_;
    std::unique_ptr<Containers> containers_;
    std::int32_t next_wave_ = 0;
    std::int32_t wave_index_ = 0;
    std::int32_t groups_done_ = 0;
    std::int32_t no_bugs_ = 0;
    std::string pests_key_;
    std::string waves_name_key_;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
    std::shared_ptr<BugsPropertyValueSelecter> bugs_selecter_;
};

io::OStream& operator<<(io::OStream& s, const BugArriver& arriver);
io::IStream& operator>>(io::IStream& s, BugArriver& arriver);

}  // namespace kolta::verdane
