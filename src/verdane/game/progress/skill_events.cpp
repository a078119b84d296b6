#include "verdane/game/progress/skill_events.h"

#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "kolta/xml/xml_node_reader.h"
#include "verdane/creatures/bug.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/progress/character_skills.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/profiles/user.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {

SkillEvents& SkillEvents::operator=(const SkillEvents& other) {
    pending_ = other.pending_;
    events_ = other.events_;
    return *this;
}

void SkillEvents::load_config() { load_config(skills_xml()); }

void SkillEvents::load_config(const fw::xml::XmlNodeReader& skills) {
    events_.clear();
    const auto node = skills.node("character/events");
    if (!node) return;
    for (const auto& event : node->children()) {
        auto& list = events_[event->name()];
        for (const auto& entry_node : event->children()) {
            Entry entry;
            if (const auto* value = entry_node->find_attribute("value")) entry.countdown = value->text_as_float();
            for (const auto& bonus : entry_node->children())
                if (const auto* k = bonus->find_attribute("k")) entry.bonuses[bonus->name()] += k->text_as_float();
            list.push_back(std::move(entry));
        }
    }
}

void SkillEvents::count(const std::string& key, const std::string& template_key, Game* game) {
    if (!events_.count(key)) {
        User* player = game ? game->user() : nullptr;
        if (player && player->skills().is_bonus_maxed(key)) return;
        const auto found = events_.find(template_key);
        if (found == events_.end()) return;
        events_[key] = found->second;
    }
    auto list = events_.find(key);
    if (list->second.empty()) {
        events_.erase(list);
        return;
    }
    Entry& entry = list->second.front();
    entry.countdown -= 1.0f;
    if (entry.countdown > 0.0f) return;
    for (const auto& [bonus, amount] : entry.bonuses) pending_[key] += amount;
    list->second.pop_front();
    if (list->second.empty()) events_.erase(list);
}

void SkillEvents::on_bug_die(Bug& bug) {
    count("attack_specific_" + bug.name(), "kill_bugs_specific", bug.farm() ? bug.farm()->game() : nullptr);
}

void SkillEvents::on_new_product(Vegetation& plant) {
    Farm* farm = plant.ridge() ? plant.ridge()->farm() : nullptr;
    Game* game = farm ? farm->game() : nullptr;
    if (!game) return;
    count("new_product_specific_" + plant.name(), "gather_product", game);
}

bool SkillEvents::take_pending(std::map<std::string, float>& out) {
    if (pending_.empty()) return false;
    out = std::move(pending_);
    pending_.clear();
    return true;
}

io::OStream& operator<<(io::OStream& s, const SkillEvents::Entry& entry) {
    s << std::uint32_t(0);
    s.put_number(entry.countdown);
    return io::operator<<(s, entry.bonuses);
}

io::IStream& operator>>(io::IStream& s, SkillEvents::Entry& entry) {
    std::uint32_t version = 0;
    s >> version;
    s.read_number(entry.countdown);
    return io::operator>>(s, entry.bonuses);
}

io::OStream& operator<<(io::OStream& s, const SkillEvents::EventTable& events) {
    s << std::uint32_t(events.size());
    for (const auto& [key, list] : events) {
        if (!s.ok()) break;
        io::write_string(s, key);
        s << std::uint32_t(list.size());
        for (const auto& entry : list) {
            if (!s.ok()) break;
            s << entry;
        }
    }
    return s;
}

io::IStream& operator>>(io::IStream& s, SkillEvents::EventTable& events) {
    events.clear();
    std::uint32_t count = 0;
    // A key and an empty list take at least 8 bytes; an entry at least 12.
    if (!io::read_plain_count(s, count, 8)) return s;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string key;
        io::read_string(s, key);
        std::uint32_t entry_count = 0;
        if (!io::read_array_count(s, entry_count, 12)) break;
        std::list<SkillEvents::Entry> list;
        for (std::uint32_t j = 0; j < entry_count && s.ok(); ++j) {
            SkillEvents::Entry entry;
            s >> entry;
            if (s.ok()) list.push_back(std::move(entry));
        }
        if (s.ok()) events[std::move(key)] = std::move(list);
    }
    return s;
}

io::OStream& operator<<(io::OStream& s, const SkillEvents& events) {
    s << std::uint32_t(0);
    io::operator<<(s, events.pending());
    return s << events.events();
}

io::IStream& operator>>(io::IStream& s, SkillEvents& events) {
    std::uint32_t version = 0;
    s >> version;
    io::operator>>(s, events.pending());
    if (!s.ok()) return s;
    return s >> events.events();
}

}  // namespace kolta::verdane
