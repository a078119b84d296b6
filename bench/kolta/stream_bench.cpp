// Stream throughput: a million mixed values and a hundred thousand objects written and
// read back through a memory buffer, beside a plain memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "anchor.h"
#include "kolta/factory.h"
#include "kolta/io/object.h"
#include "kolta/io/stream.h"

using namespace kolta::io;

namespace {

constexpr int value_count = 1000000;
constexpr int object_count = 100000;

// A growable memory buffer with separate read and write positions, so that the numbers
// measure the stream layer rather than std::stringbuf's growth.
class MemoryBuf : public std::streambuf {
public:
    MemoryBuf() { data_.resize(1 << 16); setp(data_.data(), data_.data() + data_.size()); }
    std::size_t size() const { return std::max<std::size_t>(high_, pptr() - pbase()); }
    const char* data() const { return data_.data(); }
    // Empties the buffer and keeps its memory.
    void reset() {
        high_ = 0;
        setp(data_.data(), data_.data() + data_.size());
        setg(nullptr, nullptr, nullptr);
    }

protected:
    int_type overflow(int_type c) override {
        const std::size_t used = pptr() - pbase();
        high_ = std::max(high_, used);
        data_.resize(data_.size() * 2);
        setp(data_.data(), data_.data() + data_.size());
        pbump(static_cast<int>(used));
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int_type underflow() override {
        const std::size_t at = gptr() ? gptr() - eback() : 0;
        const std::size_t end = size();
        if (at >= end) return traits_type::eof();
        setg(data_.data(), data_.data() + at, data_.data() + end);
        return traits_type::to_int_type(*gptr());
    }
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override {
        const off_type base = dir == std::ios_base::beg ? 0
                              : dir == std::ios_base::end ? static_cast<off_type>(size())
                              : (which & std::ios_base::in) ? (gptr() ? gptr() - eback() : 0)
                                                            : pptr() - pbase();
        return seekpos(pos_type(base + off), which);
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override {
        const off_type target = pos;
        if (target < 0 || static_cast<std::size_t>(target) > size()) return pos_type(off_type(-1));
        if (which & std::ios_base::in) {
            setg(data_.data(), data_.data() + target, data_.data() + size());
        } else {
            high_ = size();
            setp(data_.data(), data_.data() + data_.size());
            pbump(static_cast<int>(target));
        }
        return pos;
    }

private:
    std::vector<char> data_;
    std::size_t high_ = 0;
};

const std::string short_text = "carrot";
const std::wstring short_wide = L"\u043c\u043e\u0440\u043a\u043e\u0432\u044c";

// The values come in rounds of five, one of each kind in a fixed order, so that the loop
// measures the stream and not a dispatch on the kind; value i of the million is the same
// as if each were chosen by i % 5.
constexpr int round_count = value_count / 5;
static_assert(value_count % 5 == 0);

void write_values(OStream& out) {
    for (int round = 0; round < round_count; ++round) {
        const int i = 5 * round;
        out << static_cast<std::int32_t>(i);
        out << static_cast<float>(i + 1) * 0.5f;
        write_byte(out, ((i + 2) & 8) != 0);
        write_string(out, short_text);
        write_wstring(out, short_wide);
    }
}

void read_values(IStream& in) {
    std::int32_t n = 0;
    float f = 0;
    bool b = false;
    std::string s;
    std::wstring w;
    for (int round = 0; round < round_count; ++round) {
        in >> n;
        in >> f;
        read_byte(in, b);
        read_string(in, s);
        read_wstring(in, w);
    }
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(w);
}

class Crop : public Object {
public:
    void save(OStream& s) const override { s << std::uint32_t{1} << growth << water; }
    void load(IStream& s) override {
        std::uint32_t version = 0;
        s >> version >> growth >> water;
    }
    float growth = 0.25f;
    std::int32_t water = 3;
};

kolta::Factory<Crop, 2> crop_factory("class kolta::bench::Crop");



// Writes and reads back through the stream; the anchor copies the same bytes out and back
// with memcpy (counter x_anchor: the stream's time over the copies').
template <class Write, class Read>
void stream_against_memcpy(benchmark::State& state, Write write, Read read) {
    // One untimed pass grows the buffer and sizes the copies, so that no iteration pays
    // for memory the first time.
    MemoryBuf buffer;
    {
        OStream out(&buffer);
        out.write_header();
        write(out);
    }
    std::size_t bytes = buffer.size();
    std::vector<char> copy(bytes, 1), back(bytes, 0);
    bench::run_against_anchor_cpu(
        state,
        [&] {
            buffer.reset();
            OStream out(&buffer);
            out.write_header();
            write(out);
            IStream in(&buffer);
            in.read_header();
            read(in);
            if (!in.good()) state.SkipWithError("stream failed");
            bytes = buffer.size();
        },
        [&] {
            std::memcpy(copy.data(), buffer.data(), bytes);
            std::memcpy(back.data(), copy.data(), bytes);
            benchmark::DoNotOptimize(back.data());
            benchmark::ClobberMemory();
        });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes * 2));
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_StreamValues(benchmark::State& state) {
    stream_against_memcpy(state, write_values, read_values);
}
BENCHMARK(BM_StreamValues)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StreamObjects(benchmark::State& state) {
    std::vector<Crop> crops(object_count);
    stream_against_memcpy(
        state, [&](OStream& out) { for (const Crop& c : crops) out.write_object(&c, "class kolta::bench::Crop"); },
        [](IStream& in) { for (int i = 0; i < object_count; ++i) delete in.read_object(); });
}
BENCHMARK(BM_StreamObjects)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
