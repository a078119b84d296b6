#pragma once
// The host of swap blocks: it owns and saves the table for its whole life, hands the
// board the blocks brought from the inventory and runs their "/on_place_block/" actions.
#include <memory>
#include <string>

#include "fw_game/lw_engine/mini_games/mini_game_scene_object.h"
#include "kolta/fw/mini_games/swap_blocks_mini_game_control.h"

namespace kolta::fw_game::lw_engine {

class SwapBlocksMiniGameSceneObject : public BaseMiniGameSceneObject {
public:
    using Data = fw::mini_games::SwapBlocksMiniGameControl::SaveableData;

    SwapBlocksMiniGameSceneObject();
    explicit SwapBlocksMiniGameSceneObject(std::string name);
    ~SwapBlocksMiniGameSceneObject() override;

    // u32 0, the host's record, then the table.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void deactivate() override;
    void create_control() override;
    // Accepted or not, the item is dealt with: a refused one flies back.
    bool offer_item(const std::string& item_name, const math::Point2<int>& point) override;

    const std::shared_ptr<fw::mini_games::SwapBlocksMiniGameControl>& game_control() const { return control_; }
    const std::shared_ptr<Data>& data() const { return data_; }

private:
    std::shared_ptr<fw::mini_games::SwapBlocksMiniGameControl> control_;
    std::shared_ptr<Data> data_;
};

}  // namespace kolta::fw_game::lw_engine
