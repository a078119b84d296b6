#pragma once
// The homes a demo's replay runs on (set_replay_homes): a folder of the user's alone, made
// for the run and removed with all the replay wrote when the run ends. They start as the
// player's files stood when the recorded run started (read_home_files at the recording's
// start, fill_home_files at the replay's), so that the replay meets the profiles, saves
// and options the recording met.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// A file or a folder of a data home by its path below it ("Maker/Game/profiles/0/user.dat":
// components joined by "/", none "." or ".."), its bytes (none for a folder) and its last
// write time in nanoseconds since 1970.
struct HomeFile {
    std::string path;
    std::string bytes;
    std::int64_t write_time = 0;
    bool folder = false;
};

// The limits of what a recording keeps of the player's files.
inline constexpr std::size_t kLargestHomeFile = 16u << 20;
inline constexpr std::size_t kLargestHomeFiles = 64u << 20;

// The folders and regular files below home + "/" + folder (folder itself included), those
// for which leave_out (the path below home) answers true left out with everything in them.
// A file beyond kLargestHomeFile, or one past kLargestHomeFiles in all, is left out too and
// named in left_out; so is one that does not read. Symbolic links are not followed.
std::vector<HomeFile> read_home_files(const std::string& home, const std::string& folder,
                                      const std::function<bool(const std::string& path)>& leave_out,
                                      std::vector<std::string>& left_out);

// Whether path names something below a home and nothing outside it.
bool is_home_path(const std::string& path);

// Makes the folders and files below home, each with its write time; a path that is not a
// home path is refused. False, with the first problem, when something could not be made.
bool fill_home_files(const std::string& home, const std::vector<HomeFile>& files, std::string& problem);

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
