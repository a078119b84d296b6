#include "kolta/io/stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <sstream>
#include <vector>

#include "kolta/io/stream_test_util.h"
#include "kolta/io/registry.h"

using kolta::io::IStream;
using kolta::io::OStream;
using kolta::io::Stream;
using namespace stream_test;

namespace {

enum class Colour : std::int32_t { red = 1, blue = 7 };

TEST(Stream, HeaderAndValuesAreWrittenByteForByte) {
    std::stringbuf buffer(std::ios::in | std::ios::out);
    OStream out(&buffer);
    out.write_header();
    out << std::int32_t{-2} << std::uint32_t{0x01020304} << 1.5f << Colour::blue;
    write_byte(out, true);
    write_byte(out, 'x');
    write_string(out, std::string("ab"));
    write_string(out, std::string());
    write_wstring(out, std::wstring(L"\u0416z"));
    std::int64_t wide_value = 0x1122334455667788;
    out.write(&wide_value, 8);
    ASSERT_TRUE(out.good());
    EXPECT_EQ(out.header_length(), 21);

    const std::string expected = header(2) + u32(0xFFFFFFFE) + u32(0x01020304) +
                                 bytes({0x00, 0x00, 0xC0, 0x3F}) + u32(7) + bytes({1, 'x'}) +
                                 u32(2) + "ab" + u32(0) + u32(2) + bytes({0x16, 0x04, 'z', 0}) +
                                 bytes({0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11});
    EXPECT_EQ(hex(buffer.str()), hex(expected));

    std::stringbuf in_buffer(expected, std::ios::in);
    IStream in(&in_buffer);
    in.read_header();
    EXPECT_FALSE(in.is_legacy());
    EXPECT_EQ(in.header_length(), 21);
    std::int32_t i = 0;
    std::uint32_t u = 0;
    float f = 0;
    Colour c = Colour::red;
    bool b = false;
    char ch = 0;
    std::string s1, s2;
    std::wstring w;
    std::int64_t l = 0;
    in >> i >> u >> f >> c;
    read_byte(in, b);
    read_byte(in, ch);
    read_string(in, s1);
    read_string(in, s2);
    read_wstring(in, w);
    in.read(&l, 8);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(i, -2);
    EXPECT_EQ(u, 0x01020304u);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(c, Colour::blue);
    EXPECT_TRUE(b);
    EXPECT_EQ(ch, 'x');
    EXPECT_EQ(s1, "ab");
    EXPECT_EQ(s2, "");
    EXPECT_EQ(w, L"\u0416z");
    EXPECT_EQ(l, 0x1122334455667788);
}

TEST(Stream, WideCharactersBeyondTheFirstPlaneTakeTwoUnits) {
    std::stringbuf buffer(std::ios::in | std::ios::out);
    OStream out(&buffer);
    write_wstring(out, std::wstring(1, static_cast<wchar_t>(0x1F600)));
    EXPECT_EQ(hex(buffer.str()), hex(u32(2) + bytes({0x3D, 0xD8, 0x00, 0xDE})));
    IStream in(&buffer);
    std::wstring w;
    read_wstring(in, w);
    EXPECT_EQ(w, std::wstring(1, static_cast<wchar_t>(0x1F600)));
}

TEST(Stream, NullCountReadsAsEmptyText) {
    std::stringbuf buffer(u32(0xFFFFFFFF) + u32(0xFFFFFFFF) + u32(5), std::ios::in);
    IStream in(&buffer);
    std::string s = "old";
    std::wstring w = L"old";
    std::uint32_t next = 0;
    read_string(in, s);
    read_wstring(in, w);
    in >> next;
    EXPECT_TRUE(in.good());
    EXPECT_EQ(s, "");
    EXPECT_EQ(w, L"");
    EXPECT_EQ(next, 5u);
}

TEST(Stream, EmptyFileIsLegacyAndFirstReadFails) {
    std::stringbuf buffer(std::string(), std::ios::in);
    IStream in(&buffer);
    in.read_header();
    EXPECT_TRUE(in.is_legacy());
    EXPECT_TRUE(in.good());
    EXPECT_EQ(in.header_length(), 0);
    EXPECT_EQ(in.options() & Stream::sized_objects, 0u);
    EXPECT_NE(dynamic_cast<kolta::io::Registry1*>(in.registry()), nullptr);
    std::uint32_t v = 0;
    in >> v;
    EXPECT_EQ(in.state(), Stream::eofbit | Stream::failbit);
}

TEST(Stream, TruncatedHeaderIsReadAsLegacyFromTheFirstByte) {
    std::stringbuf buffer(std::string("kolta::io::Stream") + bytes({1, 2}), std::ios::in);
    IStream in(&buffer);
    in.exceptions(Stream::failbit | Stream::eofbit);
    in.read_header();
    EXPECT_TRUE(in.is_legacy());
    std::uint32_t first = 0;
    in >> first;
    EXPECT_EQ(first, 0x746C6F6Bu);  // "kolt"
    EXPECT_TRUE(in.good());
}

TEST(Stream, HeaderOptionsAreMergedIntoTheReader) {
    struct Case {
        std::uint32_t reader_options, file_options, expected;
    };
    const Case cases[] = {
        {2, 2, 2},
        {2, 0, 0},             // a file without lengths turns them off
        {2, 1 | 2, 2},         // the bit of value 1 is never taken from a file
        {1 | 2, 0, 1},         // the reader keeps its own bit 1
        {2, 2 | 0x100, 0x102}, // other bits are carried
    };
    for (const Case& c : cases) {
        std::stringbuf buffer(header(c.file_options), std::ios::in);
        IStream in(&buffer);
        in.set_options(c.reader_options);
        in.read_header();
        EXPECT_FALSE(in.is_legacy());
        EXPECT_EQ(in.options(), c.expected) << c.file_options;
    }
}

TEST(Stream, UnseekableBufferWritesHeaderWithoutSizedObjects) {
    AppendOnlyBuf buffer;
    OStream out(&buffer);
    out.write_header();
    EXPECT_EQ(hex(buffer.data), hex(header(0)));
    EXPECT_EQ(out.options() & Stream::sized_objects, 0u);
}

TEST(Stream, ShortReadConsumesWhatIsLeftAndThrowsOnlyWhenAsked) {
    {
        std::stringbuf buffer(bytes({1, 2}), std::ios::in);
        IStream in(&buffer);
        std::uint32_t v = 0;
        in >> v;
        EXPECT_EQ(in.state(), Stream::eofbit | Stream::failbit);
        EXPECT_EQ(buffer.in_avail(), 0);
    }
    {
        std::stringbuf buffer(bytes({1, 2}), std::ios::in);
        IStream in(&buffer);
        in.exceptions(Stream::eofbit);
        std::uint32_t v = 0;
        EXPECT_THROW(in >> v, kolta::io::Failure);
    }
    {
        std::stringbuf buffer(bytes({1, 2}), std::ios::in);
        IStream in(&buffer);
        in.exceptions(Stream::badbit);
        std::uint32_t v = 0;
        EXPECT_NO_THROW(in >> v);
    }
}

TEST(Stream, ReadsOnAStreamThatIsNotGoodTouchNothing) {
    std::stringbuf buffer(u32(1) + u32(2), std::ios::in);
    IStream in(&buffer);
    in.set_state(Stream::eofbit);
    std::uint32_t v = 9;
    in >> v;
    EXPECT_EQ(v, 9u);
    EXPECT_EQ(in.state(), Stream::eofbit | Stream::failbit);
    EXPECT_EQ(buffer.in_avail(), 8);

    std::stringbuf out_buffer(std::ios::in | std::ios::out);
    OStream out(&out_buffer);
    out.set_state(Stream::eofbit);
    out << std::uint32_t{1};
    write_string(out, std::string("abc"));
    EXPECT_EQ(out_buffer.str(), "");
    EXPECT_EQ(out.state(), Stream::eofbit);
}

TEST(Stream, IncompleteStreamIsStillGood) {
    std::stringbuf buffer(u32(7), std::ios::in);
    IStream in(&buffer);
    in.set_state(Stream::incompletebit);
    EXPECT_TRUE(in.good());
    std::uint32_t v = 0;
    in >> v;
    EXPECT_EQ(v, 7u);
}

TEST(Stream, StreamWithoutBufferIsBad) {
    IStream in;
    EXPECT_EQ(in.state(), Stream::badbit);
    std::uint32_t v = 0;
    in >> v;
    EXPECT_EQ(in.state(), Stream::badbit | Stream::failbit);
    EXPECT_EQ(in.tell(), -1);
    EXPECT_EQ(in.seek(0), -1);
    in.init(static_cast<std::streambuf*>(nullptr));
    EXPECT_EQ(in.state(), Stream::badbit);
}

TEST(Stream, ImpossibleCountsFailWithoutAllocating) {
    struct Case {
        std::string data;
        bool wide;
    };
    const Case cases[] = {
        {u32(0x7FFFFFFF) + "short", false},
        {u32(0xFFFFFFFE) + "short", false},
        {u32(0x7FFFFFFF) + "short", true},
        {u32(70000) + std::string(69999, 'a'), false},
    };
    for (const Case& c : cases) {
        std::stringbuf buffer(c.data, std::ios::in);
        IStream in(&buffer);
        std::string s;
        std::wstring w;
        if (c.wide) {
            read_wstring(in, w);
        } else {
            read_string(in, s);
        }
        EXPECT_FALSE(in.ok());
        EXPECT_LE(s.capacity(), 1u << 20);
        EXPECT_LE(w.capacity(), 1u << 20);
    }
}

TEST(Stream, LargeTextsAreReadWhole) {
    const std::string big(300000, 'q');
    std::stringbuf buffer(std::ios::in | std::ios::out);
    OStream out(&buffer);
    write_string(out, big);
    ForwardOnlyBuf forward(buffer.str());
    for (std::streambuf* source : {static_cast<std::streambuf*>(&buffer), static_cast<std::streambuf*>(&forward)}) {
        IStream in(source);
        std::string s;
        read_string(in, s);
        EXPECT_TRUE(in.good());
        EXPECT_EQ(s, big);
    }
}

// Long wide texts move in blocks: pairs of units that straddle a block edge, on writing
// or reading, still join, and lone surrogates stay as they are.
TEST(Stream, LongWideTextsKeepSurrogatePairsAcrossBlocks) {
    std::wstring text;
    for (int i = 0; i < 1400; ++i) {
        text.push_back(i % 3 == 0 ? static_cast<wchar_t>(0x1F600 + i % 50) : static_cast<wchar_t>(0x430 + i % 32));
    }
    text[900] = static_cast<wchar_t>(0xD801);  // a lone high surrogate, then a plain character
    text.push_back(static_cast<wchar_t>(0xD802));  // and one at the very end
    std::uint32_t units = 0;
    for (wchar_t c : text) units += c > 0xFFFF ? 2 : 1;
    std::stringbuf buffer(std::ios::in | std::ios::out);
    OStream out(&buffer);
    write_wstring(out, text);
    ASSERT_TRUE(out.good());
    ASSERT_EQ(buffer.str().size(), 4 + 2 * std::size_t{units});
    EXPECT_EQ(buffer.str().substr(0, 4), u32(units));
    ForwardOnlyBuf forward(buffer.str());
    for (std::streambuf* source : {static_cast<std::streambuf*>(&buffer), static_cast<std::streambuf*>(&forward)}) {
        IStream in(source);
        std::wstring w;
        read_wstring(in, w);
        EXPECT_TRUE(in.good());
        EXPECT_EQ(w, text);
    }
}

TEST(Stream, ReadSomeReportsWhatCame) {
    std::stringbuf buffer(bytes({1, 2, 3}), std::ios::in);
    IStream in(&buffer);
    char data[8];
    EXPECT_EQ(in.read_some(data, 2), 2u);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(in.read_some(data, 4), 1u);
    EXPECT_EQ(in.state(), Stream::eofbit);
    EXPECT_EQ(in.read_some(data, 4), 0u);
    EXPECT_EQ(in.state(), Stream::eofbit | Stream::failbit);
}

class NamedBuf : public kolta::io::StreamBufEx {
public:
    const kolta::ErrorInfo* last_error() const override { return nullptr; }
    const char* file_name() const override { return "a.dat"; }
};

TEST(Stream, FailureNamesTheFileOfTheBuffer) {
    NamedBuf buffer;
    IStream in(&buffer);
    in.exceptions(Stream::failbit);
    std::uint32_t v = 0;
    try {
        in >> v;
        FAIL() << "no throw";
    } catch (const kolta::io::Failure& e) {
        EXPECT_STREQ(e.what(), "i/o error ('a.dat')");
    }
    EXPECT_STREQ(kolta::io::Failure("").what(), "i/o error");
    EXPECT_STREQ(kolta::io::Failure(static_cast<const char*>(nullptr)).what(), "i/o error");
}

TEST(Stream, LegacyStreamOnUnseekableBufferFails) {
    ForwardOnlyBuf buffer("abc");
    IStream in(&buffer);
    in.exceptions(Stream::failbit);
    try {
        in.read_header();
        FAIL() << "no throw";
    } catch (const kolta::io::Failure& e) {
        EXPECT_NE(std::string(e.what()).find("Failed to open legacy stream."), std::string::npos);
    }
}

TEST(Stream, TellAndSeek) {
    std::stringbuf buffer(header() + u32(1) + u32(2), std::ios::in);
    IStream in(&buffer);
    in.read_header();
    EXPECT_EQ(in.tell(), 21);
    std::uint32_t v = 0;
    in >> v;
    EXPECT_EQ(in.seek(21), 21);
    in >> v;
    EXPECT_EQ(v, 1u);
    EXPECT_EQ(in.bytes_left(), 4);
    EXPECT_EQ(in.tell(), 25);
    EXPECT_EQ(in.seek(-1), -1);
}

// A buffer that hands out its bytes a few at a time and takes them a few at a time, so that
// every value meets the edge of the buffer's areas somewhere.
class TrickleBuf : public std::streambuf {
public:
    explicit TrickleBuf(std::size_t step, std::string bytes = {}) : step_(step), in_(std::move(bytes)) {
        EXPECT_LE(step_, sizeof area_);
        setp(area_, area_ + step_);
    }
    const std::string& written() {
        sync();
        return out_;
    }

protected:
    int_type underflow() override {
        if (at_ >= in_.size()) return traits_type::eof();
        const std::size_t n = std::min(step_, in_.size() - at_);
        std::memcpy(get_, in_.data() + at_, n);
        at_ += n;
        setg(get_, get_, get_ + n);
        return traits_type::to_int_type(*gptr());
    }
    int_type overflow(int_type c) override {
        sync();
        if (!traits_type::eq_int_type(c, traits_type::eof())) out_.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    int sync() override {
        out_.append(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        setp(area_, area_ + step_);
        return 0;
    }

private:
    std::size_t step_;
    std::string in_;
    std::size_t at_ = 0;
    std::string out_;
    char area_[64]{};
    char get_[64]{};
};

// The encoding of a wide text, made here unit by unit.
std::string wide_bytes(const std::wstring& text) {
    std::string units;
    std::uint32_t count = 0;
    const auto unit = [&](std::uint32_t u) {
        units.push_back(static_cast<char>(u & 0xFF));
        units.push_back(static_cast<char>(u >> 8));
        ++count;
    };
    for (const wchar_t c : text) {
        const auto code = static_cast<std::uint32_t>(c);
        if (code <= 0xFFFF) {
            unit(code);
        } else if (code <= 0x10FFFF) {
            unit(0xD800 + ((code - 0x10000) >> 10));
            unit(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            unit(0xFFFD);
        }
    }
    return u32(count) + units;
}

// Texts of every short length, plain and wide, with a character outside the first plane, a
// lone surrogate or a character beyond any plane at every place: the bytes are the format's,
// and they read back over an empty target, one of the same length and a longer one, through
// a buffer that holds them whole and through one that holds a few bytes at a time.
TEST(Stream, ShortTextsOfEveryLengthAndContent) {
    struct Case {
        std::string narrow;
        std::wstring wide;
        std::wstring wide_read;  // what reads back when it differs from wide
    };
    std::vector<Case> cases;
    for (std::size_t n = 0; n <= 40; ++n) {
        Case plain;
        for (std::size_t i = 0; i < n; ++i) {
            plain.narrow.push_back(static_cast<char>('a' + i % 26));
            plain.wide.push_back(static_cast<wchar_t>(0x430 + i));
        }
        cases.push_back(plain);
        for (std::size_t at = 0; at < n && n <= 12; ++at) {
            for (const wchar_t odd : {static_cast<wchar_t>(0x1F600), static_cast<wchar_t>(0xDC00),
                                      static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(-1)}) {
                Case c = plain;
                c.wide[at] = odd;
                if (odd == static_cast<wchar_t>(-1)) {
                    c.wide_read = c.wide;
                    c.wide_read[at] = static_cast<wchar_t>(0xFFFD);
                }
                cases.push_back(c);
            }
        }
    }
    for (const Case& c : cases) {
        const std::wstring& wide_read = c.wide_read.empty() ? c.wide : c.wide_read;
        const std::string expected = u32(static_cast<std::uint32_t>(c.narrow.size())) + c.narrow + wide_bytes(c.wide);
        for (const std::size_t step : {std::size_t{0}, std::size_t{3}}) {
            SCOPED_TRACE(testing::Message() << c.narrow.size() << " " << hex(expected) << " step " << step);
            std::stringbuf whole(std::ios::in | std::ios::out);
            TrickleBuf trickle(step == 0 ? 16 : step);
            OStream out(step == 0 ? static_cast<std::streambuf*>(&whole) : &trickle);
            write_string(out, c.narrow);
            write_wstring(out, c.wide);
            ASSERT_TRUE(out.good());
            ASSERT_EQ(hex(step == 0 ? whole.str() : trickle.written()), hex(expected));

            for (const std::size_t start : {std::size_t{0}, c.narrow.size(), std::size_t{50}}) {
                std::stringbuf whole_in(expected + u32(9), std::ios::in);
                TrickleBuf trickle_in(step == 0 ? 16 : step, expected + u32(9));
                IStream in(step == 0 ? static_cast<std::streambuf*>(&whole_in) : &trickle_in);
                std::string narrow(start, 'z');
                std::wstring wide(start == c.narrow.size() ? wide_read.size() : start, L'z');
                std::uint32_t next = 0;
                read_string(in, narrow);
                read_wstring(in, wide);
                in >> next;
                ASSERT_TRUE(in.good());
                EXPECT_EQ(narrow, c.narrow);
                EXPECT_TRUE(wide == wide_read);
                EXPECT_EQ(next, 9u);
            }
        }
    }
}

// Texts of the lengths around the ones that move inline, each after a value of a different
// size so that every text starts at every offset of the buffer's areas, through buffers that
// pass from one byte to more than the longest inline text at a time: the bytes are the
// format's, and they read back over targets of their own length, shorter and longer ones.
TEST(Stream, TextsAroundTheInlineLengthsAtEveryEdgeOfTheBuffer) {
    std::vector<std::string> narrow;
    std::vector<std::wstring> wide;
    for (std::size_t n = 0; n <= 20; ++n) {
        std::string text;
        for (std::size_t i = 0; i < n; ++i) text.push_back(static_cast<char>(i % 2 ? 0xE0 + n : 'a' + n));
        narrow.push_back(text);
    }
    for (std::size_t n = 0; n <= 11; ++n) {
        std::wstring plain;
        for (std::size_t i = 0; i < n; ++i) plain.push_back(static_cast<wchar_t>(i % 2 ? 0xFF00 + i : 0x430 + n));
        wide.push_back(plain);
        if (n == 0) continue;
        // A character beyond the first plane and a lone surrogate at the last place.
        wide.push_back(plain);
        wide.back().back() = static_cast<wchar_t>(0x1F600);
        wide.push_back(plain);
        wide.back().back() = static_cast<wchar_t>(0xD800);
    }
    std::string expected;
    for (std::size_t i = 0; i < std::max(narrow.size(), wide.size()); ++i) {
        expected.append(i % 3, static_cast<char>(i));
        if (i < narrow.size()) expected += u32(static_cast<std::uint32_t>(narrow[i].size())) + narrow[i];
        if (i < wide.size()) expected += wide_bytes(wide[i]);
    }
    const auto write_all = [&](OStream& out) {
        for (std::size_t i = 0; i < std::max(narrow.size(), wide.size()); ++i) {
            for (std::size_t k = 0; k < i % 3; ++k) write_byte(out, static_cast<char>(i));
            if (i < narrow.size()) write_string(out, narrow[i]);
            if (i < wide.size()) write_wstring(out, wide[i]);
        }
    };
    // Each text is read over a target as long as itself, as long as the text before it
    // (the common case of reading into the same variable) and empty.
    enum Target { same, previous, empty };
    for (std::size_t step = 1; step <= 40; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        TrickleBuf trickle(step);
        OStream out(&trickle);
        write_all(out);
        ASSERT_TRUE(out.good());
        ASSERT_EQ(hex(trickle.written()), hex(expected));

        for (const Target target : {same, previous, empty}) {
            TrickleBuf trickle_in(step, expected + u32(9));
            IStream in(&trickle_in);
            std::string n_text;
            std::wstring w_text;
            for (std::size_t i = 0; i < std::max(narrow.size(), wide.size()); ++i) {
                for (std::size_t k = 0; k < i % 3; ++k) {
                    char c = 0;
                    read_byte(in, c);
                    ASSERT_EQ(c, static_cast<char>(i));
                }
                if (i < narrow.size()) {
                    if (target == same) n_text.assign(narrow[i].size(), 'z');
                    if (target == empty) n_text.clear();
                    read_string(in, n_text);
                    ASSERT_EQ(n_text, narrow[i]) << i;
                }
                if (i < wide.size()) {
                    if (target == same) w_text.assign(wide[i].size(), L'z');
                    if (target == empty) w_text.clear();
                    read_wstring(in, w_text);
                    ASSERT_TRUE(w_text == wide[i]) << i;
                }
            }
            std::uint32_t next = 0;
            in >> next;
            ASSERT_TRUE(in.good());
            EXPECT_EQ(next, 9u);
        }
    }

    // On a stream that is not good, texts of every length move nothing, and nothing read
    // is a failed read as well.
    std::stringbuf full(expected, std::ios::in);
    IStream in(&full);
    in.set_state(Stream::eofbit);
    for (std::size_t i = 0; i < narrow.size(); ++i) {
        std::string text(narrow[i].size(), 'z');
        read_string(in, text);
    }
    for (std::size_t i = 0; i < wide.size(); ++i) {
        std::wstring text(wide[i].size(), L'z');
        read_wstring(in, text);
    }
    char data = 'k';
    EXPECT_FALSE(in.read_checked(&data, 0));
    EXPECT_EQ(in.state(), Stream::eofbit | Stream::failbit);
    EXPECT_EQ(full.in_avail(), static_cast<std::streamsize>(expected.size()));
    std::stringbuf nothing(std::ios::in | std::ios::out);
    OStream out(&nothing);
    out.set_state(Stream::eofbit);
    write_all(out);
    out << std::uint32_t{1} << 2.5f << Colour::blue;
    EXPECT_EQ(nothing.str(), "");
    EXPECT_EQ(out.state(), Stream::eofbit);
}

// Values take their fast path only while the stream is good: every change of the state or
// the buffer, by any of the stream's operations, is followed at once.
TEST(Stream, ValuesFollowEveryChangeOfStateAndBuffer) {
    std::stringbuf first(std::ios::in | std::ios::out);
    std::stringbuf second(std::ios::in | std::ios::out);
    OStream out(&first);
    out << std::uint32_t{1};
    out.set_state(Stream::incompletebit);
    out << std::uint32_t{2};
    out.set_state(Stream::eofbit);
    out << std::uint32_t{3};
    write_string(out, std::string("x"));
    write_wstring(out, std::wstring(L"y"));
    write_byte(out, true);
    EXPECT_EQ(first.str(), u32(1) + u32(2));
    out.init(&second);
    out << std::uint32_t{4};
    out.exceptions(Stream::failbit);
    EXPECT_THROW(out.set_state(Stream::failbit), kolta::io::Failure);
    out << std::uint32_t{5};
    EXPECT_EQ(second.str(), u32(4));

    // A file without header is read again from its first byte, good.
    std::stringbuf legacy(u32(6) + u32(7), std::ios::in);
    IStream in(&legacy);
    in.read_header();
    ASSERT_TRUE(in.is_legacy());
    std::uint32_t a = 0, b = 0, c = 0;
    in >> a >> b;
    EXPECT_EQ(a, 6u);
    EXPECT_EQ(b, 7u);
    EXPECT_EQ(in.tell(), 8);
    in >> c;
    EXPECT_EQ(in.state(), Stream::eofbit | Stream::failbit);
    EXPECT_EQ(in.tell(), -1);
    in.init(&legacy);
    in.seek(4);
    in >> c;
    EXPECT_TRUE(in.good());
    EXPECT_EQ(c, 7u);
}

// Nothing read from a buffer that has not filled its get area yet is still a good read.
TEST(Stream, ReadingNoBytesFromAnEmptyAreaIsGood) {
    TrickleBuf empty(4);
    IStream in(&empty);
    char data[1] = {'k'};
    EXPECT_TRUE(in.read_checked(data, 0));
    EXPECT_TRUE(in.read(data, 0));
    EXPECT_TRUE(in.good());
    EXPECT_EQ(data[0], 'k');
}

// Numbers of every size the stream writes, at every offset of buffers that pass from one
// byte to more than the largest at a time: the bytes are their memory images, they read
// back, and a number cut short by the end of the file fails and leaves its target alone.
TEST(Stream, NumbersOfEverySizeAtEveryEdgeOfTheBuffer) {
    const auto image = [](const auto& value) {
        return std::string(reinterpret_cast<const char*>(&value), sizeof value);
    };
    std::string expected;
    for (int i = 0; i < 6; ++i) {
        expected += image(static_cast<std::uint8_t>(0xA0 + i)) + image(std::uint8_t{1}) +
                    image(static_cast<std::uint16_t>(0xBEEF - i)) + image(static_cast<std::int32_t>(-7 * i)) +
                    image(0.75f * static_cast<float>(i)) + image(Colour::blue) +
                    image(0x0123456789ABCDEFull + static_cast<std::uint64_t>(i)) + image(-2.5 * i);
    }
    for (std::size_t step = 0; step <= 12; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        std::stringbuf whole(std::ios::in | std::ios::out);
        TrickleBuf trickle(step == 0 ? 16 : step);
        OStream out(step == 0 ? static_cast<std::streambuf*>(&whole) : &trickle);
        for (int i = 0; i < 6; ++i) {
            write_byte(out, static_cast<std::uint8_t>(0xA0 + i));
            write_byte(out, true);
            out.put_number(static_cast<std::uint16_t>(0xBEEF - i));
            out << static_cast<std::int32_t>(-7 * i) << 0.75f * static_cast<float>(i) << Colour::blue;
            out.put_number(0x0123456789ABCDEFull + static_cast<std::uint64_t>(i));
            out.put_number(-2.5 * i);
        }
        ASSERT_TRUE(out.good());
        ASSERT_EQ(hex(step == 0 ? whole.str() : trickle.written()), hex(expected));

        // The last value is cut to three bytes.
        const std::string file = expected.substr(0, expected.size() - 5);
        std::stringbuf whole_in(file, std::ios::in);
        TrickleBuf trickle_in(step == 0 ? 16 : step, file);
        IStream in(step == 0 ? static_cast<std::streambuf*>(&whole_in) : &trickle_in);
        for (int i = 0; i < 6; ++i) {
            std::uint8_t byte = 0;
            bool flag = false;
            std::uint16_t u16 = 0;
            std::int32_t i32 = 0;
            float f = 0;
            Colour colour = Colour::red;
            std::uint64_t u64 = 0;
            double d = 1.0;
            read_byte(in, byte);
            read_byte(in, flag);
            in.read_number(u16);
            in >> i32 >> f >> colour;
            in.read_number(u64);
            in.read_number(d);
            EXPECT_EQ(byte, 0xA0 + i);
            EXPECT_TRUE(flag);
            EXPECT_EQ(u16, 0xBEEF - i);
            EXPECT_EQ(i32, -7 * i);
            EXPECT_EQ(f, 0.75f * static_cast<float>(i));
            EXPECT_EQ(colour, Colour::blue);
            EXPECT_EQ(u64, 0x0123456789ABCDEFull + static_cast<std::uint64_t>(i));
            if (i < 5) {
                EXPECT_TRUE(in.good());
                EXPECT_EQ(d, -2.5 * i);
            } else {
                EXPECT_EQ(in.state(), Stream::eofbit | Stream::failbit);
                EXPECT_EQ(d, 1.0);
            }
        }
        // Nothing more is read, and the target is not touched.
        std::uint64_t after = 5;
        in.read_number(after);
        EXPECT_EQ(after, 5u);
    }
}

// Wide texts longer than the inline ones are converted in steps of eight characters, the
// last step overlapping the one before: a character outside the first plane or a surrogate
// at any place of any step is found and written as the format says.
TEST(Stream, LongerWideTextsWithAnOddCharacterAtEveryPlace) {
    for (std::size_t n = 9; n <= 41; ++n) {
        std::wstring plain;
        for (std::size_t i = 0; i < n; ++i) plain.push_back(static_cast<wchar_t>(0x430 + i));
        for (std::size_t at = 0; at < n; ++at) {
            for (const wchar_t odd : {static_cast<wchar_t>(0x1F600), static_cast<wchar_t>(0xD800),
                                      static_cast<wchar_t>(0xDC00)}) {
                std::wstring text = plain;
                text[at] = odd;
                SCOPED_TRACE(testing::Message() << n << " at " << at << " " << static_cast<int>(odd));
                std::stringbuf buffer(std::ios::in | std::ios::out);
                OStream out(&buffer);
                write_wstring(out, text);
                ASSERT_TRUE(out.good());
                ASSERT_EQ(hex(buffer.str()), hex(wide_bytes(text)));
                for (const std::size_t start : {std::size_t{0}, n}) {
                    std::stringbuf source(buffer.str(), std::ios::in);
                    IStream in(&source);
                    std::wstring back(start, L'z');
                    read_wstring(in, back);
                    ASSERT_TRUE(in.good());
                    ASSERT_TRUE(back == text);
                }
            }
        }
    }
}

// A short text is read over a target of its length whatever room the target has: one
// that has never grown, one with room reserved, one shrunk back after a long text; the
// target ends at the text's last byte.
TEST(Stream, ShortTextsReadOverTargetsOfEveryRoom) {
    for (std::uint32_t n = 0; n <= 17; ++n) {
        std::string text;
        for (std::uint32_t i = 0; i < n; ++i) text.push_back(static_cast<char>('A' + i));
        const std::string file = u32(n) + text + u32(9) + std::string(20, '\x7F');
        for (int room = 0; room < 3; ++room) {
            SCOPED_TRACE(testing::Message() << n << " room " << room);
            std::string target(n, 'z');
            if (room == 1) target.reserve(64);
            if (room == 2) {
                target.assign(100, 'q');
                target.assign(n, 'z');
                target.shrink_to_fit();
            }
            if (kolta::io::detail::whole_block_texts) {
                EXPECT_GE(target.capacity(), 15u);
            }
            std::stringbuf source(file, std::ios::in);
            IStream in(&source);
            std::uint32_t next = 0;
            read_string(in, target);
            in >> next;
            ASSERT_TRUE(in.good());
            EXPECT_EQ(target, text);
            EXPECT_EQ(std::strlen(target.c_str()), n);
            EXPECT_EQ(next, 9u);
        }
    }
}

// A text written over bytes already in the buffer, after a seek back, changes only its own
// bytes: the copies of short texts must not store past the text's end into the room the
// area still has, since what lies there may already be written.
TEST(Stream, ShortTextsWrittenOverEarlierBytesLeaveTheBytesAfterThem) {
    struct Case {
        bool is_wide;
        std::string narrow;
        std::wstring wide;
    };
    std::vector<Case> cases;
    for (std::size_t n = 0; n <= 17; ++n) {
        Case c{false, {}, {}};
        for (std::size_t i = 0; i < n; ++i) c.narrow.push_back(static_cast<char>('a' + i));
        cases.push_back(c);
    }
    for (std::size_t n = 0; n <= 9; ++n) {
        Case c{true, {}, {}};
        for (std::size_t i = 0; i < n; ++i) c.wide.push_back(static_cast<wchar_t>(0x430 + i));
        cases.push_back(c);
    }
    const std::string earlier(64, '\xAA');
    for (const Case& c : cases) {
        const std::string encoding =
            c.is_wide ? wide_bytes(c.wide) : u32(static_cast<std::uint32_t>(c.narrow.size())) + c.narrow;
        for (const std::int64_t at : {0, 3}) {
            SCOPED_TRACE(testing::Message() << hex(encoding) << " at " << at);
            std::stringbuf buffer(std::ios::in | std::ios::out);
            OStream out(&buffer);
            out.write(earlier.data(), static_cast<std::uint32_t>(earlier.size()));
            ASSERT_EQ(out.seek(at), at);
            if (c.is_wide) {
                write_wstring(out, c.wide);
            } else {
                write_string(out, c.narrow);
            }
            ASSERT_TRUE(out.good());
            std::string expected = earlier;
            expected.replace(static_cast<std::size_t>(at), encoding.size(), encoding);
            EXPECT_EQ(hex(buffer.str()), hex(expected));
        }
    }
}

// Short wide texts carry every unit of the first plane as it is, the halves of the plane
// alike: a character at each edge of them, or beyond the plane, at every place of a text of
// every inline length, with the next value right behind it.
TEST(Stream, ShortWideTextsKeepUnitsFromEitherHalfOfThePlane) {
    const wchar_t odd[] = {static_cast<wchar_t>(0x0000), static_cast<wchar_t>(0x7FFF),
                           static_cast<wchar_t>(0x8000), static_cast<wchar_t>(0xAC00),
                           static_cast<wchar_t>(0xFFFE), static_cast<wchar_t>(0xFFFF),
                           static_cast<wchar_t>(0x10000), static_cast<wchar_t>(0x10FFFF),
                           static_cast<wchar_t>(0x110000), static_cast<wchar_t>(-0x8000)};
    for (std::size_t n = 4; n <= 8; ++n) {
        for (std::size_t at = 0; at < n; ++at) {
            for (const wchar_t c : odd) {
                std::wstring text(n, static_cast<wchar_t>(0xFF21));
                text[at] = c;
                const std::uint32_t code = static_cast<std::uint32_t>(c);
                std::wstring back_expected = text;
                if (code > 0x10FFFF) back_expected[at] = static_cast<wchar_t>(0xFFFD);
                // Written into a buffer that starts without room and into one whose area
                // holds the text and the next value from the start.
                for (const bool room : {false, true}) {
                    SCOPED_TRACE(testing::Message() << n << " at " << at << " " << code << " room " << room);
                    std::stringbuf buffer(std::ios::in | std::ios::out);
                    TrickleBuf area(64);
                    OStream out(room ? static_cast<std::streambuf*>(&area) : &buffer);
                    write_wstring(out, text);
                    out << std::uint32_t{9};
                    ASSERT_TRUE(out.good());
                    const std::string written = room ? area.written() : buffer.str();
                    ASSERT_EQ(hex(written), hex(wide_bytes(text) + u32(9)));
                    std::stringbuf source(written, std::ios::in);
                    IStream in(&source);
                    std::wstring back(back_expected.size(), L'z');
                    std::uint32_t next = 0;
                    read_wstring(in, back);
                    in >> next;
                    ASSERT_TRUE(in.good());
                    EXPECT_TRUE(back == back_expected);
                    EXPECT_EQ(next, 9u);
                }
            }
        }
    }
}

// Short texts read over targets of another length, whatever room they have: new and empty
// ones (the members of an object just made), emptied ones that keep their memory, shorter and
// longer ones; in an area that holds much more than the text and in one that ends with it.
// The target ends at the text's last character, and the next value follows.
TEST(Stream, ShortTextsReadOverTargetsOfAnotherLength) {
    enum class Target { fresh, emptied, shorter, longer, longest };
    const auto make = [](Target kind, auto filler) {
        using Text = std::basic_string<decltype(filler)>;
        Text target;
        if (kind == Target::emptied) {
            target.assign(40, filler);
            target.clear();
        }
        if (kind == Target::shorter) target.assign(1, filler);
        if (kind == Target::longer) target.assign(12, filler);
        if (kind == Target::longest) target.assign(40, filler);
        return target;
    };
    for (std::uint32_t n = 0; n <= 18; ++n) {
        std::string narrow;
        std::wstring wide;
        for (std::uint32_t i = 0; i < n; ++i) {
            narrow.push_back(static_cast<char>('a' + i));
            wide.push_back(static_cast<wchar_t>(0xAC00 + 0x111 * i));
        }
        for (const bool tail : {true, false}) {
            const std::string file = text(narrow) + wide_bytes(wide) + u32(9) + (tail ? std::string(40, '\x7F') : "");
            for (const Target kind : {Target::fresh, Target::emptied, Target::shorter, Target::longer, Target::longest}) {
                SCOPED_TRACE(testing::Message() << n << " tail " << tail << " target " << static_cast<int>(kind));
                std::stringbuf source(file, std::ios::in);
                IStream in(&source);
                std::string narrow_back = make(kind, 'z');
                std::wstring wide_back = make(kind, L'z');
                std::uint32_t next = 0;
                read_string(in, narrow_back);
                read_wstring(in, wide_back);
                in >> next;
                ASSERT_TRUE(in.good());
                EXPECT_EQ(narrow_back, narrow);
                EXPECT_EQ(std::strlen(narrow_back.c_str()), n);
                EXPECT_TRUE(wide_back == wide);
                EXPECT_EQ(std::wcslen(wide_back.c_str()), n);
                EXPECT_EQ(next, 9u);
            }
        }
    }
}

TEST(TextConversion, NarrowAndWide) {
    std::string narrow = "keep";
    EXPECT_EQ(kolta::wide_to_narrow(L"", 0, narrow), -1);
    EXPECT_EQ(narrow, "keep");
    EXPECT_EQ(kolta::wide_to_narrow(L"\u0416a", narrow), 2);
    EXPECT_EQ(narrow, "\xC6" "a");
    EXPECT_EQ(kolta::wide_to_narrow(L"\u0416", 1, narrow, kolta::code_page_utf8), 2);
    EXPECT_EQ(narrow, "\xD0\x96");
    std::wstring wide = L"keep";
    EXPECT_EQ(kolta::narrow_to_wide("", 0, wide), -1);
    EXPECT_EQ(wide, L"keep");
    EXPECT_EQ(kolta::narrow_to_wide("\xC6z", 2, wide), 2);
    EXPECT_EQ(wide, L"\u0416z");
}

}  // namespace
