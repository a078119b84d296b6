#pragma once
// Start-up registrations of the 3-D animation library, called explicitly by the game's
// start-up and by the tests that need them (never from static initialisers).
namespace kolta::resources {
class ResourceManager;
}
namespace kolta::fw {
class App;
}

namespace kolta::fw::a3d {

// The factories of every class an ".a3d" stream can name, under the names current files
// use and the older names earlier tools wrote. Safe to call more than once.
void register_a3d_classes();

// The classes, and the "a3d::animation" resource loader on the manager.
void register_a3d(resources::ResourceManager& manager);

// Everything the game needs at start-up, once its resource manager exists: the classes,
// the resource loader on the application's resource manager, and the shutdown steps
// that free the pixel probe and empty the texture cache before the application base
// goes.
void register_a3d(App& app);

}  // namespace kolta::fw::a3d
