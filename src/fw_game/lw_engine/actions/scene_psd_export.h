#pragma once
// Design mode: the scene on screen as a layered document for a painting program
// ("psd_scenes/<scene>[_<sub-scene>].psd" in the player's folder): every object picture a
// layer at its place with its shadow as a layer below it, the items of a container in a
// hidden group named after the container. Main thread only.
#include <string>

#include "kolta/fw/gui/drawing/psd_export.h"

namespace kolta::fw_game::lw_engine {

class BrevinorScene;

// The layers of the scene's objects, in drawing order.
fw::PSDLayers scene_psd_layers(BrevinorScene& scene);
// The document's path; empty when a name could leave the folder.
std::string scene_psd_file(const std::string& scene_name, const std::string& sub_scene);
// Writes the layers over the window's size; false when no object qualifies or the file
// cannot be written. The path written goes to file when given.
bool export_scene_to_psd(BrevinorScene& scene, std::string* file = nullptr);

}  // namespace kolta::fw_game::lw_engine
