#include "verdane/game/profiles/users.h"

#include "verdane/game/profiles/user.h"

namespace kolta::verdane {

Users::Users(std::string folder) : fw_game::logic::Users(std::move(folder)) {}

Users::~Users() = default;

std::shared_ptr<fw_game::logic::User> Users::make_user(const std::wstring& display_name, const std::string& id) {
    return std::make_shared<User>(display_name, id);
}

}  // namespace kolta::verdane
