// The scene's part in a mini game's life: starting or resuming one, skipping its block,
// and, every frame after the objects, the skip block while it is playable, the game that
// follows a solved one, the end (actions, skip block, storing a left game, removal) and
// the promotion of the follower.
#include <algorithm>

#include "fw_game/lw_engine/mini_games/mini_game_creation.h"
#include "fw_game/lw_engine/mini_games/mini_game_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/log_channels.h"

namespace kolta::fw_game::lw_engine {

namespace {

std::string block_name(const BaseMiniGameSceneObject& game) { return "mini_game_" + game.name(); }

}  // namespace

void BrevinorScene::start_mini_game(const std::string& type, const std::string& name) {
    if (active_mini_game_ || type.empty() || name.empty()) return;
    std::shared_ptr<logic::BaseSceneObject> object;
    if (const auto stored = mini_games_.find(name); stored != mini_games_.end()) {
        object = stored->second;
        mini_games_.erase(stored);
    } else {
        object = create_mini_game(type, name);
    }
    if (!object) return;
    if (auto game = std::dynamic_pointer_cast<BaseMiniGameSceneObject>(object)) {
        active_mini_game_ = game;
        active_mini_game_name_ = game->name();
        // A resumed game that was left is no longer leaving.
        game->set_leave(game->is_complete());
    }
    add_object(object);
}

void BrevinorScene::skip_block(const std::string& name, bool forced) {
    if (!forced && !skipable_blocks_.is_ready(name)) return;
    skipable_blocks_.skip(name);
    if (active_mini_game_ && name == block_name(*active_mini_game_)) active_mini_game_->set_complete(true);
}

void BrevinorScene::update_mini_games() {
    if (const auto game = active_mini_game_) {
        const std::string block = block_name(*game);
        if (!game->is_leaving()) {
            if (game->is_ready() && game->time_to_skip() > 0.0f && !skipable_blocks_.is_entered(block))
                skipable_blocks_.enter(block, game->time_to_skip());
        } else {
            if (game->is_complete() && !next_mini_game_ && !game->attached_mini_game_type().empty() &&
                !game->attached_mini_game_name().empty()) {
                auto follower = std::dynamic_pointer_cast<BaseMiniGameSceneObject>(
                    create_mini_game(game->attached_mini_game_type(), game->attached_mini_game_name()));
                if (follower) {
                    next_mini_game_ = follower;
                    add_object(follower);
                }
            }
            if (!game->transition()) {
                if (game->is_complete()) {
                    game->run_actions(game->on_complete_actions());
                    skipable_blocks_.close(block);
                    channels::information().stream() << "Mini game \"" << game->name() << "\" complete\n";
                } else {
                    game->run_actions(game->on_leave_actions());
                    mini_games_[game->name()] = game;
                    skipable_blocks_.leave(block);
                    channels::information().stream() << "Mini game \"" << game->name() << "\" left\n";
                }
                remove_object(game.get());
                active_mini_game_.reset();
                active_mini_game_name_.clear();
            }
        }
    }
    if (!active_mini_game_ && next_mini_game_) {
        active_mini_game_ = std::move(next_mini_game_);
        next_mini_game_.reset();
        active_mini_game_name_ = active_mini_game_->name();
    }
}

}  // namespace kolta::fw_game::lw_engine
