#include "fw_game/lw_engine/game_objects/engine_dialogs.h"

#include "framework/fw_app_base.h"
#include "framework/render/d3d_screen_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/lw_engine/controls/dialog_cursor_drawer.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "kolta/fw/dialogs/dialog_page.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/io/ptr_io.h"

namespace kolta::fw_game::lw_engine {

namespace {

// The resources of the game that owns the resources object's scene, looked up anew on
// every call; null when any link is missing.
GameResources* game_resources_of(const SceneResourcesObject& resources_object) {
    const logic::BaseScene* scene = resources_object.scene();
    return scene ? game_resources_of_game(scene->game()) : nullptr;
}

class AppCursorHost final : public DialogCursorHost {
public:
    bool custom_cursors_enabled() override {
        Fw::FwAppBase* app = Fw::GetApp();
        return app && app->custom_cursors_;
    }
    void set_cursor_drawer(int number, std::shared_ptr<Fw::BaseCursorDrawer> drawer) override {
        if (Fw::FwAppBase* app = Fw::GetApp()) app->SetCursorDrawer(number, std::move(drawer));
    }
    void set_cursor(int number) override {
        if (Fw::FwAppBase* app = Fw::GetApp()) app->SetCursor(number);
    }
};

DialogCursorHost* installed_cursor_host = nullptr;

}  // namespace

DialogCursorHost& dialog_cursor_host() {
    static AppCursorHost app;
    return installed_cursor_host ? *installed_cursor_host : app;
}

void set_dialog_cursor_host(DialogCursorHost* host) { installed_cursor_host = host; }

LWDialogControl::~LWDialogControl() { set_skip_cursor(false); }

void LWDialogControl::update(float dt) {
    gui::DialogControl::update(dt);
    const bool page_skips = !pages().empty() && pages().front()->can_skip();
    set_skip_cursor(deny_skip() <= 0.0f && !no_skip_ && page_skips && dialog_cursor_host().custom_cursors_enabled());
}

void LWDialogControl::set_skip_cursor(bool on) {
    if (on == skip_cursor_shown_) return;
    auto* scene_resources = dynamic_cast<DialogResources*>(resources().get());
    if (!scene_resources) return;
    const auto owner = scene_resources->resources_object();
    const logic::BaseScene* scene = owner ? owner->scene() : nullptr;
    if (!scene || !scene->game()) return;
    DialogCursorHost& host = dialog_cursor_host();
    if (on) {
        if (host.custom_cursors_enabled()) {
            cursor_drawer_ = std::make_shared<DialogCursorDrawer>(*scene_resources);
            host.set_cursor_drawer(skip_cursor_number, cursor_drawer_);
            host.set_cursor(skip_cursor_number);
        }
        skip_cursor_shown_ = true;
        return;
    }
    host.set_cursor_drawer(skip_cursor_number, nullptr);
    cursor_drawer_.reset();
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*owner)) dispatcher->dispatch(logic::SetCursorAction("normal"));
    skip_cursor_shown_ = false;
}

LWDialogManager::LWDialogManager(std::function<void()> on_begin, gui::ReadActionsFunction read_actions,
                                 gui::PlaySoundFunction play_sound)
    : gui::DialogManager(std::move(on_begin), std::move(read_actions), std::move(play_sound), is_design_mode()) {}

LWDialogManager::~LWDialogManager() = default;

void LWDialogManager::detach() {
    if (const auto& shown = control(); shown && shown->get_parent()) shown->detach();
}

std::shared_ptr<gui::DialogControl> LWDialogManager::create_control(
    std::shared_ptr<gui::DialogSpotFactory> spot_factory, std::shared_ptr<gui::DialogResources> resources,
    std::shared_ptr<gui::DialogPageActionDispatcher> dispatcher, const std::string& path, std::string manager_id,
    const gui::ReadActionsFunction& read_actions, const gui::PlaySoundFunction& play_sound, bool design_mode,
    int32_t start_page) {
    return std::make_shared<LWDialogControl>(std::move(spot_factory), std::move(resources), std::move(dispatcher),
                                             path, std::move(manager_id), read_actions, play_sound, design_mode,
                                             start_page);
}

DialogResources::DialogResources(const std::shared_ptr<SceneResourcesObject>& resources_object)
    : resources_object_(resources_object) {}

void DialogResources::save(io::OStream& s) const { s << version << resources_object_.lock(); }

void DialogResources::load(io::IStream& s) {
    resources_object_.reset();
    if (!read_block_version(s, version)) return;
    std::weak_ptr<SceneResourcesObject> read;
    s >> read;
    if (s.ok()) resources_object_ = read;
}

std::shared_ptr<Fw::Image> DialogResources::image(const std::string& name, bool common) {
    auto resources_object = resources_object_.lock();
    if (!resources_object) return nullptr;
    if (!common) return resources_object->image(name);
    GameResources* game = game_resources_of(*resources_object);
    return game ? game->get_image(name) : nullptr;
}

std::shared_ptr<fw::a3d::Animation> DialogResources::animation(const std::string& name, bool common) {
    auto resources_object = resources_object_.lock();
    if (!resources_object) return nullptr;
    if (!common) return resources_object->animation(name);
    GameResources* game = game_resources_of(*resources_object);
    return game ? game->get_animation(name) : nullptr;
}

std::shared_ptr<Fw::Font> DialogResources::font(const std::string& name, bool common) {
    auto resources_object = resources_object_.lock();
    if (!resources_object || !common) return nullptr;
    GameResources* game = game_resources_of(*resources_object);
    return game ? game->get_font(name) : nullptr;
}

void DialogResources::release_resource(const std::string& name, bool common) {
    if (common) {
        // The game's resources serve every scene: they stay.
        if (is_design_mode())
            show_design_message("warning", "диалоговый common ресурс не может быть выгружен - " + name);
        return;
    }
    if (auto resources_object = resources_object_.lock()) resources_object->mark_unloaded(name);
}

}  // namespace kolta::fw_game::lw_engine
