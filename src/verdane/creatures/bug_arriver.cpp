#include "verdane/creatures/bug_arriver.h"

#include <algorithm>
#include <sstream>

#include "kolta/fw_helpers/rand.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "kolta/fw/gui/controls/position_on_window_selecter.h"
#include "properties/property_manager_selecter.h"
#include "properties/property_wnd_style.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"
#include "verdane/creatures/bug.h"
#include "verdane/editor/bugs_property_value_selecter.h"
#include "verdane/editor/editor_value_lists.h"
#include "verdane/farm/aura.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/rain.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/game/state/game.h"
#include "verdane/shop/change_capacity_rectangle_holder.h"

namespace kolta::verdane {

namespace {

// A count from the configuration may be damaged: room is reserved for at most this many.
constexpr int max_reserved = 1024;

bool has_manager(const std::string& id) { return fw::property_manager(id) != nullptr; }

std::string child_path(const fw::FwPropertyHolder& parent, const char* name, int index) {
    return parent.path() + name + std::to_string(index);
}

template <class Setter>
properties::UpdaterPtr count_updater(Setter setter) {
    return properties::make_property_value_updater<int>(std::move(setter));
}

// A caption, a colour and the last flag on the node's entry in the property window; only
// in design mode.
void label(const std::string& path, const std::string& caption, std::int32_t color, bool last) {
    if (!properties::PropertyWndStyleHolder::instance()) return;
    properties::PropertyWndStyle style;
    style.caption = caption;
    style.color = color;
    style.flag5 = last;
    style_in_property_window(path, style);
}

void label_wave(const BugArriver::Wave& wave, int index) {
    if (!properties::PropertyWndStyleHolder::instance() || !wave.holder) return;
    float delay_min = 0.0f;
    float delay_max = 0.0f;
    for (const auto& group : wave.groups) {
        delay_min += group->delay_min;
        delay_max += group->delay_max;
    }
    std::ostringstream caption;
    caption << "wave_" << index + 1 << "(" << delay_min << "-" << delay_max << ") Wave Name:" << wave.wave_name;
    label(wave.holder->path(), caption.str(), 0xB40000, true);
}

void label_range(const BugArriver::Range& range) {
    if (!properties::PropertyWndStyleHolder::instance()) return;
    std::ostringstream caption;
    caption << "range_(" << range.min_quality << "-" << range.max_quality << ")";
    label(range.holder->path(), caption.str(), 0, false);
}

// The difficulty's index: 1 for the hardcore game, 0 for the casual one and any other name.
int difficulty_index(const Game* game) {
    return game && game->difficulty() == kDifficultHardcore ? kDifficultHardcore : kDifficultCasual;
}

// An entry without its difficulty prefix and marks: the bug kind it names.
std::string entry_kind(std::string entry) {
    if (const auto dash = entry.find('-'); dash != std::string::npos) entry.erase(0, dash + 1);
    for (const char mark : {'@', '#', '!', '*', '$', '+'}) {
        if (const auto at = entry.find(mark); at != std::string::npos) entry.erase(at);
    }
    return entry;
}

std::size_t random_index(std::size_t count) { return static_cast<std::size_t>(static_cast<unsigned>(Fw::Rand())) % count; }

}  // namespace

BugArriver::BugArriver(Farm* farm) : farm_(farm), containers_(std::make_unique<Containers>()) {
    if (Game* game = farm_ ? farm_->game() : nullptr) game->feedback().add_listener(this);
}

BugArriver::~BugArriver() {
    if (Game* game = farm_ ? farm_->game() : nullptr) game->feedback().remove_listener(this);
    // The holders' updaters write into the containers: the nodes go first.
    containers_.reset();
    bugs_selecter_.reset();
    holder_.reset();
}

const std::vector<std::shared_ptr<BugArriver::WavesGroup>>& BugArriver::waves_groups() const {
    return containers_->waves_groups;
}
const std::list<BugArriver::Group>& BugArriver::pending() const { return containers_->pending; }
const std::vector<std::shared_ptr<BugArriver::ArrivePosition>>& BugArriver::arrive_positions() const {
    return containers_->arrive_positions;
}

std::string BugArriver::node_path() const {
    std::string path = "root/";
    const Game* game = farm_->game();
    if (game && game->kind_name() == "champing") path += "champings/" + game->champing_name() + "/";
    path += "locations/" + farm_->location();
    path += waves_name_key_.empty() ? std::string("/bug_arriver") : "/bug_arriver_" + waves_name_key_;
    return path;
}

std::string BugArriver::node_manager() const {
    const Game* game = farm_->game();
    if (game && game->kind_name() == "champing") return game->champing_name();
    return fw::common_property_manager_id;
}

std::string BugArriver::positions_manager() const {
    const Game* game = farm_->game();
    if (!game || game->kind_name() == "adventure") return fw::common_property_manager_id;
    return node_manager();
}

void BugArriver::load_config() {
    const std::string manager = node_manager();
    // Without the database there is nothing to read: no waves and no arrive positions.
    holder_ = has_manager(manager) ? std::make_unique<fw::FwPropertyHolder>(node_path(), manager) : nullptr;
    read_counts();
}

void BugArriver::reload_config() {
    const std::string manager = node_manager();
    holder_ = has_manager(manager) ? std::make_unique<fw::FwPropertyHolder>(node_path(), manager) : nullptr;
    containers_->waves_groups.clear();
    containers_->pending.clear();
    containers_->arrive_positions.clear();
    wave_index_ = 0;
    groups_done_ = 0;
    read_counts();
}

void BugArriver::read_counts() {
    if (!holder_) return;
    holder_->int_value("waves_group_count", 1, count_updater([this](int n) { load_waves_groups(n); }));
    holder_->int_value("arrive_position_count", 0, count_updater([this](int n) { load_arrive_positions(n); }));
}

void BugArriver::set_waves_name_key(const std::string& name) {
    waves_name_key_ = name;
    load_config();
}

void BugArriver::load_waves_groups(int count) {
    auto& groups = containers_->waves_groups;
    groups.clear();
    if (count < 1) return;
    for (int i = 1; i <= count; ++i) {
        auto group = std::make_shared<WavesGroup>();
        group->holder = std::make_shared<fw::FwPropertyHolder>(child_path(*holder_, "/waves_", i), holder_->manager_id());
        group->holder->value("key", "", properties::make_value_updater(&group->key));
        WavesGroup* target = group.get();
        group->holder->int_value("ranges_count", 1, count_updater([this, target](int n) { load_ranges(*target, n); }));
        groups.push_back(std::move(group));
    }
}

void BugArriver::load_ranges(WavesGroup& group, int count) {
    group.ranges.clear();
    group.ranges.reserve(static_cast<std::size_t>(std::clamp(count, 0, max_reserved)));
    if (count < 1) return;
    for (int i = 1; i <= count; ++i) {
        auto range = std::make_shared<Range>();
        range->holder = std::make_shared<fw::FwPropertyHolder>(child_path(*group.holder, "/range_", i),
                                                               group.holder->manager_id());
        Range* target = range.get();
        range->holder->int_value("waves_count", 1, count_updater([this, target](int n) { load_waves(*target, n); }));
        range->holder->int_value("max_quality", 0, properties::make_value_updater(&range->max_quality));
        range->holder->int_value("min_quality", 0, properties::make_value_updater(&range->min_quality));
        label_range(*range);
        group.ranges.push_back(std::move(range));
    }
}

void BugArriver::load_waves(Range& range, int count) {
    range.waves.clear();
    if (count < 1) return;
    for (int i = 1; i <= count; ++i) {
        auto wave = std::make_shared<Wave>();
        wave->holder = std::make_shared<fw::FwPropertyHolder>(child_path(*range.holder, "/wave_", i),
                                                              range.holder->manager_id());
        Wave* target = wave.get();
        wave->holder->int_value("groups_count", 1, count_updater([this, target](int n) { load_groups(*target, n); }));
        wave->holder->value("wave_name", "",
                            properties::make_property_value_updater<const std::string&>(
                                [this, target, i](const std::string& name) { set_wave_name(*target, i - 1, name); }));
        label_wave(*wave, i - 1);
        range.waves.push_back(std::move(wave));
    }
}

void BugArriver::load_groups(Wave& wave, int count) {
    wave.groups.clear();
    if (count < 1) return;
    for (int i = 1; i <= count; ++i) {
        auto group = std::make_shared<Group>();
        group->holder = std::make_shared<fw::FwPropertyHolder>(child_path(*wave.holder, "/group_", i),
                                                               wave.holder->manager_id());
        if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters()) {
            if (!bugs_selecter_) bugs_selecter_ = std::make_shared<BugsPropertyValueSelecter>(farm_->location());
            selecters->set(group->holder->path(), "bugs", bugs_selecter_);
        }
        Group* target = group.get();
        group->holder->value("bugs", "",
                             properties::make_property_value_updater<const std::string&>(
                                 [this, target](const std::string& text) { set_group_bugs(*target, text); }));
        group->holder->float_value("delay_max", 10.0f, properties::make_value_updater(&group->delay_max));
        group->holder->float_value("delay_min", 1.0f, properties::make_value_updater(&group->delay_min));
        wave.groups.push_back(std::move(group));
    }
}

void BugArriver::load_arrive_positions(int count) {
    auto& positions = containers_->arrive_positions;
    positions.clear();
    if (count < 1) return;
    const std::string manager = positions_manager();
    const bool readable = has_manager(manager);
    for (int i = 1; i <= count; ++i) {
        auto position = std::make_shared<ArrivePosition>();
        positions.push_back(position);
        if (!readable) continue;
        position->holder = std::make_shared<ChangeCapacityRectanglePropertyHolder>(
            child_path(*holder_, "/arrive_positions/arrive_position_", i), farm_->location(), manager, PointI{0, 0},
            math::Dimensions2<int>{5, 5});
        if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters())
            selecters->set(position->holder->path(), "position", fw::make_position_on_window_selecter());
        position->holder->point_value("position", {0, 0}, properties::make_value_updater(&position->position));
        position->holder->dimensions_value("dimensions", {5, 5});
    }
}

void BugArriver::set_wave_name(Wave& wave, int index, const std::string& name) {
    if (name == wave.wave_name) return;
    wave.wave_name = name;
    label_wave(wave, index);
}

void BugArriver::set_group_bugs(Group& group, const std::string& text) {
    group.bugs = split_semicolon_list(text);
    if (group.holder) label(group.holder->path(), text.empty() ? std::string("empty") : text, 0, false);
}

std::set<std::string> BugArriver::bug_kinds() const {
    std::set<std::string> kinds;
    for (const auto& waves_group : containers_->waves_groups)
        for (const auto& range : waves_group->ranges)
            for (const auto& wave : range->waves)
                for (const auto& group : wave->groups)
                    for (const auto& entry : group->bugs) kinds.insert(entry_kind(entry));
    return kinds;
}

void BugArriver::start_day() {
    if (no_bugs_ > 0) {
        --no_bugs_;
        return;
    }
    choose_waves();
}

void BugArriver::skip_wait() {
    if (!containers_->pending.empty()) containers_->pending.front().delay = 0.0f;
}

std::int32_t BugArriver::wait_time() const {
    const auto& pending = containers_->pending;
    return pending.size() > 1 ? static_cast<std::int32_t>(pending.front().delay) : 0;
}

void BugArriver::choose_waves() {
    auto& pending = containers_->pending;
    for (;;) {
        pending.clear();
        if (containers_->waves_groups.empty()) return;
        std::vector<WavesGroup*> candidates;
        for (const auto& group : containers_->waves_groups)
            if (group->key == pests_key_) candidates.push_back(group.get());
        if (candidates.empty()) {
            if (pests_key_.empty()) return;
            // A key no group carries is dropped for good: the plain groups serve from now on.
            pests_key_.clear();
            continue;
        }
        const WavesGroup& chosen = *candidates[random_index(candidates.size())];
        const int quality = farm_->quality();
        std::vector<Range*> eligible;
        for (const auto& range : chosen.ranges) {
            if (range->max_quality == 0 || (range->min_quality <= quality && quality <= range->max_quality))
                eligible.push_back(range.get());
        }
        if (eligible.empty()) return;
        const Range& range = *eligible[random_index(eligible.size())];
        // A range configured without waves has nothing to schedule.
        if (range.waves.empty()) return;
        // A restored index may be anything: one outside the range starts it over.
        if (wave_index_ < 0 || wave_index_ > static_cast<std::int32_t>(range.waves.size()) - 1) wave_index_ = 0;
        const Wave& wave = *range.waves[static_cast<std::size_t>(wave_index_)];
        ++wave_index_;
        for (const auto& group : wave.groups) {
            group->delay = random_between(group->delay_min, group->delay_max);
            Group copy = *group;
            // The copy must not keep the node alive: its updaters write into the configured
            // group, which a rebuild may destroy while the copy still waits.
            copy.holder.reset();
            pending.push_back(std::move(copy));
        }
        return;
    }
}

void BugArriver::on_update(float dt) {
    Game* game = farm_->game();
    if (game && game->tutorial_active()) return;
    auto& pending = containers_->pending;
    if (pending.empty()) return;
    Group& front = pending.front();
    if (front.bugs.empty()) {
        front.delay -= dt;
        if (front.delay <= 0.0f) {
            pending.pop_front();
            ++groups_done_;
        }
        return;
    }
    PointI position;
    if (!find_free_position(position)) return;
    const auto index = static_cast<std::ptrdiff_t>(random_index(front.bugs.size()));
    const std::string entry = front.bugs[static_cast<std::size_t>(index)];
    front.bugs.erase(front.bugs.begin() + index);
    if (front.bugs.empty()) {
        const WeatherCoefficients* coefficients = game ? game->weather_coefficients() : nullptr;
        const int weather = farm_->weather();
        if (coefficients && weather >= 0 && weather < 3) front.delay *= coefficients->bug_arrive(weather);
    }
    if (!entry.empty()) spawn_bug(entry, position);
}

bool BugArriver::find_free_position(PointI& position) const {
    const WayMap& grid = farm_->way_map();
    // A grid without cells has no free place to offer.
    if (!grid.has_cells()) return false;
    std::vector<const ArrivePosition*> left;
    left.reserve(containers_->arrive_positions.size());
    for (const auto& candidate : containers_->arrive_positions) left.push_back(candidate.get());
    while (!left.empty()) {
        const std::size_t index = random_index(left.size());
        const WayMap::NodeIndex cell = grid.cell_of(left[index]->position);
        if (grid.is_free(cell.x, cell.y)) {
            position = left[index]->position;
            return true;
        }
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return false;
}

BugEntryReading read_bug_entry(const std::string& entry) {
    BugEntryReading reading;
    std::string text = entry;
    if (text.empty()) return reading;
    reading.aura = std::make_shared<Aura>();
    reading.give_aura = reading.aura->parse(text);
    if (const auto mark = text.find('!'); mark != std::string::npos) {
        text.erase(mark);
        reading.exclamation = true;
    }
    // The prefix limits the entry to its game and is no part of the kind: a kind
    // "casual-ant" is no bug the farm can make.
    for (const int id : {kDifficultCasual, kDifficultHardcore}) {
        const std::string prefix = std::string(difficult_name(id)) + "-";
        if (text.starts_with(prefix)) {
            reading.difficulty = difficult_name(id);
            text.erase(0, prefix.size());
            break;
        }
    }
    const auto star = text.rfind('*');
    reading.kind = star == std::string::npos ? text : text.substr(star + 1);
    return reading;
}

void BugArriver::spawn_bug(const std::string& entry, const PointI& position) {
    if (entry.empty()) return;
    const BugEntryReading reading = read_bug_entry(entry);
    // An entry of the hardcore game spawns nothing in the casual one.
    const int difficulty = difficulty_index(farm_->game());
    if (difficulty != kDifficultHardcore && !reading.difficulty.empty()) {
        for (int i = difficulty + 1; i <= kDifficultHardcore; ++i) {
            if (reading.difficulty == difficult_name(i)) return;
        }
    }
    const std::shared_ptr<Bug> bug = farm_->add_bug(reading.kind, position);
    if (!bug) return;
    if (reading.give_aura) bug->set_aura(reading.aura);
    bug->set_exclamation(reading.exclamation);
}

io::OStream& operator<<(io::OStream& s, const BugArriver& arriver) {
    s << std::uint32_t{0} << std::uint32_t{0};
    const auto& pending = arriver.containers_->pending;
    s << static_cast<std::uint32_t>(pending.size());
    for (const BugArriver::Group& group : pending) {
        s << std::uint32_t{0};
        s << group.bugs;
        s << group.delay;
    }
    s << arriver.next_wave_;
    io::write_string(s, arriver.pests_key_);
    s << arriver.groups_done_ << arriver.wave_index_;
    io::write_string(s, arriver.waves_name_key_);
    s << arriver.no_bugs_;
    return s;
}

io::IStream& operator>>(io::IStream& s, BugArriver& arriver) {
    arriver.reload_config();
    std::uint32_t ignored = 0;
    s >> ignored >> ignored;
    auto& pending = arriver.containers_->pending;
    pending.clear();
    // Each group takes at least its reserved u32, its entry count and its delay.
    std::uint32_t count = 0;
    if (!io::read_array_count(s, count, 12)) return s;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        BugArriver::Group group;
        s >> ignored;
        s >> group.bugs;
        s >> group.delay;
        if (s.ok()) pending.push_back(std::move(group));
    }
    std::int32_t value = 0;
    std::string text;
    if (s >> value) arriver.next_wave_ = value;
    if (io::read_string(s, text)) arriver.pests_key_ = text;
    if (s >> value) arriver.groups_done_ = value;
    if (s >> value) arriver.wave_index_ = value;
    if (io::read_string(s, text)) arriver.waves_name_key_ = text;
    if (s >> value) arriver.no_bugs_ = value;
    if (!s.ok()) return s;
    arriver.load_config();
    return s;
}

}  // namespace kolta::verdane
