#include "framework/paks/pak_stream.h"

#include <gtest/gtest.h>

#include "framework/demo_files.h"
#include "framework/paks/pak_interface.h"
#include "kolta/io/fstream.h"
#include "pak_fixture.h"

namespace {

using kolta::fw::DemoIFStream;
using kolta::fw::PakIFStream;

class PakStreamTest : public PakFixture {
protected:
    // A saved file with a header, a number and a text.
    std::string saved_file(const std::string& name) {
        {
            kolta::io::OFStream out(path(name));
            out << std::uint32_t{42};
            kolta::io::write_string(out, "hello");
            out.close();
            EXPECT_TRUE(out.ok());
        }
        std::ifstream in(path(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    static void expect_saved_values(kolta::io::IStream& in) {
        std::uint32_t number = 0;
        std::string text;
        in >> number;
        kolta::io::read_string(in, text);
        EXPECT_TRUE(in.ok());
        EXPECT_EQ(number, 42u);
        EXPECT_EQ(text, "hello");
    }
};

TEST_F(PakStreamTest, ReadsASavedFileFromAnArchive) {
    std::string bytes = saved_file("saved.bin");
    std::filesystem::remove(path("saved.bin"));
    PakInterface paks;
    ASSERT_TRUE(paks.MountPak(make_pak("one.pak", {{"anim\\saved.bin", bytes}})));
    PakIFStream in("Anim/Saved.bin");
    EXPECT_FALSE(in.is_legacy());
    expect_saved_values(in);
}

TEST_F(PakStreamTest, ReadsFromDiskWithoutAnInterface) {
    ASSERT_EQ(GetPakInterface(), nullptr);
    saved_file("saved.bin");
    PakIFStream in("SAVED.BIN");
    expect_saved_values(in);
}

TEST_F(PakStreamTest, ReadsAreAllOrNothingAndSeeksRelative) {
    PakInterface paks;
    ASSERT_TRUE(paks.MountPak(make_pak("one.pak", {{"raw", "0123456789"}})));
    kolta::fw::PakIFStreamBuf buffer;
    ASSERT_TRUE(buffer.open("raw"));
    char data[16] = {};
    EXPECT_EQ(buffer.sgetn(data, 4), 4);
    EXPECT_EQ(buffer.sgetn(data, 10), 0);
    EXPECT_EQ(buffer.pubseekoff(0, std::ios_base::cur), 10);
    EXPECT_EQ(buffer.pubseekoff(-3, std::ios_base::end), 7);
    EXPECT_EQ(buffer.pubseekoff(1, std::ios_base::beg), 1);
    EXPECT_EQ(buffer.pubseekoff(std::streamoff{1} << 40, std::ios_base::beg), -1);
    EXPECT_EQ(buffer.pubseekpos(0), -1);
    EXPECT_FALSE(buffer.open("missing"));
    EXPECT_EQ(buffer.sgetn(data, 1), 0);
    EXPECT_EQ(buffer.pubseekoff(0, std::ios_base::cur), -1);
}

TEST_F(PakStreamTest, HeaderlessFilesAndMissingFilesFail) {
    PakInterface paks;
    ASSERT_TRUE(paks.MountPak(make_pak("one.pak", {{"legacy", std::string(8, '\1')}})));
    PakIFStream legacy("legacy");
    EXPECT_FALSE(legacy.ok());

    PakIFStream missing("nowhere.bin");
    std::uint32_t number = 0;
    missing >> number;
    EXPECT_FALSE(missing.ok());
}

class FakeDemo : public kolta::fw::DemoFileSource {
public:
    bool IsRecordingDemo() override { return recording; }
    bool IsPlayingDemo() override { return playing; }
    std::vector<char>* GetDemoFileBuffer() override {
        if (next >= blocks.size()) return nullptr;
        return &blocks[next++];
    }

    bool recording = false;
    bool playing = false;
    std::vector<std::vector<char>> blocks;
    std::size_t next = 0;
};

class DemoStreamTest : public PakStreamTest {
protected:
    void TearDown() override {
        kolta::fw::SetDemoFileSource(nullptr);
        PakStreamTest::TearDown();
    }
    FakeDemo demo;
};

TEST_F(DemoStreamTest, WithoutADemoFilesComeFromDiskNeverFromArchives) {
    saved_file("profile.bin");
    PakInterface paks;
    ASSERT_TRUE(paks.MountPak(make_pak("one.pak", {{"other.bin", saved_file("other.bin")}})));
    std::filesystem::remove(path("other.bin"));
    DemoIFStream in("Profile.BIN");
    EXPECT_TRUE(in.file_buf().has_source());
    expect_saved_values(in);
    DemoIFStream not_on_disk("other.bin");
    EXPECT_FALSE(not_on_disk.file_buf().has_source());
    EXPECT_TRUE(not_on_disk.good());
    std::uint32_t number = 0;
    not_on_disk >> number;
    EXPECT_FALSE(not_on_disk.ok());
}

TEST_F(DemoStreamTest, RecordingCopiesTheBytesReadIntoTheDemo) {
    std::string bytes = saved_file("profile.bin");
    demo.recording = true;
    demo.blocks.resize(1);
    kolta::fw::SetDemoFileSource(&demo);
    {
        DemoIFStream in("profile.bin");
        expect_saved_values(in);
        // A failed read leaves the block as it was.
        std::size_t before = demo.blocks[0].size();
        char more[64];
        EXPECT_EQ(in.file_buf().sgetn(more, sizeof(more)), 0);
        EXPECT_EQ(demo.blocks[0].size(), before);
    }
    EXPECT_EQ(std::string(demo.blocks[0].begin(), demo.blocks[0].end()), bytes);
}

TEST_F(DemoStreamTest, PlaybackReadsTheDemoInsteadOfTheDisk) {
    std::string bytes = saved_file("profile.bin");
    std::filesystem::remove(path("profile.bin"));
    demo.playing = true;
    demo.blocks.emplace_back(bytes.begin(), bytes.end());
    demo.blocks.push_back({'a', 'b', 'c'});
    kolta::fw::SetDemoFileSource(&demo);

    DemoIFStream in("profile.bin");
    ASSERT_TRUE(in.file_buf().has_source());
    expect_saved_values(in);

    kolta::fw::DemoIFStreamBuf raw;
    ASSERT_TRUE(raw.open("whatever"));
    char data[8] = {};
    EXPECT_EQ(raw.sgetn(data, 2), 2);
    EXPECT_EQ(raw.sgetn(data, 8), 1);
    EXPECT_EQ(data[0], 'c');
    EXPECT_EQ(raw.sgetn(data, 8), 0);
    EXPECT_EQ(raw.pubseekoff(-2, std::ios_base::end), 1);
    EXPECT_EQ(raw.sgetn(data, 8), 2);
    EXPECT_EQ(raw.pubseekoff(-9, std::ios_base::cur), -1);
    EXPECT_EQ(raw.pubseekoff(10, std::ios_base::beg), 10);
    EXPECT_EQ(raw.sgetn(data, 8), 0);
    EXPECT_EQ(raw.pubseekpos(0), -1);

    // No block left: no source.
    kolta::fw::DemoIFStreamBuf none;
    EXPECT_FALSE(none.open("profile.bin"));
    EXPECT_EQ(none.sgetn(data, 1), 0);

    // The empty block of a file the recorded run did not find: the replay finds none.
    demo.blocks.emplace_back();
    kolta::fw::DemoIFStreamBuf missing;
    EXPECT_FALSE(missing.open("profile.bin"));
}

}  // namespace
