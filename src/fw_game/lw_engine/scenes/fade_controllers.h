#pragma once
// Shows and hides the scene's objects with alpha fades: the fade controller runs in the
// object's own controller list; the holder remembers which objects fade in or out, and
// which are to leave the scene once hidden, and removes those at its next update. A load
// completes every fade at once. Main thread only.
#include <map>
#include <memory>
#include <vector>

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::fw_game::lw_engine {

class RenderableSceneObject;
class RenderableSceneObjectFadeController;

class FadeControllersHolder {
public:
    using ObjectRef = std::weak_ptr<RenderableSceneObject>;

    void show(const ObjectRef& object, float time);
    void hide(const ObjectRef& object, float time, bool remove_on_hide);
    bool is_showing(const RenderableSceneObject* object) const;
    bool is_hiding(const RenderableSceneObject* object) const;
    bool is_fading(const RenderableSceneObject* object) const { return is_showing(object) || is_hiding(object); }
    bool is_removed_on_hide(const ObjectRef& object) const;

    // Takes the objects waiting in the removal queue out of their scenes; the scene calls
    // it after its objects are updated, so a hide that ends in a frame removes in that frame.
    void update(float time_step);
    // An object left the scene: its fades stop, a hiding one is hidden at once.
    void on_object_removed(RenderableSceneObject* object);
    // The scene is detached: running hides end at once, marked objects join the queue.
    void complete_hides();

    // Version 1: the remove marks and the removal queue.
    void save(io::OStream& s) const;
    // Versions 0 and 1; a newer block fails the stream.
    void load(io::IStream& s);

private:
    using Controller = std::weak_ptr<RenderableSceneObjectFadeController>;
    using Less = std::owner_less<ObjectRef>;

    void on_show_finished(const ObjectRef& object);
    void on_hide_finished(const ObjectRef& object);
    // After a load: marked objects hidden, those to remove queued, marks forgotten.
    void settle_loaded_marks();

    std::map<ObjectRef, Controller, Less> showing_;
    std::map<ObjectRef, Controller, Less> hiding_;
    std::map<ObjectRef, bool, Less> remove_marks_;
    std::vector<ObjectRef> removal_queue_;
};

}  // namespace kolta::fw_game::lw_engine
