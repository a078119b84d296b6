#pragma once
// The find-by-name task of the Quillmere 3 scenes: a found item burns out where it lies
// instead of flying to the list, and its name stays in the list's grid, struck out, in a
// fixed cell until a new name needs the cell. Each task context keeps its own cells, and
// the cells are saved. Everything else is the plain find-by-name task. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/controls/quillmere3_necessary_objects_by_name_control.h"

namespace kolta::fw_game::lw_engine {

class Quillmere3NecessaryObjectsByNameSceneObject : public NecessaryObjectsByNameSceneObject {
public:
    static constexpr uint32_t version = 0;
    static constexpr float default_remove_from_list_delay = 0.25f;

    Quillmere3NecessaryObjectsByNameSceneObject();
    ~Quillmere3NecessaryObjectsByNameSceneObject() override;

    // u32 0, the plain task's block, then per task context its cells in order.
    void save(io::OStream& s) const override;
    // A newer version fails the stream; counts are checked against the bytes left.
    void load(io::IStream& s) override;
    void activate() override;
    void deactivate() override;

    // The found item's cell keeps its name, struck out, and is free for the next name.
    void on_removed_from_list(size_t position) override;
    std::shared_ptr<ByNameListPanel> make_control() override;
    // The burn-out at the item's place; it counts as arrived remove_from_list_delay after
    // the click whatever the length of its animation.
    std::shared_ptr<BaseRenderable> make_take_renderable(const Item& item, math::Point2<int> target,
                                                         math::Dimensions2<int> slot_size) override;

    size_t cell_for(const std::string& context, const std::string& name, const std::wstring& title);
    size_t cell_count() const;
    ByNameGridCell cell_at(size_t index) const;
    const std::map<std::string, std::vector<ByNameGridCell>>& cells() const { return cells_; }
    float remove_from_list_delay() const { return remove_from_list_delay_; }

private:
    void handle_own_action(const logic::BaseAction& action);

    std::map<std::string, std::vector<ByNameGridCell>> cells_;
    float remove_from_list_delay_ = 0.0f;
    std::shared_ptr<logic::ActionSubscriptions> own_subscriptions_;
    std::shared_ptr<kolta::fw::FwPropertyHolder> delay_holder_;
};

}  // namespace kolta::fw_game::lw_engine
