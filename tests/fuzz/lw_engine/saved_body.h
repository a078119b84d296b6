#pragma once
// The fuzz input as a saved object body: the first byte picks which kind of object reads
// it, the rest is the stream; the engine's classes registered; a thrown failure is a
// reader's way to refuse input.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <sstream>
#include <string>

#include "fw_game/lw_engine/game/class_registry.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/io/stream.h"

namespace fuzz {

// Calls read(kind, in) with the first byte as the kind; an empty input reads nothing.
template <class Read>
void read_saved_body(const std::uint8_t* data, std::size_t size, Read&& read) {
    static const bool registered = (kolta::fw_game::lw_engine::register_engine_classes(), true);
    (void)registered;
    if (size == 0) return;
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), std::ios::in);
    kolta::io::IStream in(&buffer);
    try {
        read(data[0], in);
    } catch (const std::exception&) {
    }
}

template <class T>
void save_again(const T& object) {
    std::stringbuf out_buffer;
    kolta::io::OStream out(&out_buffer);
    object.save(out);
}

// A scene object that read its body: put into a scene, updated that many times, saved
// again and taken out.
template <class T>
void update_in_scene(const std::shared_ptr<T>& object, int updates) {
    kolta::fw_game::lw_engine::BrevinorScene scene("fuzz");
    scene.add_object(object);
    for (int i = 0; i < updates; ++i) scene.update(0.1f);
    save_again(*object);
    scene.remove_object(object.get());
}

}  // namespace fuzz
