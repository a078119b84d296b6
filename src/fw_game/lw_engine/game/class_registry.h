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
// Saves carry the present type name, or the legacy key for the few classes whose saves
// keep it.
template <class T>
void register_engine_class(const std::string& class_name, bool saved_under_legacy_key = false) {
    const std::string present = present_type_name(class_name);
    if (is_engine_name_registered(present)) return;
    const std::string legacy = legacy_key(class_name);
    const std::string& saved = saved_under_legacy_key ? legacy : present;
    const std::string& alias = saved_under_legacy_key ? present : legacy;
    keep_engine_factory(saved, std::make_unique<EngineFactory<T>>(saved.c_str()));
    keep_engine_factory(alias, std::make_unique<EngineFactory<T>>(alias.c_str(), kolta::factory_alias));
}

// The classes of this library. Idempotent.
void register_engine_classes();

}  // namespace kolta::fw_game::lw_engine
