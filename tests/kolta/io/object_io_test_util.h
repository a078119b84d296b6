#pragma once
// The objects, factories, fixture and stream buffers that the object stream tests share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kolta/allocator.h"
#include "kolta/factory.h"
#include "kolta/io/object.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/registry.h"
#include "kolta/io/stream.h"
#include "kolta/io/stream_test_util.h"

using kolta::io::IStream;
using kolta::io::Object;
using kolta::io::OStream;
using kolta::io::Stream;
using namespace stream_test;

namespace {

const char* const leaf_name = "class kolta::test::Leaf";
const char* const node_name = "class kolta::test::Node";

// A body of a version and one value.
class Leaf : public Object {
public:
    Leaf() { ++alive; }
    explicit Leaf(std::uint32_t v) : value(v) { ++alive; }
    ~Leaf() override { --alive; }
    void save(OStream& s) const override { s << std::uint32_t{1} << value; }
    void load(IStream& s) override {
        std::uint32_t version = 0;
        s >> version >> value;
    }
    std::uint32_t value = 0;
    static inline int alive = 0;
};

// A body that refers to other objects (not owned).
class Node : public Object {
public:
    void save(OStream& s) const override {
        s << std::uint32_t{1};
        s.write_object(child, child ? kolta::saved_class_name_of(*child) : "");
    }
    void load(IStream& s) override {
        std::uint32_t version = 0;
        s >> version;
        child = s.read_object();
    }
    Object* child = nullptr;
};

// Reads one value fewer than it wrote.
class Short : public Object {
public:
    void save(OStream& s) const override { s << std::uint32_t{1} << std::uint32_t{2}; }
    void load(IStream& s) override {
        std::uint32_t v = 0;
        s >> v;
    }
};

class ObjectIo : public ::testing::Test {
protected:
    kolta::Factory<Leaf, 3> leaf_factory{leaf_name};
    kolta::Factory<Node, 2> node_factory{node_name};
    kolta::Factory<Short, 2> short_factory{"class kolta::test::Short"};
    LogCapture log;
    std::stringbuf buffer{std::ios::in | std::ios::out};
};

inline std::string full_leaf(std::uint32_t id, std::uint32_t name_id, std::uint32_t value) {
    std::string name_part = name_id == 0 ? u32(0) + text(leaf_name) : u32(name_id);
    return u32(0xFFFFFF01) + u32(id) + u32(0) + name_part + u32(8) + u32(1) + u32(value);
}

// Flushes its put area of eight bytes into its text as a file buffer does; asking for the
// position or seeking flushes first.
class SmallAreaBuf : public std::streambuf {
public:
    explicit SmallAreaBuf(std::size_t area = 8) : area_(area) { setp(area_.data(), area_.data() + area_.size()); }
    std::string text() {
        flush_area();
        return text_;
    }

protected:
    int_type overflow(int_type c) override {
        flush_area();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override {
        flush_area();
        const off_type base = dir == std::ios_base::beg ? 0
                              : dir == std::ios_base::end ? static_cast<off_type>(text_.size())
                                                          : static_cast<off_type>(at_);
        return seekpos(pos_type(base + off), which);
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode) override {
        flush_area();
        const off_type target = pos;
        if (target < 0 || static_cast<std::size_t>(target) > text_.size()) return pos_type(off_type(-1));
        at_ = static_cast<std::size_t>(target);
        return pos;
    }

private:
    void flush_area() {
        const auto n = static_cast<std::size_t>(pptr() - pbase());
        if (text_.size() < at_ + n) text_.resize(at_ + n);
        text_.replace(at_, n, pbase(), n);
        at_ += n;
        setp(area_.data(), area_.data() + area_.size());
    }

    std::vector<char> area_;
    std::string text_;
    std::size_t at_ = 0;
};

// Reads an eight-byte get area at a time, always at the same place in memory: positions
// that the stream works out inside the area must follow every refill.
class SmallGetBuf : public std::streambuf {
public:
    explicit SmallGetBuf(std::string text, std::size_t area = 8) : area_(area), text_(std::move(text)) {
        setg(area_.data(), area_.data(), area_.data());
    }

protected:
    int_type underflow() override {
        start_ += static_cast<std::size_t>(egptr() - eback());
        const std::size_t n = std::min(area_.size(), text_.size() - std::min(start_, text_.size()));
        std::memcpy(area_.data(), text_.data() + start_, n);
        setg(area_.data(), area_.data(), area_.data() + n);
        return n == 0 ? traits_type::eof() : traits_type::to_int_type(area_[0]);
    }
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override {
        const off_type here = static_cast<off_type>(start_) + (gptr() - eback());
        const off_type base = dir == std::ios_base::beg ? 0
                              : dir == std::ios_base::end ? static_cast<off_type>(text_.size())
                                                          : here;
        return seekpos(pos_type(base + off), which);
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode) override {
        const off_type target = pos;
        if (target < 0 || static_cast<std::size_t>(target) > text_.size()) return pos_type(off_type(-1));
        start_ = static_cast<std::size_t>(target);
        setg(area_.data(), area_.data(), area_.data());
        return pos;
    }

private:
    std::vector<char> area_;
    std::string text_;
    std::size_t start_ = 0;
};

}  // namespace
