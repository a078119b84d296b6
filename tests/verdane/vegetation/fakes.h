#pragma once
// A plant's host that records its events, sounds and statistics lines, with bonus shares,
// marks and a water tank the test sets.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/images/image.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_host.h"

namespace vegetation_fakes {

using namespace kolta::verdane;

class RecordingHost : public VegetationHost {
public:
    RecordingHost() { set_vegetation_host(this); }
    ~RecordingHost() override { set_vegetation_host(nullptr); }

    void vegetation_attacked(Vegetation&, float damage) override { record("attacked " + std::to_string(int(damage))); }
    void vegetation_killed(Vegetation& p) override {
        VegetationHost::vegetation_killed(p);
        record("killed");
    }
    void vegetation_dried(Vegetation& p) override {
        VegetationHost::vegetation_dried(p);
        record("dried");
    }
    void vegetation_want_water(Vegetation& p) override {
        VegetationHost::vegetation_want_water(p);
        record("want_water");
    }
    void vegetation_poured(Vegetation&, int kind) override { record("poured " + std::to_string(kind)); }
    void no_water(Vegetation& p) override {
        VegetationHost::no_water(p);
        record("no_water");
    }
    void upgrade_on_pour(Vegetation&) override { record("upgrade_on_pour"); }
    void product_appeared(Vegetation& p, Product& product) override {
        VegetationHost::product_appeared(p, product);
        record("product_appeared " + product.name());
    }
    void product_gathered(Vegetation& p, Product& product, const PointI& at, bool by_helper) override {
        VegetationHost::product_gathered(p, product, at, by_helper);
        record("product_gathered " + product.name());
    }
    void no_room(const PointI& p) override {
        VegetationHost::no_room(p);
        record("no_room");
    }
    int play_sound(const std::string& name, bool loop) override {
        sounds.push_back(name);
        return loop ? next_handle++ : -1;
    }
    void stop_sound(int handle) override { stopped.push_back(handle); }
    void post_statistics(const std::string& line) override { lines.push_back(line); }
    float bonus(Game*, const std::string& name) const override {
        auto it = bonuses.find(name);
        return it == bonuses.end() ? 0.0f : it->second;
    }
    bool has_mark(Game*, const std::string& name) const override { return marks.count(name) != 0; }
    void set_mark(Game*, const std::string& name) override { marks.insert(name); }
    bool water_tank_full(Game* game) const override { return tank_full; }
    void add_water(Game* game) override {
        ++water_adds;
        if (adds_raise) VegetationHost::add_water(game);
    }
    bool product_storage_full(Game*) const override { return storage_full; }
    std::shared_ptr<Fw::Image> image(const std::string& name) override {
        auto it = images.find(name);
        return it == images.end() ? nullptr : it->second;
    }

    void record(const std::string& event) { events.push_back(event); }

    std::vector<std::string> events;
    std::vector<std::string> sounds;
    std::vector<int> stopped;
    std::vector<std::string> lines;
    std::map<std::string, float> bonuses;
    std::set<std::string> marks;
    std::map<std::string, std::shared_ptr<Fw::Image>> images;
    bool tank_full = false;
    bool adds_raise = true;
    bool storage_full = false;
    int water_adds = 0;
    int next_handle = 1;
};

}  // namespace vegetation_fakes
