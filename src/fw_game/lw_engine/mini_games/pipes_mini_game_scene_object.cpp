#include "fw_game/lw_engine/mini_games/pipes_mini_game_scene_object.h"

#include <algorithm>

#include "framework/images/memory_image.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/mini_games/mini_game_helpers.h"
#include "fw_game/lw_engine/mini_games/pipes_mini_game_control.h"
#include "fw_game/lw_engine/objects/renderables/alpha_fader_image_renderable.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/value_text.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

using pipes::PipeNode;

namespace {

// One stored piece picture: the sides it shows (top, right, bottom, left) as drawn.
struct PieceSuffix {
    const char* suffix;
    PipeNode node;
    int turns;
};

const PieceSuffix piece_suffixes[] = {
    {"/lr", PipeNode(0, 1, 0, 1), 2},
    {"/lrb", PipeNode(0, 1, 1, 1), 4},
    {"/ltrb", PipeNode(1, 1, 1, 1), 1},
    {"/rb", PipeNode(0, 1, 1, 0), 4},
};

}  // namespace

PipesMiniGameSceneObject::PipesMiniGameSceneObject() = default;

PipesMiniGameSceneObject::PipesMiniGameSceneObject(std::string name) : name_(std::move(name)) {}

PipesMiniGameSceneObject::~PipesMiniGameSceneObject() {
    if (control_) control_->release_host();
}

BrevinorScene* PipesMiniGameSceneObject::owner() const { return owning_scene(*this); }

std::string PipesMiniGameSceneObject::config_path() const { return mini_game_config_path(owner(), name_); }

std::string PipesMiniGameSceneObject::manager_id() const { return scene_manager_id(owner()); }

void PipesMiniGameSceneObject::save(io::OStream& s) const {
    s << version;
    io::write_string(s, name_);
    board_.save(s);
    io::write_byte(s, solved_);
}

void PipesMiniGameSceneObject::load(io::IStream& s) {
    if (!read_block_version(s, version)) return;
    std::string name;
    io::read_string(s, name);
    pipes::PipesBoard board;
    board.load(s);
    bool solved = false;
    io::read_byte(s, solved);
    if (!s.ok()) return;
    name_ = std::move(name);
    board_ = std::move(board);
    solved_ = solved;
    restored_ = true;
}

void PipesMiniGameSceneObject::drop_built() {
    piece_images_.clear();
    if (control_) {
        control_->release_host();
        control_->detach();
    }
    control_.reset();
    board_holder_.reset();
    chains_holder_.reset();
    node_holders_.clear();
    start_actions_holder_.reset();
    complete_actions_holder_.reset();
    wrong_submit_actions_holder_.reset();
    fade_in_.reset();
    fade_out_.reset();
}

void PipesMiniGameSceneObject::activate() {
    drop_built();
    BrevinorScene* scene = owner();
    hold_scene_input(scene, input_locked_);
    lend_hints(scene, [this](const std::shared_ptr<RenderableSceneObject>&) { return hint(); }, &hint_price_);
}

void PipesMiniGameSceneObject::deactivate() {
    BrevinorScene* scene = owner();
    take_back_hints(scene);
    release_scene_input(scene, input_locked_);
    if (fade_in_) fade_in_->finish();
    if (fade_out_) fade_out_->finish();
    drop_built();
}

void PipesMiniGameSceneObject::run(const ActionList& actions) {
    if (BrevinorScene* scene = owner(); scene && !actions.empty()) dispatch_custom_actions(actions, *scene);
}

void PipesMiniGameSceneObject::add_renderable(const std::shared_ptr<AlphaFaderImageRenderable>& renderable) {
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this))
        dispatcher->dispatch(logic::AddRenderableAction(renderable, 0, 2));
}

std::shared_ptr<AlphaFaderImageRenderable> PipesMiniGameSceneObject::fade(float from, float to) {
    auto picture = fw::capture_control_memory_image(*control_);
    if (!picture) {
        picture = std::make_shared<Fw::MemoryImage>();
        picture->Create(1, 1);
        picture->GetBits()[0] = 0;
    }
    auto renderable = std::make_shared<AlphaFaderImageRenderable>(std::move(picture), 0, from, to, fade_seconds, true);
    renderable->set_position(control_->get_absolute_position());
    return renderable;
}

void PipesMiniGameSceneObject::bind_actions(std::shared_ptr<fw::FwPropertyHolder>& holder, const char* sub_path,
                                            ActionList& list) {
    holder = std::make_shared<fw::FwPropertyHolder>(config_path() + sub_path, manager_id());
    const std::string path = holder->path(), manager = holder->manager_id();
    holder->value("actions", "", properties::make_property_value_updater<const std::string&>(
                                     [&list, path, manager](const std::string& ids) {
                                         list = enum_actions(ids, path, manager);
                                     }));
}

void PipesMiniGameSceneObject::create_control() {
    build_piece_images();
    if (!restored_) {
        board_holder_ = std::make_shared<fw::FwPropertyHolder>(config_path() + "/board", manager_id());
        board_holder_->dimensions_value("dimensions", {0, 0},
                                        properties::make_property_value_updater<const math::Dimensions2<int>&>(
                                            [this](const math::Dimensions2<int>& size) {
                                                on_dimensions_changed(size.width, size.height);
                                            }));
        chains_holder_ = std::make_shared<fw::FwPropertyHolder>(config_path() + "/target_chains", manager_id());
        chains_holder_->int_value("count", 0, properties::make_property_value_updater<int>([this](int count) {
                                      on_chains_count_changed(count);
                                  }));
    }
    control_ = std::make_shared<PipesMiniGameControl>(*this);
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this))
        dispatcher->dispatch(logic::AttachControlAction(control_.get(), 1, -1));
    control_->refresh();
    if (!restored_) {
        control_->update(0);
        fade_in_ = fade(0.0f, 1.0f);
        control_->hide();
        const std::weak_ptr<PipesMiniGameControl> shown = control_;
        fade_in_->set_on_finished([shown] {
            if (auto control = shown.lock()) control->set_visible(true);
        });
        add_renderable(fade_in_);
    }
    bind_actions(start_actions_holder_, "/on_start_actions", start_actions_);
    bind_actions(complete_actions_holder_, "/actions", complete_actions_);
    bind_actions(wrong_submit_actions_holder_, "/wrong_submit_actions", wrong_submit_actions_);
}

void PipesMiniGameSceneObject::update(float dt) {
    if (fade_in_ && fade_in_->is_finished()) fade_in_.reset();
    if (fade_out_ && fade_out_->is_finished()) {
        fade_out_.reset();
        finished_ = true;
    }
    if (control_) {
        if (start_actions_pending_ && !restored_) {
            start_actions_pending_ = false;
            run(start_actions_);
        }
        control_->update(dt);
    } else if (owner() && resources_idle()) {
        create_control();
    }
    if (solved_ && control_ && !fade_out_ && !finished_) {
        fade_out_ = fade(1.0f, 0.0f);
        control_->finish_controllers();
        control_->hide();
        add_renderable(fade_out_);
    }
    if (finished_) {
        run(complete_actions_);
        if (logic::BaseScene* scene = this->scene()) auto self = scene->remove_object(this);
    }
}

void PipesMiniGameSceneObject::submit() {
    solved_ = board_.is_solved();
    if (!solved_) run(wrong_submit_actions_);
}

float PipesMiniGameSceneObject::hint() {
    if (control_) control_->show_hint();
    return hint_price_;
}

void PipesMiniGameSceneObject::on_dimensions_changed(int width, int height) {
    // A negative size from the data would turn into a huge unsigned one.
    const auto limit = [](int value) { return uint32_t(std::clamp(value, 0, int(pipes::PipesBoard::max_side))); };
    board_.resize(limit(width), limit(height));
    node_holders_.clear();
    const std::string base = config_path() + "/board";
    for (uint32_t y = 0; y < board_.height(); ++y) {
        for (uint32_t x = 0; x < board_.width(); ++x) {
            auto holder = std::make_shared<fw::FwPropertyHolder>(
                base + "/y_" + std::to_string(y) + "/x_" + std::to_string(x), manager_id());
            node_holders_.push_back(holder);
            holder->value("connectors", "0; 0; 0; 0",
                          properties::make_property_value_updater<const std::string&>(
                              [this, x, y](const std::string& text) { on_connectors_changed(text, x, y); }));
        }
    }
}

void PipesMiniGameSceneObject::on_connectors_changed(const std::string& text, uint32_t x, uint32_t y) {
    std::vector<int> values;
    kolta::parse_int_list(text, values);
    if (values.size() != 4 || x >= board_.width() || y >= board_.height()) return;
    PipeNode& node = board_.node(x, y);
    for (size_t d = 0; d < 4; ++d) node.set_kind(pipes::PipeDirection(d), values[d]);
    if (control_) control_->refresh();
}

void PipesMiniGameSceneObject::on_chains_count_changed(int count) {
    count = std::min(count, max_chains);
    board_.clear_chains();
    if (count < 1) return;
    for (int i = 1; i <= count; ++i) {
        fw::FwPropertyHolder holder(config_path() + "/target_chains/target_" + std::to_string(i), manager_id());
        const auto start = holder.point_value("start", {0, 0});
        const auto end = holder.point_value("end", {0, 0});
        pipes::TargetChain chain;
        chain.type = holder.int_value("type", 0);
        // A negative cell stays off the board: its chain is never joined.
        chain.start = {uint32_t(start.x), uint32_t(start.y)};
        chain.end = {uint32_t(end.x), uint32_t(end.y)};
        board_.add_chain(chain);
    }
}

std::shared_ptr<Fw::MemoryImage> PipesMiniGameSceneObject::turn_image(const Fw::MemoryImage& image) {
    const int width = image.GetWidth(), height = image.GetHeight();
    auto turned = std::make_shared<Fw::MemoryImage>();
    turned->Create(std::max(height, 1), std::max(width, 1));
    uint32_t* out = turned->GetBits();
    std::fill_n(out, size_t(turned->GetWidth()) * size_t(turned->GetHeight()), 0u);
    if (width != height || width == 0) return turned;
    const uint32_t* in = const_cast<Fw::MemoryImage&>(image).GetBits();
    const int size = width;
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c) out[size_t(c) * size_t(size) + size_t(size - 1 - r)] = in[size_t(r) * size_t(size) + size_t(c)];
    return turned;
}

void PipesMiniGameSceneObject::build_piece_images() {
    piece_images_.clear();
    BrevinorScene* scene = owner();
    SceneResourcesObject* resources = scene ? scene->scene_resources().get() : nullptr;
    if (!resources) return;
    for (const PieceSuffix& piece : piece_suffixes) {
        auto image = std::dynamic_pointer_cast<Fw::MemoryImage>(resources->image("mini_games/" + name_ + piece.suffix));
        if (!image) continue;
        PipeNode node = piece.node;
        for (int turn = 0; turn < piece.turns; ++turn) {
            piece_images_.emplace(node, image);
            image = turn_image(*image);
            pipes::PipesBoard::rotate(node, 1);
        }
    }
}

}  // namespace kolta::fw_game::lw_engine
