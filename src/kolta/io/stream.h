#pragma once
// Binary streams: the format of every file the game saves for itself.
//
// A stream is a thin typed layer over a std::streambuf. A header stream starts with the
// 17 bytes "kolta::io::Stream" and the writer's u32 options word; a legacy stream has no
// header. Values are little-endian memory images; texts are a u32 count and the bytes
// (narrow) or 16-bit little-endian units (wide), without terminator. Objects, data blocks
// and shared references are written through the registry (kolta/io/registry.h).
//
// The state word copies the standard streams with bits of its own; a stream is *good*
// when no bit but incompletebit is set and *ok* (its truth value) while failbit is clear.
// Readers on a stream that is not good never touch the buffer; writers do nothing.
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <streambuf>
#include <string>
#include <type_traits>

#include "kolta/exception.h"

namespace kolta {
class AbstractFactory;
}

namespace kolta::io {

static_assert(std::endian::native == std::endian::little, "the stream format is little-endian");

namespace detail {
// The put and get areas of any buffer, reached from outside it, so that a value moves
// straight through them with one bounds check; the buffer's virtual calls are left for
// its edges. A pointer to a protected member of the base class, formed through a class
// derived from it, may be applied to any object of the base class.
struct BufferAreas : std::streambuf {
    static char* put_next(std::streambuf& b) { return (b.*&BufferAreas::pptr)(); }
    static char* put_end(std::streambuf& b) { return (b.*&BufferAreas::epptr)(); }
    static void put_advance(std::streambuf& b, int n) { (b.*&BufferAreas::pbump)(n); }
    static char* put_base(std::streambuf& b) { return (b.*&BufferAreas::pbase)(); }
    static char* get_base(std::streambuf& b) { return (b.*&BufferAreas::eback)(); }
    static char* get_next(std::streambuf& b) { return (b.*&BufferAreas::gptr)(); }
    static char* get_end(std::streambuf& b) { return (b.*&BufferAreas::egptr)(); }
    static void get_advance(std::streambuf& b, int n) { (b.*&BufferAreas::gbump)(n); }
};
// A value at any address, reached as its own type.
template <class T>
struct [[gnu::packed]] Unaligned {
    T value;
};
// Sixteen bytes moved as two words. Unlike a memcpy, whose stores the compiler takes for
// stores of chars that may change anything, stores of words cannot change the stream's or
// the buffer's pointers, which then stay in registers for the next value.
struct Block16 {
    std::uint64_t low, high;
};
// Whether n bytes fit between next and end, the pointers of an area (both null in a buffer
// without areas). Compared as addresses, so that the end of the claim is computed once.
[[gnu::always_inline]] inline bool fits(const char* next, const char* end, std::size_t n) {
    return reinterpret_cast<std::uintptr_t>(next) + n <= reinterpret_cast<std::uintptr_t>(end);
}
// The bytes of a value of up to eight bytes in a register, little-endian.
template <class T>
[[gnu::always_inline]] inline std::uint64_t bits_of(T value) {
    static_assert(sizeof(T) <= 8);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(T));
    return bits;
}
// The unsigned type of n bytes.
template <std::size_t N>
using Bits = std::conditional_t<N == 1, std::uint8_t,
                                std::conditional_t<N == 2, std::uint16_t,
                                                   std::conditional_t<N == 4, std::uint32_t, std::uint64_t>>>;
// A value read on the slow path, handed back in registers; ok is false when the read failed.
struct ReadBits {
    std::uint64_t bits;
    bool ok;
};
// Larger moves go through the buffer's own calls.
inline constexpr std::uint32_t direct_limit = 1u << 30;

// A buffer without areas: every bounds check against it fails.
extern BufferAreas no_areas;
}  // namespace detail

class Registry;
class Registry1;
class Registry2;
class Object;
namespace stream {
class BoostRegistry;
class KeepAlive;
}  // namespace stream

// A buffer that can say what went wrong and which file it reads or writes.
class StreamBufEx : public std::streambuf {
public:
    // The buffer's last error, or null.
    virtual const ErrorInfo* last_error() const = 0;
    // The name of the file behind the buffer (never null; empty when unknown).
    virtual const char* file_name() const = 0;
};

// The exception of every stream failure.
class Failure : public Exception {
public:
    // "i/o error" when text is null or empty.
    explicit Failure(const char* text = nullptr) noexcept;
    explicit Failure(const ErrorInfo& info) noexcept : Exception(info) {}
};

class Stream {
public:
    // State bits.
    static constexpr std::uint32_t badbit = 1;
    static constexpr std::uint32_t eofbit = 2;
    static constexpr std::uint32_t failbit = 4;
    static constexpr std::uint32_t incompletebit = 8;
    // Options.
    static constexpr std::uint32_t sized_objects = 2;
    static constexpr std::uint32_t no_header = 4;

    static constexpr char magic[17] = {'k', 'o', 'l', 't', 'a', ':', ':', 'i', 'o',
                                       ':', ':', 'S', 't', 'r', 'e', 'a', 'm'};
    static constexpr std::int64_t magic_length = 17;

    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    virtual ~Stream();

    // Binds a buffer and a registry that the stream does not own (either may be null).
    void init(std::streambuf* buffer, Registry* registry = nullptr);
    void init(StreamBufEx* buffer, Registry* registry = nullptr);

    std::uint32_t state() const { return state_; }
    bool good() const { return (state_ & ~incompletebit) == 0; }
    bool ok() const { return (state_ & failbit) == 0; }
    explicit operator bool() const { return ok(); }
    bool operator!() const { return !ok(); }
    // Adds bits (and badbit while there is no buffer); throws when the state meets the mask.
    void set_state(std::uint32_t bits) {
        assign_state_(state_ | bits | (buffer_ ? 0u : badbit));
        if (state_ & exceptions_) throw_failure_(nullptr);
    }
    // The same, throwing with a description of what failed.
    void set_state(std::uint32_t bits, const ErrorInfo& info) {
        assign_state_(state_ | bits | (buffer_ ? 0u : badbit));
        if (state_ & exceptions_) throw_failure_(&info);
    }

    std::uint32_t exceptions() const { return exceptions_; }
    // Stores the mask; throws at once when the state meets it.
    void exceptions(std::uint32_t mask);

    std::uint32_t options() const { return options_; }
    void set_options(std::uint32_t options) {
        options_ = options;
        refresh_direct_();
    }

    std::streambuf* buffer() const { return buffer_; }
    StreamBufEx* buffer_ex() const { return buffer_ex_; }
    Registry* registry() const { return registry_; }
    // The registry, creating an owned Registry2 when the stream has none.
    Registry& create_registry() { return registry_ ? *registry_ : create_owned_registry_(); }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    // The per-stream table of shared objects and the set of objects kept alive while a
    // stream is read; both are created on first use and dropped by close.
    stream::BoostRegistry& boost_registry();
    stream::KeepAlive& keep_alive();

    // Throws a Failure describing info (or "i/o error"), named after the buffer's file,
    // its type or the stream's name; reports it first.
    [[noreturn]] void throw_failure_(const ErrorInfo* info) const;

protected:
    Stream();
    // Sets the state to exactly bits (plus badbit without buffer); throws when it meets the mask.
    void reset_state_(std::uint32_t bits);
    // Every change of the state or the buffer goes through here, so that the reader's and
    // the writer's fast buffer (below) always say whether values may take the fast path.
    void assign_state_(std::uint32_t state) {
        state_ = state;
        std::streambuf* const fast = good() ? buffer_ : nullptr;
        std::streambuf* const values = fast ? fast : &detail::no_areas;
        if (reader_fast_) {
            *reader_fast_ = fast;
            *reader_values_ = values;
        }
        if (writer_fast_) {
            *writer_fast_ = fast;
            *writer_values_ = values;
        }
    }
    void drop_tables_();
    void bind_registry_(Registry* registry, bool owned);
    // Tells both sides which registry the object paths may use in one piece; called after
    // every change of the registry or the options.
    void refresh_direct_();
    Registry& create_owned_registry_();

    std::string name_;
    std::streambuf* buffer_ = nullptr;
    StreamBufEx* buffer_ex_ = nullptr;
    Registry* registry_ = nullptr;
    bool owns_registry_ = false;
    std::uint32_t state_ = badbit;
    std::uint32_t exceptions_ = 0;
    std::uint32_t options_ = sized_objects;
    std::unique_ptr<stream::BoostRegistry> boost_registry_;
    std::unique_ptr<stream::KeepAlive> keep_alive_;
    // The fast buffers of the input and output sides: the buffer while the stream is good,
    // else null. They live in the derived classes, which reach them without going through
    // the virtual base. Beside each, the buffer for values: the same, or no_areas instead
    // of null, so that a value needs no test before its bounds check, which sends it to
    // the slow path whenever the stream is not good.
    std::streambuf** reader_fast_ = nullptr;
    std::streambuf** reader_values_ = nullptr;
    std::streambuf** writer_fast_ = nullptr;
    std::streambuf** writer_values_ = nullptr;
    // The same for the registry whose encoding the object paths write and read in one
    // piece: the bound registry when it is exactly the header streams' own kind and objects
    // are sized, else null.
    Registry2** reader_direct_ = nullptr;
    Registry2** writer_direct_ = nullptr;
};

class IStream : public virtual Stream {
public:
    IStream();
    explicit IStream(std::streambuf* buffer, Registry* registry = nullptr);
    explicit IStream(StreamBufEx* buffer, Registry* registry = nullptr);
    ~IStream() override;

    void init(std::streambuf* buffer, Registry* registry = nullptr);
    void init(StreamBufEx* buffer, Registry* registry = nullptr);

    // Detects the header at the buffer's position; without one the stream is legacy.
    void read_header();
    // Forgets the per-stream tables (objects, shared pointers, factories).
    void close();

    std::int64_t header_length() const { return header_length_; }
    bool is_legacy() const { return legacy_registry_ != nullptr; }

    // Reads n bytes; a short read sets eofbit and failbit. No good-check of its own.
    bool read(void* data, std::uint32_t n) {
        if (n == 0) return true;
        if (!buffer_) {
            set_state(eofbit | failbit);
            return false;
        }
        char* next = detail::BufferAreas::get_next(*buffer_);
        if (n <= detail::direct_limit &&
            static_cast<std::size_t>(detail::BufferAreas::get_end(*buffer_) - next) >= n) {
            std::memcpy(data, next, n);
            detail::BufferAreas::get_advance(*buffer_, static_cast<int>(n));
            return true;
        }
        forget_area_();
        if (static_cast<std::uint64_t>(buffer_->sgetn(static_cast<char*>(data), n)) == n) return true;
        set_state(eofbit | failbit);
        return false;
    }
    // The next n bytes straight from the buffer's get area, consumed; null, with nothing
    // consumed, when the area holds fewer. No state check of its own.
    const char* take_direct(std::uint32_t n) {
        if (!buffer_ || n > detail::direct_limit) return nullptr;
        char* next = detail::BufferAreas::get_next(*buffer_);
        if (static_cast<std::size_t>(detail::BufferAreas::get_end(*buffer_) - next) < n) return nullptr;
        detail::BufferAreas::get_advance(*buffer_, static_cast<int>(n));
        return next;
    }
    // The next n bytes of the buffer's get area, not consumed; null when the area holds
    // fewer. No state check of its own.
    const char* peek_direct(std::uint32_t n) const {
        if (!buffer_ || n > detail::direct_limit) return nullptr;
        char* next = detail::BufferAreas::get_next(*buffer_);
        if (static_cast<std::size_t>(detail::BufferAreas::get_end(*buffer_) - next) < n) return nullptr;
        return next;
    }
    // Reads up to n bytes and returns how many came (0 and failbit on a stream not good).
    std::uint32_t read_some(void* data, std::uint32_t n);
    // Reads n bytes after the good-check of the value readers: straight from the get area
    // while the stream is good and the area holds them, else through the buffer.
    bool read_checked(void* data, std::uint32_t n) {
        std::streambuf* const b = values_;
        char* const next = detail::BufferAreas::get_next(*b);
        // No bytes at all take the slow path, which fails them on a stream that is not good
        // (the empty areas of no_areas would hold them).
        if (n - 1 < detail::direct_limit && detail::fits(next, detail::BufferAreas::get_end(*b), n)) {
            std::memcpy(data, next, n);
            detail::BufferAreas::get_advance(*b, static_cast<int>(n));
            return true;
        }
        return read_checked_slow_(data, n);
    }
    // A number or enum (not bool) as read_checked reads its bytes; the target keeps its value
    // when the read fails. The slow path hands the bytes back in registers, so that the
    // target need not live in memory.
    template <class T>
    bool read_number(T& value) {
        static_assert((std::is_arithmetic_v<T> || std::is_enum_v<T>) && !std::is_same_v<T, bool>);
        static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8);
        using Bits = detail::Bits<sizeof(T)>;
        std::streambuf* const b = values_;
        const char* const next = detail::BufferAreas::get_next(*b);
        if (detail::fits(next, detail::BufferAreas::get_end(*b), sizeof(T))) [[likely]] {
            const Bits bits = reinterpret_cast<const detail::Unaligned<Bits>*>(next)->value;
            std::memcpy(&value, &bits, sizeof(T));
            detail::BufferAreas::get_advance(*b, static_cast<int>(sizeof(T)));
            return true;
        }
        const detail::ReadBits got = read_bits_slow_(sizeof(T));
        if (got.ok) std::memcpy(&value, &got.bits, sizeof(T));
        return got.ok;
    }
    // The buffer while the stream is good, else null: a reader that finds it may take
    // bytes from its get area without looking at the state again.
    std::streambuf* fast_buffer() const { return fast_; }
    // The same, or a buffer without areas instead of null: a reader may go straight to its
    // bounds check, which fails on a stream that is not good.
    std::streambuf* value_buffer() const { return values_; }

    // The position, or -1 without buffer or with failbit.
    std::int64_t tell() {
        // Inside the get area whose start the stream knows, without a call of the buffer.
        if (fast_ && area_base_ && detail::BufferAreas::get_base(*fast_) == area_base_) {
            const char* const next = detail::BufferAreas::get_next(*fast_);
            if (next >= area_base_) return area_position_ + (next - area_base_);
        }
        return tell_slow_();
    }
    // Moves to an absolute position; the new position or -1.
    std::int64_t seek(std::int64_t position);
    // Moves by offset from the current position; the new position or -1.
    std::int64_t seek_relative(std::int64_t offset);
    // The bytes between the position and the end, or -1 when the buffer cannot tell.
    std::int64_t bytes_left();
    // Whether a count of n bytes read from the stream can be real. Large counts are
    // checked against the bytes left, so that a damaged file fails instead of allocating.
    bool count_fits(std::uint64_t n);

    // Objects (kolta/io/object_io.cpp). The objects read stay owned by the caller and must
    // outlive the stream's reading: later references resolve to them until close.
    Object* read_object(AbstractFactory* factory = nullptr);
    // A data block; kind tags what the block is, so that a reference can never hand a
    // block of one kind to a reader of another.
    void* read_data(AbstractFactory* factory = nullptr, const void* kind = nullptr);

    // Objects nested deeper than this fail the stream instead of exhausting the call stack.
    static constexpr int max_object_depth = 256;
    // While an object's body is read: the position where that body ends, so that a body
    // that cannot make sense of its rest may skip to it. -1 outside a body, when objects
    // are not sized or when the writer could not record the length.
    std::int64_t object_end() const { return object_end_; }

private:
    // The position of the get area's first byte, learnt at a tell: positions inside the
    // area then need no call of the buffer. Forgotten whenever the stream calls the buffer
    // otherwise, since the buffer may then move or refill its area.
    void forget_area_() { area_base_ = nullptr; }
    // Objects in every form the fast path of read_object leaves; a new object in the
    // writer's order whose body must end at position end (kolta/io/object_io.cpp).
    Object* read_object_general_(AbstractFactory* factory);
    Object* read_body_(AbstractFactory& maker, Registry2& registry, std::int64_t end);
    bool read_checked_slow_(void* data, std::uint32_t n);
    detail::ReadBits read_bits_slow_(std::uint32_t n);
    std::int64_t tell_slow_();

    std::streambuf* fast_ = nullptr;
    std::streambuf* values_ = &detail::no_areas;
    Registry2* direct_ = nullptr;
    std::int64_t header_length_ = 0;
    std::unique_ptr<Registry1> legacy_registry_;
    int depth_ = 0;
    std::int64_t object_end_ = -1;
    const char* area_base_ = nullptr;
    std::int64_t area_position_ = 0;
};

class OStream : public virtual Stream {
public:
    OStream();
    explicit OStream(std::streambuf* buffer, Registry* registry = nullptr);
    explicit OStream(StreamBufEx* buffer, Registry* registry = nullptr);
    ~OStream() override;

    void init(std::streambuf* buffer, Registry* registry = nullptr);
    void init(StreamBufEx* buffer, Registry* registry = nullptr);

    void write_header();
    void close();

    std::int64_t header_length() const { return header_length_; }

    // Writes n bytes; a short write sets eofbit and failbit. No good-check of its own.
    bool write(const void* data, std::uint32_t n) {
        if (n == 0) return true;
        if (!buffer_) {
            set_state(eofbit | failbit);
            return false;
        }
        char* next = detail::BufferAreas::put_next(*buffer_);
        if (n <= detail::direct_limit &&
            static_cast<std::size_t>(detail::BufferAreas::put_end(*buffer_) - next) >= n) {
            std::memcpy(next, data, n);
            detail::BufferAreas::put_advance(*buffer_, static_cast<int>(n));
            return true;
        }
        forget_area_();
        if (static_cast<std::uint64_t>(buffer_->sputn(static_cast<const char*>(data), n)) == n) return true;
        set_state(eofbit | failbit);
        return false;
    }
    // Room for n bytes straight in the buffer's put area, claimed; null, with nothing
    // claimed, when the area has less. No state check of its own.
    char* put_direct(std::uint32_t n) {
        if (!buffer_ || n > detail::direct_limit) return nullptr;
        char* next = detail::BufferAreas::put_next(*buffer_);
        if (static_cast<std::size_t>(detail::BufferAreas::put_end(*buffer_) - next) < n) return nullptr;
        detail::BufferAreas::put_advance(*buffer_, static_cast<int>(n));
        return next;
    }
    // Gives back the last n bytes claimed by put_direct, nothing written in between.
    void give_back_direct(std::uint32_t n) { detail::BufferAreas::put_advance(*buffer_, -static_cast<int>(n)); }
    // The position, or -1 without buffer or with failbit.
    std::int64_t tell() {
        // Inside the put area whose start the stream knows, without a call of the buffer.
        if (fast_ && area_base_ && detail::BufferAreas::put_base(*fast_) == area_base_) {
            const char* const next = detail::BufferAreas::put_next(*fast_);
            if (next >= area_base_) return area_position_ + (next - area_base_);
        }
        return tell_slow_();
    }
    std::int64_t seek(std::int64_t position);

    // Writes a reference to object and, the first time, its class name, length and body.
    // class_name is the saved name of the object's class (kolta::saved_class_name).
    void write_object(const Object* object, const char* class_name, bool untracked = false);
    void write_object(const Object* object, const std::string& class_name, bool untracked = false) {
        write_object(object, class_name.c_str(), untracked);
    }
    // Writes a reference to the block and, the first time, its type name, size and bytes.
    void write_data(const void* data, std::uint32_t size, const char* type_name,
                    bool untracked = false);

    // 4-byte value by address, as the member form of operator<<.
    template <class T>
    OStream& write_value(const T& value) {
        static_assert(sizeof(T) == 4);
        put_value<4>(&value);
        return *this;
    }
    // A value of N bytes when the stream is good; nothing at all otherwise.
    template <std::size_t N>
    void put_value(const void* data) {
        static_assert(N > 0);
        std::streambuf* const b = values_;
        char* const next = detail::BufferAreas::put_next(*b);
        if (detail::fits(next, detail::BufferAreas::put_end(*b), N)) {
            std::memcpy(next, data, N);
            detail::BufferAreas::put_advance(*b, static_cast<int>(N));
            return;
        }
        if (fast_) write(data, N);
    }
    // A number or enum of up to eight bytes, the same; it is stored as its own type, which
    // cannot be one of the buffer's pointers, so that the compiler keeps them in registers
    // across the store. The slow path takes its bytes in a register, so that the value need
    // not be stored on the stack first.
    template <class T>
    void put_number(T value) {
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
        std::streambuf* const b = values_;
        char* const next = detail::BufferAreas::put_next(*b);
        if (detail::fits(next, detail::BufferAreas::put_end(*b), sizeof(T))) [[likely]] {
            reinterpret_cast<detail::Unaligned<T>*>(next)->value = value;
            detail::BufferAreas::put_advance(*b, static_cast<int>(sizeof(T)));
            return;
        }
        put_bits_slow_(detail::bits_of(value), sizeof(T));
    }
    // The buffer while the stream is good, else null: a writer that finds it may put
    // bytes into its put area without looking at the state again.
    std::streambuf* fast_buffer() const { return fast_; }
    // The same, or a buffer without areas instead of null, as in IStream.
    std::streambuf* value_buffer() const { return values_; }

private:
    // The position of the put area's first byte, as in IStream.
    void forget_area_() { area_base_ = nullptr; }
    // Objects in every form the fast path of write_object leaves; an object's body and
    // then its length at position place; the length of a body that ends here put at place
    // (kolta/io/object_io.cpp).
    void write_object_general_(const Object* object, const char* class_name, bool untracked);
    void write_body_(const Object* object, std::int64_t place);
    void put_length_(std::int64_t place);
    // The first n bytes of bits through the buffer, while the stream is good.
    void put_bits_slow_(std::uint64_t bits, std::uint32_t n);
    std::int64_t tell_slow_();

    std::streambuf* fast_ = nullptr;
    std::streambuf* values_ = &detail::no_areas;
    Registry2* direct_ = nullptr;
    std::int64_t header_length_ = 0;
    const char* area_base_ = nullptr;
    std::int64_t area_position_ = 0;
};

// Plain values.
template <class T>
concept FourByteValue =
    sizeof(T) == 4 && (std::is_arithmetic_v<T> || std::is_enum_v<T>);
template <class T>
concept OneByteValue =
    sizeof(T) == 1 && (std::is_arithmetic_v<T> || std::is_enum_v<T>);

template <FourByteValue T>
inline IStream& operator>>(IStream& s, T& value) {
    s.read_number(value);
    return s;
}

template <FourByteValue T>
inline OStream& operator<<(OStream& s, const T& value) {
    s.put_number(value);
    return s;
}

// 1-byte values. A bool reads true for any byte other than 0.
template <OneByteValue T>
inline IStream& read_byte(IStream& s, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        unsigned char byte = 0;
        if (s.read_number(byte)) value = byte != 0;
    } else {
        s.read_number(value);
    }
    return s;
}

template <OneByteValue T>
inline OStream& write_byte(OStream& s, T value) {
    if constexpr (std::is_same_v<T, bool>) {
        s.put_number(static_cast<unsigned char>(value ? 1 : 0));
    } else {
        s.put_number(value);
    }
    return s;
}

// The count that reads as an empty text.
inline constexpr std::uint32_t null_text_count = 0xFFFFFFFFu;

// Short texts, the common ones, move inline with a few fixed-size copies straight through the
// buffer's areas; longer texts and texts at an edge of an area take the out-of-line paths.
// Every test on the way is marked as expected to pass, so that the compiler lays the inline
// path out without jumps and puts the calls aside.
namespace detail {
// The longest narrow text, in bytes, and the shortest and longest wide texts, in characters,
// that move inline.
inline constexpr std::uint32_t short_text_max = 16;
inline constexpr std::uint32_t short_wide_min = 4;
inline constexpr std::uint32_t short_wide_max = 8;
// Inline wide texts need 32-bit characters and the vector unit every 64-bit processor has,
// reached through the compiler's vector extension, so that this header needs no intrinsics.
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
inline constexpr bool inline_wide_texts = sizeof(wchar_t) == 4;
#define KOLTA_STREAM_WIDE_GROUPS 1
#else
inline constexpr bool inline_wide_texts = false;
#endif
// libstdc++'s strings always have room for 15 bytes and the terminator, so that a short text
// may be copied over one as a single block of 16 bytes, the terminator put back after it.
#if defined(__GLIBCXX__) && _GLIBCXX_USE_CXX11_ABI
inline constexpr bool whole_block_texts = true;
#else
inline constexpr bool whole_block_texts = false;
#endif

// Copies n bytes, one to two words of them, as the first and the last word (which may overlap).
template <class Word>
[[gnu::always_inline]] inline void copy_ends(char* out, const char* in, std::size_t n) {
    Word head, tail;
    std::memcpy(&head, in, sizeof head);
    std::memcpy(&tail, in + n - sizeof tail, sizeof tail);
    // Stored as words, which cannot be the buffer's pointers (see OStream::put_number).
    reinterpret_cast<Unaligned<Word>*>(out)->value = head;
    reinterpret_cast<Unaligned<Word>*>(out + n - sizeof tail)->value = tail;
}

// Stores one byte as the member of a structure, which the compiler knows is not one of the
// stream's or the buffer's pointers (a plain char store may be any of them).
[[gnu::always_inline]] inline void put_char(char* out, char c) {
    reinterpret_cast<Unaligned<char>*>(out)->value = c;
}

// Copies n < 8 bytes.
[[gnu::always_inline]] inline void copy_below_word(char* out, const char* in, std::size_t n) {
    if (n >= 4) {
        copy_ends<std::uint32_t>(out, in, n);
    } else if (n > 0) {
        put_char(out, in[0]);
        put_char(out + n / 2, in[n / 2]);
        put_char(out + n - 1, in[n - 1]);
    }
}

// Copies n <= short_text_max bytes with a few moves of fixed size instead of a call of memcpy.
[[gnu::always_inline]] inline void copy_short(char* out, const char* in, std::size_t n) {
    if (n >= 8) {
        copy_ends<std::uint64_t>(out, in, n);
    } else {
        copy_below_word(out, in, n);
    }
}

// The same for any n, which is compared once for each size of move: false, with nothing
// copied, when n is above short_text_max.
[[gnu::always_inline]] inline bool copy_short_text(char* out, const char* in, std::size_t n) {
    if (n >= 8) {
        if (n > short_text_max) [[unlikely]] return false;
        copy_ends<std::uint64_t>(out, in, n);
    } else {
        copy_below_word(out, in, n);
    }
    return true;
}

#if defined(KOLTA_STREAM_WIDE_GROUPS)
using Int32x4 = std::int32_t __attribute__((vector_size(16)));
using UInt32x4 = std::uint32_t __attribute__((vector_size(16)));
using UInt16x8 = std::uint16_t __attribute__((vector_size(16)));
using UInt64x2 = std::uint64_t __attribute__((vector_size(16)));
using Char16 = char __attribute__((vector_size(16)));

// The step of every wide-text conversion: count characters, four to eight, as the first four
// and the last four (which may overlap). Longer texts are runs of eight-character steps.

// Narrows count wide characters to their low 16 bits at out; true when every character is
// in the first plane (the units written are then the text's encoding).
[[gnu::always_inline]] inline bool narrow_group(const wchar_t* data, std::size_t count, char* out) {
    Int32x4 head, tail;
    std::memcpy(&head, data, sizeof head);
    std::memcpy(&tail, data + count - 4, sizeof tail);
    const UInt32x4 above = reinterpret_cast<UInt32x4>(head | tail) >> 16;
    // The low 16 bits of every character, sign-extended by two shifts, pack without
    // saturating into the characters' units: the head's in the low eight bytes, the tail's in
    // the high eight. Shifts need no constant from memory, unlike moving the characters down
    // by half the plane and the units back up.
    const auto units = reinterpret_cast<UInt64x2>(__builtin_ia32_packssdw128((head << 16) >> 16, (tail << 16) >> 16));
    reinterpret_cast<Unaligned<std::uint64_t>*>(out)->value = units[0];
    reinterpret_cast<Unaligned<std::uint64_t>*>(out + 2 * count - 8)->value = units[1];
    // Each character's bits above the plane, shifted down, are a 16-bit number that the pack
    // keeps nonzero when it is (saturating only its size): the text is in the plane when the
    // pack's low eight bytes are zero, found with fewer steps than a comparison and a mask.
    const Int32x4 above_signed = reinterpret_cast<Int32x4>(above);
    return reinterpret_cast<UInt64x2>(__builtin_ia32_packssdw128(above_signed, above_signed))[0] == 0;
}

// Widens count units at in to out; true when any of them is a surrogate (out then holds no
// text).
[[gnu::always_inline]] inline bool widen_group(const char* in, std::size_t count, wchar_t* out) {
    std::uint64_t first, last;
    std::memcpy(&first, in, 8);
    std::memcpy(&last, in + 2 * count - 8, 8);
    const auto units = reinterpret_cast<UInt16x8>(UInt64x2{first, last});
    const UInt16x8 zero = {};
    const UInt16x8 head = __builtin_shufflevector(units, zero, 0, 8, 1, 9, 2, 10, 3, 11);
    const UInt16x8 tail = __builtin_shufflevector(units, zero, 4, 12, 5, 13, 6, 14, 7, 15);
    std::memcpy(out, &head, sizeof head);
    std::memcpy(out + count - 4, &tail, sizeof tail);
    return __builtin_ia32_pmovmskb128(reinterpret_cast<Char16>((units & 0xF800) == 0xD800)) != 0;
}
#endif

OStream& write_string_slow(OStream& s, const char* data, std::uint32_t length);
IStream& read_string_slow(IStream& s, std::string& text);
OStream& write_wstring_slow(OStream& s, const wchar_t* data, std::uint32_t count);
IStream& read_wstring_slow(IStream& s, std::wstring& text);
}  // namespace detail

inline OStream& write_string(OStream& s, const char* data, std::uint32_t length) {
    // The count and the bytes in one claim of the put area, checked against the room of the
    // longest short text: the check needs no sum of the length, and the length is compared
    // only where it picks the moves of the copy. The buffer and its put pointer are found
    // before anything else, on every path, so that the compiler may keep them in registers
    // from the value before.
    std::streambuf* const b = s.value_buffer();
    char* const next = detail::BufferAreas::put_next(*b);
    if (detail::fits(next, detail::BufferAreas::put_end(*b), 4 + detail::short_text_max)) [[likely]] {
        if (__builtin_expect(detail::copy_short_text(next + 4, data, length), 1)) {
            reinterpret_cast<detail::Unaligned<std::uint32_t>*>(next)->value = length;
            detail::BufferAreas::put_advance(*b, static_cast<int>(length + 4));
            return s;
        }
    }
    return detail::write_string_slow(s, data, length);
}
inline OStream& write_string(OStream& s, const std::string& text) {
    return write_string(s, text.data(), static_cast<std::uint32_t>(text.size()));
}
inline IStream& read_string(IStream& s, std::string& text) {
    // The count and the bytes straight from the get area, over a target that has the text's
    // length already (a text read over the last one). The area must hold the longest short
    // text, so that one bounds check covers the count and the bytes. Once the count is found
    // equal to the target's length, the copy and the move of the get pointer take the length,
    // which is known before the count is loaded: the next value's read then need not wait for
    // this count to come from memory, only the (predicted) comparison does.
    std::streambuf* const b = s.value_buffer();
    const char* const next = detail::BufferAreas::get_next(*b);
    if (detail::fits(next, detail::BufferAreas::get_end(*b), 4 + detail::short_text_max)) [[likely]] {
        const std::size_t count = reinterpret_cast<const detail::Unaligned<std::uint32_t>*>(next)->value;
        const std::size_t size = text.size();
        if (__builtin_expect(size <= detail::short_text_max, 1) && __builtin_expect(count == size, 1)) {
            char* const out = text.data();
            if constexpr (detail::whole_block_texts) {
                static_assert(sizeof(detail::Block16) == detail::short_text_max);
                reinterpret_cast<detail::Unaligned<detail::Block16>*>(out)->value =
                    reinterpret_cast<const detail::Unaligned<detail::Block16>*>(next + 4)->value;
                detail::put_char(out + size, '\0');
            } else {
                detail::copy_short(out, next + 4, size);
            }
            detail::BufferAreas::get_advance(*b, static_cast<int>(size + 4));
            return s;
        }
    }
    return detail::read_string_slow(s, text);
}

// Wide texts go to disk as 16-bit little-endian units; characters beyond the first plane
// take two units, and count is the number of wchar_t given.
inline OStream& write_wstring(OStream& s, const wchar_t* data, std::uint32_t count) {
#if defined(KOLTA_STREAM_WIDE_GROUPS)
    // A short text in the first plane goes straight into the put area in one pass that also
    // finds whether every character is in it; it is claimed only then. One bounds check,
    // against the room of the longest short text, needs no sum of the count. The buffer and
    // its put pointer are found first, as in write_string.
    if constexpr (detail::inline_wide_texts) {
        const std::size_t n = count;
        std::streambuf* const b = s.value_buffer();
        char* const next = detail::BufferAreas::put_next(*b);
        if (n - detail::short_wide_min <= detail::short_wide_max - detail::short_wide_min) [[likely]] {
            if (__builtin_expect(detail::fits(next, detail::BufferAreas::put_end(*b), 4 + 2 * detail::short_wide_max), 1) &&
                __builtin_expect(detail::narrow_group(data, n, next + 4), 1)) {
                reinterpret_cast<detail::Unaligned<std::uint32_t>*>(next)->value = count;
                detail::BufferAreas::put_advance(*b, static_cast<int>(4 + 2 * n));
                return s;
            }
        }
    }
#endif
    return detail::write_wstring_slow(s, data, count);
}
inline OStream& write_wstring(OStream& s, const std::wstring& text) {
    return write_wstring(s, text.data(), static_cast<std::uint32_t>(text.size()));
}
inline IStream& read_wstring(IStream& s, std::wstring& text) {
#if defined(KOLTA_STREAM_WIDE_GROUPS)
    // A short text without surrogates straight from the get area, widened over a target of
    // its length; one bounds check covers the count and the longest short text. The length
    // of the target, not the count read, places the units and moves the get pointer, as in
    // read_string.
    if constexpr (detail::inline_wide_texts) {
        std::streambuf* const b = s.value_buffer();
        const char* const next = detail::BufferAreas::get_next(*b);
        if (detail::fits(next, detail::BufferAreas::get_end(*b), 4 + 2 * detail::short_wide_max)) [[likely]] {
            const std::size_t count = reinterpret_cast<const detail::Unaligned<std::uint32_t>*>(next)->value;
            const std::size_t size = text.size();
            if (__builtin_expect(size - detail::short_wide_min <= detail::short_wide_max - detail::short_wide_min, 1) &&
                __builtin_expect(count == size, 1) &&
                __builtin_expect(!detail::widen_group(next + 4, size, text.data()), 1)) {
                detail::BufferAreas::get_advance(*b, static_cast<int>(4 + 2 * size));
                return s;
            }
        }
    }
#endif
    return detail::read_wstring_slow(s, text);
}

}  // namespace kolta::io

namespace kolta {

// The code pages of the text conversion helpers.
inline constexpr unsigned code_page_ansi = 0;
inline constexpr unsigned code_page_utf8 = 65001;

// count wide characters to narrow text in the code page (the ANSI code page is
// windows-1251); the byte count, or -1 with out untouched when there is nothing to convert.
int wide_to_narrow(const wchar_t* text, int count, std::string& out,
                   unsigned code_page = code_page_ansi);
int wide_to_narrow(const wchar_t* text, std::string& out, unsigned code_page = code_page_ansi);
// count narrow characters of the ANSI code page to wide text; same results.
int narrow_to_wide(const char* text, int count, std::wstring& out);

}  // namespace kolta
