#pragma once
// The farm game's list of player profiles: the application layer's list, whose every
// profile is the farm's User, so that each profile file carries the farm data after the
// base's part. The session keeps one on the profiles folder. Main thread only.
#include <memory>
#include <string>

#include "fw_game/logic/users.h"

namespace kolta::verdane {

class Users : public fw_game::logic::Users {
public:
    // Reads the names file of the folder.
    explicit Users(std::string folder);
    ~Users() override;

    // A kolta::verdane::User.
    std::shared_ptr<fw_game::logic::User> make_user(const std::wstring& display_name, const std::string& id) override;
};

}  // namespace kolta::verdane
