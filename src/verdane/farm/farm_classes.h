#pragma once
// The farm's saved classes: registers the obstacle, the plant, the product nodes' items
// and the other inventory items with the class factory under their saved names, so that
// a saved farm reads each object back as its own class.
namespace kolta::verdane {

void register_farm_classes();

}  // namespace kolta::verdane
