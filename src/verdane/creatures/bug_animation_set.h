#pragma once
// The eight direction animations of one animation kind ("move", "stand" ...) of a
// creature: "data/bugs/<folder>/<kind>_<direction>.a3d". Only the right-hand directions
// lie in files: left, left-up and left-down reuse right, right-up and right-down, and the
// creature mirrors them when drawing. With "anim_one" (the default) one animation, the
// right one, serves every direction.
#include <array>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw::a3d {
class Animation;
}

namespace kolta::verdane {

// 0 "left", 1 "right", 2 "up", 3 "down", 4 "left_up", 5 "right_up", 6 "left_down",
// 7 "right_down"; "" outside 0..7.
const char* direction_name(int direction);

class BugAnimationSet {
public:
    using Animations = std::array<std::shared_ptr<fw::a3d::Animation>, 8>;
    // Loads one animation file; the game's resource manager by default.
    using Loader = std::function<std::shared_ptr<fw::a3d::Animation>(const std::string& file)>;

    explicit BugAnimationSet(std::string kind, Loader loader = {});
    ~BugAnimationSet();
    static std::shared_ptr<BugAnimationSet> create(const std::string& kind);
    // The loader of sets made without one; an empty loader restores the resource manager.
    static void set_default_loader(Loader loader);

    // The creature's eight animations (the reflected variant under name + "_reflect"),
    // loaded on the first request and kept while the set lives. The section of the
    // configuration ("bugs" or "boss_bugs") holds "<name>/anims[/reflect]/<kind>/anim_one".
    const Animations& animations(const std::string& name, const std::string& folder, bool reflect,
                                 const std::string& section);
    // The file of one direction; the folder of a key's first request stays.
    const std::string& file_name(const std::string& key, const std::string& folder, int direction);
    void load_directions(const std::string& key, const std::string& folder, Animations& sequence, bool one);
    std::size_t holders_count() const { return holders_.size(); }

private:
    std::shared_ptr<fw::a3d::Animation> load(const std::string& key, const std::string& folder, int direction);

    std::string kind_;
    Loader loader_;
    std::map<std::string, Animations> animations_;
    std::map<std::string, std::array<std::string, 8>> file_names_;
    std::list<std::shared_ptr<fw::FwPropertyHolder>> holders_;
};

}  // namespace kolta::verdane
