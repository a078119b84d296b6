#pragma once
// The homes a demo's replay runs on (set_replay_homes): a folder of the user's alone, made
// for the run and removed with all the replay wrote when the run ends.
#include <string>

namespace platform {

class ReplayHomes {
public:
    ReplayHomes() = default;
    ~ReplayHomes() { close(); }
    ReplayHomes(const ReplayHomes&) = delete;
    ReplayHomes& operator=(const ReplayHomes&) = delete;

    // Makes "<tag>-replay-<process id>" in the first private runtime folder that takes it
    // (use_private_runtime_folder) and sets the homes there, once the folders of that name
    // that replays which are gone left there are removed. False, with the homes as they
    // were, when no folder could be made.
    bool open(const std::string& tag);
    // Gives the player's homes back and removes the folder.
    void close();
    // The folder, empty when none is open.
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
};

}  // namespace platform
