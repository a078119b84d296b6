#include "kolta/copy_context.h"

#include <gtest/gtest.h>

#include "kolta/factory.h"
#include "kolta/io/stream.h"

namespace {

class Copyable : public kolta::io::Object {
public:
    Copyable() = default;
    Copyable(const Copyable& other) : kolta::io::Object(other), value(other.value) { ++copies; }
    void save(kolta::io::OStream&) const override {}
    void load(kolta::io::IStream&) override {}
    int value = 0;
    static inline int copies = 0;
};

class Unregistered : public kolta::io::Object {
public:
    void save(kolta::io::OStream&) const override {}
    void load(kolta::io::IStream&) override {}
};

class CopyContextTest : public ::testing::Test {
protected:
    void SetUp() override { Copyable::copies = 0; }
    kolta::Factory<Copyable, 3> factory{"class kolta::test::Copyable"};
};

TEST_F(CopyContextTest, ContextsNestAndShareCopies) {
    EXPECT_EQ(kolta::CopyContext::current(), nullptr);
    Copyable source;
    source.value = 7;
    {
        kolta::CopyContext outer;
        EXPECT_EQ(kolta::CopyContext::current(), &outer);
        auto first = kolta::clone_ptr(source);
        auto second = kolta::clone_ptr(source);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->value, 7);
        EXPECT_EQ(first.get(), second.get());
        EXPECT_EQ(Copyable::copies, 1);
        {
            kolta::CopyContext inner;
            EXPECT_EQ(kolta::CopyContext::current(), &inner);
            EXPECT_NE(kolta::clone_ptr(source).get(), first.get());
        }
        EXPECT_EQ(kolta::CopyContext::current(), &outer);
    }
    EXPECT_EQ(kolta::CopyContext::current(), nullptr);
    // Without a context every copy is its own.
    EXPECT_NE(kolta::clone_ptr(source).get(), kolta::clone_ptr(source).get());
}

TEST_F(CopyContextTest, ClassWithoutFactoryThrows) {
    Unregistered source;
    EXPECT_THROW(kolta::clone_object(source), kolta::FactoryExc);
    kolta::Factory<Copyable, 2> level_two{"class kolta::test::LevelTwo", kolta::factory_alias};
    EXPECT_THROW(level_two.copy_obj(static_cast<kolta::io::Object*>(nullptr)), kolta::FactoryExc);
}

}  // namespace
