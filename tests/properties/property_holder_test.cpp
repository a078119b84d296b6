#include "properties/property_holder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace kolta::properties;

TEST(PropertyHolder, MissingPropertyIsCreatedWithDefaultAndFollowsChanges) {
    PropertyManager manager;
    PropertyHolder holder(&manager, "root/node");
    int variable = 0;
    int notified = 0;
    EXPECT_EQ(holder.int_value("n", 5, make_value_updater(&variable, [&] { ++notified; })), 5);
    EXPECT_EQ(variable, 5);
    Property* property = holder.properties()->own_property("n");
    ASSERT_TRUE(property);
    EXPECT_EQ(property->own_value(), "5");
    EXPECT_EQ(property->default_value(), "5");
    property->set_value("7");
    EXPECT_EQ(variable, 7);
    EXPECT_EQ(notified, 2);
}

TEST(PropertyHolder, TypedReads) {
    PropertyManager manager;
    PropertyHolder holder(&manager, "p");
    EXPECT_EQ(holder.int_value("i", -3), -3);
    EXPECT_EQ(holder.properties()->own_property("i")->value(), "-3");
    EXPECT_FLOAT_EQ(holder.float_value("f", 0.5f), 0.5f);
    EXPECT_EQ(holder.properties()->own_property("f")->value(), "0.5");
    EXPECT_TRUE(holder.bool_value("b", true));
    holder.properties()->own_property("b")->set_value("TRUE");
    EXPECT_FALSE(holder.bool_value("b", true));
    EXPECT_EQ(holder.value("s", "text"), "text");
}

TEST(PropertyHolder, BaseHolderInheritanceFollowsUntilOwnValue) {
    PropertyManager manager;
    auto base = std::make_shared<PropertyHolder>(&manager, "root/flying_text/default");
    base->value("speed", "10");
    PropertyHolder one(&manager, "root/flying_text/one");
    PropertyHolder two(&manager, "root/flying_text/two");
    one.set_base_holder(base);
    two.set_base_holder(base);
    std::string seen_one, seen_two;
    EXPECT_EQ(one.value("speed", "1", make_value_updater(&seen_one)), "10");
    EXPECT_EQ(two.value("speed", "1", make_value_updater(&seen_two)), "10");
    EXPECT_EQ(seen_one, "10");
    base->properties()->own_property("speed")->set_value("20");
    EXPECT_EQ(seen_one, "20");
    EXPECT_EQ(seen_two, "20");
    Property* own = one.properties()->own_property("speed");
    own->set_value("20");  // the base's value: still inheriting
    EXPECT_TRUE(own->inherited_from());
    own->set_value("5");
    EXPECT_FALSE(own->inherited_from());
    base->properties()->own_property("speed")->set_value("30");
    EXPECT_EQ(seen_one, "5");
    EXPECT_EQ(seen_two, "30");
}

TEST(PropertyHolder, DestroyingTheBaseHolderRemovesInheritingProperties) {
    PropertyManager manager;
    auto base = std::make_shared<PropertyHolder>(&manager, "base");
    base->value("a", "1");
    auto node = std::make_unique<PropertyHolder>(&manager, "node");
    node->set_base_holder(base);
    node->value("a", "0");
    node->value("b", "2");
    EXPECT_TRUE(node->properties()->own_property("a"));
    Properties* node_set = node->properties();
    base.reset();
    node->set_base_holder(nullptr);  // the last reference: the base holder goes now
    EXPECT_EQ(node_set->own_property("a"), nullptr);
    EXPECT_TRUE(node_set->own_property("b"));
}

TEST(PropertyHolder, RemovingAnInheritingPropertyDropsItsEntry) {
    PropertyManager manager;
    auto base = std::make_shared<PropertyHolder>(&manager, "base");
    base->value("a", "1");
    {
        PropertyHolder node(&manager, "node");
        node.set_base_holder(base);
        int calls = 0;
        node.value("a", "0", make_property_value_updater<int>([&](int) { ++calls; }));
        node.properties()->remove_property("a");
        base->properties()->own_property("a")->set_value("3");
        EXPECT_EQ(calls, 1);
    }
    manager.remove_properties("node");
    base->properties()->own_property("a")->set_value("4");
}

TEST(PropertyHolder, LinkPropertyChangesParent) {
    PropertyManager manager;
    Properties* style_a = manager.create_properties("styles/a");
    Properties* style_b = manager.create_properties("styles/b");
    style_a->add_property(std::make_shared<Property>("font", "arial"));
    style_b->add_property(std::make_shared<Property>("font", "courier"));
    PropertyHolder holder(&manager, "button");
    EXPECT_EQ(holder.linked_properties("style", "styles/a"), style_a);
    std::string font;
    holder.value("font", "none", make_value_updater(&font));
    EXPECT_EQ(font, "arial");
    Property* link = holder.properties()->own_property("style");
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->is_link());
    link->set_value("styles/b");
    EXPECT_EQ(font, "courier");
    link->set_value("styles/none");
    EXPECT_FALSE(holder.properties()->has_parents());
}

TEST(PropertyHolder, LinkOrCreateMakesTheNamedSet) {
    PropertyManager manager;
    PropertyHolder holder(&manager, "button");
    Properties* created = holder.link_or_create_properties("style", "styles/new");
    ASSERT_TRUE(created);
    EXPECT_EQ(created->path(), "styles/new");
    EXPECT_EQ(manager.properties("styles/new"), created);
    // A link back to the holder's own set would close a cycle: refused, nothing made.
    PropertyHolder other(&manager, "styles/new");
    EXPECT_EQ(other.link_or_create_properties("style", "button"), nullptr);
}

TEST(PropertyHolder, SubHolderBindsInOrigin) {
    PropertyManager manager;
    PropertyHolder origin(&manager, "button");
    Properties* style = origin.link_or_create_properties("style", "styles/s");
    PropertyHolder sub(&manager, &origin, style);
    std::string colour;
    EXPECT_EQ(sub.value("colour", "red", make_value_updater(&colour)), "red");
    EXPECT_TRUE(style->own_property("colour"));
    // The origin's set yields it through the link, so no copy is made there.
    EXPECT_FALSE(origin.properties()->own_property("colour"));
    style->own_property("colour")->set_value("blue");
    EXPECT_EQ(colour, "blue");
    std::string width;
    PropertyHolder lonely_origin(&manager, "lonely");
    PropertyHolder lonely_sub(&manager, &lonely_origin, manager.create_properties("other"));
    lonely_sub.value("width", "3", make_value_updater(&width));
    EXPECT_TRUE(lonely_origin.properties()->own_property("width"));
    lonely_origin.properties()->own_property("width")->set_value("4");
    EXPECT_EQ(width, "4");
}

// Holders on one set, each binding its updaters under some of the names: a holder that goes
// takes its own updaters along and leaves the others', and an origin holder takes those its
// sub-holder bound in the origin's set.
TEST(PropertyHolder, AHolderThatGoesUnbindsItsOwnUpdatersAlone) {
    PropertyManager manager;
    auto first = std::make_unique<PropertyHolder>(&manager, "bugs/beetle");
    auto second = std::make_unique<PropertyHolder>(&manager, "bugs/beetle");
    int first_speed = 0, first_life = 0, second_speed = 0, second_zoom = 0;
    first->int_value("speed", 1, make_value_updater(&first_speed));
    first->int_value("life", 2, make_value_updater(&first_life));
    first->int_value("speed", 1, make_value_updater(&first_speed));
    second->int_value("speed", 1, make_value_updater(&second_speed));
    second->int_value("zoom", 3, make_value_updater(&second_zoom));
    Properties* set = first->properties();
    first.reset();
    set->own_property("speed")->set_value("10");
    set->own_property("life")->set_value("20");
    set->own_property("zoom")->set_value("30");
    EXPECT_EQ(first_speed, 1);
    EXPECT_EQ(first_life, 2);
    EXPECT_EQ(second_speed, 10);
    EXPECT_EQ(second_zoom, 30);
    second.reset();
    set->own_property("speed")->set_value("11");
    EXPECT_EQ(second_speed, 10);

    auto origin = std::make_unique<PropertyHolder>(&manager, "lonely");
    auto sub = std::make_unique<PropertyHolder>(&manager, origin.get(), manager.create_properties("other"));
    std::string width;
    sub->value("width", "3", make_value_updater(&width));
    Properties* origin_set = origin->properties();
    sub.reset();
    origin_set->own_property("width")->set_value("4");
    EXPECT_EQ(width, "4");
    origin.reset();
    origin_set->own_property("width")->set_value("5");
    EXPECT_EQ(width, "4");
}

// A key that exists reads its own value whatever the default, and a key made from a default
// keeps that default's text.
TEST(PropertyHolder, ADefaultCountsOnlyWhereItsKeyIsMade) {
    PropertyManager manager;
    PropertyHolder holder(&manager, "anims/move");
    EXPECT_FLOAT_EQ(holder.float_value("play_time", 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(holder.float_value("play_time", 9.0f), 0.25f);
    EXPECT_EQ(holder.properties()->own_property("play_time")->default_value(), "0.25");
    EXPECT_EQ(holder.int_value("priority", 4), 4);
    EXPECT_EQ(holder.int_value("priority", 7), 4);
    EXPECT_TRUE(holder.bool_value("loop", true));
    EXPECT_TRUE(holder.bool_value("loop", false));
}

}  // namespace

namespace {

// A scene's objects may keep their holders after the scene's level file is unregistered.
TEST(PropertyHolder, HolderOutlivingItsManagerIsCutLoose) {
    auto manager = std::make_unique<kolta::properties::PropertyManager>();
    auto holder = std::make_unique<kolta::properties::PropertyHolder>(manager.get(), "root/node");
    EXPECT_EQ(holder->int_value("n", 5), 5);
    manager.reset();
    EXPECT_EQ(holder->manager(), nullptr);
    EXPECT_EQ(holder->properties(), nullptr);
    holder.reset();
}

}  // namespace
