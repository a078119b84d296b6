#pragma once
// The record readers of the animation's parts: object, mesh, morph and material records
// in every version, with the conversion of old sprite objects into frame quads. Counts
// are checked against the bytes left and indices against the vertices they name: a
// record that breaks either fails the stream.
#include "kolta/fw/a3d/scene.h"

namespace kolta::io {
class IStream;
}

namespace kolta::fw::a3d {

void read_object(io::IStream& s, Object& object);
void read_mesh(io::IStream& s, Mesh& mesh);
void read_morph(io::IStream& s, MeshMorph& morph);
void read_material(io::IStream& s, Material& material);

}  // namespace kolta::fw::a3d
