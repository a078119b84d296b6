#pragma once
// Our own writer of ".a3d" animations and ".snd" sound lists, for the build's sample
// data and for test fixtures. It writes the newest record of each kind by default, or an
// older record version where a fixture asks for one; the game itself only reads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/a3d/animation.h"

namespace kolta::io {
class OStream;
}

namespace kolta::fw::a3d {

struct RecordVersions {
    std::uint32_t animation = 7;
    std::uint32_t object = 7;
    std::uint32_t mesh = 2;
    std::uint32_t morph = 3;
    std::uint32_t material = 6;
};

// The animation record (the stream's header is the caller's).
void write_animation(io::OStream& s, const Animation& animation, const RecordVersions& versions = {});
void write_object(io::OStream& s, const Object& object, const RecordVersions& versions = {});
void write_mesh(io::OStream& s, const Mesh& mesh, std::uint32_t version = 2);
void write_morph(io::OStream& s, const MeshMorph& morph, std::uint32_t version = 3);
void write_material(io::OStream& s, const Material& material, std::uint32_t version = 6);

// A sound list of list version 3 with cue records of version 3, and the loop byte.
void write_sound_list(io::OStream& s, const std::vector<Animation::SoundInfo>& cues, bool loop);

// Whole files with the stream header; false (and message set) when a file cannot be written.
bool save_animation_file(const std::string& path, const Animation& animation, std::string& message);
bool save_sound_list_file(const std::string& path, const std::vector<Animation::SoundInfo>& cues, bool loop,
                          std::string& message);

}  // namespace kolta::fw::a3d
