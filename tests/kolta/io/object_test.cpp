#include "kolta/io/object.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <random>
#include <thread>
#include <vector>

#include "kolta/factory.h"

#if defined(KOLTA_OBJECT_BLOCKS_POISONED) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define KOLTA_TEST_LEAK_CHECK 1
#endif

using kolta::io::IStream;
using kolta::io::Object;
using kolta::io::OStream;

namespace {

// An object of Bytes bytes of payload that checks, when it dies, that nothing overwrote it.
template <std::size_t Bytes>
class Sized : public Object {
public:
    explicit Sized(std::uint8_t seed = 1) : seed_(seed) {
        for (std::size_t i = 0; i < Bytes; ++i) payload_[i] = static_cast<std::uint8_t>(seed + i);
    }
    ~Sized() override { EXPECT_TRUE(intact()); }
    bool intact() const {
        for (std::size_t i = 0; i < Bytes; ++i) {
            if (payload_[i] != static_cast<std::uint8_t>(seed_ + i)) return false;
        }
        return true;
    }
    void save(OStream&) const override {}
    void load(IStream&) override {}

private:
    std::uint8_t seed_;
    std::uint8_t payload_[Bytes];
};

class alignas(64) Aligned : public Object {
public:
    void save(OStream&) const override {}
    void load(IStream&) override {}
    char bytes[40] = {};
};

class ObjectBlocks : public ::testing::Test {
protected:
    void SetUp() override { Object::release_kept_blocks(); }
    void TearDown() override { Object::release_kept_blocks(); }
};

// A freed object's block goes to the next object of its size on the same thread, and to
// no object of another size.
TEST_F(ObjectBlocks, AFreedBlockServesTheNextObjectOfItsSize) {
    auto* first = new Sized<8>(3);
    const void* block = first;
    delete first;
    auto* other_size = new Sized<40>(5);
    EXPECT_NE(static_cast<const void*>(other_size), block);
    auto* same_size = new Sized<8>(7);
    EXPECT_EQ(static_cast<const void*>(same_size), block);
    EXPECT_TRUE(same_size->intact());
    delete same_size;
    delete other_size;
    EXPECT_EQ(Object::release_kept_blocks(), 2u);
    EXPECT_EQ(Object::release_kept_blocks(), 0u);
}

#ifdef KOLTA_TEST_LEAK_CHECK
// Kept blocks are poisoned in sanitizer builds; the leak checker still finds every one of
// them, however many of a size the thread keeps.
TEST_F(ObjectBlocks, KeptBlocksAreNoLeak) {
    for (int i = 0; i < 3; ++i) {
        std::vector<std::unique_ptr<Object>> objects;
        for (int j = 0; j < 5; ++j) objects.push_back(std::make_unique<Sized<64>>());
    }
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
    EXPECT_EQ(Object::release_kept_blocks(), 5u);
}
#endif

// Small sizes are kept up to a limit per size; large and over-aligned objects, the
// nothrow and placement forms behave as with the global heap.
TEST_F(ObjectBlocks, KeepsAFewBlocksOfSmallSizesOnly) {
    std::vector<std::unique_ptr<Object>> objects;
    for (int i = 0; i < 100; ++i) objects.emplace_back(new Sized<16>(static_cast<std::uint8_t>(i)));
    for (int i = 0; i < 10; ++i) objects.emplace_back(new Sized<300>(static_cast<std::uint8_t>(i)));
    for (int i = 0; i < 10; ++i) {
        auto* aligned = new Aligned;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % 64, 0u);
        objects.emplace_back(aligned);
    }
    objects.emplace_back(new (std::nothrow) Sized<24>(9));
    objects.clear();
    const std::size_t kept = Object::release_kept_blocks();
    // 64 of the many of one size, the one of another size.
    EXPECT_EQ(kept, 65u);

    alignas(Sized<32>) unsigned char place[sizeof(Sized<32>)];
    auto* placed = new (place) Sized<32>(4);
    EXPECT_EQ(static_cast<void*>(placed), static_cast<void*>(place));
    EXPECT_TRUE(placed->intact());
    placed->~Sized<32>();
    EXPECT_EQ(Object::release_kept_blocks(), 0u);
}

// Memory of the global heap given to an object's delete, and an object's block given to
// the global heap, are both fine: a factory's raw block copied into and deleted.
TEST_F(ObjectBlocks, BlocksMixWithTheGlobalHeap) {
    kolta::Factory<Sized<48>, 3> factory;
    Sized<48> original(11);
    void* raw = factory.allocate();
    factory.uninitialized_copy(raw, &original);
    factory.delete_obj(static_cast<Object*>(static_cast<Sized<48>*>(raw)));
    auto* reused = new Sized<48>(12);
    EXPECT_EQ(static_cast<void*>(reused), raw);
    reused->~Sized<48>();
    ::operator delete(static_cast<void*>(reused));
    EXPECT_EQ(Object::release_kept_blocks(), 0u);
}

// Threads make objects of many sizes, free some themselves and hand others to other
// threads to free; no object is overwritten, and every thread's blocks go back to the
// global heap when it ends.
TEST_F(ObjectBlocks, ThreadsMakeAndFreeObjectsOfEachOther) {
    constexpr int thread_count = 6;
    constexpr int rounds = 3000;
    std::mutex lock;
    std::deque<Object*> handed;
    std::atomic<int> done{0};
    const auto make = [](std::mt19937& random) -> Object* {
        const auto seed = static_cast<std::uint8_t>(random());
        switch (random() % 6) {
            case 0: return new Sized<1>(seed);
            case 1: return new Sized<8>(seed);
            case 2: return new Sized<24>(seed);
            case 3: return new Sized<100>(seed);
            case 4: return new Sized<240>(seed);
            default: return new Aligned;
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(static_cast<unsigned>(t + 1));
            std::vector<Object*> own;
            for (int i = 0; i < rounds; ++i) {
                own.push_back(make(random));
                if (random() % 3 == 0) {
                    std::lock_guard<std::mutex> guard(lock);
                    handed.push_back(own.back());
                    own.pop_back();
                }
                if (own.size() > 20 || random() % 4 == 0) {
                    while (!own.empty()) {
                        delete own.back();
                        own.pop_back();
                    }
                }
                Object* other = nullptr;
                {
                    std::lock_guard<std::mutex> guard(lock);
                    if (!handed.empty() && random() % 2 == 0) {
                        other = handed.front();
                        handed.pop_front();
                    }
                }
                delete other;
            }
            for (Object* object : own) delete object;
            ++done;
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(done.load(), thread_count);
    for (Object* object : handed) delete object;
}

}  // namespace
