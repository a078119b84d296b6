#pragma once
// The game and scene objects of the farm's hidden-object mini game: the engine's hint,
// inventory, task and find-by-contour objects, each saved behind a version word 0 of its
// own (a newer word fails the stream) and each making the farm's control for the
// interface. The inventory shows the engine's dock-like panel alone, without the title
// line of the engine's hidden-object inventory. Main thread only.
#include <cstdint>
#include <memory>

#include "fw_game/lw_engine/actions/necessary_objects_by_contour.h"
#include "fw_game/lw_engine/game_objects/tasks_game_object.h"
#include "fw_game/lw_engine/variants/quillmere3_hint_control.h"
#include "fw_game/lw_engine/variants/quillmere3_inventory.h"

namespace kolta::verdane {

class HiddenMiniGameHintGameObject : public fw_game::lw_engine::Quillmere3HintGameObject {
public:
    static constexpr uint32_t version = 0;
    ~HiddenMiniGameHintGameObject() override;
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    // The farm's hint-and-skip corner (HiddenMiniGameHintGameObjectControl).
    std::shared_ptr<fw::Control> create_control() override;
};

class HiddenMiniGameInventoryGameObject : public fw_game::lw_engine::Quillmere3InventoryGameObject {
public:
    static constexpr uint32_t version = 0;
    ~HiddenMiniGameInventoryGameObject() override;
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    // The dock-like panel, no title.
    std::shared_ptr<fw_game::lw_engine::InventoryControl> create_control() override;
};

class HiddenMiniGameTaskGameObject : public fw_game::lw_engine::TasksGameObject {
public:
    static constexpr uint32_t version = 0;
    ~HiddenMiniGameTaskGameObject() override;
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    // The farm's current-task panel (HiddenMiniGameTasksControl).
    std::shared_ptr<fw_game::lw_engine::BaseTasksControl> create_control() override;
};

class HiddenMiniGameNecessaryObjectsByContourSceneObject
    : public fw_game::lw_engine::NecessaryObjectsByContourSceneObject {
public:
    static constexpr uint32_t version = 0;
    ~HiddenMiniGameNecessaryObjectsByContourSceneObject() override;
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    std::shared_ptr<fw_game::lw_engine::NecessaryObjectsByContourControl> make_control() override;
};

}  // namespace kolta::verdane
