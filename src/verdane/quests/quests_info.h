#pragma once
// What the running quests still need, as the player sees it: one entry per active task of
// every opened location (who gives it, its title, its location) with the needs read from
// the task's condition list, each with the amount the player has and the amount asked.
// The quest screen, the in-game quest panel and the dialog balloons refresh it right
// before they read it. It also carries the new-quest flag behind the highlighted quest
// button, and it is saved with the game. It does not decide whether a task may complete:
// the conditions do. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "verdane/quests/quest_towns.h"

namespace kolta {
class TextParams;
}
namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io
namespace kolta::fw_game {
class NamedProperties;
}

namespace kolta::verdane {

class Game;

class QuestsInfo {
public:
    enum NeedKind : std::int32_t {
        need_kind_mark = 0,
        need_kind_bouquets = 1,
        need_kind_items = 2,
        need_kind_global_shop_item = 3,
        need_kind_decoration = 4,
    };

    struct NeedData {
        NeedKind kind = need_kind_mark;
        std::string name;
        bool show_count = false;
        bool complete = false;
        std::int32_t have = 0;
        std::int32_t count = 0;
        std::string id;
        std::string param_name;
        std::string tooltip_key;
        std::string location;
        std::string name_list;
        bool operator==(const NeedData&) const = default;
    };

    struct QuestData {
        std::string holder;
        std::vector<NeedData> needs;
        std::string title_key;
        std::string quest_path;
        std::string task_path;
        std::string location;
        bool operator==(const QuestData&) const = default;
    };

    using Infos = std::map<std::string, QuestData>;

    QuestsInfo();
    ~QuestsInfo();
    QuestsInfo(const QuestsInfo&) = delete;
    QuestsInfo& operator=(const QuestsInfo&) = delete;

    // Rebuilds the entries from the active tasks of the towns of the opened locations among
    // location_1 to location_5; a later location's task replaces an earlier one of the same
    // path. The flag is left alone.
    void refresh(Game& game);
    // The same over the towns given, in their order.
    void refresh(Game& game, const std::vector<QuestTown>& towns);
    const Infos& infos() const { return *infos_; }
    Infos& infos() { return *infos_; }

    bool has_new_quest() const { return has_new_quest_; }
    void set_has_new_quest(bool value) { has_new_quest_ = value; }

    // "%" task path "/" param name "%" set to the need's count with thousands separators,
    // for every need of every entry. In design mode also offered to the text editors.
    void set_text_params(TextParams& params, Game& game) const;

    // Appends the needs of a condition record (keys "conditions", "conditions_prop_base"
    // and "property_manager_id"; none read when one is missing) to the entry.
    void read_needs(const fw_game::NamedProperties& conditions, QuestData& entry, Game& game) const;

private:
    std::unique_ptr<Infos> infos_;
    bool has_new_quest_ = false;
};

// u32 version 1, u32 entry count, each key and entry in key order, the flag byte. The
// task path is not written.
void write_quests_info(io::OStream& s, const QuestsInfo& info);
// Empties the entries, then reads any version (version 0 has no flag: false). Counts are
// checked against the bytes left; reading stops at the first failure, keeping the entries
// read before it.
void read_quests_info(io::IStream& s, QuestsInfo& info);

}  // namespace kolta::verdane
