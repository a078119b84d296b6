#include "kolta/io/ptr_io.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>

#include "kolta/io/stream_test_util.h"

using kolta::Ptr;
using kolta::io::IStream;
using kolta::io::Object;
using kolta::io::OStream;
using kolta::io::Stream;
using namespace stream_test;

namespace {

const char* const item_name = "class kolta::test::Item";

class Item : public Object {
public:
    Item() { ++alive; live().insert(this); }
    explicit Item(std::uint32_t v) : value(v) { ++alive; live().insert(this); }
    ~Item() override { --alive; live().erase(this); }
    static std::set<Item*>& live() {
        static std::set<Item*> items;
        return items;
    }
    void save(OStream& s) const override { s << std::uint32_t{1} << value; }
    void load(IStream& s) override {
        std::uint32_t version = 0;
        s >> version >> value;
    }
    std::uint32_t value = 0;
    static inline int alive = 0;
};

class Other : public Object {
public:
    Other() { live().insert(this); }
    ~Other() override { live().erase(this); }
    static std::set<Other*>& live() {
        static std::set<Other*> others;
        return others;
    }
    void save(OStream& s) const override { s << std::uint32_t{1}; }
    void load(IStream& s) override {
        std::uint32_t version = 0;
        s >> version;
    }
};

class PtrIo : public ::testing::Test {
protected:
    void SetUp() override { Item::alive = 0; }
    void TearDown() override { EXPECT_EQ(Item::alive, 0); }
    kolta::Factory<Item, 2> item_factory{item_name};
    kolta::Factory<Other, 2> other_factory{"class kolta::test::Other"};
    LogCapture log;
    std::stringbuf buffer{std::ios::in | std::ios::out};
};

TEST_F(PtrIo, CountedPointerIsItsObjectAndALongCountBlock) {
    Ptr<Item> p(new Item(4));
    Ptr<Item> copy = p;
    OStream out(&buffer);
    out.write_header();
    out << p << copy << Ptr<Item>();
    EXPECT_EQ(p.use_count(), 2);
    const std::string expected =
        header() + u32(0xFFFFFF01) + u32(2) + u32(0) + u32(0) + text(item_name) + u32(8) + u32(1) + u32(4) +
        u32(0xFFFFFF01) + u32(3) + u32(0) + u32(0) + text("long") + u32(4) + u32(0) +
        u32(0xFFFFFF01) + u32(2) + u32(0) + u32(0xFFFFFF01) + u32(3) + u32(0) +
        u32(0xFFFFFF01) + u32(0) + u32(0) + u32(0xFFFFFF01) + u32(0) + u32(0);
    EXPECT_EQ(hex(buffer.str()), hex(expected));
}

TEST_F(PtrIo, PointersToOneObjectLoadAsOneBlock) {
    {
        Ptr<Item> p(new Item(4));
        p->value = 4;
        Ptr<Item> extra1 = p, extra2 = p;
        OStream out(&buffer);
        out.write_header();
        out << p << extra1;
    }
    EXPECT_EQ(Item::alive, 0);
    Ptr<Item> a, b, c;
    {
        IStream in(&buffer);
        in.read_header();
        in >> a >> b >> c;
        EXPECT_EQ(in.state(), Stream::eofbit | Stream::failbit);
    }
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a.refs(), b.refs());
    EXPECT_EQ(a.use_count(), 2);
    EXPECT_EQ(a->value, 4u);
    EXPECT_FALSE(c);
    a.reset();
    EXPECT_EQ(Item::alive, 1);
    b.reset();
    EXPECT_EQ(Item::alive, 0);
}

TEST_F(PtrIo, PointerToAnObjectOfAnotherClassFails) {
    {
        Ptr<Other> p(new Other());
        OStream out(&buffer);
        out.write_header();
        out << p;
    }
    IStream in(&buffer);
    in.read_header();
    {
        Ptr<Item> wrong;
        in >> wrong;
        EXPECT_FALSE(wrong);
        EXPECT_FALSE(in.ok());
    }
    // The object read for nobody lives until the stream closes, then goes with it.
    EXPECT_EQ(Other::live().size(), 1u);
    in.close();
    EXPECT_TRUE(Other::live().empty());
}

TEST_F(PtrIo, CountBlockOfAnotherObjectFails) {
    // Two objects; the second pointer names the first one's count block.
    std::string data = header() +
                       u32(0xFFFFFF01) + u32(2) + u32(0) + u32(0) + text(item_name) + u32(8) + u32(1) + u32(1) +
                       u32(0xFFFFFF01) + u32(3) + u32(0) + u32(0) + text("long") + u32(4) + u32(0) +
                       u32(0xFFFFFF01) + u32(4) + u32(0) + u32(1) + u32(8) + u32(1) + u32(2) +
                       u32(0xFFFFFF01) + u32(3) + u32(0);
    std::stringbuf in_buffer(data, std::ios::in);
    IStream in(&in_buffer);
    in.read_header();
    Ptr<Item> first, second;
    in >> first;
    ASSERT_TRUE(in.good());
    in >> second;
    EXPECT_FALSE(second);
    EXPECT_FALSE(in.ok());
    EXPECT_EQ(first.use_count(), 1);
    EXPECT_EQ(Item::alive, 2);
    // The second object, read but never owned by a pointer, goes with the stream.
    in.close();
    EXPECT_EQ(Item::alive, 1);
    first.reset();
    EXPECT_EQ(Item::alive, 0);
}

TEST_F(PtrIo, ObjectMadeWhereADroppedOneLayLoadsAsItsOwn) {
    // Objects reuse freed blocks of their size at once: a pointer dropped while the stream
    // is read leaves its count block behind at an address that the next object takes.
    {
        Ptr<Item> first(new Item(1)), second(new Item(2)), third(new Item(3));
        OStream out(&buffer);
        out.write_header();
        out << first << second << third;
    }
    IStream in(&buffer);
    in.read_header();
    Ptr<Item> first;
    in >> first;
    ASSERT_TRUE(first);
    const Item* const dropped = first.get();
    first.reset();
    Ptr<Item> second;
    in >> second;
    ASSERT_TRUE(second);
    EXPECT_EQ(second.get(), dropped) << "the freed block was not taken again";
    EXPECT_EQ(second->value, 2u);
    EXPECT_EQ(second.use_count(), 1);
    // The same address read as a plain reference shares the living block.
    second.reset();
    std::shared_ptr<Item> third;
    in >> third;
    ASSERT_TRUE(third);
    EXPECT_EQ(third->value, 3u);
    EXPECT_TRUE(in.good());
    in.close();
    EXPECT_EQ(Item::alive, 1);
    third.reset();
    EXPECT_EQ(Item::alive, 0);
}

TEST_F(PtrIo, SharedPointersLoadAsOneAndOutliveTheStream) {
    {
        auto shared = std::make_shared<Item>(7);
        std::shared_ptr<Item> same = shared;
        OStream out(&buffer);
        out.write_header();
        out << shared << same << std::shared_ptr<Item>();
    }
    EXPECT_EQ(Item::alive, 0);
    std::shared_ptr<Item> a, b, c;
    {
        IStream in(&buffer);
        in.read_header();
        in >> a >> b >> c;
        EXPECT_TRUE(in.good());
    }
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(c);
    EXPECT_EQ(a->value, 7u);
    EXPECT_EQ(a.use_count(), 2);
    a.reset();
    EXPECT_EQ(Item::alive, 1);
    b.reset();
    EXPECT_EQ(Item::alive, 0);
}

TEST_F(PtrIo, WeakPointersAreKeptAliveUntilTheStreamCloses) {
    {
        auto shared = std::make_shared<Item>(8);
        std::weak_ptr<Item> weak = shared;
        OStream out(&buffer);
        out.write_header();
        out << weak;
    }
    std::weak_ptr<Item> w;
    IStream in(&buffer);
    in.read_header();
    in >> w;
    EXPECT_TRUE(in.good());
    ASSERT_FALSE(w.expired());
    EXPECT_EQ(w.lock()->value, 8u);
    in.close();
    EXPECT_TRUE(w.expired());
    EXPECT_EQ(Item::alive, 0);
}

TEST(PtrCounts, CopiesAndReleases) {
    Item::alive = 0;
    Ptr<Item> a(new Item());
    EXPECT_EQ(a.use_count(), 1);
    EXPECT_EQ(a.refs()->weak, 1);
    {
        Ptr<Item> b = a;
        Ptr<Object> c = b;
        EXPECT_EQ(a.use_count(), 3);
        EXPECT_EQ(a.refs()->weak, 3);
    }
    EXPECT_EQ(a.use_count(), 1);
    a.reset();
    EXPECT_EQ(Item::alive, 0);
}

}  // namespace
