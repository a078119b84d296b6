#pragma once
// The host of the bee rondo. It keeps the puzzle state for its whole life and saves it:
// placing a roll or a bee takes the item out of the inventory, so a scene change or a
// saved game must not forget the placements.
#include <memory>
#include <string>

#include "fw_game/lw_engine/mini_games/mini_game_scene_object.h"
#include "kolta/fw/mini_games/bee_rondo_mini_game_control.h"

namespace kolta::fw_game::lw_engine {

class BeeRondoMiniGameSceneObject : public BaseMiniGameSceneObject {
public:
    using Data = fw::mini_games::BeeRondoMiniGameControl::SaveableData;
    // Version 1 adds the puzzle state after the host's record; version 0 carries none.
    static constexpr uint32_t record_version = 1;

    BeeRondoMiniGameSceneObject();
    explicit BeeRondoMiniGameSceneObject(std::string name);
    ~BeeRondoMiniGameSceneObject() override;

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void deactivate() override;
    // Shown through the host's fade unless "need_attach_effect" is false, then attached
    // as it is with the order -1.
    void create_control() override;
    bool offer_item(const std::string& item_name, const math::Point2<int>& point) override;

    const std::shared_ptr<fw::mini_games::BeeRondoMiniGameControl>& game_control() const { return control_; }
    const std::shared_ptr<Data>& data() const { return data_; }

private:
    std::shared_ptr<fw::mini_games::BeeRondoMiniGameControl> control_;
    std::shared_ptr<Data> data_;
};

}  // namespace kolta::fw_game::lw_engine
