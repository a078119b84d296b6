#pragma once
// The game's Lua program: every script file under a folder, loaded as a module into the
// one Lua state (the main script first), unloaded and loaded again while the game runs
// so that edited scripts take effect. Main thread only.
#include <functional>
#include <string>
#include <vector>

namespace kolta::scripting {

class ScriptManager {
public:
    // Called for every script that failed to load, with the error message on top of the
    // Lua stack; true goes on with the next script, false stops loading.
    std::function<bool(const std::string& path)> error_callback;

    static ScriptManager& instance();

    // Unloads the scripts listed so far, lists the folder's scripts anew and loads them;
    // false when the error callback stopped loading.
    bool run(const std::string& folder, const std::string& main_script);
    // Unloads and loads the listed scripts again; the folder is not searched again.
    bool reload();
    // The list becomes the main script, then every other script under the folder.
    void add(const std::string& folder, const std::string& main_script);
    // Appends every file under the folder whose lower-cased name contains ".lua", depth
    // first, in the order the search gives them; hidden files and folders are skipped,
    // and so is a file of the folder itself named leave_out (not in subfolders).
    void scan(const std::string& folder, const std::string& leave_out);
    // Removes every listed module from package.loaded.
    void unload_all();
    // Requires every listed module in order; false when the error callback stopped.
    bool require_all();

    const std::vector<std::string>& scripts() const { return scripts_; }

private:
    std::vector<std::string> scripts_;
};

// The error callback that start-up installs: "Error reloading script P :MSG" to the
// "lua_error" log and the debugger output, and in red to the Lua debug window; true.
bool on_script_error(const std::string& path);

}  // namespace kolta::scripting
