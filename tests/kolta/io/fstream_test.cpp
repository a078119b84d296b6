#include "kolta/io/fstream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "kolta/io/object.h"
#include "kolta/factory.h"
#include "kolta/io/stream_test_util.h"

using kolta::io::FileBuf;
using kolta::io::IFStream;
using kolta::io::OFStream;
using kolta::io::Stream;
using namespace stream_test;

namespace {

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_all(const std::string& path, const std::string& data) {
    std::ofstream(path, std::ios::binary) << data;
}

class Sized : public kolta::io::Object {
public:
    void save(kolta::io::OStream& s) const override {
        s << std::uint32_t{1};
        kolta::io::write_string(s, payload);
    }
    void load(kolta::io::IStream& s) override {
        std::uint32_t version = 0;
        s >> version;
        kolta::io::read_string(s, payload);
    }
    std::string payload;
};

class FileStream : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    const std::string dir = "file_stream_test";
    std::string path(const char* name) const { return dir + "/" + name; }
};

TEST(FileBufSize, MultipleOfThePageAtLeast4096) {
    EXPECT_EQ(kolta::io::BasicFileBuf::buffer_size_for(4096), 4096u);
    EXPECT_EQ(kolta::io::BasicFileBuf::buffer_size_for(65536), 65536u);
    EXPECT_EQ(kolta::io::BasicFileBuf::buffer_size_for(512), 4096u);
    EXPECT_EQ(kolta::io::BasicFileBuf::buffer_size_for(3000), 6000u);
    EXPECT_EQ(kolta::io::BasicFileBuf::buffer_size_for(0), 4096u);
}

TEST_F(FileStream, WritesAndReadsTheSameBytesAsMemory) {
    {
        OFStream out(path("a.dat"));
        ASSERT_TRUE(out.good());
        out << std::uint32_t{7};
        kolta::io::write_string(out, std::string("abc"));
    }
    EXPECT_EQ(hex(read_all(path("a.dat"))), hex(header() + u32(7) + text("abc")));
    IFStream in(path("a.dat"));
    ASSERT_TRUE(in.good());
    EXPECT_EQ(in.header_length(), 21);
    std::uint32_t v = 0;
    std::string s;
    in >> v;
    kolta::io::read_string(in, s);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(v, 7u);
    EXPECT_EQ(s, "abc");
    in >> v;
    EXPECT_EQ(in.state(), Stream::eofbit | Stream::failbit);
}

TEST_F(FileStream, NoHeaderOptionSkipsTheHeader) {
    {
        OFStream out;
        out.set_options(out.options() | Stream::no_header);
        out.open(path("raw.dat"));
        out << std::uint32_t{5};
    }
    EXPECT_EQ(hex(read_all(path("raw.dat"))), hex(u32(5)));
    IFStream in;
    in.set_options(in.options() | Stream::no_header);
    in.open(path("raw.dat"));
    std::uint32_t v = 0;
    in >> v;
    EXPECT_EQ(v, 5u);
    EXPECT_FALSE(in.is_legacy());
}

TEST_F(FileStream, LegacyFileIsReadFromItsFirstByte) {
    write_all(path("old.dat"), u32(3) + u32(4));
    IFStream in(path("old.dat"));
    EXPECT_TRUE(in.is_legacy());
    std::uint32_t a = 0, b = 0;
    in >> a >> b;
    EXPECT_TRUE(in.good());
    EXPECT_EQ(a, 3u);
    EXPECT_EQ(b, 4u);
}

TEST_F(FileStream, MissingFileFailsAndThrowsWhenAsked) {
    IFStream quiet(path("none.dat"));
    EXPECT_EQ(quiet.state(), Stream::failbit);
    try {
        IFStream loud(path("none.dat"), 0, Stream::failbit);
        FAIL() << "no throw";
    } catch (const kolta::io::Failure& e) {
        EXPECT_NE(std::string(e.what()).find("none.dat"), std::string::npos) << e.what();
    }
}

TEST_F(FileStream, ObjectLengthsAreBackPatchedAcrossBufferBoundaries) {
    kolta::Factory<Sized, 2> factory("class kolta::test::Sized");
    std::vector<std::string> payloads = {"x", std::string(5000, 'y'), std::string(100, 'z'),
                                         std::string(70000, 'w')};
    {
        OFStream out(path("objects.dat"));
        for (const auto& p : payloads) {
            Sized s;
            s.payload = p;
            out.write_object(&s, "class kolta::test::Sized", true);
        }
        out << std::uint32_t{99};
        EXPECT_TRUE(out.good());
    }
    IFStream in(path("objects.dat"));
    for (const auto& p : payloads) {
        std::unique_ptr<kolta::io::Object> o(in.read_object());
        ASSERT_TRUE(in.good());
        EXPECT_EQ(static_cast<Sized*>(o.get())->payload, p);
    }
    std::uint32_t tail = 0;
    in >> tail;
    EXPECT_EQ(tail, 99u);
}

TEST_F(FileStream, UnknownObjectIsSkippedInAFile) {
    std::string data = header() + u32(0xFFFFFF01) + u32(2) + u32(0) + u32(0) + text("class Gone") +
                       u32(9000) + std::string(9000, 'q') + u32(42);
    write_all(path("skip.dat"), data);
    LogCapture log;
    IFStream in(path("skip.dat"));
    EXPECT_EQ(in.read_object(), nullptr);
    std::uint32_t v = 0;
    in >> v;
    EXPECT_EQ(v, 42u);
    EXPECT_EQ(in.state(), Stream::incompletebit);
}

TEST_F(FileStream, SeekingAndPositionsOfTheBuffer) {
    write_all(path("pos.dat"), "0123456789");
    FileBuf buffer;
    ASSERT_NE(buffer.open(path("pos.dat"), kolta::mode::in | kolta::mode::binary), nullptr);
    char c[4] = {};
    EXPECT_EQ(buffer.sgetn(c, 3), 3);
    EXPECT_EQ(buffer.pubseekoff(0, std::ios::cur, std::ios::in), 3);
    EXPECT_EQ(buffer.in_avail(), 7);
    EXPECT_EQ(buffer.pubseekpos(8, std::ios::in), 8);
    EXPECT_EQ(buffer.sbumpc(), '8');
    EXPECT_EQ(buffer.pubseekoff(-2, std::ios::end, std::ios::in), 8);
    EXPECT_EQ(buffer.sbumpc(), '8');
    EXPECT_EQ(buffer.sputbackc('8'), '8');
    EXPECT_EQ(buffer.sbumpc(), '8');
    EXPECT_NE(buffer.close(), nullptr);
    EXPECT_EQ(buffer.close(), nullptr);

    // Without binary mode only the current position can be asked.
    ASSERT_NE(buffer.open(path("pos.dat"), kolta::mode::in), nullptr);
    EXPECT_EQ(buffer.sbumpc(), '0');
    EXPECT_EQ(buffer.pubseekoff(1, std::ios::cur, std::ios::in), -1);
    EXPECT_EQ(buffer.pubseekoff(0, std::ios::cur, std::ios::in), 1);
}

TEST_F(FileStream, SetbufOnlyBeforeTheFirstRead) {
    write_all(path("buf.dat"), "abcdef");
    FileBuf buffer;
    ASSERT_NE(buffer.open(path("buf.dat"), kolta::mode::in | kolta::mode::binary), nullptr);
    buffer.pubsetbuf(nullptr, 0);
    EXPECT_EQ(buffer.buffer_size(), 1u);
    EXPECT_EQ(buffer.sbumpc(), 'a');
    EXPECT_EQ(buffer.sbumpc(), 'b');
    char mine[16];
    buffer.pubsetbuf(mine, 16);
    EXPECT_EQ(buffer.buffer_size(), 1u);
    EXPECT_EQ(buffer.pubseekoff(0, std::ios::cur, std::ios::in), 2);
}

TEST_F(FileStream, WriteThenSeekBackInsideTheBuffer) {
    FileBuf buffer;
    ASSERT_NE(buffer.open(path("patch.dat"), kolta::mode::out | kolta::mode::trunc | kolta::mode::binary),
              nullptr);
    buffer.sputn("abcdef", 6);
    EXPECT_EQ(buffer.pubseekoff(0, std::ios::cur, std::ios::out), 6);
    EXPECT_EQ(buffer.pubseekpos(1, std::ios::out), 1);
    buffer.sputn("XY", 2);
    EXPECT_EQ(buffer.pubseekpos(6, std::ios::out), 6);
    buffer.sputn("g", 1);
    EXPECT_NE(buffer.close(), nullptr);
    EXPECT_EQ(read_all(path("patch.dat")), "aXYdefg");
}

}  // namespace
