#pragma once
// Two small clickable scene objects made from a level's "object_type": a text laid out
// by the text markup from the skin's texts (so it follows the language), placed by its
// alignments, and a push button with a picture per state whose press and release over it
// announce "game_button_open" and run its own action list. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"

namespace kolta::fw {
class FwPropertyHolder;
class TextMarkup;
}  // namespace kolta::fw

namespace kolta::fw_game::lw_engine {

class TextSceneObjectRenderable;

// "left" 0, "center" 1, "right" 2; anything else 0.
int32_t horizontal_alignment(const std::string& word);
// "top" 0, "center" 1, "bottom" 2; anything else 0.
int32_t vertical_alignment(const std::string& word);

class TextSceneObject : public MaterialSceneObject {
public:
    static constexpr uint32_t version = 0;

    TextSceneObject();
    explicit TextSceneObject(std::string name, int32_t deep_level = 0);
    ~TextSceneObject() override;

    // u32 version, then the material object; the text is rebuilt from configuration.
    void save(io::OStream& s) const override;
    // A newer version fails the stream.
    void load(io::IStream& s) override;
    void on_detached() override;
    void init_properties() override;
    std::shared_ptr<SceneObjectRenderableInterface> create_renderable(SceneResourcesObject* resources) override;

    const std::shared_ptr<fw::TextMarkup>& markup() const { return markup_; }
    int32_t h_align() const { return h_align_; }
    int32_t v_align() const { return v_align_; }
    std::shared_ptr<TextSceneObjectRenderable> text_renderable() const { return renderable_.lock(); }

private:
    void set_text_key(const std::string& key);
    void set_h_align_word(const std::string& word);
    void set_v_align_word(const std::string& word);
    void markup_changed();

    std::shared_ptr<fw::TextMarkup> markup_;
    int32_t h_align_ = 0;
    int32_t v_align_ = 0;
    std::weak_ptr<TextSceneObjectRenderable> renderable_;
    std::shared_ptr<fw::FwPropertyHolder> text_holder_;
    std::shared_ptr<fw::FwPropertyHolder> language_holder_;
};

class ButtonSceneObject : public MaterialSceneObject {
public:
    static constexpr uint32_t version = 0;

    ButtonSceneObject();
    explicit ButtonSceneObject(std::string name, int32_t deep_level = 0);
    ~ButtonSceneObject() override;

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void on_attached() override;
    void on_detached() override;
    void on_mouse_over() override;
    void on_mouse_leave() override;
    void on_click(math::Point2<int> where) override;
    void on_mouse_up(math::Point2<int> where) override;

    // The picture of a state word ("active", "selected", "" for normal) on a picture
    // renderable: "buttons/<resource id>_<word>", or the plain picture when that is missing.
    void show_state_image(const std::string& word);
    // The resource name that word shows.
    std::string state_image_name(const std::string& word) const;

    bool pressed() const { return pressed_; }
    const ActionList& actions() const { return actions_; }

private:
    bool pressed_ = false;
    ActionList actions_;
    std::shared_ptr<fw::FwPropertyHolder> button_holder_;
    std::shared_ptr<fw::FwPropertyHolder> actions_holder_;
};

}  // namespace kolta::fw_game::lw_engine
