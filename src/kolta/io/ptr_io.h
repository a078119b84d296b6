#pragma once
// Counted and shared pointers in streams.
//
// A kolta::Ptr is written as its object (tracked, with its saved class name) followed by
// a data block of the 4 bytes of its use count, type name "long", written as 0. Every Ptr
// to one object therefore loads as one object with one count block. The program's shared
// and weak pointers go through the same form, with a per-stream table that makes all
// shared pointers to one object load as one.
//
// Objects read stay alive as long as the program holds them; closing or destroying the
// stream releases only the stream's own references.
#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "kolta/factory.h"
#include "kolta/io/object.h"
#include "kolta/io/registry.h"
#include "kolta/io/stream.h"
#include "kolta/ptr.h"

namespace kolta {

// The factory made on the spot while a Ptr is read: it makes the count block for the
// object just read, with both counts 0, and returns the address of its use count.
template <class T>
class RefsIoFactory : public AbstractFactory {
public:
    explicit RefsIoFactory(T* object) : object_(object) { object_size_ = sizeof(std::int32_t); }

    void* allocate() override { return nullptr; }
    void delete_obj(void* data) override {
        // Frees a block that never got its counts; the object is not touched.
        if (data) PtrRefs::from_use_count(data)->destroy();
    }
    void* create_obj() override {
        if (!object_) return nullptr;
        created_ = true;
        return (new PtrRefsImpl<T>(object_))->use_count_address();
    }
    void uninitialized_copy(void*, const void*) override {
        throw_factory_exception("uninitialized_copy is not supported by this factory");
    }

    bool created() const { return created_; }

private:
    T* object_;
    bool created_ = false;
};

}  // namespace kolta

namespace kolta::io {

// Sets a block's use count to 0 while it is written and restores it afterwards.
class RefCountGuard {
public:
    explicit RefCountGuard(PtrRefs* refs) : refs_(refs), saved_(refs ? refs->use : 0) {
        if (refs_) refs_->use = 0;
    }
    ~RefCountGuard() {
        if (refs_) refs_->use = saved_;
    }
    RefCountGuard(const RefCountGuard&) = delete;
    RefCountGuard& operator=(const RefCountGuard&) = delete;

private:
    PtrRefs* refs_;
    std::int32_t saved_;
};

namespace stream {

// The per-stream table of shared objects: by object address, its Ptr and the program's
// shared pointer to it.
class BoostRegistry {
public:
    BoostRegistry() = default;
    BoostRegistry(const BoostRegistry&) = delete;
    BoostRegistry& operator=(const BoostRegistry&) = delete;
    virtual ~BoostRegistry() {
        for (auto& [identity, refs] : blocks_) refs->release_weak();
    }

    std::shared_ptr<Object> find_shared(const void* key) const {
        auto it = entries_.find(key);
        return it == entries_.end() ? nullptr : it->second.shared;
    }
    Ptr<Object> find_weak(const void* key) const {
        auto it = entries_.find(key);
        return it == entries_.end() ? Ptr<Object>() : it->second.counted;
    }
    void insert(const void* key, Ptr<Object> counted, std::shared_ptr<Object> shared) {
        entries_[key] = Entry{std::move(counted), std::move(shared)};
    }

    // The count block made while reading for the object at identity, while that object
    // lives: one object never gets two, even when a damaged file names two blocks for it.
    // The table holds a weak count on every block it records, so that the block of an
    // object dropped while the stream is read still tells that its object is gone; a new
    // object made at the freed address then gets a block of its own.
    PtrRefs* block_of(const void* identity) const {
        auto it = blocks_.find(identity);
        return it == blocks_.end() || it->second->use <= 0 ? nullptr : it->second;
    }
    void set_block(const void* identity, PtrRefs* refs) {
        refs->add_weak();
        auto [it, inserted] = blocks_.try_emplace(identity, refs);
        if (!inserted) std::exchange(it->second, refs)->release_weak();
    }

private:
    struct Entry {
        Ptr<Object> counted;
        std::shared_ptr<Object> shared;
    };
    std::unordered_map<const void*, Entry> entries_;
    std::unordered_map<const void*, PtrRefs*> blocks_;
};

// Objects read through weak pointers, kept alive until the stream is closed.
class KeepAlive {
public:
    void add(std::shared_ptr<const void> object) { objects_.push_back(std::move(object)); }
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<std::shared_ptr<const void>> objects_;
};

// The count block of a Ptr made for an object that a shared pointer of the program owns:
// disposing of it only lets go of that shared pointer.
class SharedPtrRefs : public PtrRefs {
public:
    explicit SharedPtrRefs(std::shared_ptr<const void> owner, const void* object_identity)
        : owner_(std::move(owner)) {
        identity = object_identity;
    }
    void dispose() override { owner_.reset(); }

private:
    std::shared_ptr<const void> owner_;
};

}  // namespace stream

template <class T>
OStream& operator<<(OStream& s, const Ptr<T>& p) {
    static_assert(std::is_base_of_v<Object, T>, "saved pointers point to kolta::io::Object");
    const Object* object = p.get();
    s.write_object(object, object ? saved_class_name_of(*p) : saved_class_name(typeid(T)), false);
    if (p && p.refs()) {
        RefCountGuard guard(p.refs());
        s.write_data(p.refs()->use_count_address(), sizeof(std::int32_t), "long", false);
    } else {
        s.write_data(nullptr, 0, "long", false);
    }
    return s;
}

namespace stream {

// An object that a failed reference read leaves without an owner goes to the stream's
// table, which frees it when the stream is closed.
inline void adopt_if_unowned(IStream& s, Object* object) {
    if (!object) return;
    const void* key = object_identity(object);
    BoostRegistry& table = s.boost_registry();
    if (table.find_weak(key) || table.block_of(key)) return;
    Ptr<Object> counted(object);
    table.set_block(key, counted.refs());
    table.insert(key, counted, nullptr);
}

}  // namespace stream

template <class T>
IStream& operator>>(IStream& s, Ptr<T>& p) {
    static_assert(std::is_base_of_v<Object, T>, "saved pointers point to kolta::io::Object");
    p.reset();
    Object* object = s.read_object();
    T* typed = object ? dynamic_cast<T*>(object) : nullptr;
    if (object && !typed) {
        // The stream names an object of another class than the pointer holds.
        stream::adopt_if_unowned(s, object);
        s.set_state(Stream::failbit);
        return s;
    }
    RefsIoFactory<T> factory(typed);
    void* data = nullptr;
    try {
        data = s.read_data(&factory, &ptr_refs_kind);
    } catch (...) {
        // Not owned by any pointer yet: the stream frees it.
        stream::adopt_if_unowned(s, object);
        throw;
    }
    if (!data) {
        stream::adopt_if_unowned(s, object);
        if (object && s.ok()) s.set_state(Stream::failbit);
        return s;
    }
    PtrRefs* refs = PtrRefs::from_use_count(data);
    if (factory.created()) {
        // The saved count is 0 whatever the file says.
        refs->use = 0;
        stream::BoostRegistry& table = s.boost_registry();
        if (table.block_of(refs->identity)) {
            // A second block for one object would delete it twice; the registry frees
            // this one when it is cleared (an untracked one goes at once).
            if (refs->weak == 0) refs->destroy();
            s.set_state(Stream::failbit);
            return s;
        }
        table.set_block(refs->identity, refs);
    } else if (!typed || refs->identity != object_identity(typed) || refs->use <= 0) {
        // A count block that belongs to another object, or whose object is gone.
        stream::adopt_if_unowned(s, object);
        s.set_state(Stream::failbit);
        return s;
    }
    p = Ptr<T>(typed, refs);
    return s;
}

// An object read as a plain object reference (no count block) and held by a counted
// pointer. Every reference to one object in a stream yields pointers sharing one block,
// and the stream keeps a reference until it is closed, so that an object no record takes
// is still freed. An object of another class than T fails the stream.
template <class T>
Ptr<T> read_object_ptr(IStream& s) {
    Object* object = s.read_object();
    if (!object) return Ptr<T>();
    const void* key = object_identity(object);
    stream::BoostRegistry& table = s.boost_registry();
    Ptr<Object> counted = table.find_weak(key);
    if (!counted) {
        if (PtrRefs* block = table.block_of(key)) {
            // Read before through a shared reference: share its block.
            counted = Ptr<Object>(object, block);
        } else {
            counted = Ptr<Object>(object);
            table.set_block(key, counted.refs());
        }
        table.insert(key, counted, nullptr);
    }
    T* typed = dynamic_cast<T*>(object);
    if (!typed) {
        s.set_state(Stream::failbit);
        return Ptr<T>();
    }
    return Ptr<T>(typed, counted.refs());
}

template <class T>
OStream& operator<<(OStream& s, const std::shared_ptr<T>& p) {
    static_assert(std::is_base_of_v<Object, T>, "saved pointers point to kolta::io::Object");
    if (!p) return s << Ptr<T>();
    Object* object = p.get();
    const void* key = object_identity(object);
    stream::BoostRegistry& table = s.boost_registry();
    Ptr<Object> counted = table.find_weak(key);
    if (!counted) {
        std::shared_ptr<Object> shared(p, object);
        counted = Ptr<Object>(object, new stream::SharedPtrRefs(shared, key));
        table.insert(key, counted, shared);
    }
    return s << counted;
}

template <class T>
OStream& operator<<(OStream& s, const std::weak_ptr<T>& p) {
    return s << p.lock();
}

template <class T>
IStream& operator>>(IStream& s, std::shared_ptr<T>& p) {
    p.reset();
    Ptr<T> counted;
    s >> counted;
    if (!counted) return s;
    const void* key = object_identity(counted.get());
    stream::BoostRegistry& table = s.boost_registry();
    if (std::shared_ptr<Object> found = table.find_shared(key)) {
        p = std::dynamic_pointer_cast<T>(found);
        if (!p) s.set_state(Stream::failbit);
        return s;
    }
    T* object = counted.get();
    std::shared_ptr<T> owned(object, [keep = counted](T*) mutable { keep.reset(); });
    table.insert(key, Ptr<Object>(counted), std::shared_ptr<Object>(owned, object));
    p = std::move(owned);
    return s;
}

template <class T>
IStream& operator>>(IStream& s, std::weak_ptr<T>& p) {
    std::shared_ptr<T> shared;
    s >> shared;
    if (shared) s.keep_alive().add(shared);
    p = shared;
    return s;
}

// Lists, vectors and int-keyed tables of shared references, as the farm's saved game
// carries its objects. Lists and vectors: a u32 count (0xFFFFFFFE a marker before the real
// count), then the elements; tables: a u32 count without marker, then per entry in key
// order the i32 key and the value. Writers stop once the stream has failed; readers stop
// at the first failure, keep what was read before it and never reserve more elements than
// the bytes left could hold, so that a damaged count fails instead of allocating.
namespace detail {
inline std::uint32_t reservable(IStream& s, std::uint32_t count) {
    const std::int64_t left = s.bytes_left();
    return left < 0 ? 0 : static_cast<std::uint32_t>(std::min<std::int64_t>(count, left));
}
template <class Sequence>
OStream& write_shared_sequence(OStream& s, const Sequence& elements) {
    s << std::uint32_t(elements.size());
    for (const auto& element : elements) {
        if (!s.ok()) break;
        s << element;
    }
    return s;
}
template <class Sequence>
IStream& read_shared_sequence(IStream& s, Sequence& elements) {
    elements.clear();
    std::uint32_t count = 0;
    s >> count;
    if (s.ok() && count == 0xFFFFFFFEu) s >> count;
    if (!s.ok()) return s;
    if constexpr (requires { elements.reserve(count); }) elements.reserve(reservable(s, count));
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        elements.emplace_back();
        s >> elements.back();
    }
    return s;
}
}  // namespace detail

template <class T>
OStream& operator<<(OStream& s, const std::list<std::shared_ptr<T>>& elements) {
    return detail::write_shared_sequence(s, elements);
}
template <class T>
IStream& operator>>(IStream& s, std::list<std::shared_ptr<T>>& elements) {
    return detail::read_shared_sequence(s, elements);
}
template <class T>
OStream& operator<<(OStream& s, const std::vector<std::shared_ptr<T>>& elements) {
    return detail::write_shared_sequence(s, elements);
}
template <class T>
IStream& operator>>(IStream& s, std::vector<std::shared_ptr<T>>& elements) {
    return detail::read_shared_sequence(s, elements);
}

template <class T>
OStream& operator<<(OStream& s, const std::map<int, std::shared_ptr<T>>& table) {
    s << std::uint32_t(table.size());
    for (const auto& [key, value] : table) {
        if (!s.ok()) break;
        s << std::int32_t(key) << value;
    }
    return s;
}
// An entry read twice keeps the value read last.
template <class T>
IStream& operator>>(IStream& s, std::map<int, std::shared_ptr<T>>& table) {
    table.clear();
    std::uint32_t count = 0;
    s >> count;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::int32_t key = 0;
        s >> key;
        if (!s.ok()) break;
        std::shared_ptr<T> value;
        s >> value;
        if (!s.ok()) break;
        table[key] = std::move(value);
    }
    return s;
}

}  // namespace kolta::io
