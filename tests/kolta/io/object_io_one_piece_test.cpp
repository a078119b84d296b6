#include "kolta/io/object_io_test_util.h"

namespace {

// The shared fixture under a suite name of this file's own: each file has its own copy of it.
class ObjectIoOnePiece : public ObjectIo {};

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
TEST_F(ObjectIoOnePiece, ObjectsInOnePieceMatchTheGeneralPath) {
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
TEST_F(ObjectIoOnePiece, LengthsFollowAreasOfEverySize) {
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
TEST_F(ObjectIoOnePiece, ClassNamesAreComparedWholeWhereverTheyLie) {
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
TEST_F(ObjectIoOnePiece, ClassNamesOfObjectsInARunAreComparedWhole) {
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
TEST_F(ObjectIoOnePiece, ObjectsFollowTheOptionsOfTheMoment) {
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
TEST_F(ObjectIoOnePiece, ObjectsInAnyOrderOfAddressesReadBackAsTheSame) {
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
TEST_F(ObjectIoOnePiece, OnlyFactoriesOfObjectsMakeTheObjectsRead) {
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

// A reader that forgets its tables between streams forgets the classes too: the same class
// id, a leaf's in one stream and a node's in the next, makes the objects of each stream's
// own class, whichever classes took turns before.
TEST_F(ObjectIoOnePiece, ClassIdsAreForgottenWithTheTables) {
    Leaf leaves[3] = {Leaf(1), Leaf(2), Leaf(3)};
    Node nodes[3];
    const auto write = [](std::initializer_list<const Object*> objects, const char* name) {
        std::stringbuf target(std::ios::in | std::ios::out);
        OStream out(&target);
        out.write_header();
        for (const Object* object : objects) out.write_object(object, name);
        EXPECT_TRUE(out.good());
        return target.str();
    };
    const std::string leaf_stream = write({&leaves[0], &leaves[1], &leaves[2]}, leaf_name);
    const std::string node_stream = write({&nodes[0], &nodes[1], &nodes[2]}, node_name);
    kolta::io::Registry2 registry;
    for (const std::string* bytes : {&leaf_stream, &node_stream, &leaf_stream}) {
        std::stringbuf source(*bytes, std::ios::in);
        IStream in(&source);
        in.read_header();
        in.init(&source, &registry);
        for (std::uint32_t i = 0; i < 3; ++i) {
            const std::unique_ptr<Object> object(in.read_object());
            if (bytes == &node_stream) {
                EXPECT_NE(dynamic_cast<Node*>(object.get()), nullptr) << i;
            } else {
                const auto* leaf = dynamic_cast<Leaf*>(object.get());
                ASSERT_NE(leaf, nullptr) << i;
                EXPECT_EQ(leaf->value, i + 1);
            }
            EXPECT_TRUE(in.good()) << i;
        }
        in.close();
    }
}

namespace {

// A body of a version, a value and a child object, which fails after reading its child when
// the value says so.
class Fragile : public Object {
public:
    Fragile() { ++alive; }
    ~Fragile() override {
        delete child;
        --alive;
    }
    void save(OStream& s) const override {
        s << std::uint32_t{1} << value;
        s.write_object(child, leaf_name);
    }
    void load(IStream& s) override {
        std::uint32_t version = 0;
        s >> version >> value;
        child = s.read_object();
        if (value == fails) throw std::runtime_error("damaged body");
    }
    std::uint32_t value = 0;
    Object* child = nullptr;
    static constexpr std::uint32_t fails = 666;
    static inline int alive = 0;
};

}  // namespace

// An object whose body fails after reading a child is deleted and its id forgotten, the
// child's kept: a later object of the same id that the writer's order expects is a new one
// with a body of its own.
TEST_F(ObjectIoOnePiece, AnObjectWhoseBodyFailsIsForgotten) {
    const char* const fragile_name = "class kolta::test::Fragile";
    kolta::Factory<Fragile, 2> fragile_factory(fragile_name);
    Fragile written[2];
    written[0].value = 7;
    written[1].value = Fragile::fails;
    std::int64_t again = 0;
    {
        OStream out(&buffer);
        out.write_header();
        for (Fragile& fragile : written) {
            fragile.child = new Leaf(fragile.value + 1);
            out.write_object(&fragile, fragile_name);
        }
        again = out.tell();
        ASSERT_TRUE(out.good());
    }
    // Ids 2 and 4 are the two objects, 3 and 5 their children; the second object's id
    // again, new to a reader that forgot it, of the first class, with no child.
    const std::string body = u32(1) + u32(8) + u32(0xFFFFFF01) + u32(0) + u32(0);
    const std::string bytes = buffer.str() + u32(0xFFFFFF01) + u32(4) + u32(0) + u32(1) +
                              u32(static_cast<std::uint32_t>(body.size())) + body;
    std::stringbuf source(bytes, std::ios::in);
    IStream in(&source);
    in.read_header();
    const std::unique_ptr<Object> first(in.read_object());
    ASSERT_NE(dynamic_cast<Fragile*>(first.get()), nullptr);
    EXPECT_EQ(Fragile::alive, 3);
    EXPECT_THROW(in.read_object(), std::runtime_error);
    EXPECT_EQ(Fragile::alive, 3);
    ASSERT_EQ(in.seek(again), again);
    const std::unique_ptr<Object> renewed(in.read_object());
    ASSERT_EQ(in.tell(), static_cast<std::int64_t>(bytes.size()));
    const auto* fragile = dynamic_cast<Fragile*>(renewed.get());
    ASSERT_NE(fragile, nullptr);
    EXPECT_EQ(fragile->value, 8u);
    EXPECT_EQ(fragile->child, nullptr);
    EXPECT_TRUE(in.good());
}
