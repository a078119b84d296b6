// Stream throughput: a million mixed values and a hundred thousand objects written and
// read back through a memory buffer, beside a plain memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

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

void write_values(OStream& out) {
    for (int i = 0; i < value_count; ++i) {
        switch (i % 5) {
            case 0: out << static_cast<std::int32_t>(i); break;
            case 1: out << static_cast<float>(i) * 0.5f; break;
            case 2: write_byte(out, (i & 8) != 0); break;
            case 3: write_string(out, short_text); break;
            default: write_wstring(out, short_wide); break;
        }
    }
}

void read_values(IStream& in) {
    std::int32_t n = 0;
    float f = 0;
    bool b = false;
    std::string s;
    std::wstring w;
    for (int i = 0; i < value_count; ++i) {
        switch (i % 5) {
            case 0: in >> n; break;
            case 1: in >> f; break;
            case 2: read_byte(in, b); break;
            case 3: read_string(in, s); break;
            default: read_wstring(in, w); break;
        }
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

std::string values_image() {
    std::stringbuf buffer(std::ios::in | std::ios::out);
    OStream out(&buffer);
    out.write_header();
    write_values(out);
    return buffer.str();
}

std::string objects_image(const std::vector<Crop>& crops) {
    std::stringbuf buffer(std::ios::in | std::ios::out);
    OStream out(&buffer);
    out.write_header();
    for (const Crop& c : crops) out.write_object(&c, "class kolta::bench::Crop");
    return buffer.str();
}

void BM_StreamValues(benchmark::State& state) {
    std::size_t bytes = 0;
    MemoryBuf buffer;
    for (auto _ : state) {
        buffer.reset();
        OStream out(&buffer);
        out.write_header();
        write_values(out);
        IStream in(&buffer);
        in.read_header();
        read_values(in);
        if (!in.good()) state.SkipWithError("stream failed");
        bytes = buffer.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes * 2));
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StreamValues)->Unit(benchmark::kMillisecond);

void BM_MemcpyOfValueBytes(benchmark::State& state) {
    const std::string image = values_image();
    std::vector<char> copy(image.size()), back(image.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), image.data(), image.size());
        std::memcpy(back.data(), copy.data(), copy.size());
        benchmark::DoNotOptimize(back.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size() * 2));
    state.counters["bytes"] = static_cast<double>(image.size());
}
BENCHMARK(BM_MemcpyOfValueBytes)->Unit(benchmark::kMillisecond);

void BM_StreamObjects(benchmark::State& state) {
    std::vector<Crop> crops(object_count);
    std::size_t bytes = 0;
    MemoryBuf buffer;
    for (auto _ : state) {
        buffer.reset();
        OStream out(&buffer);
        out.write_header();
        for (const Crop& c : crops) out.write_object(&c, "class kolta::bench::Crop");
        IStream in(&buffer);
        in.read_header();
        for (int i = 0; i < object_count; ++i) delete in.read_object();
        if (!in.good()) state.SkipWithError("stream failed");
        bytes = buffer.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes * 2));
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StreamObjects)->Unit(benchmark::kMillisecond);

void BM_MemcpyOfObjectBytes(benchmark::State& state) {
    const std::string image = objects_image(std::vector<Crop>(object_count));
    std::vector<char> copy(image.size()), back(image.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), image.data(), image.size());
        std::memcpy(back.data(), copy.data(), copy.size());
        benchmark::DoNotOptimize(back.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size() * 2));
    state.counters["bytes"] = static_cast<double>(image.size());
}
BENCHMARK(BM_MemcpyOfObjectBytes)->Unit(benchmark::kMillisecond);

}  // namespace
