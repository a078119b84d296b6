#include "kolta/io/stream.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <typeinfo>

#include <cxxabi.h>

#include "kolta/io/ptr_io.h"
#include "kolta/io/registry.h"
#include "platform/text.h"

namespace kolta::io {

namespace {

// Counts up to this size are allocated at once; larger ones are checked against the
// bytes left first and read in growing steps, so a damaged count cannot claim gigabytes.
constexpr std::uint64_t small_count = 64 * 1024;

std::string type_name_of(const std::streambuf& buffer) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(buffer).name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && name) ? name : typeid(buffer).name();
    std::free(name);
    return out;
}

// Reads n bytes into a growing container, in steps once n is large.
template <class Container>
void read_counted(IStream& s, Container& target, std::uint64_t n) {
    using Unit = typename Container::value_type;
    const std::uint64_t bytes = n * sizeof(Unit);
    if (bytes <= small_count) {
        target.resize(static_cast<std::size_t>(n));
        s.read_checked(target.data(), static_cast<std::uint32_t>(bytes));
        return;
    }
    if (!s.count_fits(bytes)) {
        s.set_state(Stream::eofbit | Stream::failbit);
        return;
    }
    std::uint64_t done = 0;
    while (done < n && s.ok()) {
        const std::uint64_t step = std::min(n - done, std::max<std::uint64_t>(small_count, done));
        target.resize(static_cast<std::size_t>(done + step));
        s.read_checked(target.data() + done, static_cast<std::uint32_t>(step * sizeof(Unit)));
        done += step;
    }
}

}  // namespace

detail::BufferAreas detail::no_areas;

Failure::Failure(const char* text) noexcept : Exception(text && *text ? text : "i/o error") {}

// Stream

Stream::Stream() = default;

Stream::~Stream() {
    drop_tables_();
    bind_registry_(nullptr, false);
}

void Stream::init(std::streambuf* buffer, Registry* registry) {
    buffer_ = buffer;
    buffer_ex_ = nullptr;
    bind_registry_(registry, false);
    assign_state_(buffer ? 0 : badbit);
    exceptions_ = 0;
    options_ = sized_objects;
    refresh_direct_();
    drop_tables_();
}

void Stream::init(StreamBufEx* buffer, Registry* registry) {
    init(static_cast<std::streambuf*>(buffer), registry);
    buffer_ex_ = buffer;
}

void Stream::exceptions(std::uint32_t mask) {
    exceptions_ = mask;
    if (state_ & exceptions_) throw_failure_(nullptr);
}

void Stream::reset_state_(std::uint32_t bits) {
    assign_state_(bits | (buffer_ ? 0u : badbit));
    if (state_ & exceptions_) throw_failure_(nullptr);
}

void Stream::drop_tables_() {
    boost_registry_.reset();
    keep_alive_.reset();
}

void Stream::bind_registry_(Registry* registry, bool owned) {
    if (registry_ && owns_registry_ && registry_ != registry) delete registry_;
    registry_ = registry;
    owns_registry_ = owned;
    refresh_direct_();
}

void Stream::refresh_direct_() {
    Registry2* const direct = registry_ && (options_ & sized_objects) ? registry_->direct() : nullptr;
    if (reader_direct_) *reader_direct_ = direct;
    if (writer_direct_) *writer_direct_ = direct;
}

Registry& Stream::create_owned_registry_() {
    if (!registry_) bind_registry_(new Registry2(), true);
    return *registry_;
}

stream::BoostRegistry& Stream::boost_registry() {
    if (!boost_registry_) boost_registry_ = std::make_unique<stream::BoostRegistry>();
    return *boost_registry_;
}

stream::KeepAlive& Stream::keep_alive() {
    if (!keep_alive_) keep_alive_ = std::make_unique<stream::KeepAlive>();
    return *keep_alive_;
}

void Stream::throw_failure_(const ErrorInfo* info) const {
    const TextualErrorInfo fallback("i/o error");
    if (!info) info = &fallback;
    std::string wrapper_name;
    if (!info->context || !*info->context) {
        if (buffer_ex_) {
            const char* file = buffer_ex_->file_name();
            wrapper_name = file ? file : "";
        } else if (buffer_) {
            wrapper_name = type_name_of(*buffer_);
        } else {
            wrapper_name = name_;
        }
    }
    const ErrorInfo wrapper(wrapper_name.empty() ? nullptr : wrapper_name.c_str(), info);
    throw_reported(SourceLocation{"stream", 75, "kolta::io::Stream::throw_failure_"},
                   Failure(wrapper));
}

// IStream

IStream::IStream() {
    reader_fast_ = &fast_;
    reader_values_ = &values_;
    reader_direct_ = &direct_;
}

IStream::IStream(std::streambuf* buffer, Registry* registry) : IStream() { init(buffer, registry); }

IStream::IStream(StreamBufEx* buffer, Registry* registry) : IStream() { init(buffer, registry); }

IStream::~IStream() {
    reader_fast_ = nullptr;
    reader_direct_ = nullptr;
    // The legacy registry may be the bound one; unbind it before it goes.
    if (legacy_registry_ && registry_ == legacy_registry_.get()) bind_registry_(nullptr, false);
}

bool IStream::read_checked_slow_(void* data, std::uint32_t n) {
    if (!good()) {
        set_state(failbit);
        return false;
    }
    return read(data, n);
}

detail::ReadBits IStream::read_bits_slow_(std::uint32_t n) {
    std::uint64_t bits = 0;
    const bool ok = read_checked_slow_(&bits, n);
    return {bits, ok};
}

void IStream::init(std::streambuf* buffer, Registry* registry) {
    if (legacy_registry_ && registry_ == legacy_registry_.get()) bind_registry_(nullptr, false);
    Stream::init(buffer, registry);
    header_length_ = 0;
    legacy_registry_.reset();
    depth_ = 0;
    forget_area_();
}

void IStream::init(StreamBufEx* buffer, Registry* registry) {
    init(static_cast<std::streambuf*>(buffer), registry);
    buffer_ex_ = buffer;
}

void IStream::read_header() {
    const std::int64_t p0 = tell();
    if (p0 == -1) options_ &= ~sized_objects;
    refresh_direct_();

    if (legacy_registry_ && registry_ == legacy_registry_.get()) bind_registry_(nullptr, false);
    legacy_registry_.reset();
    bind_registry_(nullptr, false);

    // The probe must not throw on a short file: only a missing buffer may.
    const std::uint32_t saved_mask = exceptions_;
    const std::uint32_t s0 = state_;
    exceptions_ = badbit;
    bool header = false;
    std::uint32_t file_options = 0;
    char head[magic_length];
    if (read_checked(head, 4) && std::memcmp(head, magic, 4) == 0) {
        if (read_some(head + 4, magic_length - 4) == magic_length - 4 &&
            std::memcmp(head, magic, magic_length) == 0) {
            *this >> file_options;
            header = ok();
        }
    }
    assign_state_(s0 | (buffer_ ? 0u : badbit));
    exceptions_ = saved_mask;
    if (state_ & exceptions_) throw_failure_(nullptr);

    if (header) {
        // The bit of value 1 is never taken from a file.
        options_ = (options_ & ~sized_objects) | (file_options & ~1u);
        refresh_direct_();
        const std::int64_t now = tell();
        header_length_ = (p0 >= 0 && now >= 0) ? now - p0 : magic_length + 4;
        return;
    }

    reset_state_(0);
    legacy_registry_ = std::make_unique<Registry1>();
    bind_registry_(legacy_registry_.get(), false);
    options_ &= ~sized_objects;
    refresh_direct_();
    header_length_ = 0;
    if (seek(p0) == -1) {
        set_state(failbit, TextualErrorInfo("Failed to open legacy stream."));
    }
}

void IStream::close() {
    drop_tables_();
    if (registry_) registry_->clear();
    header_length_ = 0;
    depth_ = 0;
}

std::uint32_t IStream::read_some(void* data, std::uint32_t n) {
    if (!good()) {
        set_state(failbit);
        return 0;
    }
    if (n == 0) return 0;
    forget_area_();
    const std::streamsize got = buffer_->sgetn(static_cast<char*>(data), n);
    const std::uint32_t count = got > 0 ? static_cast<std::uint32_t>(got) : 0;
    if (count < n) set_state(count == 0 ? (eofbit | failbit) : eofbit);
    return count;
}

namespace {

// The position in the buffer: from the start of its get or put area when the stream knows
// it (known_base is that area's first byte, known_start its position), else asked of the
// buffer, and the area's start learnt from the answer.
std::int64_t area_tell(std::streambuf& buffer, std::ios_base::openmode which, const char*& known_base,
                       std::int64_t& known_start) {
    using detail::BufferAreas;
    const bool in = which == std::ios_base::in;
    const auto base = [&] { return in ? BufferAreas::get_base(buffer) : BufferAreas::put_base(buffer); };
    const auto next = [&] { return in ? BufferAreas::get_next(buffer) : BufferAreas::put_next(buffer); };
    if (known_base && base() == known_base && next() >= known_base) return known_start + (next() - known_base);
    const std::int64_t position = buffer.pubseekoff(0, std::ios_base::cur, which);
    // The call may have moved the area: it is read afterwards.
    if (position >= 0 && base() && next() >= base()) {
        known_base = base();
        known_start = position - (next() - base());
    } else {
        known_base = nullptr;
    }
    return position;
}

}  // namespace

std::int64_t IStream::tell_slow_() {
    if (!buffer_ || (state_ & failbit)) return -1;
    return area_tell(*buffer_, std::ios_base::in, area_base_, area_position_);
}

std::int64_t IStream::seek(std::int64_t position) {
    if (!buffer_ || (state_ & failbit) || position == -1) return -1;
    forget_area_();
    return buffer_->pubseekpos(position, std::ios_base::in);
}

std::int64_t IStream::seek_relative(std::int64_t offset) {
    if (!buffer_ || (state_ & failbit)) return -1;
    forget_area_();
    return buffer_->pubseekoff(offset, std::ios_base::cur, std::ios_base::in);
}

std::int64_t IStream::bytes_left() {
    if (!buffer_) return -1;
    forget_area_();
    const std::int64_t here = buffer_->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    if (here < 0) return -1;
    const std::int64_t end = buffer_->pubseekoff(0, std::ios_base::end, std::ios_base::in);
    // Only relative seeks: some buffers cannot seek to an absolute position.
    const std::int64_t back = buffer_->pubseekoff(here, std::ios_base::beg, std::ios_base::in);
    if (back != here) {
        set_state(badbit | failbit);
        return -1;
    }
    return end < 0 ? -1 : std::max<std::int64_t>(0, end - here);
}

bool IStream::count_fits(std::uint64_t n) {
    if (n <= small_count || !buffer_) return true;
    forget_area_();
    const std::streamsize buffered = buffer_->in_avail();
    if (buffered > 0 && static_cast<std::uint64_t>(buffered) >= n) return true;
    const std::int64_t left = bytes_left();
    return left < 0 ? ok() : n <= static_cast<std::uint64_t>(left);
}

// OStream

OStream::OStream() {
    writer_fast_ = &fast_;
    writer_values_ = &values_;
    writer_direct_ = &direct_;
}

OStream::OStream(std::streambuf* buffer, Registry* registry) : OStream() { init(buffer, registry); }

OStream::OStream(StreamBufEx* buffer, Registry* registry) : OStream() { init(buffer, registry); }

OStream::~OStream() {
    writer_fast_ = nullptr;
    writer_direct_ = nullptr;
}

void OStream::init(std::streambuf* buffer, Registry* registry) {
    Stream::init(buffer, registry);
    header_length_ = 0;
    forget_area_();
}

void OStream::init(StreamBufEx* buffer, Registry* registry) {
    init(static_cast<std::streambuf*>(buffer), registry);
    buffer_ex_ = buffer;
}

void OStream::write_header() {
    const std::int64_t p0 = tell();
    if (p0 == -1) options_ &= ~sized_objects;
    refresh_direct_();
    forget_area_();
    if (good() && buffer_->sputn(magic, magic_length) != magic_length) set_state(eofbit | failbit);
    *this << options_;
    const std::int64_t now = tell();
    header_length_ = (p0 >= 0 && now >= 0) ? now - p0 : (ok() ? magic_length + 4 : 0);
}

void OStream::close() {
    drop_tables_();
    if (registry_) registry_->clear();
    header_length_ = 0;
}

void OStream::put_bits_slow_(std::uint64_t bits, std::uint32_t n) {
    if (fast_) write(&bits, n);
}

std::int64_t OStream::tell_slow_() {
    if (!buffer_ || (state_ & failbit)) return -1;
    return area_tell(*buffer_, std::ios_base::out, area_base_, area_position_);
}

std::int64_t OStream::seek(std::int64_t position) {
    if (!buffer_ || (state_ & failbit) || position == -1) return -1;
    forget_area_();
    return buffer_->pubseekpos(position, std::ios_base::out);
}

// Texts

namespace {

using detail::BufferAreas;

// Copies n bytes: a short text with the few fixed-size moves of the inline path, a longer
// one with memcpy.
inline void copy_bytes(char* out, const char* in, std::size_t n) {
    if (n > detail::short_text_max) {
        std::memcpy(out, in, n);
    } else {
        detail::copy_short(out, in, n);
    }
}

// The bytes of a count-prefixed block straight from the get area of a good stream: the
// start of the block's bytes and their count, or null when the stream is not good, the
// area does not hold the whole block, or the count is not below limit units of unit bytes.
// Nothing is consumed.
inline const char* peek_counted(IStream& s, std::uint32_t unit, std::uint32_t limit, std::uint32_t& count) {
    std::streambuf* const b = s.fast_buffer();
    if (!b) return nullptr;
    const char* const next = BufferAreas::get_next(*b);
    const std::size_t held = static_cast<std::size_t>(BufferAreas::get_end(*b) - next);
    if (held < 4) return nullptr;
    std::memcpy(&count, next, 4);
    if (count > limit || held - 4 < std::size_t{count} * unit) return nullptr;
    return next + 4;
}

// Consumes a block found by peek_counted.
inline void take_counted(IStream& s, std::uint32_t unit, std::uint32_t count) {
    BufferAreas::get_advance(*s.fast_buffer(), static_cast<int>(4 + count * unit));
}

// Room for a count and n bytes in the put area of a good stream, or null.
inline char* room_for(OStream& s, std::uint64_t n) {
    std::streambuf* const b = s.fast_buffer();
    if (!b || n > detail::direct_limit - 4) return nullptr;
    char* const next = BufferAreas::put_next(*b);
    return static_cast<std::size_t>(BufferAreas::put_end(*b) - next) >= n + 4 ? next : nullptr;
}

}  // namespace

// The texts' paths for everything but the short texts that move inline.

OStream& detail::write_string_slow(OStream& s, const char* data, std::uint32_t length) {
    // The count and the bytes in one claim of the buffer when it has room for both.
    if (char* const out = room_for(s, length)) {
        std::memcpy(out, &length, 4);
        copy_bytes(out + 4, data, length);
        BufferAreas::put_advance(*s.fast_buffer(), static_cast<int>(length + 4));
        return s;
    }
    s << length;
    if (s.ok() && s.good()) s.write(data, length);
    return s;
}

IStream& detail::read_string_slow(IStream& s, std::string& text) {
    if constexpr (detail::whole_block_texts) {
        // A short text over a target of another length, the common one being an empty member
        // of an object just made: as many bytes as every target has room for move as a block
        // of known size, without a call, and the target is then cut to the text.
        constexpr std::uint32_t room = detail::short_text_max - 1;
        std::streambuf* const b = s.value_buffer();
        const char* const next = BufferAreas::get_next(*b);
        if (detail::fits(next, BufferAreas::get_end(*b), 4 + room)) {
            const std::uint32_t count = reinterpret_cast<const detail::Unaligned<std::uint32_t>*>(next)->value;
            if (count <= room) {
                text.assign(next + 4, room);
                text.erase(count);
                BufferAreas::get_advance(*b, static_cast<int>(4 + count));
                return s;
            }
        }
    }
    std::uint32_t count = 0;
    if (const char* const bytes = peek_counted(s, 1, small_count, count)) {
        // Into the target's own memory when it is large enough: no zero-fill first.
        text.assign(bytes, count);
        take_counted(s, 1, count);
        return s;
    }
    text.clear();
    count = 0;
    s >> count;
    if (!s.ok() || count == null_text_count) return s;
    if (s.good() && count <= small_count) {
        if (const char* bytes = s.take_direct(count)) {
            text.assign(bytes, count);
            return s;
        }
    }
    read_counted(s, text, count);
    return s;
}

namespace {

// The units of one wide character: one, or a surrogate pair beyond the first plane.
inline int to_units(std::uint32_t c, char16_t* out) {
    if (c <= 0xFFFF) {
        out[0] = static_cast<char16_t>(c);
        return 1;
    }
    if (c <= 0x10FFFF) {
        out[0] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        out[1] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        return 2;
    }
    out[0] = u'\uFFFD';
    return 1;
}

// Joins units to wide characters; a high surrogate at the end of one block waits in high
// for the next block, and a lone surrogate stays as it is.
void append_units(std::wstring& text, const char* bytes, std::uint32_t n, char16_t& high) {
    for (std::uint32_t i = 0; i < n; ++i) {
        char16_t u;
        std::memcpy(&u, bytes + 2 * i, 2);
        if (high) {
            if (u >= 0xDC00 && u < 0xE000) {
                text.push_back(static_cast<wchar_t>(0x10000 + ((high - 0xD800) << 10) + (u - 0xDC00)));
                high = 0;
                continue;
            }
            text.push_back(static_cast<wchar_t>(high));
            high = 0;
        }
        if (u >= 0xD800 && u < 0xDC00) {
            high = u;
        } else {
            text.push_back(static_cast<wchar_t>(u));
        }
    }
}

// Widens count units to out; true when any of them is a surrogate.
[[gnu::always_inline]] inline bool widen_units(const char* in, std::uint32_t count, wchar_t* out) {
#if defined(KOLTA_STREAM_WIDE_GROUPS)
    if constexpr (detail::inline_wide_texts) {
        // Eight units at a time, then the last four to eight; fewer than four left are
        // taken with the four before them (the overlap is written twice, alike).
        if (count >= 4) {
            bool surrogates = false;
            std::uint32_t i = 0;
            for (; count - i > 8; i += 8) surrogates |= detail::widen_group(in + 2 * i, 8, out + i);
            const std::uint32_t last = std::max(count - i, 4u);
            return detail::widen_group(in + 2 * (count - last), last, out + count - last) || surrogates;
        }
    }
#endif
    unsigned surrogates = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        char16_t u;
        std::memcpy(&u, in + 2 * i, 2);
        surrogates |= (u & 0xF800u) == 0xD800u;
        out[i] = static_cast<wchar_t>(u);
    }
    return surrogates != 0;
}

// Narrows count wide characters to their low 16 bits at out; true when every character
// is in the first plane (the units written are then the text's encoding).
[[gnu::always_inline]] inline bool narrow_units(const wchar_t* data, std::uint32_t count, char* out) {
#if defined(KOLTA_STREAM_WIDE_GROUPS)
    if constexpr (detail::inline_wide_texts) {
        // In the steps of widen_units.
        if (count >= 4) {
            bool plane = true;
            std::uint32_t i = 0;
            for (; count - i > 8; i += 8) plane &= detail::narrow_group(data + i, 8, out + 2 * i);
            const std::uint32_t last = std::max(count - i, 4u);
            return detail::narrow_group(data + count - last, last, out + 2 * (count - last)) && plane;
        }
    }
#endif
    std::uint32_t all = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        all |= static_cast<std::uint32_t>(data[i]);
        const auto unit = static_cast<char16_t>(data[i]);
        std::memcpy(out + 2 * i, &unit, 2);
    }
    return all <= 0xFFFF;
}

// The text of count units, copied in one pass that also looks for surrogates; only a text
// with them is joined again unit by unit. A text of the length the target has already is
// widened over it.
void assign_units(std::wstring& text, const char* in, std::uint32_t count) {
    if (text.size() != count) text.resize(count);
    if (!widen_units(in, count, text.data())) return;
    text.clear();
    char16_t high = 0;
    append_units(text, in, count, high);
    if (high) text.push_back(static_cast<wchar_t>(high));
}

}  // namespace

OStream& detail::write_wstring_slow(OStream& s, const wchar_t* data, std::uint32_t count) {
    // A text in the first plane, the common one, goes straight into the buffer in one pass
    // that also finds whether every character is in it; it is claimed only then.
    if (char* const out = room_for(s, std::uint64_t{count} * 2)) {
        if (narrow_units(data, count, out + 4)) {
            std::memcpy(out, &count, 4);
            BufferAreas::put_advance(*s.fast_buffer(), static_cast<int>(4 + 2 * count));
            return s;
        }
    }
    // The OR of all characters stays in the first plane only when every character does:
    // one pass without branches for the common text.
    std::uint32_t all = 0;
    for (std::uint32_t i = 0; i < count; ++i) all |= static_cast<std::uint32_t>(data[i]);
    std::uint32_t unit_count = count;
    if (all > 0xFFFF) {
        for (std::uint32_t i = 0; i < count; ++i) {
            const auto c = static_cast<std::uint32_t>(data[i]);
            unit_count += c > 0xFFFF && c <= 0x10FFFF;
        }
    }
    if (!s.good()) return s;
    const std::uint64_t bytes = std::uint64_t{unit_count} * sizeof(char16_t);
    // The count and the units straight into the buffer when it has room for both, else the
    // count and the units through a small block on the stack; never a copy of the whole text.
    char* out = bytes + 4 <= detail::direct_limit ? s.put_direct(static_cast<std::uint32_t>(bytes + 4)) : nullptr;
    if (out) {
        std::memcpy(out, &unit_count, 4);
        out += 4;
    } else {
        s << unit_count;
        if (!s.ok() || !s.good()) return s;
        out = s.put_direct(static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, detail::direct_limit + 1ull)));
    }
    if (out) {
        if (all <= 0xFFFF) {
            narrow_units(data, count, out);
            return s;
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            char16_t units[2];
            const int n = to_units(static_cast<std::uint32_t>(data[i]), units);
            std::memcpy(out, units, n * sizeof(char16_t));
            out += n * sizeof(char16_t);
        }
        return s;
    }
    char16_t units[256];
    std::uint32_t used = 0;
    for (std::uint32_t i = 0; i < count && s.ok() && s.good(); ++i) {
        used += static_cast<std::uint32_t>(to_units(static_cast<std::uint32_t>(data[i]), units + used));
        if (used >= std::size(units) - 1) {
            s.write(units, used * static_cast<std::uint32_t>(sizeof(char16_t)));
            used = 0;
        }
    }
    if (used > 0 && s.ok() && s.good()) s.write(units, used * static_cast<std::uint32_t>(sizeof(char16_t)));
    return s;
}

IStream& detail::read_wstring_slow(IStream& s, std::wstring& text) {
#if defined(KOLTA_STREAM_WIDE_GROUPS)
    if constexpr (detail::inline_wide_texts) {
        // A short text without surrogates over a target of another length, as in
        // read_string_slow: widened on the stack and moved as a block of the longest short
        // text, without filling the target first, then cut to the text.
        std::streambuf* const b = s.value_buffer();
        const char* const next = BufferAreas::get_next(*b);
        if (detail::fits(next, BufferAreas::get_end(*b), 4 + 2 * detail::short_wide_max)) {
            const std::size_t count = reinterpret_cast<const detail::Unaligned<std::uint32_t>*>(next)->value;
            wchar_t wide[detail::short_wide_max] = {};
            if (count - detail::short_wide_min <= detail::short_wide_max - detail::short_wide_min &&
                !detail::widen_group(next + 4, count, wide)) {
                text.assign(wide, detail::short_wide_max);
                text.erase(count);
                BufferAreas::get_advance(*b, static_cast<int>(4 + 2 * count));
                return s;
            }
        }
    }
#endif
    std::uint32_t count = 0;
    if (const char* const units = peek_counted(s, 2, small_count / 2, count)) {
        assign_units(text, units, count);
        take_counted(s, 2, count);
        return s;
    }
    text.clear();
    count = 0;
    s >> count;
    if (!s.ok() || count == null_text_count) return s;
    const std::uint64_t bytes = std::uint64_t{count} * sizeof(char16_t);
    if (bytes > small_count && !s.count_fits(bytes)) {
        s.set_state(Stream::eofbit | Stream::failbit);
        return s;
    }
    if (bytes <= small_count) text.reserve(count);
    char16_t high = 0;
    if (s.good() && bytes <= small_count) {
        if (const char* in = s.take_direct(static_cast<std::uint32_t>(bytes))) {
            assign_units(text, in, count);
            return s;
        }
    }
    char units[1024];
    std::uint64_t left = count;
    while (left > 0) {
        const auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(left, sizeof(units) / 2));
        if (!s.read_checked(units, n * 2)) break;
        left -= n;
        append_units(text, units, n, high);
    }
    if (high) text.push_back(static_cast<wchar_t>(high));
    return s;
}

}  // namespace kolta::io

namespace kolta {

int wide_to_narrow(const wchar_t* text, int count, std::string& out, unsigned code_page) {
    if (!text || count <= 0) return -1;
    const std::wstring_view view(text, static_cast<std::size_t>(count));
    std::string converted;
    if (code_page == code_page_utf8) {
        converted = platform::wide_to_utf8(view);
    } else if (code_page == code_page_ansi || code_page == 1251) {
        converted = platform::wide_to_ansi(view);
    } else {
        return -1;
    }
    if (converted.empty()) return -1;
    out = std::move(converted);
    return static_cast<int>(out.size());
}

int wide_to_narrow(const wchar_t* text, std::string& out, unsigned code_page) {
    if (!text) return -1;
    return wide_to_narrow(text, static_cast<int>(std::wcslen(text)), out, code_page);
}

int narrow_to_wide(const char* text, int count, std::wstring& out) {
    if (!text || count <= 0) return -1;
    std::wstring converted = platform::ansi_to_wide(std::string_view(text, static_cast<std::size_t>(count)));
    if (converted.empty()) return -1;
    out = std::move(converted);
    return static_cast<int>(out.size());
}

}  // namespace kolta
