#include "fw_game/render_layers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/graphics.h"
#include "fw_game/fakes.h"

using fw_game_fakes::RecordingRenderable;
using kolta::fw_game::RenderLayers;

namespace {

struct Scene {
    // Before the layers: their destruction still writes to it.
    std::vector<std::string> journal;
    RenderLayers layers;
    Fw::Graphics graphics;

    std::shared_ptr<RecordingRenderable> make(const std::string& name, int32_t level = 0) {
        auto renderable = std::make_shared<RecordingRenderable>(name, journal);
        renderable->set_deep_level(level);
        return renderable;
    }
    // The journal so far, emptied.
    std::vector<std::string> take() { return std::exchange(journal, {}); }
};

using Lines = std::vector<std::string>;

struct Case {
    const char* what;
    std::function<Lines(Scene&)> run;
    Lines expected;
};

TEST(RenderLayers, EdgeCases) {
    const Case cases[] = {
        {"layer 5 of an empty object makes six layers and updates in the same update",
         [](Scene& s) {
             s.layers.add(s.make("a"), 5);
             s.layers.update(0.1f);
             Lines out = s.take();
             out.push_back(std::to_string(s.layers.layer_count()));
             return out;
         },
         {"a:update", "6"}},
        {"levels 3, 1, 3 draw 1, 3, 3 in the order added",
         [](Scene& s) {
             s.layers.add(s.make("first3", 3), 0);
             s.layers.add(s.make("one", 1), 0);
             s.layers.add(s.make("second3", 3), 0);
             s.layers.update(0);
             s.take();
             s.layers.draw(s.graphics);
             return s.take();
         },
         {"one:draw", "first3:draw", "second3:draw"}},
        {"an add during an update joins at the next one",
         [](Scene& s) {
             auto late = s.make("late");
             auto a = s.make("a");
             a->on_update = [&s, late] { s.layers.add(late, 0); };
             s.layers.add(a, 0);
             s.layers.update(0);
             a->on_update = nullptr;
             s.journal.push_back("--");
             s.layers.update(0);
             return s.take();
         },
         {"a:update", "--", "a:update", "late:update"}},
        {"a changed deep level re-sorts at the next update",
         [](Scene& s) {
             auto a = s.make("a", 1), b = s.make("b", 2);
             s.layers.add(a, 0);
             s.layers.add(b, 1);
             s.layers.add(s.make("c", 5), 1);
             s.layers.update(0);
             b->set_deep_level(9);
             s.take();
             s.layers.draw(s.graphics);
             s.journal.push_back("--");
             s.layers.update(0);
             s.layers.draw(s.graphics);
             return s.take();
         },
         {"a:draw", "b:draw", "c:draw", "--", "a:update", "c:update", "b:update", "a:draw", "c:draw", "b:draw"}},
        {"a finished renderable is not drawn before the update that drops it",
         [](Scene& s) {
             auto a = s.make("a");
             s.layers.add(a, 0);
             s.layers.update(0);
             a->finish();
             s.layers.draw(s.graphics);
             s.layers.update(0);
             s.layers.draw(s.graphics);
             Lines out = s.take();
             out.push_back(a->owner() ? "owned" : "free");
             return out;
         },
         {"a:update", "a:finished", "free"}},
        {"a layer not updated keeps its finished renderables until it is again",
         [](Scene& s) {
             auto a = s.make("a");
             s.layers.add(a, 0);
             s.layers.update(0);
             s.layers.layer(0).updated = false;
             a->finish();
             s.layers.update(0);
             s.journal.push_back(a->owner() ? "owned" : "free");
             s.layers.layer(0).updated = true;
             s.layers.update(0);
             s.journal.push_back(a->owner() ? "owned" : "free");
             return s.take();
         },
         {"a:update", "a:finished", "owned", "free"}},
        {"below the layer's minimum: neither updated nor drawn, but kept",
         [](Scene& s) {
             auto low = s.make("low", 1);
             s.layers.set_min_deep_level(2, 5);
             s.layers.add(low, 2);
             s.layers.add(s.make("high", 5), 2);
             s.layers.update(0);
             s.layers.draw(s.graphics);
             Lines out = s.take();
             out.push_back(low->owner() == &s.layers ? "owned" : "free");
             return out;
         },
         {"high:update", "high:draw", "owned"}},
        {"draw right after add draws nothing new; a hidden one draws nothing",
         [](Scene& s) {
             auto hidden = s.make("hidden");
             s.layers.add(hidden, 0);
             s.layers.draw(s.graphics);
             s.layers.update(0);
             hidden->hide();
             s.layers.draw(s.graphics);
             return s.take();
         },
         {"hidden:update", "hidden:visibility"}},
        {"a layer not drawn is still updated; a negative layer is refused",
         [](Scene& s) {
             s.layers.add(s.make("a"), 0);
             s.layers.add(s.make("refused"), -1);
             s.layers.update(0);
             s.layers.layer(0).drawn = false;
             s.layers.draw(s.graphics);
             return s.take();
         },
         {"a:update"}},
        {"a renderable that clears its own layers in its update outlives the update",
         [](Scene& s) {
             auto a = s.make("a");
             a->on_update = [&s] { s.layers.clear(); };
             s.layers.add(a, 0);
             s.layers.add(s.make("b"), 0);
             s.layers.add(s.make("c"), 3);
             RecordingRenderable* raw = a.get();
             a.reset();
             s.layers.update(0);
             Lines out = s.take();
             out.push_back(std::to_string(raw ? s.layers.layer_count() : 99));
             return out;
         },
         {"a:update", "a:finished", "b:finished", "c:finished", "0"}},
        {"clear finishes everything held and drops what is pending",
         [](Scene& s) {
             auto a = s.make("a");
             s.layers.add(a, 1);
             s.layers.update(0);
             s.layers.add(s.make("pending"), 0);
             s.layers.clear();
             s.layers.update(0);
             Lines out = s.take();
             out.push_back(std::to_string(s.layers.layer_count()));
             out.push_back(a->owner() ? "owned" : "free");
             return out;
         },
         {"a:update", "a:finished", "0", "free"}},
    };
    for (const Case& c : cases) {
        Scene scene;
        EXPECT_EQ(c.run(scene), c.expected) << c.what;
    }
}

TEST(RenderLayers, DestructionFinishesRenderablesAndResizeOnlyDrops) {
    std::vector<std::string> journal;
    auto kept = std::make_shared<RecordingRenderable>("kept", journal);
    auto dropped = std::make_shared<RecordingRenderable>("dropped", journal);
    {
        RenderLayers layers;
        layers.add(kept, 0);
        layers.add(dropped, 3);
        layers.update(0);
        layers.resize(1);
        EXPECT_EQ(dropped->owner(), nullptr);
        EXPECT_FALSE(dropped->is_finished());
        journal.clear();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"kept:finished"}));
    EXPECT_EQ(kept->owner(), nullptr);
}

}  // namespace
