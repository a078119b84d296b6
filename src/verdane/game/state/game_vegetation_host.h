#pragma once
// The running game's host of the plants: what a plant asks of the game, answered from the
// game it stands in (or, for the questions that name no game, the session's running game).
// The plant's events go to the game's feedback hub, which plays their sounds and tells the
// listeners (the hint layer, the bug arrival, the skill events); the plant's own sounds
// play through the sound facade, a looping one by its handle. Marks, tutorials, bonus
// shares by name, the current difficulty's "pour_count" factor of upgrade periods, the
// game's weather factors and the farm's product storage are the game's. A plant the player
// clicked while it waits for the choice of its next kind is kept (not owned) until the
// game screen takes it to open the choice. Where the game has nothing better the plain
// host's answers stand. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "verdane/vegetation/vegetation_host.h"

namespace kolta::verdane {

class WeatherCoefficients;

class GameVegetationHost : public VegetationHost {
public:
    // The session's running game, null while none runs.
    using GameSource = std::function<Game*()>;

    explicit GameVegetationHost(GameSource running);
    ~GameVegetationHost() override;
    GameVegetationHost(const GameVegetationHost&) = delete;
    GameVegetationHost& operator=(const GameVegetationHost&) = delete;

    void vegetation_attacked(Vegetation& plant, float damage) override;
    void vegetation_killed(Vegetation& plant) override;
    void vegetation_dried(Vegetation& plant) override;
    void vegetation_want_water(Vegetation& plant) override;
    void vegetation_poured(Vegetation& plant, int pour_kind) override;
    void no_water(Vegetation& plant) override;
    void upgrade_on_pour(Vegetation& plant) override;
    void pour_all_on_pour(Vegetation& plant) override;
    void pour_without_water(Vegetation& plant) override;
    void product_appeared(Vegetation& plant, Product& product) override;
    void product_gathered(Vegetation& plant, Product& product, const PointI& p, bool by_helper) override;
    void no_room(const PointI& p) override;

    // Facade handles are never 0; a sound that cannot play gives -1.
    int play_sound(const std::string& name, bool loop) override;
    void stop_sound(int handle) override;
    bool sound_playing(int handle) const override;

    float bonus(Game* game, const std::string& name) const override;
    float weather_hungry(int kind) const override;
    float weather_product(int kind) const override;
    float upgrade_period_factor() const override;
    bool has_mark(Game* game, const std::string& name) const override;
    void set_mark(Game* game, const std::string& name) override;
    void complete_tutorial(Game* game, const std::string& name) override;
    bool product_storage_full(Game* game) const override;
    // Keeps the plant of its ridge for the game screen; a plant on no ridge is not kept.
    void choose_upgrade_of(Game* game, Vegetation& plant) override;

    // The kept plant, once: null when none is kept, when it is gone (with its farm or its
    // game) or no longer waits for a choice.
    std::shared_ptr<Vegetation> take_pending_upgrade();

    // Makes this the host every plant asks, until uninstall (or its end); the host it
    // replaced comes back then, unless another was installed meanwhile.
    void install();
    void uninstall();

private:
    // The plant's game, else the running one.
    Game* game_of(Vegetation& plant) const;
    // The running game (null without one) and its weather factors.
    Game* running_game() const;
    const WeatherCoefficients* weather() const;

    GameSource running_;
    std::weak_ptr<Vegetation> pending_;
    VegetationHost* replaced_ = nullptr;
    bool installed_ = false;
};

}  // namespace kolta::verdane
