#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kolta/allocator.h"
#include "kolta/factory.h"
#include "kolta/io/object.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/registry.h"
#include "kolta/io/stream.h"
#include "kolta/io/stream_test_util.h"

using kolta::io::IStream;
using kolta::io::Object;
using kolta::io::OStream;
using kolta::io::Stream;
using namespace stream_test;

namespace {

const char* const leaf_name = "class kolta::test::Leaf";
const char* const node_name = "class kolta::test::Node";

// A body of a version and one value.
class Leaf : public Object {
public:
    Leaf() { ++alive; }
    explicit Leaf(std::uint32_t v) : value(v) { ++alive; }
    ~Leaf() override { --alive; }
    void save(OStream& s) const override { s << std::uint32_t{1} << value; }
    void load(IStream& s) override {
        std::uint32_t version = 0;
        s >> version >> value;
    }
    std::uint32_t value = 0;
    static inline int alive = 0;
};

// A body that refers to other objects (not owned).
class Node : public Object {
public:
    void save(OStream& s) const override {
        s << std::uint32_t{1};
        s.write_object(child, child ? kolta::saved_class_name_of(*child) : "");
    }
    void load(IStream& s) override {
        std::uint32_t version = 0;
        s >> version;
        child = s.read_object();
    }
    Object* child = nullptr;
};

// Reads one value fewer than it wrote.
class Short : public Object {
public:
    void save(OStream& s) const override { s << std::uint32_t{1} << std::uint32_t{2}; }
    void load(IStream& s) override {
        std::uint32_t v = 0;
        s >> v;
    }
};

class ObjectIo : public ::testing::Test {
protected:
    kolta::Factory<Leaf, 3> leaf_factory{leaf_name};
    kolta::Factory<Node, 2> node_factory{node_name};
    kolta::Factory<Short, 2> short_factory{"class kolta::test::Short"};
    LogCapture log;
    std::stringbuf buffer{std::ios::in | std::ios::out};
};

std::string full_leaf(std::uint32_t id, std::uint32_t name_id, std::uint32_t value) {
    std::string name_part = name_id == 0 ? u32(0) + text(leaf_name) : u32(name_id);
    return u32(0xFFFFFF01) + u32(id) + u32(0) + name_part + u32(8) + u32(1) + u32(value);
}

TEST_F(ObjectIo, NullObjectIsTwelveBytes) {
    OStream out(&buffer);
    out.write_header();
    out.write_object(nullptr, leaf_name);
    EXPECT_EQ(hex(buffer.str()), hex(header() + bytes({1, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0})));
    IStream in(&buffer);
    in.read_header();
    EXPECT_EQ(in.read_object(), nullptr);
    EXPECT_TRUE(in.good());
}

TEST_F(ObjectIo, RepeatedObjectIsWrittenOnceThenByReference) {
    Leaf a(5), b(6);
    OStream out(&buffer);
    out.write_header();
    out.write_object(&a, leaf_name);
    out.write_object(&b, leaf_name);
    out.write_object(&a, leaf_name);
    const std::string expected = header() + full_leaf(2, 0, 5) + full_leaf(3, 1, 6) +
                                 u32(0xFFFFFF01) + u32(2) + u32(0);
    EXPECT_EQ(hex(buffer.str()), hex(expected));

    IStream in(&buffer);
    in.read_header();
    std::unique_ptr<Object> first(in.read_object());
    std::unique_ptr<Object> second(in.read_object());
    Object* again = in.read_object();
    ASSERT_TRUE(in.good());
    EXPECT_EQ(again, first.get());
    EXPECT_EQ(static_cast<Leaf*>(first.get())->value, 5u);
    EXPECT_EQ(static_cast<Leaf*>(second.get())->value, 6u);
}

TEST_F(ObjectIo, ClassNamesAreNumberedInOrderOfFirstUse) {
    Leaf a(1), b(2);
    Node n;
    OStream out(&buffer);
    out.write_header();
    out.write_object(&a, leaf_name);
    out.write_object(&n, node_name);
    out.write_object(&b, leaf_name);
    const std::string node = u32(0xFFFFFF01) + u32(3) + u32(0) + u32(0) + text(node_name) + u32(16) +
                             u32(1) + bytes({1, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(hex(buffer.str()), hex(header() + full_leaf(2, 0, 1) + node + full_leaf(4, 1, 2)));
}

TEST_F(ObjectIo, SelfReferenceLoadsAsOneObject) {
    Node n;
    n.child = &n;
    OStream out(&buffer);
    out.write_header();
    out.write_object(&n, node_name);
    IStream in(&buffer);
    in.read_header();
    std::unique_ptr<Object> loaded(in.read_object());
    ASSERT_TRUE(in.good());
    EXPECT_EQ(static_cast<Node*>(loaded.get())->child, loaded.get());
}

TEST_F(ObjectIo, UntrackedObjectsLoadAsDistinctObjects) {
    Leaf a(9);
    OStream out(&buffer);
    out.write_header();
    out.write_object(&a, leaf_name, true);
    out.write_object(&a, leaf_name, true);
    EXPECT_EQ(hex(buffer.str()), hex(header() + full_leaf(1, 0, 9) + full_leaf(1, 1, 9)));
    IStream in(&buffer);
    in.read_header();
    std::unique_ptr<Object> one(in.read_object());
    std::unique_ptr<Object> two(in.read_object());
    ASSERT_TRUE(in.good());
    EXPECT_NE(one.get(), two.get());
}

TEST_F(ObjectIo, UnknownClassIsSkippedByItsLength) {
    const std::string unknown = "class kolta::test::Gone";
    const std::string data = header() + u32(0xFFFFFF01) + u32(2) + u32(0) + u32(0) + text(unknown) +
                             u32(4) + u32(77) +                     // skipped body
                             full_leaf(3, 0, 5) +                   // a known object after it
                             u32(0xFFFFFF01) + u32(2) + u32(0) +    // the unknown one again
                             u32(0xFFFFFF01) + u32(4) + u32(0) + u32(2) + u32(8) + u32(1) + u32(6) +
                             u32(123);
    std::stringbuf in_buffer(data, std::ios::in);
    IStream in(&in_buffer);
    in.read_header();
    EXPECT_EQ(in.read_object(), nullptr);
    std::unique_ptr<Object> leaf(in.read_object());
    EXPECT_EQ(in.read_object(), nullptr);
    std::unique_ptr<Object> leaf2(in.read_object());
    std::uint32_t tail = 0;
    in >> tail;
    EXPECT_TRUE(in.good());
    EXPECT_EQ(in.state(), Stream::incompletebit);
    EXPECT_EQ(tail, 123u);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(static_cast<Leaf*>(leaf.get())->value, 5u);
    EXPECT_EQ(static_cast<Leaf*>(leaf2.get())->value, 6u);
    EXPECT_NE(log.lines().find("W:`class kolta::test::Gone' factory not found.\n"), std::string::npos);
    EXPECT_NE(log.lines().find("W:Object skipped.\n"), std::string::npos);
}

TEST_F(ObjectIo, UnknownClassWithoutLengthsFailsTheStream) {
    const std::string data = header(0) + u32(0xFFFFFF01) + u32(2) + u32(0) + u32(0) +
                             text("class kolta::test::Gone") + u32(77);
    std::stringbuf in_buffer(data, std::ios::in);
    IStream in(&in_buffer);
    in.read_header();
    EXPECT_EQ(in.read_object(), nullptr);
    EXPECT_FALSE(in.ok());
    EXPECT_NE(log.lines().find("E:Failed to skip object.\n"), std::string::npos);
}

TEST_F(ObjectIo, UnknownClassWithUnfilledLengthCannotBeSkipped) {
    const std::string data = header() + u32(0xFFFFFF01) + u32(2) + u32(0) + u32(0) +
                             text("class kolta::test::Gone") + u32(0xFFFFFFFF) + u32(77);
    std::stringbuf in_buffer(data, std::ios::in);
    IStream in(&in_buffer);
    in.read_header();
    EXPECT_EQ(in.read_object(), nullptr);
    EXPECT_FALSE(in.ok());
    EXPECT_NE(log.lines().find("E:Data length is not available for skipping.\n"), std::string::npos);
}

TEST_F(ObjectIo, SkipLengthBeyondTheEndFailsTheStream) {
    const std::string data = header() + u32(0xFFFFFF01) + u32(2) + u32(0) + u32(0) +
                             text("class kolta::test::Gone") + u32(0x7FFFFFF0) + u32(77);
    std::stringbuf in_buffer(data, std::ios::in);
    IStream in(&in_buffer);
    in.read_header();
    EXPECT_EQ(in.read_object(), nullptr);
    EXPECT_FALSE(in.ok());
    EXPECT_NE(log.lines().find("E:Seek failed while skipping data.\n"), std::string::npos);
}

TEST_F(ObjectIo, LegacyKnownNameIdIsChecked) {
    for (std::uint32_t id : {0u, 2u}) {
        LogCapture::lines().clear();
        const std::string data = u32(2) + text(leaf_name) + u32(1) + u32(40) + u32(3) + u32(0) + u32(id);
        std::stringbuf in_buffer(data, std::ios::in);
        IStream in(&in_buffer);
        in.read_header();
        std::unique_ptr<Object> a(in.read_object());
        EXPECT_TRUE(in.good());
        EXPECT_EQ(in.read_object(), nullptr);
        EXPECT_FALSE(in.ok());
        EXPECT_NE(log.lines().find("E:Invalid factory id (" + std::to_string(id) + ")"), std::string::npos);
    }
}

TEST_F(ObjectIo, SkipReferenceReadsTheClassOfNewIdsOnly) {
    Leaf a(1);
    OStream out(&buffer);
    out.write_header();
    out.write_object(&a, leaf_name);
    out.write_object(nullptr, leaf_name);
    IStream in(&buffer);
    in.read_header();
    kolta::io::Registry& registry = in.create_registry();
    EXPECT_TRUE(registry.skip_reference(in));  // reference and class name; the body follows
    std::uint32_t length = 0, version = 0, value = 0;
    in >> length >> version >> value;
    EXPECT_EQ(value, 1u);
    EXPECT_FALSE(registry.skip_reference(in));  // null
    EXPECT_TRUE(in.good());
}

TEST_F(ObjectIo, LegacyStreamsUseTheOlderEncodings) {
    // No header; the first reference has no marker, the second the old marker without
    // reserved word; names are length first, and a known name is 0 and its id.
    const std::string data = u32(2) + text(leaf_name) + u32(1) + u32(40) +
                             u32(0xFFFFFF00) + u32(3) + u32(0) + u32(1) + u32(1) + u32(41) +
                             u32(0xFFFFFF02) + u32(2);
    std::stringbuf in_buffer(data, std::ios::in);
    IStream in(&in_buffer);
    in.read_header();
    ASSERT_TRUE(in.is_legacy());
    std::unique_ptr<Object> a(in.read_object());
    std::unique_ptr<Object> b(in.read_object());
    Object* again = in.read_object();
    ASSERT_TRUE(in.good());
    EXPECT_EQ(static_cast<Leaf*>(a.get())->value, 40u);
    EXPECT_EQ(static_cast<Leaf*>(b.get())->value, 41u);
    EXPECT_EQ(again, a.get());
}

TEST_F(ObjectIo, LegacyRegistryWritesTheOlderFactoryEncoding) {
    kolta::io::Registry1 legacy;
    Leaf a(1), b(2);
    OStream out(&buffer, &legacy);
    out.set_options(0);
    out.write_object(&a, leaf_name);
    out.write_object(&b, leaf_name);
    const std::string expected = u32(0xFFFFFF01) + u32(2) + u32(0) + text(leaf_name) + u32(1) + u32(1) +
                                 u32(0xFFFFFF01) + u32(3) + u32(0) + u32(0) + u32(1) + u32(1) + u32(2);
    EXPECT_EQ(hex(buffer.str()), hex(expected));
}

TEST_F(ObjectIo, BodyOfTheWrongLengthFailsTheStream) {
    Short s;
    OStream out(&buffer);
    out.write_header();
    out.write_object(&s, "class kolta::test::Short");
    IStream in(&buffer);
    in.read_header();
    std::unique_ptr<Object> loaded(in.read_object());
    EXPECT_NE(loaded, nullptr);
    EXPECT_EQ(in.state() & (Stream::badbit | Stream::failbit), Stream::badbit | Stream::failbit);
    EXPECT_NE(log.lines().find("U:Object: class kolta::test::Short - loaded less than must\n"),
              std::string::npos);
}

TEST_F(ObjectIo, DamagedClassReferencesFailTheStream) {
    struct Case {
        std::string name_part;
        const char* message;
    };
    const Case cases[] = {
        {u32(5), "E:Invalid factory id (5) while loading object. There are 0 factories loaded at the time.\n"},
        {u32(0) + u32(0), "E:Invalid factory name length (0).\n"},
        {u32(0) + u32(4097), "E:Invalid factory name length (4097).\n"},
        {u32(0) + u32(10) + "abc", "E:Reading factory name failed.\n"},
        {u32(0), "E:Failed to read factory name length.\n"},
    };
    for (const Case& c : cases) {
        LogCapture::lines().clear();
        std::stringbuf in_buffer(header() + u32(0xFFFFFF01) + u32(2) + u32(0) + c.name_part, std::ios::in);
        IStream in(&in_buffer);
        in.read_header();
        EXPECT_EQ(in.read_object(), nullptr);
        EXPECT_FALSE(in.ok());
        EXPECT_NE(log.lines().find(c.message), std::string::npos) << log.lines();
    }
}

TEST_F(ObjectIo, InvalidFactoryIdThrowsWithItsDescription) {
    std::stringbuf in_buffer(header() + u32(0xFFFFFF01) + u32(2) + u32(0) + u32(3), std::ios::in);
    IStream in(&in_buffer);
    in.read_header();
    in.exceptions(Stream::failbit);
    try {
        in.read_object();
        FAIL() << "no throw";
    } catch (const kolta::io::Failure& e) {
        EXPECT_NE(std::string(e.what()).find("Invalid factory id (3) while loading object. There are 0 "
                                             "factories loaded at this time."),
                  std::string::npos);
    }
}

TEST_F(ObjectIo, UnseekableOutputWritesObjectsWithoutLengths) {
    AppendOnlyBuf sink;
    Leaf a(3);
    OStream out(&sink);
    out.write_header();
    out.write_object(&a, leaf_name);
    EXPECT_EQ(hex(sink.data), hex(header(0) + u32(0xFFFFFF01) + u32(2) + u32(0) + u32(0) +
                                  text(leaf_name) + u32(1) + u32(3)));
    std::stringbuf in_buffer(sink.data, std::ios::in);
    IStream in(&in_buffer);
    in.read_header();
    std::unique_ptr<Object> loaded(in.read_object());
    ASSERT_TRUE(in.good());
    EXPECT_EQ(static_cast<Leaf*>(loaded.get())->value, 3u);
}

TEST_F(ObjectIo, EmptyClassNameThrows) {
    Leaf a;
    OStream out(&buffer);
    out.write_header();
    EXPECT_THROW(out.write_object(&a, ""), kolta::Exception);
}

TEST_F(ObjectIo, IdsArePerStream) {
    Leaf a(1);
    OStream first(&buffer);
    first.write_header();
    first.write_object(&a, leaf_name);
    std::stringbuf other(std::ios::in | std::ios::out);
    OStream second(&other);
    second.write_header();
    second.write_object(&a, leaf_name);
    EXPECT_EQ(buffer.str(), other.str());
    first.close();
    first.write_object(&a, leaf_name);
    EXPECT_EQ(hex(buffer.str()), hex(header() + full_leaf(2, 0, 1) + full_leaf(2, 0, 1)));
}

TEST_F(ObjectIo, DataBlocksAreSharedAndChecked) {
    const char block[3] = {'x', 'y', 'z'};
    OStream out(&buffer);
    out.write_header();
    out.write_data(block, 3, "char");
    out.write_data(block, 3, "char");
    const std::string expected = header() + u32(0xFFFFFF01) + u32(2) + u32(0) + u32(0) + text("char") +
                                 u32(3) + "xyz" + u32(0xFFFFFF01) + u32(2) + u32(0);
    EXPECT_EQ(hex(buffer.str()), hex(expected));
    IStream in(&buffer);
    in.read_header();
    void* first = in.read_data();
    void* second = in.read_data();
    ASSERT_TRUE(in.good());
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::string(static_cast<char*>(first), 3), "xyz");
    kolta::Allocator::free_block(first);
}

TEST_F(ObjectIo, ImpossibleDataCountFailsWithoutAllocating) {
    std::stringbuf in_buffer(header() + u32(0xFFFFFF01) + u32(2) + u32(0) + u32(0) + text("char") +
                                 u32(0xF0000000) + "xyz",
                             std::ios::in);
    IStream in(&in_buffer);
    in.read_header();
    EXPECT_EQ(in.read_data(), nullptr);
    EXPECT_FALSE(in.ok());
}

TEST_F(ObjectIo, ReferenceToAnIdOfAnotherKindFails) {
    // Id 2 is an object; a data reference to it must not hand the object out as bytes.
    std::stringbuf in_buffer(header() + full_leaf(2, 0, 5) + u32(0xFFFFFF01) + u32(2) + u32(0),
                             std::ios::in);
    IStream in(&in_buffer);
    in.read_header();
    std::unique_ptr<Object> leaf(in.read_object());
    EXPECT_EQ(in.read_data(), nullptr);
    EXPECT_FALSE(in.ok());
}

TEST_F(ObjectIo, DeepNestingFailsInsteadOfOverflowingTheStack) {
    std::string data = header();
    const int depth = IStream::max_object_depth + 10;
    for (int i = 0; i < depth; ++i) {
        data += u32(0xFFFFFF01) + u32(2 + i) + u32(0) + (i == 0 ? u32(0) + text(node_name) : u32(1)) +
                u32(0xFFFFFFFF) + u32(1);
    }
    std::stringbuf in_buffer(data, std::ios::in);
    IStream in(&in_buffer);
    in.read_header();
    std::vector<std::unique_ptr<Object>> owned;
    Object* top = in.read_object();
    for (Object* o = top; o; o = static_cast<Node*>(o)->child) owned.emplace_back(o);
    EXPECT_FALSE(in.ok());
    EXPECT_EQ(owned.size(), static_cast<std::size_t>(IStream::max_object_depth));
}

}  // namespace

namespace {

// Ids need not come in the writer's order: a file of another writer may number them
// freely, and every reference still finds the object first loaded under its id.
TEST_F(ObjectIo, IdsInAnyOrderResolveToTheirObjects) {
    const auto ref = [](std::uint32_t id) { return u32(0xFFFFFF01) + u32(id) + u32(0); };
    const std::string bytes = header(2) + full_leaf(7, 0, 70) + full_leaf(2, 1, 20) + full_leaf(3, 1, 30) +
                              full_leaf(4, 1, 40) + full_leaf(5, 1, 50) + full_leaf(6, 1, 60) + ref(7) +
                              ref(2) + ref(6) + full_leaf(1000, 1, 99) + ref(1000);
    std::stringbuf in_buffer(bytes, std::ios::in);
    IStream in(&in_buffer);
    in.read_header();
    std::vector<std::unique_ptr<Object>> owned;
    for (int i = 0; i < 6; ++i) owned.emplace_back(in.read_object());
    EXPECT_EQ(in.read_object(), owned[0].get());
    EXPECT_EQ(in.read_object(), owned[1].get());
    EXPECT_EQ(in.read_object(), owned[5].get());
    owned.emplace_back(in.read_object());
    EXPECT_EQ(in.read_object(), owned[6].get());
    ASSERT_TRUE(in.good());
    const std::uint32_t values[] = {70, 20, 30, 40, 50, 60, 99};
    for (std::size_t i = 0; i < owned.size(); ++i) EXPECT_EQ(static_cast<Leaf*>(owned[i].get())->value, values[i]);
}

// Flushes its put area of eight bytes into its text as a file buffer does; asking for the
// position or seeking flushes first.
class SmallAreaBuf : public std::streambuf {
public:
    explicit SmallAreaBuf(std::size_t area = 8) : area_(area) { setp(area_.data(), area_.data() + area_.size()); }
    std::string text() {
        flush_area();
        return text_;
    }

protected:
    int_type overflow(int_type c) override {
        flush_area();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override {
        flush_area();
        const off_type base = dir == std::ios_base::beg ? 0
                              : dir == std::ios_base::end ? static_cast<off_type>(text_.size())
                                                          : static_cast<off_type>(at_);
        return seekpos(pos_type(base + off), which);
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode) override {
        flush_area();
        const off_type target = pos;
        if (target < 0 || static_cast<std::size_t>(target) > text_.size()) return pos_type(off_type(-1));
        at_ = static_cast<std::size_t>(target);
        return pos;
    }

private:
    void flush_area() {
        const auto n = static_cast<std::size_t>(pptr() - pbase());
        if (text_.size() < at_ + n) text_.resize(at_ + n);
        text_.replace(at_, n, pbase(), n);
        at_ += n;
        setp(area_.data(), area_.data() + area_.size());
    }

    std::vector<char> area_;
    std::string text_;
    std::size_t at_ = 0;
};

// Lengths of nested objects are patched in place while the put area holds them and by
// seeking otherwise: a growing buffer, one with room for everything and one that flushes
// every eight bytes all get the same bytes.
TEST_F(ObjectIo, NestedLengthsAreTheSameThroughEveryBuffer) {
    Leaf leaf(7);
    Node inner;
    inner.child = &leaf;
    Node outer;
    outer.child = &inner;
    std::vector<Leaf> more(40);
    for (std::uint32_t i = 0; i < more.size(); ++i) more[i].value = i;
    const auto write = [&](std::streambuf& target) {
        OStream out(&target);
        out.write_header();
        out.write_object(&outer, node_name);
        for (const Leaf& each : more) out.write_object(&each, leaf_name);
        out.write_object(&inner, node_name);
        EXPECT_TRUE(out.good());
        return out.tell();
    };
    std::stringbuf growing(std::ios::in | std::ios::out);
    write(growing);
    std::stringbuf roomy(std::string(1 << 16, '\0'), std::ios::in | std::ios::out);
    const std::int64_t roomy_end = write(roomy);
    SmallAreaBuf flushing;
    write(flushing);

    const std::string inner_body = u32(1) + full_leaf(4, 0, 7);
    const std::string outer_body =
        u32(1) + u32(0xFFFFFF01) + u32(3) + u32(0) + u32(1) + u32(static_cast<std::uint32_t>(inner_body.size())) +
        inner_body;
    const std::string start = header() + u32(0xFFFFFF01) + u32(2) + u32(0) + u32(0) + text(node_name) +
                              u32(static_cast<std::uint32_t>(outer_body.size())) + outer_body;
    const std::string bytes = growing.str();
    EXPECT_EQ(hex(bytes.substr(0, start.size())), hex(start));
    EXPECT_EQ(hex(roomy.str().substr(0, static_cast<std::size_t>(roomy_end))), hex(bytes));
    EXPECT_EQ(hex(flushing.text()), hex(bytes));

    std::stringbuf in_buffer(bytes, std::ios::in);
    IStream in(&in_buffer);
    in.read_header();
    std::unique_ptr<Object> read_outer(in.read_object());
    for (std::size_t i = 0; i < more.size(); ++i) delete in.read_object();
    Object* read_inner = in.read_object();
    ASSERT_TRUE(in.good());
    ASSERT_EQ(read_inner, static_cast<Node*>(read_outer.get())->child);
    std::unique_ptr<Object> inner_owner(read_inner);
    std::unique_ptr<Object> leaf_owner(static_cast<Node*>(read_inner)->child);
    EXPECT_EQ(static_cast<Leaf*>(leaf_owner.get())->value, 7u);
}

// Reads an eight-byte get area at a time, always at the same place in memory: positions
// that the stream works out inside the area must follow every refill.
class SmallGetBuf : public std::streambuf {
public:
    explicit SmallGetBuf(std::string text, std::size_t area = 8) : area_(area), text_(std::move(text)) {
        setg(area_.data(), area_.data(), area_.data());
    }

protected:
    int_type underflow() override {
        start_ += static_cast<std::size_t>(egptr() - eback());
        const std::size_t n = std::min(area_.size(), text_.size() - std::min(start_, text_.size()));
        std::memcpy(area_.data(), text_.data() + start_, n);
        setg(area_.data(), area_.data(), area_.data() + n);
        return n == 0 ? traits_type::eof() : traits_type::to_int_type(area_[0]);
    }
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override {
        const off_type here = static_cast<off_type>(start_) + (gptr() - eback());
        const off_type base = dir == std::ios_base::beg ? 0
                              : dir == std::ios_base::end ? static_cast<off_type>(text_.size())
                                                          : here;
        return seekpos(pos_type(base + off), which);
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode) override {
        const off_type target = pos;
        if (target < 0 || static_cast<std::size_t>(target) > text_.size()) return pos_type(off_type(-1));
        start_ = static_cast<std::size_t>(target);
        setg(area_.data(), area_.data(), area_.data());
        return pos;
    }

private:
    std::vector<char> area_;
    std::string text_;
    std::size_t start_ = 0;
};

TEST_F(ObjectIo, LengthsAreCheckedThroughASmallRefilledArea) {
    std::vector<Leaf> leaves(30);
    for (std::uint32_t i = 0; i < leaves.size(); ++i) leaves[i].value = i * 3;
    std::stringbuf bytes(std::ios::in | std::ios::out);
    std::vector<std::int64_t> ends;
    {
        OStream out(&bytes);
        out.write_header();
        for (const Leaf& each : leaves) {
            out.write_object(&each, leaf_name);
            ends.push_back(out.tell());
        }
        ASSERT_TRUE(out.good());
    }
    SmallGetBuf small(bytes.str());
    IStream in(&small);
    in.read_header();
    for (std::uint32_t i = 0; i < leaves.size(); ++i) {
        std::unique_ptr<Object> read(in.read_object());
        ASSERT_TRUE(in.good()) << i;
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(static_cast<Leaf*>(read.get())->value, i * 3);
        EXPECT_EQ(in.tell(), ends[i]);
    }
}

}  // namespace

namespace {

// A registry of the header streams' encoding that the object paths treat as any other
// registry: everything it writes and reads goes through its virtual operations.
class GeneralRegistry : public kolta::io::Registry2 {};

// A class whose factory exists only while the stream is written.
class Gone : public Object {
public:
    void save(OStream& s) const override { s << std::uint32_t{1} << std::uint32_t{0xABCD}; }
    void load(IStream& s) override {
        std::uint32_t v = 0;
        s >> v >> v;
    }
};

// What a reader makes of a stream: per object read, its class and value, or the index of
// the earlier object it is, or null.
std::string describe(IStream& in, int count, kolta::AbstractFactory* factory_for_third) {
    // Every object met, children included, in the order met; deleted at the end.
    std::vector<Object*> seen;
    const auto index_of = [&](Object* object) {
        const auto at = std::find(seen.begin(), seen.end(), object);
        return at == seen.end() ? std::string() : std::to_string(at - seen.begin());
    };
    std::string out;
    for (int i = 0; i < count; ++i) {
        Object* object = in.read_object(i == 3 ? factory_for_third : nullptr);
        if (!object) {
            out += "null ";
        } else if (const std::string earlier = index_of(object); !earlier.empty()) {
            out += "same as " + earlier + " ";
        } else {
            seen.push_back(object);
            if (auto* leaf = dynamic_cast<Leaf*>(object)) {
                out += "leaf " + std::to_string(leaf->value) + " ";
            } else if (auto* node = dynamic_cast<Node*>(object)) {
                const std::string child = index_of(node->child);
                out += "node of " + (child.empty() ? std::string("new") : child) + " ";
                // The new child and, through nested nodes, every new object below it.
                for (Object* below = child.empty() ? node->child : nullptr; below && index_of(below).empty();) {
                    seen.push_back(below);
                    const auto* inner = dynamic_cast<Node*>(below);
                    below = inner ? inner->child : nullptr;
                }
            } else {
                out += "other ";
            }
        }
        out += in.good() ? "" : "(failed) ";
    }
    for (Object* object : seen) delete object;
    return out + "state " + std::to_string(in.state());
}

}  // namespace

// Objects written and read in one piece through the header streams' own registry give the
// same bytes and the same objects as through the general registry operations, in every
// buffer: classes taking turns, repeated, null and untracked references, nested objects,
// a factory given by the reader and a class the reader no longer has.
TEST_F(ObjectIo, ObjectsInOnePieceMatchTheGeneralPath) {
    std::vector<Leaf> leaves(24);
    for (std::uint32_t i = 0; i < leaves.size(); ++i) leaves[i].value = 100 + i;
    Node nodes[3];
    nodes[0].child = &leaves[1];
    nodes[1].child = &leaves[20];
    nodes[2].child = &nodes[0];
    Gone gone[2];
    int count = 0;
    const auto write = [&](std::streambuf& target, kolta::io::Registry* registry) {
        kolta::Factory<Gone, 2> gone_factory("class kolta::test::Gone");
        OStream out(&target, registry);
        out.write_header();
        count = 0;
        const auto put = [&](const Object* object, const char* name, bool untracked = false) {
            out.write_object(object, name, untracked);
            ++count;
        };
        put(&leaves[0], leaf_name);
        put(&leaves[1], leaf_name);
        put(&leaves[0], leaf_name);
        put(&leaves[2], leaf_name);
        put(&gone[0], "class kolta::test::Gone");
        put(&nodes[0], node_name);
        put(&leaves[3], leaf_name);
        put(nullptr, leaf_name);
        put(&gone[1], "class kolta::test::Gone");
        put(&leaves[4], leaf_name, true);
        put(&leaves[4], leaf_name, true);
        put(&nodes[1], node_name);
        put(&nodes[2], node_name);
        put(&gone[0], "class kolta::test::Gone");
        for (std::size_t i = 5; i < leaves.size(); ++i) put(&leaves[i], leaf_name);
        put(&nodes[2], node_name);
        put(&leaves[20], leaf_name);
        EXPECT_TRUE(out.good());
        return out.tell();
    };
    std::stringbuf general(std::ios::in | std::ios::out);
    GeneralRegistry general_registry;
    write(general, &general_registry);
    const std::string bytes = general.str();
    std::stringbuf growing(std::ios::in | std::ios::out);
    write(growing, nullptr);
    EXPECT_EQ(hex(growing.str()), hex(bytes));
    std::stringbuf roomy(std::string(1 << 16, '\0'), std::ios::in | std::ios::out);
    const std::int64_t roomy_end = write(roomy, nullptr);
    EXPECT_EQ(hex(roomy.str().substr(0, static_cast<std::size_t>(roomy_end))), hex(bytes));
    SmallAreaBuf flushing;
    write(flushing, nullptr);
    EXPECT_EQ(hex(flushing.text()), hex(bytes));

    for (kolta::AbstractFactory* given : {static_cast<kolta::AbstractFactory*>(nullptr),
                                          static_cast<kolta::AbstractFactory*>(&leaf_factory)}) {
        std::stringbuf general_in(bytes, std::ios::in);
        GeneralRegistry reading_registry;
        IStream reference(&general_in);
        reference.read_header();
        // Reading the header forgets the registry: the general one is bound after it.
        reference.init(&general_in, &reading_registry);
        const std::string expected = describe(reference, count, given);
        EXPECT_NE(expected.find("state 8"), std::string::npos) << expected;

        std::stringbuf whole(bytes, std::ios::in);
        IStream direct(&whole);
        direct.read_header();
        EXPECT_EQ(describe(direct, count, given), expected);
        SmallGetBuf small(bytes);
        IStream refilled(&small);
        refilled.read_header();
        EXPECT_EQ(describe(refilled, count, given), expected);
    }
}

// Objects written through areas of every size around a reference's, flushed and taken
// again at the same memory (in the middle of bodies, of nested objects and of their
// lengths' places), get the same bytes as through one growing buffer, and read back through
// refilled areas of every size as through the whole bytes.
TEST_F(ObjectIo, LengthsFollowAreasOfEverySize) {
    std::vector<Leaf> leaves(30);
    for (std::uint32_t i = 0; i < leaves.size(); ++i) leaves[i].value = 7 * i;
    Node chain[4];
    chain[0].child = &leaves[0];
    for (int i = 1; i < 4; ++i) chain[i].child = &chain[i - 1];
    Node late;
    late.child = &leaves[29];
    int count = 0;
    const auto write = [&](std::streambuf& target) {
        OStream out(&target);
        out.write_header();
        count = 0;
        for (std::size_t i = 1; i < 10; ++i, ++count) out.write_object(&leaves[i], leaf_name);
        out.write_object(&chain[3], node_name);
        out.write_object(&leaves[5], leaf_name);
        out.write_object(&late, node_name);
        count += 3;
        for (std::size_t i = 10; i < 29; ++i, ++count) out.write_object(&leaves[i], leaf_name);
        out.write_object(&chain[1], node_name);
        ++count;
        EXPECT_TRUE(out.good());
    };
    std::stringbuf growing(std::ios::in | std::ios::out);
    write(growing);
    const std::string bytes = growing.str();
    std::stringbuf whole(bytes, std::ios::in);
    IStream reference(&whole);
    reference.read_header();
    const std::string expected = describe(reference, count, nullptr);
    EXPECT_EQ(expected.substr(expected.size() - 7), "state 0") << expected;
    for (const std::size_t area : {4, 8, 12, 19, 20, 21, 24, 31, 32, 36, 40, 52, 64, 100}) {
        SmallAreaBuf flushing(area);
        write(flushing);
        EXPECT_EQ(hex(flushing.text()), hex(bytes)) << area;
        SmallGetBuf small(bytes, area);
        IStream in(&small);
        in.read_header();
        EXPECT_EQ(describe(in, count, nullptr), expected) << area;
    }
}

// The class named last is known again only by every byte of the text and its terminator,
// wherever the text lies: a caller may write another name through the same pointer, and a
// text may end at the end of a page.
TEST_F(ObjectIo, ClassNamesAreComparedWholeWhereverTheyLie) {
    constexpr std::size_t page = 4096;
    const std::unique_ptr<char, decltype(&std::free)> memory(static_cast<char*>(std::aligned_alloc(page, 3 * page)),
                                                             &std::free);
    ASSERT_NE(memory, nullptr);
    char* const page_end = memory.get() + 2 * page;
    Leaf a(1), b(2), c(3);
    const auto name_of = [](std::size_t length, char first) {
        std::string name(length, 'n');
        name[0] = first;
        return name;
    };
    for (const std::size_t length : {1, 2, 7, 8, 15, 16, 17, 31, 32, 33, 47, 48, 62, 63, 64, 65, 90}) {
        const std::string first = name_of(length, 'a');
        std::string last_differs = first;
        last_differs.back() = 'z';
        const std::string seconds[] = {first, last_differs, name_of(length, 'b'), first.substr(0, length - 1),
                                       first + "n", first.substr(0, length / 2)};
        char* const places[] = {page_end, page_end - 64, page_end - 63, page_end - 17, page_end - length - 1,
                                page_end - length - 2};
        for (const std::string& second : seconds) {
            if (second.empty()) continue;
            for (char* const at : places) {
                const auto write = [&](kolta::io::Registry* registry) {
                    std::stringbuf target(std::ios::in | std::ios::out);
                    OStream out(&target, registry);
                    out.write_header();
                    std::memcpy(at, first.c_str(), first.size() + 1);
                    out.write_object(&a, at);
                    std::memcpy(at, second.c_str(), second.size() + 1);
                    out.write_object(&b, at);
                    out.write_object(&c, at);
                    EXPECT_TRUE(out.good());
                    return target.str();
                };
                GeneralRegistry general;
                const std::string expected = write(&general);
                ASSERT_EQ(hex(write(nullptr)), hex(expected))
                    << length << " " << second << " " << (at - memory.get());
                // The second object names its class by id exactly when the texts are the same.
                const std::string by_id = u32(0xFFFFFF01) + u32(3) + u32(0) + u32(1);
                EXPECT_EQ(expected.find(by_id) != std::string::npos, second == first) << length << " " << second;
            }
        }
    }
}

// The same for objects that lie one after the other, which are written in one piece once
// the written ids keep them as a run: wherever the text lies and however long it is, the
// object written after the text changed names its class by id exactly when the texts are
// the same.
TEST_F(ObjectIo, ClassNamesOfObjectsInARunAreComparedWhole) {
    constexpr std::size_t page = 4096;
    const std::unique_ptr<char, decltype(&std::free)> memory(static_cast<char*>(std::aligned_alloc(page, 3 * page)),
                                                             &std::free);
    ASSERT_NE(memory, nullptr);
    char* const page_end = memory.get() + 2 * page;
    std::vector<Leaf> leaves(4);
    for (const std::size_t length : {1, 15, 16, 17, 32, 33, 62, 63, 64, 65, 90}) {
        const std::string first(length, 'a');
        std::string last_differs = first;
        last_differs.back() = 'z';
        for (const std::string& second : {first, last_differs, first.substr(0, length - 1), first + "a"}) {
            if (second.empty()) continue;
            for (char* const at : {page_end - second.size() - 1, page_end - 64, page_end - 63, page_end - 200}) {
                const auto write = [&](kolta::io::Registry* registry) {
                    std::stringbuf target(std::ios::in | std::ios::out);
                    OStream out(&target, registry);
                    out.write_header();
                    std::memcpy(at, first.c_str(), first.size() + 1);
                    out.write_object(&leaves[0], at);
                    out.write_object(&leaves[1], at);
                    std::memcpy(at, second.c_str(), second.size() + 1);
                    out.write_object(&leaves[2], at);
                    std::memcpy(at, first.c_str(), first.size() + 1);
                    out.write_object(&leaves[3], at);
                    EXPECT_TRUE(out.good());
                    return target.str();
                };
                GeneralRegistry general;
                const std::string expected = write(&general);
                ASSERT_EQ(hex(write(nullptr)), hex(expected)) << length << " " << second << " " << (at - memory.get());
                const std::string by_id = u32(0xFFFFFF01) + u32(4) + u32(0) + u32(1);
                EXPECT_EQ(expected.find(by_id) != std::string::npos, second == first) << length << " " << second;
            }
        }
    }
}

// Objects written after the options change follow the options of the moment: without
// lengths once objects are no longer sized, with them again after, the bytes of the general
// registry operations, and a reader that changes its options at the same places reads them
// back.
TEST_F(ObjectIo, ObjectsFollowTheOptionsOfTheMoment) {
    std::vector<Leaf> leaves(9);
    for (std::uint32_t i = 0; i < leaves.size(); ++i) leaves[i].value = 10 + i;
    const auto options_before = [](std::size_t i) { return i >= 3 && i < 6 ? 0u : Stream::sized_objects; };
    const auto write = [&](kolta::io::Registry* registry) {
        std::stringbuf target(std::ios::in | std::ios::out);
        OStream out(&target, registry);
        out.write_header();
        for (std::size_t i = 0; i < leaves.size(); ++i) {
            out.set_options(options_before(i));
            out.write_object(&leaves[i], leaf_name);
        }
        EXPECT_TRUE(out.good());
        return target.str();
    };
    GeneralRegistry general;
    const std::string bytes = write(&general);
    ASSERT_EQ(hex(write(nullptr)), hex(bytes));
    // The unsized objects carry no length: the reference, the class's id and the body.
    EXPECT_NE(bytes.find(u32(0xFFFFFF01) + u32(5) + u32(0) + u32(1) + u32(1) + u32(13)), std::string::npos);
    std::stringbuf source(bytes, std::ios::in);
    IStream in(&source);
    in.read_header();
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        in.set_options(options_before(i));
        const std::unique_ptr<Object> object(in.read_object());
        const auto* leaf = dynamic_cast<const Leaf*>(object.get());
        ASSERT_NE(leaf, nullptr) << i;
        EXPECT_EQ(leaf->value, 10 + i) << i;
    }
    EXPECT_TRUE(in.good());
}

// Objects written in any order of their addresses read back as the objects they were, and
// every buffer gets the bytes of the general registry operations: objects one after the
// other, every other one, new objects among ones written before, objects going down and
// everything once more.
TEST_F(ObjectIo, ObjectsInAnyOrderOfAddressesReadBackAsTheSame) {
    std::vector<Leaf> leaves(900);
    for (std::uint32_t i = 0; i < leaves.size(); ++i) leaves[i].value = i;
    std::vector<std::size_t> order;
    for (std::size_t i = 300; i < 600; ++i) order.push_back(i);
    for (std::size_t i = 601; i < 900; i += 2) order.push_back(i);
    for (std::size_t i = 300; i < 900; i += 3) order.push_back(i);
    for (std::size_t i = 300; i-- > 0;) order.push_back(i);
    for (std::size_t i = 0; i < leaves.size(); ++i) order.push_back(i);
    const auto write = [&](std::streambuf& target, kolta::io::Registry* registry) {
        OStream out(&target, registry);
        out.write_header();
        for (const std::size_t i : order) out.write_object(&leaves[i], leaf_name);
        EXPECT_TRUE(out.good());
    };
    GeneralRegistry general;
    std::stringbuf expected(std::ios::in | std::ios::out);
    write(expected, &general);
    write(buffer, nullptr);
    ASSERT_EQ(hex(buffer.str()), hex(expected.str()));
    SmallAreaBuf small(64);
    write(small, nullptr);
    ASSERT_EQ(hex(small.text()), hex(expected.str()));

    IStream in(&buffer);
    in.read_header();
    std::vector<std::unique_ptr<Object>> read(leaves.size());
    for (std::size_t n = 0; n < order.size(); ++n) {
        const std::size_t i = order[n];
        Object* const object = in.read_object();
        ASSERT_TRUE(in.good()) << n;
        if (!read[i]) {
            ASSERT_NE(object, nullptr) << n;
            EXPECT_EQ(static_cast<Leaf*>(object)->value, i) << n;
            read[i].reset(object);
        } else {
            EXPECT_EQ(object, read[i].get()) << n;
        }
    }
}

namespace {

// Data that is no object: a factory of it makes no objects.
struct PlainData {
    std::uint32_t value = 0;
};

}  // namespace

// A class read before whose factory makes no objects, or a reader's factory that makes
// none, fails the object however its reference comes; a reader's factory that makes
// objects reads a class this program does not have.
TEST_F(ObjectIo, OnlyFactoriesOfObjectsMakeTheObjectsRead) {
    kolta::Factory<PlainData, 2> plain_factory("class kolta::test::PlainData");
    kolta::AbstractFactory* const leaves_made = &leaf_factory;
    struct Case {
        const char* name;
        // The reader's factory for each of the three objects, and what becomes of each:
        // read, skipped (null, the stream still ok) or failed.
        kolta::AbstractFactory* factories[3];
        const char* read;
    };
    const Case cases[] = {
        {leaf_name, {nullptr, nullptr, nullptr}, "yyy"},
        {"class kolta::test::PlainData", {leaves_made, nullptr, leaves_made}, "ynn"},
        {leaf_name, {nullptr, &plain_factory, nullptr}, "ynn"},
        {"class kolta::test::Nowhere", {leaves_made, leaves_made, leaves_made}, "yyy"},
        {"class kolta::test::Nowhere", {leaves_made, nullptr, leaves_made}, "ysy"},
    };
    Leaf leaves[3] = {Leaf(1), Leaf(2), Leaf(3)};
    for (const Case& c : cases) {
        std::stringbuf bytes(std::ios::in | std::ios::out);
        {
            OStream out(&bytes);
            out.write_header();
            for (const Leaf& leaf : leaves) out.write_object(&leaf, c.name);
        }
        IStream in(&bytes);
        in.read_header();
        // The first names the class; the others come by its id, the fastest way.
        for (std::uint32_t i = 0; i < 3; ++i) {
            std::unique_ptr<Object> object(in.read_object(c.factories[i]));
            const bool read = c.read[i] == 'y';
            ASSERT_EQ(object != nullptr, read) << c.name << " " << i;
            EXPECT_EQ(in.ok(), c.read[i] != 'n') << c.name << " " << i;
            if (read) {
                EXPECT_EQ(static_cast<Leaf*>(object.get())->value, i + 1) << c.name << " " << i;
            }
        }
    }
}
