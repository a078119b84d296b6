#include "crypt/md5.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/named_blocks.h"

namespace {

using kolta::crypt::Md5;
using kolta::crypt::to_hex;

std::string md5_of(const std::string& text) {
    Md5 hash;
    hash.init();
    hash.update(text.data(), text.size());
    return to_hex(hash.finish(), hash.digest_size());
}

TEST(Md5, TheReferenceTestSuite) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : cases) EXPECT_EQ(md5_of(text), digest) << text;
}

TEST(Md5, PaddingIntoOneOrTwoFinalBlocks) {
    const std::pair<std::size_t, const char*> cases[] = {
        {55, "ef1772b6dff9a122358552954ad0df65"},
        {56, "3b0c8ac703f828b04c6c197006d17218"},
        {64, "014842d480b571495a4a0363793f7367"},
        {1000000, "7707d6ae4e027c70eea2a935c2296f21"},
    };
    for (const auto& [size, digest] : cases) EXPECT_EQ(md5_of(std::string(size, 'a')), digest) << size;
}

TEST(Md5, UpdatesInPiecesGiveTheSameDigest) {
    Md5 hash;
    hash.init();
    std::string text = "12345678901234567890123456789012345678901234567890123456789012345678901234567890";
    for (std::size_t i = 0; i < text.size(); i += 7) hash.update(text.data() + i, std::min<std::size_t>(7, text.size() - i));
    EXPECT_EQ(to_hex(hash.finish(), 16), "57edf4a22be3c955ac49da2e2107b67a");
    EXPECT_EQ(to_hex(hash.digest(), 16), "57edf4a22be3c955ac49da2e2107b67a");
    // A new computation starts with init.
    hash.init();
    EXPECT_EQ(hash.digest(), nullptr);
    EXPECT_EQ(to_hex(hash.finish(), 16), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Md5, StepsOutOfOrderAreRefused) {
    Md5 fresh;
    try {
        fresh.update("x", 1);
        FAIL();
    } catch (const kolta::crypt::Exception& e) {
        EXPECT_STREQ(e.what(), "Precondition failed: hash is not initialized.");
    }
    EXPECT_THROW(fresh.finish(), kolta::crypt::Exception);
    Md5 done;
    done.init();
    done.finish();
    EXPECT_THROW(done.update("x", 1), kolta::crypt::Exception);
    EXPECT_THROW(done.finish(), kolta::crypt::Exception);
}

class Md5File : public ::testing::Test {
protected:
    void SetUp() override {
        name_ = "md5_" + std::to_string(platform::current_process_id()) + ".bin";
    }
    void TearDown() override { std::filesystem::remove(name_); }
    std::string name_;
};

TEST_F(Md5File, WholeFilesAndPrefixes) {
    std::string text(10000, 'a');
    std::ofstream(name_, std::ios::binary) << text;
    const std::pair<std::size_t, std::size_t> cases[] = {{0, 10000}, {3, 3}, {4096, 4096}, {5000, 5000}, {20000, 10000}};
    for (const auto& [limit, hashed] : cases) {
        Md5 hash;
        kolta::crypt::calculate_hash(name_, hash, limit);
        EXPECT_EQ(to_hex(hash.digest(), 16), md5_of(text.substr(0, hashed))) << limit;
    }
}

TEST_F(Md5File, AnEmptyFileHashesAsEmptyInput) {
    std::ofstream(name_, std::ios::binary).flush();
    Md5 hash;
    kolta::crypt::calculate_hash(name_, hash);
    EXPECT_EQ(to_hex(hash.digest(), 16), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(Md5File, AMissingFileThrowsItsName) {
    Md5 hash;
    try {
        kolta::crypt::calculate_hash("no_such_file.bin", hash);
        FAIL();
    } catch (const kolta::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("('no_such_file.bin')"), std::string::npos) << e.what();
    }
}

}  // namespace
