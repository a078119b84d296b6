#include <gtest/gtest.h>

#include "framework/fakes.h"
#include "framework/images/graphics.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/usage_statistics.h"
#include "fw_game/lw_engine/scenes/hand_item.h"
#include "fw_game/lw_engine/scenes/item_in_hand_renderables.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"

using namespace lw_engine_fakes;
using Point = kolta::math::Point2<int>;
namespace logic = kolta::fw_game::logic;
using kolta::fw_game::NamedProperties;

namespace {

struct UseSettings {
    bool remove_after_use = true;
    bool need_fly_back = true;
    bool remove_from_inventory = false;
};

class FakeHandItem : public HandItem {
public:
    std::string name() const override { return "key"; }
    const ActionsByObject& use_actions() const override { return use; }
    const ActionsByObject& over_actions() const override { return over; }
    const ActionsByObject& leave_actions() const override { return leave; }
    bool reset_after_use(const std::string& object) const override {
        const auto found = settings.find(object);
        return found == settings.end() || found->second.remove_after_use || found->second.remove_from_inventory;
    }
    bool fly_back_after_use(const std::string& object) const override {
        const auto found = settings.find(object);
        return found == settings.end() || (found->second.remove_after_use && found->second.need_fly_back &&
                                           !found->second.remove_from_inventory);
    }
    bool remove_from_inventory_after_use(const std::string& object) const override {
        const auto found = settings.find(object);
        return found != settings.end() && found->second.remove_from_inventory;
    }

    ActionsByObject use, over, leave;
    std::map<std::string, UseSettings> settings;
};

ActionList actions(const std::string& name) { return ActionList{std::make_shared<NamedProperties>(name)}; }

// Carries every item as a 20 x 20 picture.
class PictureHandler : public BrevinorSceneInputHandler {
public:
    std::shared_ptr<InventoryItemInHandRenderable> create_item_renderable(const std::shared_ptr<HandItem>& item) override {
        class Fixed : public InventoryItemInHandRenderable {
        public:
            using InventoryItemInHandRenderable::InventoryItemInHandRenderable;

        protected:
            std::shared_ptr<Fw::Image> load_image(const std::string& name) override {
                return name == "inventory/key_normal_in_hand" ? filled_image(20, 20, 0xFFFFFFFFu) : nullptr;
            }
            std::shared_ptr<kolta::fw::a3d::Animation> load_animation(const std::string&) override { return nullptr; }
        };
        return std::make_shared<Fixed>(item, this, false);
    }
};

class PictureHandScene : public BrevinorScene {
public:
    using BrevinorScene::BrevinorScene;
    std::shared_ptr<logic::BaseInputHandler> create_input_handler() override { return std::make_shared<PictureHandler>(); }
};

}  // namespace

class SceneInputItemTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        // Cover tests clip to the application's screen.
        app = std::make_unique<fw_test::TestApp>();
        app->width_ = 800;
        app->height_ = 600;
        write_level("");
        scene = std::make_shared<PictureHandScene>("engine_hall");
        game = std::make_shared<logic::BaseGame>();
        game->add_object(scene);
        subscriptions = std::make_unique<logic::ActionSubscriptions>(session.action_dispatcher());
        subscriptions->subscribe(custom_action_action(), [this](const logic::BaseAction& action) {
            const auto& block = static_cast<const CustomAction&>(action).block;
            std::string entry = block.name;
            for (const auto& [key, value] : block.parameters) entry += " " + key + "=" + value;
            ran.push_back(entry);
        });
        set_usage_statistics_hook([this](const std::string& text) { posted.push_back(text); });
        session.attach_game(game, false);
        // What the scene's own attach ran is not the handler's.
        ran.clear();
        handler = std::dynamic_pointer_cast<BrevinorSceneInputHandler>(scene->input_handler());
        item = std::make_shared<FakeHandItem>();
    }
    void TearDown() override {
        set_usage_statistics_hook({});
        subscriptions.reset();
        handler.reset();
        SceneObjectsTest::TearDown();
        app.reset();
    }
    template <class T = MaterialSceneObject>
    std::shared_ptr<T> place(const std::string& name, int32_t level, Point at) {
        auto object = picture_object<T>(name, level, at, filled_image(20, 20, 0xFF000000u));
        object->set_dimensions({20, 20});
        scene->add_object(object);
        return object;
    }
    void take(Point at) {
        session.action_dispatcher().dispatch(TakeItemFromInventoryAction(item));
        handler->move_cursor(at.x, at.y, false);
    }

    std::unique_ptr<fw_test::TestApp> app;
    std::vector<std::string> ran;
    std::vector<std::string> posted;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions;
    std::shared_ptr<BrevinorSceneInputHandler> handler;
    std::shared_ptr<FakeHandItem> item;
};

TEST_F(SceneInputItemTest, OfTwoTargetsAtOneDistanceTheHigherWinsAndUseActionsBeatNearness) {
    item->use = {{"left", actions("l")}, {"right", actions("r")}};
    item->over = {{"left", actions("over_left")}, {"right", actions("over_right")}};
    item->leave = {{"right", actions("leave_right")}};
    auto left = place("left", 2, {80, 90});
    auto right = place("right", 1, {100, 90});
    take({100, 100});
    EXPECT_EQ(handler->item_target(), left) << "equal distances: the one drawn higher";
    left->set_deep_level(0);
    handler->move_cursor(100, 100, false);
    EXPECT_EQ(handler->item_target(), right);
    EXPECT_EQ(ran, (std::vector<std::string>{"over_left", "over_right"}));
    ASSERT_TRUE(handler->target_hint_renderable()) << "a target with use actions gets the hint";

    auto chest = place<ContainerSceneObject>("chest", 3, {90, 90});
    handler->move_cursor(101, 100, false);
    EXPECT_EQ(handler->item_target(), right) << "the nearer container has no use actions";
    scene->drop_controllers().drop(right, {100, 90}, 10.0f, {}, true);
    scene->remove_object(chest.get());
    handler->move_cursor(60, 100, false);
    EXPECT_EQ(handler->item_target(), right) << "a target in flight keeps the hand's target";
    EXPECT_EQ(ran, (std::vector<std::string>{"over_left", "over_right"}));
}

TEST_F(SceneInputItemTest, UsesRunTheTargetsActionsAndResetAsThePerObjectSettingsSay) {
    item->use = {{"plain", actions("p")}, {"gone", actions("g")}, {"kept", actions("k")},
                 {"default", actions("d")}, {"any_click", actions("a")}};
    item->settings["gone"] = UseSettings{true, true, true};
    item->settings["kept"] = UseSettings{false, true, false};
    struct Case {
        std::string target;
        std::vector<std::string> ran;
        bool reset;
        bool fly_back;
    };
    const Case cases[] = {
        {"plain", {"p", "a"}, true, true},
        {"gone", {"g", "remove_from_inventory name=key", "a"}, true, false},
        {"kept", {"k", "a"}, false, false},
        {"", {"d", "a"}, true, true},
    };
    place("plain", 1, {0, 0});
    place("gone", 1, {100, 0});
    place("kept", 1, {200, 0});
    for (const Case& c : cases) {
        ran.clear();
        posted.clear();
        take(c.target.empty() ? Point{400, 400} : Point{find_scene_object(*scene, c.target)->position().x + 10, 10});
        handler->on_lb_down(false);
        EXPECT_EQ(ran, c.ran) << c.target;
        EXPECT_EQ(handler->reset_item_pending(), c.reset) << c.target;
        if (c.reset) {
            EXPECT_EQ(handler->reset_with_fly_back(), c.fly_back) << c.target;
        }
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0], c.target.empty() ? "inventory_item&name=key&action=use&on=none&cursor_pos=400; 400"
                                              : "inventory_item&name=key&action=use&on=" + c.target);
        handler->on_lb_up(false);
        EXPECT_EQ(posted.size(), 1u) << "the release does not use the item again";
        handler->update(0.0f);
        EXPECT_EQ(handler->hand_item() == nullptr, c.reset) << c.target;
        handler->reset_item_in_hand(false);
    }
}

TEST(ItemInHandRenderablesTest, TheTargetHintShrinksAndFadesThenFinishes) {
    ItemInHandTargetHintRenderable hint(0.35f, {100, 100}, filled_image(40, 20, 0xFFFFFFFFu));
    hint.update(0.175f);
    EXPECT_FLOAT_EQ(hint.scale(), 0.5f);
    EXPECT_NEAR(hint.alpha(), 0.25f, 0.5f / 255);
    EXPECT_EQ(hint.position(), (Point{90, 95})) << "centred on the point";
    EXPECT_FALSE(hint.is_finished());
    hint.update(0.175f);
    EXPECT_TRUE(hint.is_finished());
    EXPECT_TRUE(ItemInHandTargetHintRenderable(0.35f, {0, 0}, std::shared_ptr<Fw::MemoryImage>()).is_finished());
}

TEST(ItemInHandRenderablesTest, AnItemWithoutPictureIsARedSquareWithoutContourAndPulsesBackToFullSize) {
    auto item = std::make_shared<FakeHandItem>();
    InventoryItemInHandRenderable renderable(item, nullptr, true);
    renderable.set_over_target(true);
    auto canvas = filled_image(100, 100, 0);
    Fw::Graphics graphics(canvas.get());
    renderable.draw(graphics);
    const uint32_t* bits = canvas->GetBits();
    EXPECT_EQ(bits[10 * 100 + 10] & 0x00FFFFFFu, 0x00FF0000u) << "the square covers the pointer at 0, 0";
    EXPECT_EQ(bits[30 * 100 + 30], 0u);
    EXPECT_FALSE(renderable.contour_image());
    renderable.start_pulse();
    renderable.update(0.1f);
    EXPECT_FLOAT_EQ(renderable.scale(), 0.75f);
    renderable.update(0.1f);
    EXPECT_FLOAT_EQ(renderable.scale(), 1.0f);
    EXPECT_FLOAT_EQ(renderable.contour_alpha(), 1.0f) << "the contour fades in over 0.2 s";
}
