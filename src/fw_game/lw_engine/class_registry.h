#pragma once
// The engine's saved classes, each created by name when a saved game is read. Every class
// is registered twice: under its present type name ("class kolta::fw_game::lw_engine::"
// + class), which saves carry, and under its legacy key ("class kolta::brevinor::" +
// class, or "class kolta::fw_game::quillmere_3::" + class for the Quillmere 3 variant),
// which older saves carry. Registration is explicit: register_engine_classes (called by
// the game's start-up and by the tests) registers this library's classes, and every later
// engine library registers its own through register_engine_class before the first
// stream opens.
#include <memory>
#include <string>
#include <vector>

#include "kolta/factory.h"

namespace kolta::fw_game::lw_engine {

// The 84 saved classes in registration order.
const std::vector<std::string>& engine_class_names();
std::string present_type_name(const std::string& class_name);
std::string legacy_key(const std::string& class_name);

// The factory kind of the engine's classes: it cannot copy.
template <class T>
class EngineFactory : public kolta::Factory<T, 2> {
public:
    using kolta::Factory<T, 2>::Factory;
    void uninitialized_copy(void*, const void*) override {
        kolta::throw_factory_exception(
            "q::Factory::uninitialized_copy(): The factory does not support this method.");
    }
};

// Keeps a factory until exit; false when the name was registered here before.
bool keep_engine_factory(const std::string& name, std::unique_ptr<kolta::AbstractFactory> factory);
bool is_engine_name_registered(const std::string& name);

// Registers T under both names of the class; a second call for a class does nothing.
template <class T>
void register_engine_class(const std::string& class_name) {
    const std::string present = present_type_name(class_name);
    if (is_engine_name_registered(present)) return;
    keep_engine_factory(present, std::make_unique<EngineFactory<T>>(present.c_str()));
    const std::string legacy = legacy_key(class_name);
    keep_engine_factory(legacy, std::make_unique<EngineFactory<T>>(legacy.c_str(), kolta::factory_alias));
}

// Registers T under both names of the class, its legacy key being the name its saves
// carry; for the few classes whose saves keep that key. A second call does nothing.
template <class T>
void register_engine_class_saved_under_legacy_key(const std::string& class_name) {
    const std::string legacy = legacy_key(class_name);
    if (is_engine_name_registered(legacy)) return;
    keep_engine_factory(legacy, std::make_unique<EngineFactory<T>>(legacy.c_str()));
    const std::string present = present_type_name(class_name);
    keep_engine_factory(present, std::make_unique<EngineFactory<T>>(present.c_str(), kolta::factory_alias));
}

// The classes of this library. Idempotent.
void register_engine_classes();

}  // namespace kolta::fw_game::lw_engine
