#pragma once
// A game: game objects (scenes among them) in insertion order, active exactly while it
// is attached to a session. Saved as u32 version 0 and the object list (u32 count,
// 0xFFFFFFFE announcing a second u32 count, then object references).
//
// The run level is the one value another thread touches: the scene engine lowers it on
// the main thread before its loading thread starts and that thread raises it at the end;
// while it is below 0 the game is neither updated nor given input.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "fw_game/logic/game_objects.h"

namespace kolta::fw_game::logic {

class BaseGame : public io::Object {
public:
    BaseGame() = default;
    // Every object is taken out with the full hook sequence first.
    ~BaseGame() override;
    BaseGame(const BaseGame&) = delete;
    BaseGame& operator=(const BaseGame&) = delete;

    void save(io::OStream& s) const override;
    // Removes the current objects (with their hooks), then links the objects read and
    // activates them when the game is active, without on_attached or on_object_added.
    void load(io::IStream& s) override;

    virtual void on_update(float dt) {}
    virtual void on_object_added(const std::shared_ptr<BaseGameObject>& object) {}
    virtual void on_object_removing(const std::shared_ptr<BaseGameObject>& object) {}
    // The session calls these when it attaches and detaches the game.
    virtual void activate();
    virtual void deactivate();

    // Nothing while the run level is below 0; else the objects (a copy of the list),
    // then on_update.
    void update(float dt);

    size_t objects_count() const { return objects_.size(); }
    // Throws std::out_of_range "invalid vector<T> subscript" past the end.
    const std::shared_ptr<BaseGameObject>& object_at(size_t index) const;
    const std::vector<std::shared_ptr<BaseGameObject>>& objects() const { return objects_; }
    void add_object(std::shared_ptr<BaseGameObject> object);
    std::shared_ptr<BaseGameObject> remove_object(BaseGameObject* object);

    BaseGameSession* session() const { return session_; }
    // Only while attached to a session.
    ActionDispatcher& action_dispatcher() const;

    // Any thread.
    void change_run_level(bool up) { run_level_.fetch_add(up ? 1 : -1); }
    void lower_run_level() { run_level_.fetch_sub(1); }
    bool is_running() const { return run_level_.load() >= 0; }
    int32_t run_level() const { return run_level_.load(); }

private:
    friend class BaseGameSession;

    BaseGameSession* session_ = nullptr;
    std::vector<std::shared_ptr<BaseGameObject>> objects_;
    std::atomic<int32_t> run_level_{0};
};

}  // namespace kolta::fw_game::logic
