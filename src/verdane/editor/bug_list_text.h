#pragma once
// The text of a wave group's "bugs" as the bug editor edits it: entries split at ";"
// (written back with "; "), each an optional "casual-" or "hardcore-", the bug name, its
// aura marks ("@" aura, "+" attack, "*" health, "#" speed, "$" prizes) and "!" to move on
// when hit. The editor keeps one SelectedBug per entry, with the bug's configured values
// beside the entry's own, and composes the text back from them. Main thread only.
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Fw {
class Image;
}

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class Aura;

// The bugs' configuration database.
inline constexpr const char* kBugsManagerId = "bugs";

struct SelectedBug {
    SelectedBug();
    ~SelectedBug();

    // Held by the previews' cache; may be null.
    Fw::Image* preview = nullptr;
    // Where the thumbnail was last drawn.
    int x = 0;
    int y = 0;
    std::string name;
    // The entry as it stands in the value, or as rebuilt after a numeric edit.
    std::string text;
    // The bug's configured values.
    float attack = 1.0f;
    float attack_speed = 1.0f;
    int exp = 1;
    int life = 1;
    float prize_k = 1.0f;
    int speed = 1;
    bool marked_for_deletion = false;
    bool move_on_hit = false;
    bool only_hardcore = false;
    bool only_casual = false;
    std::shared_ptr<Aura> modifiers;
    std::shared_ptr<fw::FwPropertyHolder> holder;
};

// The entry without its prefix and marks: the bug name.
std::string bare_bug_name(const std::string& text);
// "casual-", "hardcore-" or "".
std::string difficulty_prefix(const std::string& text);
// The entry of a selected bug as composed into the value.
std::string compose_entry(const SelectedBug& bug);
// The aura marks in the order "@", "+", "*", "#", "$".
std::string aura_text(const Aura& aura);

// The entries of one value text.
class BugListText {
public:
    // The preview of a bug folder, or null.
    using Previews = std::function<Fw::Image*(const std::string& folder)>;

    explicit BugListText(std::string value = std::string(), Previews previews = {});

    const std::string& value() const { return value_; }
    void set_value(std::string value) { value_ = std::move(value); }
    const std::list<std::shared_ptr<SelectedBug>>& entries() const { return entries_; }
    std::list<std::shared_ptr<SelectedBug>>& entries() { return entries_; }
    SelectedBug* current() const { return current_; }
    void set_current(SelectedBug* bug) { current_ = bug; }

    // Rebuilds the entries when the value changed since the last reading; the last entry
    // becomes current. True when it rebuilt them.
    bool read_value();
    // The value from the entries, in order.
    void compose_value();
    // The numeric editors' texts by name ("attack_k", "health_k", "speed_k",
    // "garant_prizes") into the current entry's aura, and its text rebuilt.
    void apply_numeric_edit(const std::vector<std::pair<std::string, std::string>>& boxes);
    // Entries marked for deletion leave, the value composed after each.
    void remove_marked();

private:
    std::string value_;
    std::string parsed_;
    bool read_once_ = false;
    Previews previews_;
    std::list<std::shared_ptr<SelectedBug>> entries_;
    SelectedBug* current_ = nullptr;
};

}  // namespace kolta::verdane
