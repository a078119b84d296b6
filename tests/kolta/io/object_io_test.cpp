#include "kolta/io/object_io_test_util.h"

namespace {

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

const char* const watcher_name = "class kolta::test::EndWatcher";

// Notes where the stream says its body ends, before and after reading a child that is
// followed by one more value.
class EndWatcher : public Object {
public:
    void save(OStream& s) const override {
        s << std::uint32_t{1};
        s.write_object(child, child ? watcher_name : "");
        s << std::uint32_t{7};
    }
    void load(IStream& s) override {
        end_before = s.object_end();
        std::uint32_t version = 0;
        std::uint32_t last = 0;
        s >> version;
        child = s.read_object();
        end_after = s.object_end();
        s >> last;
        finished_at = s.tell();
    }
    Object* child = nullptr;
    std::int64_t end_before = 0;
    std::int64_t end_after = 0;
    std::int64_t finished_at = 0;
};

}  // namespace

TEST_F(ObjectIo, ABodyBeingReadKnowsWhereItEndsInSizedStreamsOnly) {
    kolta::Factory<EndWatcher, 2> watcher_factory{watcher_name};
    for (const bool sized : {true, false}) {
        EndWatcher inner;
        EndWatcher outer;
        outer.child = &inner;
        std::stringbuf bytes;
        OStream out(&bytes);
        if (!sized) out.set_options(0);
        out.write_header();
        out.write_object(&outer, watcher_name);
        IStream in(&bytes);
        if (!sized) in.set_options(0);
        in.read_header();
        EXPECT_EQ(in.object_end(), -1);
        std::unique_ptr<Object> loaded(in.read_object());
        ASSERT_TRUE(in.good());
        EXPECT_EQ(in.object_end(), -1) << "outside every body";
        auto& read_outer = static_cast<EndWatcher&>(*loaded);
        std::unique_ptr<Object> read_inner_owner(read_outer.child);
        auto& read_inner = static_cast<EndWatcher&>(*read_outer.child);
        if (sized) {
            EXPECT_EQ(read_outer.end_before, read_outer.finished_at);
            EXPECT_EQ(read_outer.end_after, read_outer.end_before) << "the child's end is forgotten after it";
            EXPECT_EQ(read_inner.end_before, read_inner.finished_at);
            EXPECT_LT(read_inner.end_before, read_outer.end_before);
        } else {
            EXPECT_EQ(read_outer.end_before, -1);
            EXPECT_EQ(read_inner.end_before, -1);
        }
    }
}
