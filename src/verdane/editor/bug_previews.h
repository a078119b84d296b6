#pragma once
// The bug editor's pictures of bugs: a bug folder's picture is the cached PNG
// "editor/data/bug_cached/<folder>.png" when the resource manager finds it; otherwise the
// bug's "stand_down" (else "stand_right") animation is drawn once at its start into a
// picture of its bounds, written there and read back. Folders come from the bugs'
// configuration: a name that could leave the cache folder gets no picture. Main thread
// only.
#include <map>
#include <memory>
#include <string>

namespace Fw {
class Image;
}

namespace kolta::verdane {

class VDResourceManager;

class BugPreviews {
public:
    // Pictures and animations through the farm's resource manager (its one instance
    // unless given).
    explicit BugPreviews(std::string cache_folder = "editor/data/bug_cached",
                         std::shared_ptr<VDResourceManager> resources = nullptr);
    ~BugPreviews();

    // The folder's picture (kept while this cache lives), or null.
    Fw::Image* preview(const std::string& folder);
    // A folder name that stays inside the cache: not empty, no "/", "\", "..", drive or
    // control characters.
    static bool is_safe_folder(const std::string& folder);
    // How many pictures were drawn from animations.
    int rendered() const { return rendered_; }

private:
    std::shared_ptr<Fw::Image> cached(const std::string& folder) const;
    std::shared_ptr<Fw::Image> render(const std::string& folder);

    std::string cache_folder_;
    std::shared_ptr<VDResourceManager> resources_;
    std::map<std::string, std::shared_ptr<Fw::Image>> images_;
    int rendered_ = 0;
};

}  // namespace kolta::verdane
