// Objects and data blocks in streams: references, class names, back-patched lengths and
// the skipping of classes that the reader no longer knows.
#include <cstring>
#include <streambuf>
#include <string>

#include "kolta/allocator.h"
#include "kolta/factory.h"
#include "kolta/io/io_log.h"
#include "kolta/io/object.h"
#include "kolta/io/registry.h"
#include "kolta/io/stream.h"

namespace kolta::io {

namespace {

using detail::BufferAreas;

// How far ahead of the put position the writer asks for the memory it will write next,
// so that the first store into each new line of a large buffer does not wait for it.
constexpr std::ptrdiff_t write_ahead = 512;

// Fails the stream whose object's body ended at now instead of at end, the place its length
// gives.
[[gnu::noinline, gnu::cold]] void body_length_failed(IStream& s, const AbstractFactory& maker, std::int64_t now,
                                                     std::int64_t end) {
    io_log(IoLogKind::unnamed_error,
           "Object: " + maker.name() + " - " + (now < end ? "loaded less than must" : "loaded more than must"));
    s.set_state(Stream::badbit | Stream::failbit);
}

}  // namespace

// An object's body and then its length at position place, the one place kept across the
// body, whose writing may move or refill the area. In line in the paths that write the
// reference, so that the shortest one sets up one frame and sees its checks pass straight.
[[gnu::always_inline]] inline void OStream::write_body_(const Object* object, std::int64_t place) {
    try {
        object->save(*this);
        // Straight into its place while the area the stream knows still holds it (with no
        // area known, a put base that is null too gives an end of 0, before any place).
        std::streambuf* const b = fast_;
        if (__builtin_expect(b && BufferAreas::put_base(*b) == area_base_, 1)) {
            const std::int64_t at = place - area_position_;
            const std::ptrdiff_t end = BufferAreas::put_next(*b) - area_base_;
            if (__builtin_expect(at >= 0 && end - at >= 4, 1)) {
                const auto length = static_cast<std::uint32_t>(end - at - 4);
                std::memcpy(BufferAreas::put_base(*b) + at, &length, 4);
                return;
            }
        }
        put_length_(place);
    } catch (...) {
        // An exception on the way from the reference to the length leaves the stream bad.
        assign_state_(state_ | badbit | failbit);
        throw;
    }
}

void OStream::write_object(const Object* object, const char* class_name, bool untracked) {
    // The most common case alone, so that its path is short and straight: a new object,
    // next in the run of those written before it, of the class named last, written
    // through the header streams' own registry with room in a put area whose position the
    // stream knows. A stream that does not know its area's position has no area_base_: the
    // put base is then null too only in a buffer without a put area, which has no room. A
    // null object extends no run.
    std::streambuf* const b = fast_;
    Registry2* const direct = direct_;
    if (b && direct && class_name && !untracked && BufferAreas::put_base(*b) == area_base_) {
        char* const next = BufferAreas::put_next(*b);
        if (BufferAreas::put_end(*b) - next >= static_cast<std::ptrdiff_t>(Registry2::direct_reference_bytes) &&
            direct->put_next_in_run(next, object, class_name)) {
            BufferAreas::put_advance(*b, static_cast<int>(Registry2::direct_reference_bytes));
            __builtin_prefetch(next + write_ahead, 1);
            write_body_(object, area_position_ + (next + Registry2::direct_reference_bytes - 4 - area_base_));
            return;
        }
    }
    write_object_general_(object, class_name, untracked);
}

[[gnu::noinline]] void OStream::put_length_(std::int64_t place) {
    const std::int64_t now = tell();
    // While the put area maps the length's place, which the position just asked for may
    // have made the stream learn, the length goes straight there instead of seeking back
    // and forth.
    if (place >= 0 && now - place >= 4 && fast_ && area_base_ && BufferAreas::put_base(*fast_) == area_base_ &&
        place >= area_position_) {
        const auto length = static_cast<std::uint32_t>(now - place - 4);
        std::memcpy(BufferAreas::put_base(*fast_) + (place - area_position_), &length, 4);
        return;
    }
    if (seek(place) == -1) {
        // The length stays 0xFFFFFFFF: a reader can load the object but not skip it.
        set_state(incompletebit);
        return;
    }
    *this << static_cast<std::uint32_t>(now - place - 4);
    if (ok() && seek(now) == -1) set_state(failbit);
}

[[gnu::noinline]] void OStream::write_object_general_(const Object* object, const char* class_name, bool untracked) {
    // The other common cases in one piece: an object written before, or a new one that the
    // written ids take without a call, of the class named last.
    std::streambuf* const b = fast_;
    Registry2* const direct = direct_;
    if (b && direct && object && class_name && !untracked && BufferAreas::put_base(*b) == area_base_) {
        char* const next = BufferAreas::put_next(*b);
        if (BufferAreas::put_end(*b) - next >= static_cast<std::ptrdiff_t>(Registry2::direct_reference_bytes)) {
            const std::size_t n = direct->put_reference(next, object, class_name);
            BufferAreas::put_advance(*b, static_cast<int>(n));
            if (n == 12) return;
            if (n != 0) {
                __builtin_prefetch(next + write_ahead, 1);
                write_body_(object, area_position_ + (next + n - 4 - area_base_));
                return;
            }
        }
    }
    Registry& registry = create_registry();
    if (!registry.write_reference(*this, object, class_name, untracked)) return;
    std::int64_t place = 0;
    try {
        if (!(options_ & sized_objects)) {
            object->save(*this);
            return;
        }
        place = tell();
        // The length's place in the put area when it has room for it.
        if (fast_ && BufferAreas::put_end(*fast_) - BufferAreas::put_next(*fast_) >= 4) {
            std::memcpy(BufferAreas::put_next(*fast_), &unknown_length, 4);
            BufferAreas::put_advance(*fast_, 4);
        } else {
            *this << unknown_length;
        }
        if (!ok()) return;
    } catch (...) {
        // An exception on the way from the reference to the length leaves the stream bad.
        assign_state_(state_ | badbit | failbit);
        throw;
    }
    write_body_(object, place);
}

void OStream::write_data(const void* data, std::uint32_t size, const char* type_name,
                         bool untracked) {
    Registry& registry = create_registry();
    if (!registry.write_reference(*this, data, type_name, untracked)) return;
    *this << size;
    if (good()) {
        write(data, size);
    } else if (!buffer_) {
        set_state(badbit | failbit);
    }
}

Object* IStream::read_object(AbstractFactory* factory) {
    // The common case in one piece: a new object in the writer's order, of a class read
    // before, through the header streams' own registry, its reference whole in a get area
    // whose position the stream knows. A stream that does not know its area's position has
    // no area_base_: the get base is then null too only in a buffer without a get area,
    // which holds nothing.
    std::streambuf* const b = fast_;
    Registry2* const direct = direct_;
    if (__builtin_expect(b && direct && depth_ < max_object_depth && BufferAreas::get_base(*b) == area_base_, 1)) {
        const char* const next = BufferAreas::get_next(*b);
        if (__builtin_expect(
                BufferAreas::get_end(*b) - next >= static_cast<std::ptrdiff_t>(Registry2::direct_reference_bytes), 1)) {
            // The marker and the id, the reserved word, the class's id, the body's length.
            std::uint64_t head;
            std::uint32_t class_id;
            std::memcpy(&head, next, 8);
            std::memcpy(&class_id, next + 12, 4);
            if (__builtin_expect(head == direct->next_reference_head(), 1)) {
                // A class this program makes objects of; the reader's factory in its place
                // when it gave one that makes them.
                AbstractFactory* maker = direct->object_maker_of(class_id);
                if (__builtin_expect(factory != nullptr, 0) && maker) maker = factory->makes_objects() ? factory : nullptr;
                if (__builtin_expect(maker != nullptr, 1)) {
                    std::uint32_t length;
                    std::memcpy(&length, next + 16, 4);
                    BufferAreas::get_advance(*b, Registry2::direct_reference_bytes);
                    return read_body_(*maker, *direct,
                                      area_position_ + (next + Registry2::direct_reference_bytes - area_base_) + length);
                }
            }
        }
    }
    return read_object_general_(factory);
}

// Apart from the checks above, so that they need no registers saved. end is the position
// where the body must end: the one place kept across the body, whose reading may move or
// refill the area.
[[gnu::noinline]] Object* IStream::read_body_(AbstractFactory& maker, Registry2& registry, std::int64_t end) {
    void* const raw = maker.create_obj();
    auto* const object = static_cast<Object*>(raw);
    // Known before its body is read, so that the body may refer to it. Its id is not kept
    // across the body, which a failure finds again, so that one register less is saved.
    registry.add_in_order(object, &object_kind);
    ++depth_;
    const std::int64_t outer_end = object_end_;
    object_end_ = end;
    try {
        object->load(*this);
    } catch (...) {
        --depth_;
        object_end_ = outer_end;
        registry.remove_in_order(object);
        maker.delete_obj(raw);
        throw;
    }
    --depth_;
    object_end_ = outer_end;
    // The position as tell finds it, its common case laid out straight.
    std::streambuf* const b = fast_;
    const char* const next = b ? BufferAreas::get_next(*b) : nullptr;
    const std::int64_t now =
        __builtin_expect(b && area_base_ && BufferAreas::get_base(*b) == area_base_ && next >= area_base_, 1)
            ? area_position_ + (next - area_base_)
            : tell();
    if (__builtin_expect(now != end, 0)) body_length_failed(*this, maker, now, end);
    return object;
}

[[gnu::noinline]] Object* IStream::read_object_general_(AbstractFactory* factory) {
    if (depth_ >= max_object_depth) {
        io_log(IoLogKind::error, "Objects nested too deeply.");
        set_state(failbit);
        return nullptr;
    }
    Registry& registry = create_registry();
    const bool sized = (options_ & sized_objects) != 0;
    ReferenceToken token;
    std::uint32_t length = 0;
    ReferenceResult result;
    result.factory = factory;
    if (!registry.read_reference(*this, result, token)) return static_cast<Object*>(result.object);
    if (!ok()) return nullptr;
    AbstractFactory* const maker = result.factory;
    if (!maker) {
        // A class this program does not have: its body is skipped by its length.
        *this >> length;
        if (!ok()) return nullptr;
        if (!sized) {
            io_log(IoLogKind::error, "Failed to skip object.");
            set_state(failbit);
            return nullptr;
        }
        if (length == unknown_length) {
            io_log(IoLogKind::error, "Data length is not available for skipping.");
            set_state(failbit);
            return nullptr;
        }
        if (!count_fits(length) || seek_relative(length) == -1) {
            io_log(IoLogKind::error, "Seek failed while skipping data.");
            set_state(failbit);
            return nullptr;
        }
        registry.add_object(nullptr, token);
        io_log(IoLogKind::warning, "Object skipped.");
        set_state(incompletebit);
        return nullptr;
    }
    if (!maker->makes_objects()) {
        io_log(IoLogKind::error, "Factory " + maker->name() + " does not make objects.");
        set_state(failbit);
        return nullptr;
    }
    if (sized) {
        *this >> length;
        if (!ok()) return nullptr;
    }
    // Made and known to the registry before its body is read, so that the body may refer
    // to its own object.
    const std::int64_t start = sized ? tell() : 0;
    void* const raw = maker->create_obj();
    auto* const object = static_cast<Object*>(raw);
    registry.add_object(object, token);
    ++depth_;
    const std::int64_t outer_end = object_end_;
    object_end_ = sized && length != unknown_length ? start + static_cast<std::int64_t>(length) : -1;
    try {
        object->load(*this);
    } catch (...) {
        --depth_;
        object_end_ = outer_end;
        registry.remove_object(token);
        maker->delete_obj(raw);
        throw;
    }
    --depth_;
    object_end_ = outer_end;
    if (sized) {
        const std::int64_t end = start + static_cast<std::int64_t>(length);
        const std::int64_t now = tell();
        if (now != end) body_length_failed(*this, *maker, now, end);
    }
    return object;
}

void* IStream::read_data(AbstractFactory* factory, const void* kind) {
    Registry& registry = create_registry();
    ReferenceResult result;
    result.factory = factory;
    ReferenceToken token;
    token.kind = kind ? kind : &raw_data_kind;
    if (!registry.read_reference(*this, result, token)) return result.object;
    if (!ok()) return nullptr;

    std::uint32_t count = 0;
    *this >> count;
    if (!ok()) return nullptr;
    void* memory = nullptr;
    // Only the caller's factory makes the memory: a factory found by the stream's name
    // could make an object whose bytes must not be overwritten.
    if (factory) {
        if (count > factory->object_size()) {
            io_log(IoLogKind::error, "Data block larger than its type.");
            set_state(failbit);
            return nullptr;
        }
        memory = factory->create_obj();
        if (!memory) {
            set_state(failbit);
            return nullptr;
        }
    } else {
        if (!count_fits(count)) {
            set_state(eofbit | failbit);
            return nullptr;
        }
        memory = Allocator::allocate_block(count);
    }
    read_checked(memory, count);
    if (ok()) {
        registry.add_object(memory, token);
        return memory;
    }
    if (factory) {
        factory->delete_obj(memory);
    } else {
        Allocator::free_block(memory);
    }
    return nullptr;
}

}  // namespace kolta::io
