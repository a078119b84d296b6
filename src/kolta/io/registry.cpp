#include "kolta/io/registry.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <typeinfo>

#include "kolta/factory.h"
#include "kolta/io/io_log.h"
#include "kolta/io/stream.h"
#include "kolta/ptr.h"

namespace kolta::io {

const char object_kind = 0;
const char raw_data_kind = 0;
const char ptr_refs_kind = 0;

namespace {

int append_text(char* buffer, int size, int written, const char* text) {
    if (written >= size - 1) return written;
    const int n = std::snprintf(buffer + written, size - written, "%s", text);
    if (n < 0) return written;
    return written + (n < size - written ? n : size - written - 1);
}

}  // namespace

int InvalidFactoryIdError::format(char* buffer, int size) const {
    if (!buffer || size <= 0) return 0;
    char text[160];
    std::snprintf(text, sizeof text,
                  "Invalid factory id (%u) while loading object. There are %zu factories loaded at this time.",
                  id, count);
    int written = append_text(buffer, size, 0, text);
    return written + ErrorInfo::format(buffer + written, size - written);
}

int InvalidFactoryNameLengthError::format(char* buffer, int size) const {
    if (!buffer || size <= 0) return 0;
    char text[80];
    std::snprintf(text, sizeof text, "Invalid factory name length (%u).", length);
    int written = append_text(buffer, size, 0, text);
    return written + ErrorInfo::format(buffer + written, size - written);
}

const WrittenIds::Slot WrittenIds::no_slots_[1] = {};

void WrittenIds::insert(const void* key, std::uint32_t id) {
    const auto address = reinterpret_cast<std::uintptr_t>(key);
    if (in_order_) {
        if (address > ordered_last_) {
            insert_in_order_(address, id);
            return;
        }
        leave_order_();
    }
    enter_in_table_(key, id);
}

void WrittenIds::insert_in_order_(std::uintptr_t address, std::uint32_t id) {
    const std::uint32_t count = run_next_id_ - run_first_id_;
    if (id == run_next_id_ && (address == run_next_ || count == 1)) {
        // The run's next key, or its second, which sets its step.
        if (count == 1) run_step_ = address - run_first_;
        ordered_last_ = address;
        run_next_ = address + run_step_;
        ++run_next_id_;
        return;
    }
    if (count != 0) {
        if (runs_.size() == max_runs) {
            leave_order_();
            enter_in_table_(reinterpret_cast<const void*>(address), id);
            return;
        }
        runs_.push_back(Run{run_first_, run_step_, run_first_id_, count});
        runs_count_ += count;
    }
    ordered_last_ = address;
    run_first_ = address;
    run_step_ = 0;
    run_first_id_ = id;
    run_next_id_ = id + 1;
    run_next_ = no_run_key;
}

std::uint32_t WrittenIds::find_in_runs_(std::uintptr_t address) const {
    const auto in_run = [address](const Run& run) -> std::uint32_t {
        if (address < run.first) return 0;
        const std::uintptr_t offset = address - run.first;
        if (run.step == 0) return offset == 0 && run.count != 0 ? run.first_id : 0;
        if (offset % run.step != 0 || offset / run.step >= run.count) return 0;
        return run.first_id + static_cast<std::uint32_t>(offset / run.step);
    };
    if (address >= run_first_) return in_run(Run{run_first_, run_step_, run_first_id_, run_next_id_ - run_first_id_});
    // The last closed run that starts at or below the address.
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), address,
                                        [](std::uintptr_t a, const Run& run) { return a < run.first; });
    return after == runs_.begin() ? 0 : in_run(*(after - 1));
}

void WrittenIds::leave_order_() {
    const Run current{run_first_, run_step_, run_first_id_, run_next_id_ - run_first_id_};
    in_order_ = false;
    ordered_last_ = ~std::uintptr_t{0};
    const auto enter_run = [this](const Run& run) {
        for (std::uint32_t i = 0; i < run.count; ++i) {
            enter_in_table_(reinterpret_cast<const void*>(run.first + i * run.step), run.first_id + i);
        }
    };
    for (const Run& run : runs_) enter_run(run);
    enter_run(current);
    forget_runs_();
}

void WrittenIds::forget_runs_() {
    runs_.clear();
    runs_count_ = 0;
    run_first_ = run_step_ = 0;
    run_first_id_ = run_next_id_ = 0;
    run_next_ = no_run_key;
}

void WrittenIds::enter_in_table_(const void* key, std::uint32_t id) {
    if (count_ >= limit_) grow();
    std::size_t i = home(key);
    while (slots_[i].generation == generation_) i = (i + 1) & mask_;
    slots_[i] = Slot{key, id, generation_};
    ++count_;
}

void WrittenIds::next_generation() {
    if (++generation_ == 0) {
        // Once in four billion emptyings the old generations could come back: the slots
        // are wiped instead.
        std::fill(slots_.begin(), slots_.end(), Slot{});
        generation_ = 1;
    }
    count_ = 0;
}

void WrittenIds::clear() {
    if (count_ != 0) next_generation();
    in_order_ = true;
    ordered_last_ = 0;
    forget_runs_();
}

namespace {

// The table of the last writer, kept for the next, which takes it at its first key: a
// stream of many objects then neither faults in fresh pages nor rehashes on its way up,
// and a small one touches no more lines of it than of a table of its own (objects close
// in memory take slots close together). Never destroyed, so that a registry that goes
// late at exit still finds it; at most 4 MB are kept.
constexpr std::size_t first_size = 128;
constexpr std::size_t kept_from = first_size;
constexpr std::size_t kept_up_to = std::size_t{1} << 18;

template <class Slots>
struct KeptTable {
    std::mutex lock;
    Slots slots;
    // The generation in which the slots were last used.
    std::uint32_t generation = 0;
};

template <class Slots>
KeptTable<Slots>& kept_table() {
    static auto* const table = new KeptTable<Slots>();
    return *table;
}

}  // namespace

WrittenIds::~WrittenIds() {
    if (slots_.size() < kept_from || slots_.size() > kept_up_to) return;
    auto& kept = kept_table<std::vector<Slot>>();
    std::lock_guard<std::mutex> guard(kept.lock);
    if (slots_.size() > kept.slots.size()) {
        kept.slots = std::move(slots_);
        kept.generation = generation_;
    }
}

void WrittenIds::grow() {
    std::vector<Slot> old = std::move(slots_);
    const std::uint32_t old_generation = generation_;
    std::size_t size = old.empty() ? first_size : old.size() * 2;
    slots_.clear();
    if (size >= kept_from) {
        auto& kept = kept_table<std::vector<Slot>>();
        std::lock_guard<std::mutex> guard(kept.lock);
        if (kept.slots.size() >= size) {
            slots_ = std::move(kept.slots);
            kept.slots = std::vector<Slot>();
            // Its slots are free from the generation after their last use.
            generation_ = kept.generation;
            next_generation();
        }
    }
    if (slots_.empty()) {
        slots_.assign(size, Slot{});
        generation_ = 1;
    } else {
        size = slots_.size();
    }
    slots_data_ = slots_.data();
    limit_ = size / 2;
    mask_ = size - 1;
    shift_ = 64 - std::countr_zero(size);
    count_ = 0;
    for (const Slot& slot : old) {
        if (slot.generation == old_generation) enter_in_table_(slot.key, slot.id);
    }
}

Registry::~Registry() = default;

Registry2* Registry::learn_direct_() {
    if (direct_kind_ < 0) direct_kind_ = typeid(*this) == typeid(Registry2) ? 1 : 0;
    return direct_kind_ == 1 ? static_cast<Registry2*>(this) : nullptr;
}

void Registry::clear() {
    clear_objects();
    clear_factories();
}

namespace {

// The table of loaded ids of the last reader, kept for the next like the written ids (at
// most 1 MB: a reader of more objects makes its own and frees it).
constexpr std::size_t loaded_kept_from = 64;
constexpr std::size_t loaded_kept_up_to = std::size_t{1} << 17;

}  // namespace

BasicRegistry::~BasicRegistry() {
    BasicRegistry::clear_objects();
    if (loaded_dense_.capacity() < loaded_kept_from || loaded_dense_.capacity() > loaded_kept_up_to) return;
    auto& kept = kept_table<std::vector<Dense>>();
    std::lock_guard<std::mutex> guard(kept.lock);
    if (loaded_dense_.capacity() > kept.slots.capacity()) kept.slots = std::move(loaded_dense_);
}

namespace {

// Makes room for at least one more loaded id, in the kept table when it is large enough.
template <class Slots>
void grow_loaded(Slots& slots) {
    const std::size_t wanted = std::max<std::size_t>(slots.capacity() * 2, 64);
    if (wanted >= loaded_kept_from) {
        auto& kept = kept_table<Slots>();
        std::lock_guard<std::mutex> guard(kept.lock);
        if (kept.slots.capacity() >= wanted) {
            Slots taken = std::move(kept.slots);
            kept.slots = Slots();
            taken.assign(slots.begin(), slots.end());
            slots.swap(taken);
            return;
        }
    }
    slots.reserve(wanted);
}

}  // namespace

void BasicRegistry::grow_dense_() { grow_loaded(loaded_dense_); }

void BasicRegistry::add_in_order_slow_(void* object, const void* kind) {
    if (loaded_dense_.size() == loaded_dense_.capacity()) grow_dense_();
    const Dense entry = plain_entry_(object, kind);
    loaded_dense_.push_back(entry);
    if (entry == 0) set_dense_(loaded_dense_.size() - 1, Loaded{object, kind});
}

void BasicRegistry::clear_objects() {
    // The count blocks of Ptrs read are held until here, so that a later reference to one
    // never meets a freed block.
    if (loaded_blocks_ != 0) {
        const auto release = [](const Loaded& loaded) {
            if (loaded.kind == &ptr_refs_kind && loaded.object) PtrRefs::from_use_count(loaded.object)->release_weak();
        };
        for (const Loaded& loaded : loaded_others_) release(loaded);
        for (auto& [id, loaded] : loaded_) release(loaded);
        loaded_blocks_ = 0;
    }
    loaded_dense_.clear();
    loaded_others_.clear();
    loaded_.clear();
    refresh_next_head_();
    written_.clear();
    next_id_ = 2;
}

void BasicRegistry::clear_factories() {
    factories_.clear();
    object_makers_.clear();
    last_maker_class_id_ = 0;
    last_maker_ = nullptr;
    names_.clear();
    set_last_name_({}, 0);
}

BasicRegistry::Loaded BasicRegistry::loaded_get_(std::uint32_t id) const {
    const std::uint64_t index = std::uint64_t{id} - 2;
    if (id >= 2 && index < loaded_dense_.size()) return dense_at_(index);
    if (!loaded_.empty()) {
        if (auto it = loaded_.find(id); it != loaded_.end()) return it->second;
    }
    return Loaded{};
}

void BasicRegistry::set_dense_(std::size_t index, const Loaded& value) {
    const Dense plain = plain_entry_(value.object, value.kind);
    Dense& entry = loaded_dense_[index];
    if (entry & 1) {
        // The place among the others is reused, or emptied so that clearing passes it by.
        Loaded& other = loaded_others_[entry >> 1];
        if (plain != 0 || !value.present()) {
            other = Loaded{};
            entry = plain;
        } else {
            other = value;
        }
        return;
    }
    if (plain != 0 || !value.present()) {
        entry = plain;
        return;
    }
    loaded_others_.push_back(value);
    entry = 1 + 2 * (loaded_others_.size() - 1);
}

void BasicRegistry::loaded_put_(std::uint32_t id, const Loaded& value) {
    const std::uint64_t index = std::uint64_t{id} - 2;
    if (id >= 2 && index < loaded_dense_.size()) {
        set_dense_(index, value);
        return;
    }
    if (!loaded_.empty()) {
        if (auto it = loaded_.find(id); it != loaded_.end()) {
            it->second = value;
            return;
        }
    }
    if (id >= 2 && index == loaded_dense_.size()) {
        if (loaded_dense_.size() == loaded_dense_.capacity()) grow_loaded(loaded_dense_);
        loaded_dense_.push_back(0);
        set_dense_(index, value);
        refresh_next_head_();
        return;
    }
    loaded_[id] = value;
    refresh_next_head_();
}

void BasicRegistry::loaded_erase_(std::uint32_t id) {
    const std::uint64_t index = std::uint64_t{id} - 2;
    if (id >= 2 && index < loaded_dense_.size()) {
        set_dense_(index, Loaded{});
    } else {
        loaded_.erase(id);
        refresh_next_head_();
    }
}

bool BasicRegistry::write_reference(OStream& s, const void* key, const char* class_name,
                                    bool untracked) {
    std::uint32_t id = null_id;
    bool known = false;
    std::size_t place = 0;
    if (key) {
        if (untracked) {
            id = untracked_id;
        } else if (const std::uint32_t written = written_.find(key, place)) {
            id = written;
            known = true;
        } else {
            id = take_id_();
        }
    }
    // The marker, the id and the reserved word in one write.
    const std::uint32_t reference[3] = {reference_marker, id, 0};
    s.put_value<sizeof reference>(reference);
    if (!key || known) return false;
    if (!write_factory(s, class_name ? std::string_view(class_name) : std::string_view())) return false;
    if (!untracked) written_.insert(key, id, place);
    return true;
}

bool BasicRegistry::read_id(IStream& s, ReferenceToken& token) {
    // A reference with its marker, the common form, in one look at the buffer.
    if (std::streambuf* const buffer = s.fast_buffer()) {
        const char* const next = detail::BufferAreas::get_next(*buffer);
        std::uint32_t marker = 0;
        if (detail::BufferAreas::get_end(*buffer) - next >= 12 && (std::memcpy(&marker, next, 4), marker == reference_marker)) {
            std::memcpy(&token.id, next + 4, 4);
            detail::BufferAreas::get_advance(*buffer, 12);
            return true;
        }
    }
    std::uint32_t first = 0;
    s >> first;
    if (!s.ok()) return false;
    std::uint32_t id = first;
    if (first == reference_marker) {
        std::uint32_t reserved = 0;
        s >> id >> reserved;
    } else if (first == old_marker_0 || first == old_marker_2) {
        s >> id;
    }
    // Any other first word is the id of a reference written without marker.
    if (!s.ok()) return false;
    token.id = id;
    return true;
}

bool BasicRegistry::read_reference(IStream& s, ReferenceResult& result, ReferenceToken& token) {
    const bool caller_factory = result.factory != nullptr;
    result.object = nullptr;
    if (!read_id(s, token) || token.id == null_id) return false;
    if (token.id != untracked_id) {
        const Loaded loaded = loaded_get_(token.id);
        if (loaded.present()) {
            if (loaded.object && loaded.kind != token.kind) {
                io_log(IoLogKind::error, "Reference to an object of another kind.");
                s.set_state(Stream::failbit);
                return false;
            }
            result.object = loaded.object;
            return false;
        }
    }
    AbstractFactory* factory = read_factory(s, !caller_factory);
    if (!caller_factory) result.factory = factory;
    return true;
}

void BasicRegistry::add_object(void* object, const ReferenceToken& token) {
    if (token.id == untracked_id || token.id == null_id) return;
    // The next id in the writer's order, the common case, goes to the end of the dense table.
    if (token.kind != &ptr_refs_kind && loaded_.empty()) {
        const std::uint64_t index = std::uint64_t{token.id} - 2;
        if (index == loaded_dense_.size() && index < loaded_dense_.capacity()) {
            add_in_order(object, token.kind);
            return;
        }
    }
    // The registry holds a count block until it is cleared (released in clear_objects).
    if (token.kind == &ptr_refs_kind && object) {
        PtrRefs::from_use_count(object)->add_weak();
        ++loaded_blocks_;
    }
    const Loaded old = loaded_get_(token.id);
    if (old.kind == &ptr_refs_kind && old.object) {
        PtrRefs::from_use_count(old.object)->release_weak();
        --loaded_blocks_;
    }
    loaded_put_(token.id, Loaded{object, token.kind});
}

void BasicRegistry::remove_object(const ReferenceToken& token) {
    if (token.id == untracked_id) return;
    const Loaded old = loaded_get_(token.id);
    if (!old.present()) return;
    if (old.kind == &ptr_refs_kind && old.object) {
        PtrRefs::from_use_count(old.object)->release_weak();
        --loaded_blocks_;
    }
    loaded_erase_(token.id);
}

void BasicRegistry::remove_in_order(const void* object) {
    for (std::size_t i = loaded_dense_.size(); i-- > 0;) {
        const Loaded loaded = dense_at_(i);
        if (loaded.object == object && loaded.kind == &object_kind) {
            ReferenceToken token;
            token.id = static_cast<std::uint32_t>(i + 2);
            remove_object(token);
            return;
        }
    }
}

bool BasicRegistry::skip_reference(IStream& s) {
    ReferenceToken token;
    if (!read_id(s, token) || token.id == null_id) return false;
    if (token.id == untracked_id || !loaded_get_(token.id).present()) read_factory(s, false);
    return true;
}

AbstractFactory* BasicRegistry::factory_by_id(IStream& s, std::uint32_t id) {
    if (id >= 1 && id <= factories_.size()) return factories_[id - 1];
    io_log(IoLogKind::error, "Invalid factory id (" + std::to_string(id) +
                                 ") while loading object. There are " +
                                 std::to_string(factories_.size()) + " factories loaded at the time.");
    s.set_state(Stream::failbit, InvalidFactoryIdError(id, factories_.size()));
    return nullptr;
}

AbstractFactory* BasicRegistry::read_factory_name(IStream& s, std::uint32_t length,
                                                 bool warn_if_unknown) {
    if (length < 1 || length > max_factory_name_length) {
        io_log(IoLogKind::error, "Invalid factory name length (" + std::to_string(length) + ").");
        s.set_state(Stream::failbit, InvalidFactoryNameLengthError(length));
        return nullptr;
    }
    std::string name(length, '\0');
    if (!s.read_checked(name.data(), length)) {
        io_log(IoLogKind::error, "Reading factory name failed.");
        return nullptr;
    }
    AbstractFactory* factory = AbstractFactory::find(name);
    factories_.push_back(factory);
    object_makers_.push_back(factory && factory->makes_objects() ? factory : nullptr);
    if (!factory && warn_if_unknown) io_log(IoLogKind::warning, "`" + name + "' factory not found.");
    return factory;
}

bool Registry2::write_factory(OStream& s, std::string_view name) {
    if (last_name_id_ != 0 && name == last_name_) {
        s << last_name_id_;
        if (!s.ok()) {
            io_log(IoLogKind::error, "Failed to write factory id.");
            return false;
        }
        return true;
    }
    if (auto it = names_.find(name); it != names_.end()) {
        set_last_name_(name, it->second);
        s << it->second;
        if (!s.ok()) {
            io_log(IoLogKind::error, "Failed to write factory id.");
            return false;
        }
        return true;
    }
    if (name.empty()) {
        throw_reported(SourceLocation{"Registry2", 0, "kolta::io::Registry2::write_factory"},
                       Exception("Invalid attempt to store empty factory name."));
    }
    s << std::uint32_t{0} << static_cast<std::uint32_t>(name.size());
    if (s.good()) s.write(name.data(), static_cast<std::uint32_t>(name.size()));
    if (!s.good()) {
        io_log(IoLogKind::error, "Failed to write factory name.");
        return false;
    }
    const auto id = static_cast<std::uint32_t>(names_.size() + 1);
    names_.emplace(std::string(name), id);
    set_last_name_(name, id);
    return true;
}

AbstractFactory* Registry2::read_factory(IStream& s, bool warn_if_unknown) {
    std::uint32_t value = 0;
    s >> value;
    if (!s.ok()) return nullptr;
    if (value != 0) return value <= factories_.size() ? factories_[value - 1] : factory_by_id(s, value);
    std::uint32_t length = 0;
    s >> length;
    if (!s.ok()) {
        io_log(IoLogKind::error, "Failed to read factory name length.");
        return nullptr;
    }
    return read_factory_name(s, length, warn_if_unknown);
}

bool Registry1::write_factory(OStream& s, std::string_view name) {
    if (last_name_id_ != 0 && name == last_name_) {
        s << std::uint32_t{0} << last_name_id_;
        if (!s.ok()) {
            io_log(IoLogKind::error, "Failed to write factory id.");
            return false;
        }
        return true;
    }
    if (auto it = names_.find(name); it != names_.end()) {
        set_last_name_(name, it->second);
        s << std::uint32_t{0} << it->second;
        if (!s.ok()) {
            io_log(IoLogKind::error, "Failed to write factory id.");
            return false;
        }
        return true;
    }
    if (name.empty()) {
        throw_reported(SourceLocation{"Registry1", 0, "kolta::io::Registry1::write_factory"},
                       Failure("Invalid attempt to store empty factory name."));
    }
    s << static_cast<std::uint32_t>(name.size());
    if (s.good()) s.write(name.data(), static_cast<std::uint32_t>(name.size()));
    if (!s.good()) {
        io_log(IoLogKind::error, "Failed to write factory name.");
        return false;
    }
    names_.emplace(std::string(name), static_cast<std::uint32_t>(names_.size() + 1));
    return true;
}

AbstractFactory* Registry1::read_factory(IStream& s, bool warn_if_unknown) {
    std::uint32_t value = 0;
    s >> value;
    if (!s.ok()) return nullptr;
    if (value != 0) return read_factory_name(s, value, warn_if_unknown);
    std::uint32_t id = 0;
    s >> id;
    if (!s.ok()) {
        io_log(IoLogKind::error, "Failed to read factory id.");
        return nullptr;
    }
    return factory_by_id(s, id);
}

}  // namespace kolta::io
