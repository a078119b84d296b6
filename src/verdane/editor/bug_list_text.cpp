#include "verdane/editor/bug_list_text.h"

#include <cstdlib>

#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/farm/aura.h"

namespace kolta::verdane {

namespace {
constexpr const char* kCasual = "casual-";
constexpr const char* kHardcore = "hardcore-";

bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The decimal value of a box's text: the leading number, 0 when there is none.
float decimal_of(const std::string& text) { return static_cast<float>(std::strtod(text.c_str(), nullptr)); }
int integer_of(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

// Blanks that the list's splitting would take from an entry's ends.
std::string trimmed(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= 32) ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32) --last;
    return text.substr(first, last - first);
}
}  // namespace

SelectedBug::SelectedBug() : modifiers(std::make_shared<Aura>()) {}
SelectedBug::~SelectedBug() = default;

std::string bare_bug_name(const std::string& text) {
    // Only a difficulty's prefix is cut off, as the bug arrival does: the rest of a name
    // with a dash in it is the bug's name, and composing it keeps it whole.
    std::string name = text.substr(difficulty_prefix(text).size());
    for (const char mark : {'@', '#', '!', '*', '$', '+'})
        if (const auto at = name.find(mark); at != std::string::npos) name.erase(at);
    return name;
}

std::string difficulty_prefix(const std::string& text) {
    if (starts_with(text, kCasual)) return kCasual;
    if (starts_with(text, kHardcore)) return kHardcore;
    return std::string();
}

std::string aura_text(const Aura& aura) { return aura.to_string(); }

std::string compose_entry(const SelectedBug& bug) {
    std::string entry;
    if (bug.only_casual) entry += kCasual;
    if (bug.only_hardcore) entry += kHardcore;
    entry += bug.name;
    if (bug.modifiers) entry += aura_text(*bug.modifiers);
    if (bug.move_on_hit) entry += "!";
    return entry;
}

BugListText::BugListText(std::string value, Previews previews)
    : value_(std::move(value)), previews_(std::move(previews)) {}

bool BugListText::read_value() {
    if (read_once_ && value_ == parsed_) return false;
    read_once_ = true;
    parsed_ = value_;
    entries_.clear();
    current_ = nullptr;
    const bool configured = fw::property_manager(kBugsManagerId) != nullptr;
    for (const std::string& raw : split_semicolon_list(value_)) {
        // Control characters at the ends are blanks to the entry, as they are to the list's
        // splitting after a ";": the entry reads the same wherever it stands.
        const std::string piece = trimmed(raw);
        auto bug = std::make_shared<SelectedBug>();
        // "casual- X" names X: a name read with blanks would lose them once composed.
        bug->name = trimmed(bare_bug_name(piece));
        std::string folder = bug->name;
        if (configured) {
            bug->holder = std::make_shared<fw::FwPropertyHolder>("root/bugs/" + bug->name, kBugsManagerId);
            folder = bug->holder->value("folder", bug->name);
            bug->attack = bug->holder->float_value("attack", 1.0f);
            bug->attack_speed = bug->holder->float_value("attack_speed", 1.0f);
            bug->exp = bug->holder->int_value("exp", 1);
            bug->life = bug->holder->int_value("life", 1);
            bug->prize_k = bug->holder->float_value("prize_k", 1.0f);
            bug->speed = bug->holder->int_value("speed", 1);
        }
        if (previews_ && !bug->name.empty()) bug->preview = previews_(folder);
        bug->text = piece;
        std::string marks = piece;
        bug->modifiers->parse(marks);
        bug->move_on_hit = piece.find('!') != std::string::npos;
        const std::string prefix = difficulty_prefix(piece);
        bug->only_casual = prefix == kCasual;
        bug->only_hardcore = prefix == kHardcore;
        entries_.push_back(bug);
        current_ = bug.get();
    }
    return true;
}

void BugListText::compose_value() {
    value_.clear();
    bool first = true;
    std::string entry;
    for (const auto& bug : entries_) {
        if (!first) value_ += "; ";
        first = false;
        entry = compose_entry(*bug);
        value_ += entry;
    }
    // An empty entry takes a turn of the group's arrival and spawns nothing, so it stays: in
    // front the "; " after it keeps it, at the end it needs a closing ";", since the list's
    // splitting drops an empty tail.
    if (!entries_.empty() && entry.empty()) value_ += ";";
}

void BugListText::apply_numeric_edit(const std::vector<std::pair<std::string, std::string>>& boxes) {
    if (!current_) return;
    Aura& aura = *current_->modifiers;
    for (const auto& [name, text] : boxes) {
        if (name == "attack_k") aura.set_attack_k(decimal_of(text));
        else if (name == "speed_k") aura.set_speed_k(decimal_of(text));
        else if (name == "health_k") aura.set_life_k(decimal_of(text));
        else if (name == "garant_prizes") aura.set_prizes_count(integer_of(text));
    }
    std::string entry = current_->name + aura_text(aura);
    if (current_->move_on_hit) entry += "!";
    if (current_->only_casual) entry = kCasual + entry;
    if (current_->only_hardcore) entry = kHardcore + entry;
    current_->text = entry;
}

void BugListText::remove_marked() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!(*it)->marked_for_deletion) {
            ++it;
            continue;
        }
        if (it->get() == current_) current_ = nullptr;
        it = entries_.erase(it);
        compose_value();
    }
}

}  // namespace kolta::verdane
