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

}  // namespace

void OStream::write_object(const Object* object, const char* class_name, bool untracked) {
    Registry& registry = create_registry();
    const bool sized = (options_ & sized_objects) != 0;
    // The length's place in the put area (null when it went through the buffer) and its
    // position; the put area as the stream knew it when the place was claimed (null when it
    // did not know it): while it stays the same, positions in it are the distances of the
    // buffer's pointers.
    char* slot = nullptr;
    std::int64_t p1 = 0;
    const char* known_base = nullptr;
    std::int64_t known_position = 0;
    // An exception on the way from the reference to the length leaves the stream bad.
    const auto leaving_bad_on_throw = [this](auto&& step) {
        try {
            step();
        } catch (...) {
            assign_state_(state_ | badbit | failbit);
            throw;
        }
    };
    // The body, then the length at its place, where the put area still maps it, else by
    // seeking back.
    const auto body_and_length = [&] {
        leaving_bad_on_throw([&] {
            object->save(*this);
            if (known_base) {
                if (fast_ && area_base_ == known_base && area_position_ == known_position &&
                    BufferAreas::put_base(*fast_) == known_base && BufferAreas::put_next(*fast_) - slot >= 4) {
                    const auto length = static_cast<std::uint32_t>(BufferAreas::put_next(*fast_) - slot - 4);
                    std::memcpy(slot, &length, 4);
                    return;
                }
                p1 = known_position + (slot - known_base);
            }
            const char* const slot_base = slot && fast_ ? BufferAreas::put_base(*fast_) : nullptr;
            const std::int64_t p2 = tell();
            // While the put area still maps the length's place (the same memory at the same
            // positions), the length goes straight there instead of seeking back and forth.
            if (slot && fast_ && p1 >= 0 && p2 >= 0 && BufferAreas::put_base(*fast_) == slot_base &&
                BufferAreas::put_next(*fast_) - slot == p2 - p1) {
                const auto length = static_cast<std::uint32_t>(p2 - p1 - 4);
                std::memcpy(slot, &length, 4);
                return;
            }
            if (seek(p1) == -1) {
                // The length stays 0xFFFFFFFF: a reader can load the object but not skip it.
                set_state(incompletebit);
                return;
            }
            *this << static_cast<std::uint32_t>(p2 - p1 - 4);
            if (ok() && seek(p2) == -1) set_state(failbit);
        });
    };
    if (sized && object && !untracked && class_name && fast_ && area_base_ &&
        BufferAreas::put_base(*fast_) == area_base_) {
        // The common case in one piece: a tracked object through the header streams' own
        // registry, with room in a put area whose position the stream knows.
        char* const next = BufferAreas::put_next(*fast_);
        Registry2* const direct = registry.direct();
        if (direct &&
            BufferAreas::put_end(*fast_) - next >= static_cast<std::ptrdiff_t>(Registry2::direct_reference_bytes)) {
            const std::size_t n = direct->put_reference(next, object, class_name);
            BufferAreas::put_advance(*fast_, static_cast<int>(n));
            if (n == 12) return;
            if (n != 0) {
                __builtin_prefetch(next + write_ahead, 1);
                slot = next + n - 4;
                known_base = area_base_;
                known_position = area_position_;
                body_and_length();
                return;
            }
        }
    }
    if (!registry.write_reference(*this, object, class_name, untracked)) return;
    leaving_bad_on_throw([&] {
        if (!sized) {
            object->save(*this);
            return;
        }
        p1 = tell();
        // The length's place in the put area when it has room for it.
        if (fast_ && BufferAreas::put_end(*fast_) - BufferAreas::put_next(*fast_) >= 4) {
            slot = BufferAreas::put_next(*fast_);
            std::memcpy(slot, &unknown_length, 4);
            BufferAreas::put_advance(*fast_, 4);
            if (area_base_ && BufferAreas::put_base(*fast_) == area_base_) {
                known_base = area_base_;
                known_position = area_position_;
            }
        } else {
            *this << unknown_length;
        }
        if (ok()) body_and_length();
    });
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
    if (depth_ >= max_object_depth) {
        io_log(IoLogKind::error, "Objects nested too deeply.");
        set_state(failbit);
        return nullptr;
    }
    Registry& registry = create_registry();
    const bool sized = (options_ & sized_objects) != 0;
    ReferenceToken token;
    AbstractFactory* maker = factory;
    std::uint32_t length = 0;
    // The body's start in the get area and the area as the stream knows it (while the area
    // stays the same, positions in it are the distances of the buffer's pointers), or the
    // body's position when the stream does not know the area.
    const char* body = nullptr;
    const char* known_base = nullptr;
    std::int64_t known_position = 0;
    std::int64_t start = 0;
    // Makes the object, known to the registry (through add) before its body is read, so
    // that the body may refer to its own object; reads the body and checks its length.
    const auto make_and_load = [&](auto add) -> Object* {
        if (sized) {
            if (fast_ && area_base_ && BufferAreas::get_base(*fast_) == area_base_) {
                body = BufferAreas::get_next(*fast_);
                known_base = area_base_;
                known_position = area_position_;
            } else {
                start = tell();
            }
        }
        void* raw = maker->create_obj();
        auto* object = static_cast<Object*>(raw);
        add(object);
        ++depth_;
        try {
            object->load(*this);
        } catch (...) {
            --depth_;
            registry.remove_object(token);
            maker->delete_obj(raw);
            throw;
        }
        --depth_;
        if (!sized) return object;
        if (body) {
            if (fast_ && area_base_ == known_base && area_position_ == known_position &&
                BufferAreas::get_base(*fast_) == known_base &&
                static_cast<std::uint64_t>(BufferAreas::get_next(*fast_) - body) == length) {
                return object;
            }
            start = known_position + (body - known_base);
        }
        const std::int64_t end = start + static_cast<std::int64_t>(length);
        const std::int64_t now = tell();
        if (now != end) {
            io_log(IoLogKind::unnamed_error,
                   "Object: " + maker->name() + " - " +
                       (now < end ? "loaded less than must" : "loaded more than must"));
            set_state(badbit | failbit);
        }
        return object;
    };
    if (sized && fast_) {
        // The common reference, a new object in the writer's order of a class read before,
        // in one look at the get area.
        const char* const next = BufferAreas::get_next(*fast_);
        Registry2* const direct = registry.direct();
        if (direct &&
            BufferAreas::get_end(*fast_) - next >= static_cast<std::ptrdiff_t>(Registry2::direct_reference_bytes)) {
            // The marker and the id, the reserved word, the class's id, the body's length.
            std::uint64_t head;
            std::uint32_t class_id;
            std::memcpy(&head, next, 8);
            std::memcpy(&class_id, next + 12, 4);
            if (head == direct->next_reference_head()) {
                // A class this program makes objects of; the reader's factory in its place
                // when it gave one that makes them.
                maker = direct->object_maker_of(class_id);
                if (maker && factory) maker = factory->makes_objects() ? factory : nullptr;
                if (maker) {
                    BufferAreas::get_advance(*fast_, Registry2::direct_reference_bytes);
                    token.id = static_cast<std::uint32_t>(head >> 32);
                    std::memcpy(&length, next + 16, 4);
                    return make_and_load([direct](Object* object) { direct->add_in_order(object, &object_kind); });
                }
            }
        }
    }
    ReferenceResult result;
    result.factory = factory;
    if (!registry.read_reference(*this, result, token)) return static_cast<Object*>(result.object);
    if (!ok()) return nullptr;
    maker = result.factory;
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
    return make_and_load([&](Object* object) { registry.add_object(object, token); });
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
