#pragma once
// The per-stream numbering of objects, data blocks and class names.
//
// Every object or block is preceded by a 12-byte reference: the marker 0xFFFFFF01, an id
// (0 null, 1 untracked, else the object's identity within the stream) and a reserved 0.
// The first reference of an id (and every id 1) is followed by the class name in the
// factory encoding of the registry: Registry2 for header streams, Registry1 for legacy
// streams. The writer numbers objects 2, 3, 4 ... in order of first write; readers only
// compare ids.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kolta/exception.h"

// The comparison of class names in blocks reads past a text's terminator (never past its
// page): under the sanitizers it is told so, which keeps it out of line; elsewhere it is in
// line in the writer's shortest path.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KOLTA_IO_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KOLTA_IO_SANITIZED 1
#endif
#endif
#ifdef KOLTA_IO_SANITIZED
#define KOLTA_IO_READS_PAST_TEXT [[gnu::no_sanitize_address, gnu::no_sanitize_thread]]
#else
#define KOLTA_IO_READS_PAST_TEXT [[gnu::always_inline]]
#endif

namespace kolta {
class AbstractFactory;
}

namespace kolta::io {

class IStream;
class OStream;
class Registry2;

inline constexpr std::uint32_t reference_marker = 0xFFFFFF01u;
inline constexpr std::uint32_t old_marker_0 = 0xFFFFFF00u;
inline constexpr std::uint32_t old_marker_2 = 0xFFFFFF02u;
inline constexpr std::uint32_t null_id = 0;
inline constexpr std::uint32_t untracked_id = 1;
inline constexpr std::uint32_t unknown_length = 0xFFFFFFFFu;
inline constexpr std::uint32_t max_factory_name_length = 4096;

// Kind tags of what a loaded id stands for; a reference to an id of another kind fails
// the stream instead of handing out a pointer of the wrong type.
extern const char object_kind;
extern const char raw_data_kind;
extern const char ptr_refs_kind;

// What read_reference found: the object loaded before under the id, or the factory of a
// new one (left as the caller set it when the caller gave one).
struct ReferenceResult {
    void* object = nullptr;
    AbstractFactory* factory = nullptr;
};

// The reference being read: its id, and the kind that the caller expects.
struct ReferenceToken {
    std::uint32_t id = null_id;
    const void* kind = &object_kind;
};

class Registry {
public:
    virtual ~Registry();
    virtual void clear();
    virtual void clear_objects() = 0;
    virtual void clear_factories() = 0;
    // Writes the reference; true when the class name was written and the body follows.
    virtual bool write_reference(OStream& s, const void* key, const char* class_name,
                                 bool untracked) = 0;
    // Reads a reference; true when a new object follows (result.factory set).
    virtual bool read_reference(IStream& s, ReferenceResult& result, ReferenceToken& token) = 0;
    virtual void add_object(void* object, const ReferenceToken& token) = 0;
    virtual void remove_object(const ReferenceToken& token) = 0;
    // Reads a reference and, for a new id, its class; true for every non-null reference.
    virtual bool skip_reference(IStream& s) = 0;
    virtual bool write_factory(OStream& s, std::string_view name) = 0;
    virtual AbstractFactory* read_factory(IStream& s, bool warn_if_unknown) = 0;

    // This registry when it is exactly the header streams' own kind, whose encoding the
    // object paths write and read in one piece; null for any other kind, a derived one too.
    Registry2* direct();

private:
    // Whether this is exactly that kind, learnt at the first asking (-1 before).
    signed char direct_kind_ = -1;
    Registry2* learn_direct_();
};

// The ids of the objects written, by address. While keys come in ascending address order,
// the common case of objects written from an array or allocated one after the other, they
// are kept as runs of evenly spaced addresses with consecutive ids: a new key is then known
// new by one compare with the last and entered by extending the run, without a store per
// key. The first key out of order, or too many runs, moves every key into an open table
// that allocates only when it grows, looked up with one multiply and mostly one probe.
// Objects that lie close together in memory get slots close together there, so that a
// stream of objects allocated one after the other walks the table instead of missing the
// cache at every object; a slot is in use only in the table's current generation, so that
// emptying the table touches no slot.
class WrittenIds {
public:
    // The id of the key, or 0 when it has none.
    std::uint32_t find(const void* key) const {
        std::size_t place = 0;
        return find(key, place);
    }
    // The same, also giving the place where the key would be entered when it has no id.
    std::uint32_t find(const void* key, std::size_t& place) const {
        const auto address = reinterpret_cast<std::uintptr_t>(key);
        if (address > ordered_last_) return 0;
        if (in_order_) return find_in_runs_(address);
        for (std::size_t i = home(key);; i = (i + 1) & mask_) {
            const Slot& slot = slots_data_[i];
            if (slot.generation != generation_) {
                place = i;
                return 0;
            }
            if (slot.key == key) return slot.id;
        }
    }
    // The same without a call: false, with nothing found, when only find can tell (a key
    // at or below the highest key while they are kept as runs).
    bool find_inline(const void* key, std::uint32_t& id, std::size_t& place) const {
        const auto address = reinterpret_cast<std::uintptr_t>(key);
        if (address > ordered_last_) {
            id = 0;
            return true;
        }
        if (in_order_) return false;
        id = find(key, place);
        return true;
    }
    // Enters a key that has no id yet (not null, id not 0).
    void insert(const void* key, std::uint32_t id);
    // Enters a key that has no id yet at the place that find gave, nothing entered in
    // between, when that needs no call: the key extends the current run, or the table holds
    // the keys and has room. False, with nothing entered, otherwise.
    bool insert_inline(const void* key, std::uint32_t id, std::size_t place) {
        const auto address = reinterpret_cast<std::uintptr_t>(key);
        if (address == run_next_ && id == run_next_id_) {
            extend_run_(address);
            return true;
        }
        if (in_order_ || count_ >= limit_) return false;
        enter_at_(key, id, place);
        return true;
    }
    // Whether a key that has no id yet would extend the current run under id, the common
    // case of objects written from an array, found without the lookup that find does (a
    // key that extends the run is above every key entered, and never null).
    bool extends_run(const void* key, std::uint32_t id) const {
        return reinterpret_cast<std::uintptr_t>(key) == run_next_ && id == run_next_id_;
    }
    // Enters the key for which extends_run was true, nothing entered in between.
    void extend_run(const void* key) { extend_run_(reinterpret_cast<std::uintptr_t>(key)); }
    // The same at the place that find gave, nothing entered in between.
    void insert(const void* key, std::uint32_t id, std::size_t place) {
        const auto address = reinterpret_cast<std::uintptr_t>(key);
        if (address == run_next_ && id == run_next_id_) {
            extend_run_(address);
            return;
        }
        if (in_order_ || count_ >= limit_) {
            insert(key, id);
            return;
        }
        enter_at_(key, id, place);
    }
    void clear();
    WrittenIds() = default;
    WrittenIds(const WrittenIds&) = delete;
    WrittenIds& operator=(const WrittenIds&) = delete;
    ~WrittenIds();
    std::size_t size() const { return in_order_ ? runs_count_ + (run_next_id_ - run_first_id_) : count_; }
    // Whether the keys so far came in ascending order and are kept as runs.
    bool in_order() const { return in_order_; }

    // Runs kept before the keys move into the table: a lookup of a key written before
    // searches them by halves.
    static constexpr std::size_t max_runs = 256;
    // The key that extends a run that no key extends: the last address, which no object
    // has, and not null either, so that a null key is never taken for one that does.
    static constexpr std::uintptr_t no_run_key = ~std::uintptr_t{0};

private:
    struct Slot {
        const void* key = nullptr;
        std::uint32_t id = 0;
        std::uint32_t generation = 0;
    };
    // Keys first, first + step, ... with ids first_id, first_id + 1, ...
    struct Run {
        std::uintptr_t first;
        std::uintptr_t step;
        std::uint32_t first_id;
        std::uint32_t count;
    };
    // Addresses within one run of run_bytes share a hashed start and take the slots after
    // it in address order; runs are short, so that two runs that meet in the table cost
    // only a few more probes.
    static constexpr int run_shift = 10;
    static constexpr std::size_t slots_ahead = 16;
    static constexpr int grain_shift = 4;
    std::size_t home(const void* key) const { return home(reinterpret_cast<std::uintptr_t>(key)); }
    std::size_t home(std::uintptr_t address) const {
        const std::uint64_t start = static_cast<std::uint64_t>(address >> run_shift) * 0x9E3779B97F4A7C15ull;
        return (static_cast<std::size_t>(start >> shift_) +
                ((address >> grain_shift) & ((std::size_t{1} << (run_shift - grain_shift)) - 1))) &
               mask_;
    }
    // Enters the key that the current run expects next.
    void extend_run_(std::uintptr_t address) {
        ordered_last_ = address;
        run_next_ += run_step_;
        ++run_next_id_;
    }
    // Enters a key in the table, which has room, at the place that find gave.
    void enter_at_(const void* key, std::uint32_t id, std::size_t place) {
        slots_data_[place] = Slot{key, id, generation_};
        ++count_;
        // Keys of objects that lie one after the other take the slots that follow: the slot
        // of the address a few slots' worth ahead is asked for early, in the next run when
        // that address starts one.
        __builtin_prefetch(&slots_data_[home(reinterpret_cast<std::uintptr_t>(key) + (slots_ahead << grain_shift))], 1);
    }
    std::uint32_t find_in_runs_(std::uintptr_t address) const;
    // Enters a key in order that does not extend the current run.
    void insert_in_order_(std::uintptr_t address, std::uint32_t id);
    // Moves every key of the runs into the table, which holds every key from then on.
    void leave_order_();
    // Empties the runs.
    void forget_runs_();
    void enter_in_table_(const void* key, std::uint32_t id);
    void grow();
    // Makes every slot free by starting a new generation.
    void next_generation();

    // Keys in order: the highest key entered (every higher key is new; the highest address
    // once the keys are in the table, so that the test sends every key there), the runs
    // closed so far and the keys they hold, and the current run: its first key and id, its
    // step (0 while it holds one key) and the key and id that would extend it (no_run_key
    // when none would).
    bool in_order_ = true;
    std::uintptr_t ordered_last_ = 0;
    std::vector<Run> runs_;
    std::size_t runs_count_ = 0;
    std::uintptr_t run_first_ = 0;
    std::uintptr_t run_step_ = 0;
    std::uint32_t run_first_id_ = 0;
    std::uint32_t run_next_id_ = 0;
    std::uintptr_t run_next_ = no_run_key;

    // Before the first key, one slot of no generation, never written (the first insert
    // grows the table), so that a lookup needs no test of its own for the empty table.
    static const Slot no_slots_[1];
    std::vector<Slot> slots_;
    Slot* slots_data_ = const_cast<Slot*>(no_slots_);
    // At most half full, so that probes stay short.
    std::size_t limit_ = 0;
    std::size_t mask_ = 0;
    int shift_ = 63;
    std::size_t count_ = 0;
    std::uint32_t generation_ = 1;
};

class BasicRegistry : public Registry {
public:
    ~BasicRegistry() override;
    void clear_objects() override;
    void clear_factories() override;
    bool write_reference(OStream& s, const void* key, const char* class_name,
                         bool untracked) override;
    bool read_reference(IStream& s, ReferenceResult& result, ReferenceToken& token) override;
    void add_object(void* object, const ReferenceToken& token) override;
    void remove_object(const ReferenceToken& token) override;
    bool skip_reference(IStream& s) override;

    std::size_t factory_count() const { return factories_.size(); }
    // The factory of a class id read before when that class is known and makes objects;
    // null for any other class id. The last one found is kept with its id, so that objects
    // of one class that follow each other find it with one compare.
    AbstractFactory* object_maker_of(std::uint32_t class_id) {
        if (__builtin_expect(class_id == last_maker_class_id_, 1)) return last_maker_;
        AbstractFactory* const maker = class_id - 1 < object_makers_.size() ? object_makers_[class_id - 1] : nullptr;
        if (maker) {
            last_maker_class_id_ = class_id;
            last_maker_ = maker;
        }
        return maker;
    }

    // The object paths' common case on the reading side: ids that come in the order the
    // writer numbered them. The id that the next new object has in that order, or 0 when
    // the ids have left it.
    std::uint32_t next_loaded_id() const { return static_cast<std::uint32_t>(next_head_ >> 32); }
    // The first eight bytes of that object's reference, the marker and the id; 0, which no
    // reference starts with, when the ids have left the order.
    std::uint64_t next_reference_head() const { return next_head_; }
    // Records the object of next_loaded_id() (kind never null, never the count blocks').
    void add_in_order(void* object, const void* kind) {
        // A plain object with room for it in line; the rest apart, so that the common case
        // needs no registers of its own.
        const Dense entry = plain_entry_(object, kind);
        if (__builtin_expect(entry != 0 && loaded_dense_.size() != loaded_dense_.capacity(), 1)) {
            loaded_dense_.push_back(entry);
        } else {
            add_in_order_slow_(object, kind);
        }
        next_head_ += std::uint64_t{1} << 32;
    }
    // Forgets the newest record of object made by add_in_order: that of an object whose
    // body failed, after which only the objects its body read were recorded (an address
    // recorded earlier is that of an object deleted since).
    void remove_in_order(const void* object);
    // The factory of a class id read before (may be null: a class this program lacks);
    // null for an id out of range too.
    AbstractFactory* factory_of(std::uint32_t class_id) const {
        return class_id - 1 < factories_.size() ? factories_[class_id - 1] : nullptr;
    }

protected:
    // Reads a name of length (1..4096), looks it up and numbers it.
    AbstractFactory* read_factory_name(IStream& s, std::uint32_t length, bool warn_if_unknown);
    // Entry id of the factories read so far, after the range check.
    AbstractFactory* factory_by_id(IStream& s, std::uint32_t id);
    // Reads the marker, id and reserved word (older forms too) into token.id.
    bool read_id(IStream& s, ReferenceToken& token);

    // A loaded id: the object (null for a skipped one) and its kind; a slot that has no
    // kind holds no id.
    struct Loaded {
        void* object = nullptr;
        const void* kind = nullptr;
        bool present() const { return kind != nullptr; }
    };
    // The loaded id, not present when there is none.
    Loaded loaded_get_(std::uint32_t id) const;
    // Records the loaded id (value present), in place of what it held.
    void loaded_put_(std::uint32_t id, const Loaded& value);
    // Forgets the loaded id.
    void loaded_erase_(std::uint32_t id);
    void grow_dense_();
    // add_in_order when the table must grow or the entry is no plain object, without
    // moving on to the next id.
    void add_in_order_slow_(void* object, const void* kind);

    // Ids come in the order the writer numbered them (2, 3, 4 ...): those are kept by
    // index, any other id of a damaged or foreign file in the map. An id kept by index is
    // one word: an object (the common kind, never null) as its address, any other loaded
    // id as 1 + 2 * its place among the others, no id as 0.
    using Dense = std::uintptr_t;
    static Dense plain_entry_(void* object, const void* kind) {
        const auto address = reinterpret_cast<Dense>(object);
        return kind == &object_kind && (address & 1) == 0 ? address : 0;
    }
    Loaded dense_at_(std::size_t index) const {
        const Dense entry = loaded_dense_[index];
        if (entry & 1) return loaded_others_[entry >> 1];
        return entry == 0 ? Loaded{} : Loaded{reinterpret_cast<void*>(entry), &object_kind};
    }
    void set_dense_(std::size_t index, const Loaded& value);
    std::vector<Dense> loaded_dense_;
    // The loaded ids kept by index that are not plain objects; emptied ones are not present.
    std::vector<Loaded> loaded_others_;
    std::unordered_map<std::uint32_t, Loaded> loaded_;
    // next_reference_head(), kept as the tables change.
    std::uint64_t next_head_ = reference_marker | std::uint64_t{2} << 32;
    void refresh_next_head_() {
        next_head_ = loaded_.empty() ? reference_marker | std::uint64_t{loaded_dense_.size() + 2} << 32 : 0;
    }
    // How many loaded ids hold count blocks, which clearing releases.
    std::size_t loaded_blocks_ = 0;
    WrittenIds written_;
    std::uint32_t next_id_ = 2;
    // The id of the next object written.
    std::uint32_t take_id_() {
        const std::uint32_t id = next_id_;
        // Ids are numbered per stream, never 0 or 1.
        next_id_ = next_id_ == 0xFFFFFFFFu ? 2 : next_id_ + 1;
        return id;
    }
    std::vector<AbstractFactory*> factories_;
    // The same, null where the factory is missing or makes no objects.
    std::vector<AbstractFactory*> object_makers_;
    // The last class id that object_maker_of found a factory for, and that factory (0 and
    // null before any), so that the id 0, which names no class read before, finds none.
    std::uint32_t last_maker_class_id_ = 0;
    AbstractFactory* last_maker_ = nullptr;
    // The class name written last and its id: objects of one class usually follow each
    // other, and this spares hashing the name again.
    std::string last_name_;
    std::uint32_t last_name_id_ = 0;
    // The same name with zeros after it, compared with a caller's text 16 bytes at a time:
    // beside it, the bytes that must match (its own and its terminator) as all ones, and
    // the number of blocks of 16 bytes that hold them, 2 or 4 (0 when there is no name or
    // it does not fit).
    static constexpr std::size_t name_blocks_bytes = 64;
    alignas(16) char last_name_blocks_[name_blocks_bytes] = {};
    alignas(16) unsigned char last_name_mask_[name_blocks_bytes] = {};
    unsigned last_name_block_count_ = 0;
    void set_last_name_(std::string_view name, std::uint32_t id) {
        last_name_ = name;
        last_name_id_ = id;
        std::memset(last_name_blocks_, 0, sizeof last_name_blocks_);
        std::memset(last_name_mask_, 0, sizeof last_name_mask_);
        const std::size_t n = name.size() + 1;
        if (id == 0 || n > name_blocks_bytes) {
            last_name_block_count_ = 0;
            return;
        }
        std::copy_n(name.data(), name.size(), last_name_blocks_);
        std::memset(last_name_mask_, 0xFF, n);
        last_name_block_count_ = n <= 32 ? 2 : 4;
    }
    // Whether text, terminated, is the class name written last, found without a call; false
    // also for a text that cannot be compared in blocks, which the full path compares. The
    // caller's pointer may have been reused for another text, so every byte is compared; a
    // name that fits the blocks is compared in blocks of 16 bytes, which may read past
    // text's terminator (a shorter text differs at its own) but never past the end of its
    // page, the way string routines read, so that no read can fault. The sanitizers, which
    // would see the bytes past the terminator, are told.
    KOLTA_IO_READS_PAST_TEXT inline bool is_last_name(const char* text) const {
#if defined(__SSE2__)
        constexpr std::uintptr_t page = 4096;
        const unsigned blocks = last_name_block_count_;
        // Hidden from the compiler, so that it sees no read beyond a text it knows.
        asm("" : "+r"(text));
        if (blocks == 0 || (reinterpret_cast<std::uintptr_t>(text) & (page - 1)) > page - name_blocks_bytes) {
            return false;
        }
        // The bits that differ where they must match, gathered in one vector, so that the
        // comparison needs few general registers on the writer's shortest path.
        __m128i differ = _mm_or_si128(differing_bytes(0, text), differing_bytes(16, text));
        if (blocks > 2) differ = _mm_or_si128(differ, _mm_or_si128(differing_bytes(32, text), differing_bytes(48, text)));
        return _mm_movemask_epi8(_mm_cmpeq_epi8(differ, _mm_setzero_si128())) == 0xFFFF;
#else
        return last_name_id_ != 0 && std::strncmp(text, last_name_.c_str(), last_name_.size() + 1) == 0;
#endif
    }
#if defined(__SSE2__)
    // The bits of the 16 bytes at "at" that text and the kept name do not have alike where
    // they must.
    KOLTA_IO_READS_PAST_TEXT inline __m128i differing_bytes(std::size_t at, const char* text) const {
        const __m128i mine = _mm_load_si128(reinterpret_cast<const __m128i*>(last_name_blocks_ + at));
        const __m128i mask = _mm_load_si128(reinterpret_cast<const __m128i*>(last_name_mask_ + at));
        const __m128i theirs = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        return _mm_and_si128(_mm_xor_si128(mine, theirs), mask);
    }
#endif
    // Looked up by string_view, so that writing a known name allocates nothing.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept {
            return std::hash<std::string_view>()(name);
        }
    };
    std::unordered_map<std::string, std::uint32_t, NameHash, std::equal_to<>> names_;
};

// Header streams: a new name is u32 0, u32 length, the bytes; a known name its u32 id.
class Registry2 : public BasicRegistry {
public:
    // Bytes of a reference written in one piece: the 12-byte reference, the class's id and
    // the place of the body's length.
    static constexpr std::size_t direct_reference_bytes = 20;
    // Writes the reference of a tracked object at out, which has room for
    // direct_reference_bytes, in the common cases: the 12-byte reference alone for an
    // object written before (returns 12); for a new object of the class named last that
    // the written ids take without a call, the reference, the class's id and an unknown
    // length (returns 20), the object then counting as written. Returns 0, with nothing
    // written, in every other case.
    std::size_t put_reference(char* out, const void* key, const char* class_name) {
        std::size_t place = 0;
        std::uint32_t written = 0;
        if (!written_.find_inline(key, written, place)) return 0;
        if (written != 0) {
            put_pair(out, reference_marker, written);
            put_pair(out + 4, written, 0);
            return 12;
        }
        if (!is_last_name(class_name) || !written_.insert_inline(key, next_id_, place)) return 0;
        const std::uint32_t id = take_id_();
        put_pair(out, reference_marker, id);
        put_pair(out + 8, 0, last_name_id_);
        std::memcpy(out + 16, &unknown_length, 4);
        return direct_reference_bytes;
    }
    // The most common case of put_reference alone, for the shortest path: a new object that
    // lies where the run of the objects written last expects the next, of the class named
    // last. Writes its direct_reference_bytes and returns true, the object then counting as
    // written; false, with nothing written, in every other case (a null key too).
    bool put_next_in_run(char* out, const void* key, const char* class_name) {
        const std::uint32_t id = next_id_;
        if (!written_.extends_run(key, id) || !is_last_name(class_name)) return false;
        written_.extend_run(key);
        take_id_();
        put_pair(out, reference_marker, id);
        put_pair(out + 8, 0, last_name_id_);
        std::memcpy(out + 16, &unknown_length, 4);
        return true;
    }
    bool write_factory(OStream& s, std::string_view name) override;
    AbstractFactory* read_factory(IStream& s, bool warn_if_unknown) override;

private:
    // Stored as whole words from registers: bytes gathered in memory first and then moved
    // as one would wait for the gathering to land.
    static void put_pair(char* at, std::uint32_t low, std::uint32_t high) {
        const std::uint64_t pair = low | std::uint64_t{high} << 32;
        std::memcpy(at, &pair, 8);
    }
};

inline Registry2* Registry::direct() {
    return direct_kind_ == 1 ? static_cast<Registry2*>(this) : learn_direct_();
}

// Legacy streams: a new name is u32 length, the bytes; a known name u32 0, u32 id.
class Registry1 : public BasicRegistry {
public:
    bool write_factory(OStream& s, std::string_view name) override;
    AbstractFactory* read_factory(IStream& s, bool warn_if_unknown) override;
};

class InvalidFactoryIdError : public ErrorInfo {
public:
    InvalidFactoryIdError(std::uint32_t id, std::size_t count) : id(id), count(count) {}
    int format(char* buffer, int size) const override;
    std::uint32_t id;
    std::size_t count;
};

class InvalidFactoryNameLengthError : public ErrorInfo {
public:
    explicit InvalidFactoryNameLengthError(std::uint32_t length) : length(length) {}
    int format(char* buffer, int size) const override;
    std::uint32_t length;
};

}  // namespace kolta::io
