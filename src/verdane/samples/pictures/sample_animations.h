#pragma once
// The sample 3-D animation and particle emitter of the test screen. They are built here
// by code and written with our own ".a3d", ".snd" and ".psi" writers into the packed game
// data (apps/samplegen); the cue's sample sound comes from mediagen.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "g/transformation_controller.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/particle_system.h"

namespace ImageLib {
class Image;
}

namespace kolta::verdane {

// A windmill: a textured sail turning once every two seconds, a morphing blob that
// swells and changes colour, seen through one perspective camera; its sound list starts
// "whoosh" once a pass.
constexpr const char* kSampleAnimationPath = "anims/test/windmill.a3d";
constexpr const char* kSampleCueSample = "anims/test/whoosh_0.wav";
// Sparks rising from a point, drawn with the sun picture.
constexpr const char* kSampleParticlesPath = "particles/test/sparks.psi";
constexpr float kSampleAnimationPlayTime = 2.0f;
// The camera's viewport: the animation draws into this box from its position.
constexpr int kSampleAnimationWidth = 240, kSampleAnimationHeight = 200;

// The animated cursor the way-walk game sets: a pointer whose tip holds a sparkle that
// swells and changes colour once a second. It has no camera, so it draws in pixels with
// the tip at the cursor position. It lies in the game resources' "cursors" folder.
constexpr const char* kSampleCursorPath = "data/gui/cursors/pointer.a3d";
constexpr const char* kSampleCursorName = "pointer";

// An opaque white material over the named texture, drawn from both sides.
void textured(kolta::fw::a3d::Object& object, const std::string& texture);
// A rectangle in the x-y plane, as drawing without a camera wants it: x to the right, y
// up (screen y is -y), texture (0, 0) at its top-left corner.
std::vector<kolta::fw::a3d::MeshVertex> flat_square(float x0, float y0, float x1, float y1, std::uint32_t color = 0);

// A still square of the texture from (x0, y0) to (x1, y1) in window pixels (y down),
// around the object's own origin.
std::shared_ptr<kolta::fw::a3d::Object> flat_picture(const std::string& name, float x0, float y0, float x1, float y1,
                                                     const std::string& texture);
// Keys of the object's placement at the times, in window pixels (y down) and in turns
// about the view axis (clockwise), played once and held, or repeating.
void scale_keys(kolta::fw::a3d::Object& object, const std::vector<std::pair<std::pair<float, float>, float>>& keys,
                bool repeat);
void position_keys(kolta::g::TransformationController& placement,
                   const std::vector<std::pair<std::pair<float, float>, float>>& keys, bool repeat);
void turn_keys(kolta::fw::a3d::Object& object, const std::vector<std::pair<float, float>>& keys, bool repeat);
// Keys of the object's visibility (1 shown, 0 gone) at the times, played once and held.
void visibility_keys(kolta::fw::a3d::Object& object, const std::vector<std::pair<float, float>>& keys);
// An animation of one object, width x height pixels.
std::unique_ptr<kolta::fw::a3d::Animation> single_object_animation(std::shared_ptr<kolta::fw::a3d::Object> object,
                                                                   int width, int height);
// A bar width x height from its top-left corner (left, top) in window pixels: the trough,
// and the fill inside it, empty at the time 0 and full at 1 (held there); a draining bar
// runs the other way, full at 0 and empty at 1.
std::unique_ptr<kolta::fw::a3d::Animation> make_bar_animation(float left, float top, float width, float height,
                                                              const std::string& trough, const std::string& fill,
                                                              bool draining = false);

// A picture over a whole window of width x height pixels: one flat square from the
// window's top-left corner, named name and textured with texture.
std::unique_ptr<kolta::fw::a3d::Animation> make_backdrop_animation(const std::string& name, int width, int height,
                                                                   const std::string& texture);

// The animation as written; its maps name their textures ("sail.png", "glow.png").
std::unique_ptr<kolta::fw::a3d::Animation> make_sample_animation();
std::vector<kolta::fw::a3d::Animation::SoundInfo> sample_animation_cues();
// Its maps name "pointer.png" and "sparkle.png".
std::unique_ptr<kolta::fw::a3d::Animation> make_sample_cursor();
// The same pointer and sparkle with the pointer's picture from pointer_texture.
std::unique_ptr<kolta::fw::a3d::Animation> make_cursor_animation(const std::string& pointer_texture);
// The sample cursor's pointer picture, its tip at the top-left corner, in the given body
// colour (0xAARRGGBB), and the sparkle's picture.
std::unique_ptr<ImageLib::Image> make_pointer_picture(std::uint32_t body);
std::unique_ptr<ImageLib::Image> make_sparkle_picture();
// The name of the sparkle's picture beside a cursor animation.
inline constexpr const char* kSparkleTextureName = "sparkle.png";
kolta::fw::hgeParticleSystem::Info sample_particles();

// Writes the animation, its sound list and textures, the cursor and its textures, and
// the emitter under folder;
// false with a message when a file cannot be written.
bool write_sample_animations(const std::string& folder, std::string& error);

}  // namespace kolta::verdane
