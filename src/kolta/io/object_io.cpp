// Objects and data blocks in streams: references, class names, back-patched lengths and
// the skipping of classes that the reader no longer knows.
#include <cstring>
#include <typeinfo>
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

// The registry that the object paths may read and write in one piece: exactly the header
// streams' own kind, whose encoding they know; null for any other.
Registry2* direct_registry(Registry& registry) {
    return typeid(registry) == typeid(Registry2) ? static_cast<Registry2*>(&registry) : nullptr;
}

// How far ahead of the put position the writer asks for the memory it will write next,
// so that the first store into each new line of a large buffer does not wait for it.
constexpr std::ptrdiff_t write_ahead = 512;

}  // namespace

void OStream::write_object(const Object* object, const char* class_name, bool untracked) {
    Registry& registry = create_registry();
    const bool sized = (options_ & sized_objects) != 0;
    // The length's place in the put area and its position, when the reference went there
    // in one piece or the area had room for the length.
    char* slot = nullptr;
    std::int64_t p1 = 0;
    // Whether the reference and the length's place went into the put area in one piece.
    bool in_one_piece = false;
    // The put area as the stream knew it when the length's place was claimed: while it stays
    // the same, positions in it are the distances of the buffer's pointers.
    const char* known_base = nullptr;
    std::int64_t known_position = 0;
    if (sized && object && !untracked && class_name && fast_) {
        char* const next = BufferAreas::put_next(*fast_);
        Registry2* const direct = direct_registry(registry);
        if (direct &&
            BufferAreas::put_end(*fast_) - next >= static_cast<std::ptrdiff_t>(Registry2::direct_reference_bytes)) {
            const std::size_t n = direct->put_reference(next, object, class_name);
            BufferAreas::put_advance(*fast_, static_cast<int>(n));
            if (n == 12) return;
            if (n != 0) {
                __builtin_prefetch(next + write_ahead, 1);
                in_one_piece = true;
                slot = next + n - 4;
                if (!area_base_ || BufferAreas::put_base(*fast_) != area_base_) {
                    // Learns the area's position. Asking the buffer may flush the area: the
                    // place is the length's only while the area still ends right after it.
                    const std::int64_t after = tell();
                    p1 = after < 0 ? -1 : after - 4;
                    if (!fast_ || BufferAreas::put_next(*fast_) != slot + 4) slot = nullptr;
                }
            }
        }
    }
    if (!in_one_piece && !registry.write_reference(*this, object, class_name, untracked)) return;
    try {
        if (!sized) {
            object->save(*this);
            return;
        }
        if (!in_one_piece) {
            p1 = tell();
            // The length's place in the put area when it has room for it.
            if (fast_ && BufferAreas::put_end(*fast_) - BufferAreas::put_next(*fast_) >= 4) {
                slot = BufferAreas::put_next(*fast_);
                std::memcpy(slot, &unknown_length, 4);
                BufferAreas::put_advance(*fast_, 4);
            } else {
                *this << unknown_length;
            }
            if (!ok()) return;
        }
        const char* const slot_base = slot ? BufferAreas::put_base(*fast_) : nullptr;
        if (slot && area_base_ && slot_base == area_base_ && slot >= area_base_) {
            known_base = area_base_;
            known_position = area_position_;
        }
        object->save(*this);
        if (known_base && fast_ && area_base_ == known_base && area_position_ == known_position &&
            BufferAreas::put_base(*fast_) == known_base && BufferAreas::put_next(*fast_) - slot >= 4) {
            const auto length = static_cast<std::uint32_t>(BufferAreas::put_next(*fast_) - slot - 4);
            std::memcpy(slot, &length, 4);
            return;
        }
        if (known_base) p1 = known_position + (slot - known_base);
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
    } catch (...) {
        assign_state_(state_ | badbit | failbit);
        throw;
    }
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
    // The common reference, a new object in the writer's order of a class read before, in
    // one look at the get area.
    Registry2* in_order = nullptr;
    std::uint32_t length = 0;
    if (sized && fast_) {
        const char* const next = BufferAreas::get_next(*fast_);
        Registry2* const direct = direct_registry(registry);
        if (direct &&
            BufferAreas::get_end(*fast_) - next >= static_cast<std::ptrdiff_t>(Registry2::direct_reference_bytes)) {
            // The marker and the id, the reserved word, the class's id, the body's length.
            std::uint64_t head;
            std::uint32_t class_id;
            std::memcpy(&head, next, 8);
            std::memcpy(&class_id, next + 12, 4);
            if (head == direct->next_reference_head() && class_id - 1 < direct->factory_count()) {
                if (!factory) maker = direct->factory_of(class_id);
                if (maker && maker->makes_objects()) {
                    BufferAreas::get_advance(*fast_, Registry2::direct_reference_bytes);
                    in_order = direct;
                    token.id = static_cast<std::uint32_t>(head >> 32);
                    std::memcpy(&length, next + 16, 4);
                }
            }
        }
    }
    if (!in_order) {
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
    }

    // The body's start and the get area as the stream knows it: while the area stays the
    // same, positions in it are the distances of the buffer's pointers.
    std::int64_t start = 0;
    const char* body = nullptr;
    const char* known_base = nullptr;
    std::int64_t known_position = 0;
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
    // Known before the body is read, so that the body may refer to its own object.
    if (in_order) {
        in_order->add_in_order(object, &object_kind);
    } else {
        registry.add_object(object, token);
    }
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
    if (sized) {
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
