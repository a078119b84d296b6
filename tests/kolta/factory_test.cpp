#include "kolta/factory.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Plain {
    int value = 3;
};

// The saved class name of a type is process-wide and set by its first named factory, so
// the tests that register names each use a type of their own.
struct Hidden {};
struct Renamed {};

TEST(Factory, LaterRegistrationHidesTheEarlierOne) {
    auto first = std::make_unique<kolta::Factory<Hidden, 3>>("class kolta::test::Twice");
    auto second = std::make_unique<kolta::Factory<Hidden, 3>>("class kolta::test::Twice", kolta::factory_alias);
    EXPECT_EQ(kolta::AbstractFactory::find("class kolta::test::Twice"), second.get());
    EXPECT_EQ(second->next(), first.get());
    second.reset();
    EXPECT_EQ(kolta::AbstractFactory::find("class kolta::test::Twice"), first.get());
    first.reset();
    EXPECT_EQ(kolta::AbstractFactory::find("class kolta::test::Twice"), nullptr);
}

TEST(Factory, OldNamespaceNamesAreRewritten) {
    kolta::Factory<Renamed, 3> g("class kolta::g::Thing");
    kolta::Factory<Renamed, 3> win("class kolta::win::a::win::B");
    kolta::Factory<Renamed, 3> both("class kolta::math::V<class kolta::d3d::T>");
    kolta::Factory<Renamed, 3> sg("class kolta::sg::Node");
    struct Case {
        const char* name;
        kolta::AbstractFactory* expected;
    };
    const Case cases[] = {
        {"class kolta::g::Thing", &g},
        {"class kolta::graphics::Thing", &g},
        {"class kolta::windows::a::windows::B", &win},
        {"class kolta::mathematics::V<class kolta::direct3d::T>", &both},
        {"class kolta::scene_graph::Node", &sg},
        {"class kolta::Unknown", nullptr},
        {"class kolta::graphics::Unknown", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(kolta::AbstractFactory::find(c.name), c.expected) << c.name;
}

TEST(Factory, CreatesCopiesAndDeletes) {
    kolta::Factory<Plain, 3> factory("struct kolta::test::Plain");
    void* made = factory.create_obj();
    EXPECT_EQ(static_cast<Plain*>(made)->value, 3);
    static_cast<Plain*>(made)->value = 9;
    void* memory = factory.allocate();
    factory.uninitialized_copy(memory, made);
    EXPECT_EQ(static_cast<Plain*>(memory)->value, 9);
    factory.delete_obj(made);
    factory.delete_obj(memory);
    factory.delete_obj(nullptr);
    EXPECT_FALSE(factory.makes_objects());
    EXPECT_STREQ(kolta::saved_class_name(typeid(Plain)), "struct kolta::test::Plain");
}

TEST(Factory, LevelTwoCannotCopy) {
    kolta::Factory<Plain, 2> factory;
    void* made = factory.create_obj();
    void* memory = factory.allocate();
    EXPECT_THROW(factory.uninitialized_copy(memory, made), kolta::FactoryExc);
    ::operator delete(memory);
    factory.delete_obj(made);
}

TEST(Factory, MissingFactoryException) {
    try {
        kolta::throw_factory_exception("class kolta::Gone");
        FAIL() << "no throw";
    } catch (const kolta::FactoryExc& e) {
        EXPECT_STREQ(e.what(), "Factory<class kolta::Gone> not found");
        EXPECT_EQ(e.factory_name, "class kolta::Gone");
        EXPECT_EQ(e.code, 0);
    }
}

}  // namespace
