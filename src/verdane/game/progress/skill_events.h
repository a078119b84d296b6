#pragma once
// The user's skill events: a game-events listener that counts the kills of each kind of
// bug through configured countdown lists and, when a countdown runs out, adds the entry's
// bonus amounts to what is pending for that kind ("attack_specific_<bug>"). The game
// screen takes the pending amounts and applies them to the character skills. Saved with
// the user's profile: pending, then the event lists.
#include <list>
#include <map>
#include <string>

#include "verdane/game/state/game_events_listener.h"

namespace kolta::fw::xml {
class XmlNodeReader;
}
namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::verdane {

class SkillEvents : public GameEventsListener {
public:
    struct Entry {
        float countdown = 0.0f;  // how many more events complete the entry
        std::map<std::string, float> bonuses;
    };
    using EventTable = std::map<std::string, std::list<Entry>>;

    SkillEvents() = default;
    // Copies what is pending and the lists; the copy joins no hub.
    SkillEvents(const SkillEvents& other) : pending_(other.pending_), events_(other.events_) {}
    SkillEvents& operator=(const SkillEvents& other);
    ~SkillEvents() override = default;

    // The event lists of "character/events" of the skills document (the game's own, or a
    // given one); what is pending stays.
    void load_config();
    void load_config(const fw::xml::XmlNodeReader& skills);

    void on_bug_die(Bug& bug) override;
    // The same counting for a plant's new product ("new_product_specific_<plant>", the
    // list "gather_product"); nothing for a plant without a game.
    void on_new_product(Vegetation& plant);

    // Hands what is pending to out (replacing it) and empties it; false, leaving out as it
    // was, when nothing is pending.
    bool take_pending(std::map<std::string, float>& out);

    std::map<std::string, float>& pending() { return pending_; }
    const std::map<std::string, float>& pending() const { return pending_; }
    EventTable& events() { return events_; }
    const EventTable& events() const { return events_; }

private:
    // One event of the key: its list (a copy of the template list when it has none and
    // its bonus is not maxed for the game) counts down once.
    void count(const std::string& key, const std::string& template_key, Game* game);

    std::map<std::string, float> pending_;
    EventTable events_;
};

// u32 version 0, the countdown, then the bonuses.
io::OStream& operator<<(io::OStream& s, const SkillEvents::Entry& entry);
io::IStream& operator>>(io::IStream& s, SkillEvents::Entry& entry);
// A u32 key count, then per key in order the key and its entries (a u32 count, where
// 0xFFFFFFFE marks a real count that follows, then each entry).
io::OStream& operator<<(io::OStream& s, const SkillEvents::EventTable& events);
io::IStream& operator>>(io::IStream& s, SkillEvents::EventTable& events);
// u32 version 0, pending, then the events.
io::OStream& operator<<(io::OStream& s, const SkillEvents& events);
io::IStream& operator>>(io::IStream& s, SkillEvents& events);

}  // namespace kolta::verdane
