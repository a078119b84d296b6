#include "fw_game/interned_name.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "kolta/io/stream.h"

using kolta::fw_game::InternedName;

namespace {

TEST(InternedName, SameTextSameNameAndCaseMatters) {
    const InternedName a("attach_game"), b(std::string("attach_game")), c("Attach_game"), empty(""), none;
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == c);
    EXPECT_EQ(empty, none);
    EXPECT_FALSE(empty == a);
    EXPECT_EQ(a.str(), "attach_game");
    EXPECT_EQ(c.str(), "Attach_game");
    EXPECT_EQ(empty.str(), "");
    // Later texts get later identifiers.
    const InternedName later("a text interned only here");
    EXPECT_LT(a, later);
}

TEST(InternedName, WrittenAsVersionAndTextAndReadBackEqual) {
    std::stringbuf buffer(std::ios::in | std::ios::out);
    kolta::io::OStream out(&buffer);
    InternedName("pause").write(out);
    EXPECT_EQ(buffer.str(), std::string("\0\0\0\0\x05\0\0\0pause", 13));

    kolta::io::IStream in(&buffer);
    InternedName read;
    read.read(in);
    EXPECT_EQ(read, InternedName("pause"));

    // A damaged record leaves the name as it was.
    std::stringbuf short_buffer(std::string("\0\0\0\0\x09\0\0\0pa", 10), std::ios::in);
    kolta::io::IStream short_in(&short_buffer);
    InternedName kept("resume");
    kept.read(short_in);
    EXPECT_EQ(kept.str(), "resume");
}

TEST(InternedName, ThreadsInterningTogetherAgreeOnIdentifiers) {
    constexpr int kThreads = 4, kNames = 200;
    std::vector<std::vector<InternedName>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &seen] {
            for (int i = 0; i < kNames; ++i) seen[size_t(t)].emplace_back("threaded_" + std::to_string(i));
        });
    for (auto& thread : threads) thread.join();
    std::set<uint32_t> ids;
    for (int i = 0; i < kNames; ++i) {
        for (int t = 1; t < kThreads; ++t) EXPECT_EQ(seen[size_t(t)][size_t(i)], seen[0][size_t(i)]);
        EXPECT_EQ(seen[0][size_t(i)].str(), "threaded_" + std::to_string(i));
        ids.insert(seen[0][size_t(i)].id());
    }
    EXPECT_EQ(ids.size(), size_t(kNames));
}

}  // namespace
