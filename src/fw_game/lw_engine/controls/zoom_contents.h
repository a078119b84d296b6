#pragma once
// The close-up contents the scene engine's content factory makes for itself: a picture
// ("static_image"), a picture with a caption ("static_text") and the quest password pad
// ("print_password") expecting the password of the scene's first password holder and
// running the scene's success actions. Main thread only.
#include <memory>
#include <string>

#include "fw_game/lw_engine/actions/action_basics.h"

namespace kolta::fw {
class Control;
class FwPropertyHolder;
}  // namespace kolta::fw

namespace kolta::fw_game::lw_engine {

class BrevinorScene;
class ZoomedContentFactory;

// "static_image", "static_text", "print_password", in that order.
void register_builtin_contents(ZoomedContentFactory& factory);

// An ImageWithTextControl laid out at the holder's path.
std::shared_ptr<fw::Control> create_static_text_content(fw::FwPropertyHolder& holder,
                                                        const ZoomedContentFactory* factory);
// The pad at "root/scenes/<scene>/objects/zoom/computer/enter_password"; empty when the
// current scene holds no password.
std::shared_ptr<fw::Control> create_print_password_content(fw::FwPropertyHolder& holder,
                                                           const ZoomedContentFactory* factory);
// The pad's layout path in the scene.
std::string password_pad_path(const std::string& scene_name);

void dispatch_success_actions(const ActionList& actions, BrevinorScene& scene);

}  // namespace kolta::fw_game::lw_engine
