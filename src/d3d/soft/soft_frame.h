#pragma once
// The software device's frame recorder. Draws and clears are not drawn when they are
// made: their primitives are assembled (fetched, transformed, clipped) and kept with
// their pipelines until something needs the pixels - the end of the scene, a present, a
// lock of any surface, a copy, a change of render target. Then the worker threads draw
// the whole frame band by band: each band replays every command inside its rows, so
// every pixel sees the commands in order and the frame is the one thread's, bit for bit.
// A frame that begins by covering its whole target is compared with the frame drawn last
// into that target, when the target is as that frame left it: only the rectangles that the
// commands in which the two differ touch are drawn again (every command within them, in
// order), and an unchanged frame is not drawn at all: an unchanging screen costs almost
// nothing, and a moving pointer the rectangles it crosses.
// Internal to the software device.
#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "d3d/soft/soft_primitives.h"

namespace kolta::g::d3d::soft {

class FrameRecorder {
public:
    FrameRecorder();
    ~FrameRecorder();
    FrameRecorder(const FrameRecorder&) = delete;
    FrameRecorder& operator=(const FrameRecorder&) = delete;

    // Records a draw (see the device's DrawPrimitive); textures: the device's bound
    // textures, kept alive until the draw is done.
    // strips: that many draws of count primitives, their vertices one after the other,
    // recorded as one command.
    void draw(RasterState& st, const std::shared_ptr<SoftTexture>* textures, D3DPRIMITIVETYPE type, UINT count,
              const uint8_t* vertices, UINT stride, UINT vertex_count, UINT strips = 1);
    // Records a clear of the rectangles (none: the viewport), clipped to the viewport and,
    // when on, the scissor rectangle.
    void clear(RasterState& st, DWORD count, const D3DRECT* rects, D3DCOLOR color);
    // Draws everything recorded and forgets it.
    void flush();
    // The device binds another render target. What was recorded into the old one waits:
    // when the device comes back to that target before anything needs its pixels, and
    // nothing drawn in between reads either target, the two parts are drawn as one frame,
    // which can then be compared with the last one (a layer drawn in the middle of a
    // screen's frame does not cut the screen's frame in two).
    void leave_target();
    // A copy is about to overwrite r of target whole: fills waiting to be drawn there,
    // when the target has nothing else waiting, would never be seen and are dropped.
    void drop_fills_covered(const SoftSurface* target, const RECT& r);
    // Forgets the last drawn frame, so that the next one is drawn whatever it holds.
    void forget_last_frame();
    // Whether draws into target are recorded and not drawn yet.
    bool has_waiting(const SoftSurface* target) const;

    // Frames drawn and frames found unchanged (for tests).
    int frames_drawn() const { return frames_drawn_; }
    int frames_unchanged() const { return frames_unchanged_; }
    // Rows drawn by the last frame drawn (all of its target's unless it was compared), and
    // in all since the recorder was made.
    int64_t last_frame_rows() const { return last_frame_rows_; }
    // The pixels of the rectangles the last frame drawn drew.
    int64_t last_frame_pixels() const { return last_frame_pixels_; }
    int64_t rows_drawn() const { return rows_drawn_; }
    // Rectangles of a target, apart from one another.
    using Rects = std::vector<RECT>;
    // When one frame drawn into target made it what it is from what it was at generation
    // since: the rectangles that frame drew (a copy of the target need copy only those
    // again).
    bool rects_changed_since(const SoftSurface* target, uint64_t since, Rects& rects) const;
    // When the last frame drawn into target that covered it from the start was compared with
    // the one before: the rectangles where the two differed (none when it was found the same),
    // with those of the parts drawn over the one before. False when it was not compared.
    bool last_frame_changes(const SoftSurface* target, Rects& rects) const;
    // A part of target is to be drawn over what it shows: the fills waiting there (a clear of
    // the whole target after the last present) are dropped. Whether the target then is as
    // the frame kept there (and the parts drawn since) left it, nothing else waiting: the
    // part is drawn over that frame, and the next whole frame compared with it.
    bool ready_for_part(const SoftSurface* target);
    // Frames drawn that covered only a part of their target over the frame kept there.
    int parts_drawn() const { return parts_drawn_; }
    // Frames drawn over the worker threads.
    int frames_shared() const { return frames_shared_; }
    // The bands the last frame drawn was cut into (1: drawn on the calling thread).
    int last_frame_bands() const { return last_frame_bands_; }

private:
    struct Command {
        uint32_t pipeline;        // index; clears: none
        uint32_t first, count;    // primitives, or a clear's rectangle and count 0
        int32_t top, bottom;      // rows the command may touch
        int32_t left, right;      // and columns
        uint32_t word;            // a clear's stored pixel
        uint32_t is_clear;        // a fill of a rectangle: a clear, or an opaque quad of one colour
        static constexpr uint32_t kClear = 1, kQuadFill = 2;
        // Pixels the command gives values that do not depend on the target (none when empty):
        // the commands before it are not drawn there.
        RECT covers;
    };
    struct Frame {
        SoftSurface* target = nullptr;
        std::vector<Pipeline> pipelines;
        std::vector<Command> commands;
        std::vector<RECT> rects;
        PrimitiveList primitives;
        std::vector<uint64_t> texture_generations;
        std::vector<uint32_t> texture_starts;  // each pipeline's first entry above
        std::vector<std::shared_ptr<SoftTexture>> textures;
        int workers = 1;
        int64_t pool_min_pixels = 0;
        int64_t pixels = 0;  // about how many pixels the commands cover
        std::shared_ptr<SoftSurface> keep;  // a waiting frame's target, kept alive
        std::chrono::steady_clock::time_point started;  // the first command

        void clear();
        // Whether one of the frame's textures is the surface (as any of its levels).
        bool reads(const SoftSurface* surface) const;
        // The last pair of pipelines compared (this frame's and the other's) and whether
        // they and their textures were the same: the draws of a run share their pipeline,
        // which is then compared once for the run. Good for one comparison of two frames
        // that neither changes while it lasts.
        struct PipelineMatch {
            uint32_t mine = UINT32_MAX, theirs = UINT32_MAX;
            bool same = false;
        };
        // Whether draws a of this frame and b of the other have the same state, textures
        // and kinds of primitives.
        bool same_state(size_t a, const Frame& other, size_t b, PipelineMatch& match) const;
        // Whether command a of this frame and command b of the other draw the same.
        bool same_command(size_t a, const Frame& other, size_t b, PipelineMatch& match) const;
        // When draw a of this frame and draw b of the other differ only in the places of
        // some of their primitives (the same state, textures and kinds): the boxes of
        // those primitives in both, added to rects. False when they differ otherwise.
        bool add_moved_primitives(size_t a, const Frame& other, size_t b, std::vector<RECT>& rects,
                                  PipelineMatch& match) const;
        // Writes to every cache line of what the worker threads read when they draw the
        // frame (its contents are lost): other threads' copies of those lines are dropped
        // now rather than one by one while the next frame is recorded into them.
        void own_for_recording();
    };

    // The frame drawn last into a target that covered it from the start, while the target is
    // as it and the parts drawn over it since left it.
    struct Kept {
        Frame frame;
        uint64_t target_generation = 0;
        uint64_t generation_before = 0;  // the target's before the last frame drawn
        Rects rects;                     // the rectangles the last frame drew (it or a part)
        // The rectangles of the parts drawn over the frame since (frames that did not cover
        // the target): a frame compared with this one draws them again.
        Rects parts;
        // Whether the frame was compared with the one before, and where the two differed
        // (each differing command's rectangle, and the parts').
        bool compared = false;
        Rects changes;
    };

    void begin(RasterState& st);
    // Draws frame_ (the old body of flush).
    void draw_current();
    // frame_ waits in waiting_; a frame waiting for target goes back to frame_, unless
    // a frame recorded since reads its target or is read by it (then it is drawn).
    void suspend();
    void resume(const SoftSurface* target);
    // Draws a waiting frame (then empty, its buffers spare).
    void draw_waiting(Frame& waiting);
    // Draws waiting frame i now, after the earlier ones it depends on.
    void draw_waiting_frame(size_t i);
    Frame take_spare();
    // The rectangles in which frame_ differs from the kept frame (empty: none); false
    // when the two cannot be compared (then the whole target is drawn). everywhere: one of
    // the commands that differ reaches over the whole target. unjoined: the same, each
    // command's own rectangle, before the ones near each other are joined.
    bool changed_rects(const Kept& kept, Rects& rects, bool& everywhere, Rects* unjoined = nullptr) const;
    // Whether frame_ starts by covering its whole target (so that it does not depend on what
    // the target held).
    bool covers_target() const;
    // Records a fill of r (inside the target) with a stored word: clears, and opaque
    // quads of one colour, which a fill draws exactly as their triangles would.
    void record_fill(const RECT& r, uint32_t word, uint32_t kind);
    // then_own: a frame whose buffers the thread drawing band 0 takes for writing.
    void draw_bands(int bands, Frame* then_own, const RECT& box);
    // When command i of frame_ is a veil and command i + 1 a rectangle inside it, draws both
    // within rows [top, bottom) and the columns of box, the veil into the rectangle's pixels
    // by the rectangle's draw (one pass over them); false otherwise (nothing drawn).
    bool draw_joined_veil(size_t i, int32_t top, int32_t bottom, const RECT& box) const;

    // The threads are woken ahead of a frame only when the last one took less than this
    // from its first command to its drawing (else they would wait awake too long).
    static constexpr std::chrono::steady_clock::duration kLongestExpectedRecording = std::chrono::milliseconds(1);

    // A frame into a layer and the frame that draws the layer alternate: each target
    // keeps its own last frame. The oldest goes first when there are more targets.
    static constexpr size_t kKeptTargets = 4;
    // More parts drawn over a kept frame than this count as the rectangle around them.
    static constexpr size_t kMostParts = 8;

    // The pipeline of the last draw and what it was made from: the device state's serial,
    // whether the draw's positions were transformed, and the generations of its textures'
    // texels (pointers the pipeline holds and that its texels' next change may move).
    struct MadePipeline {
        Pipeline pipeline;
        uint64_t serial = 0;
        bool transformed = false;
        uint64_t generations[8] = {};
    };
    // The pipeline for a draw with the state st: the last one when nothing it is made of changed.
    const Pipeline& pipeline_for(RasterState& st, bool transformed);
    MadePipeline made_{};

    Frame frame_;
    std::vector<Frame> waiting_;  // frames of targets left, oldest first (one a target)
    std::vector<Frame> spare_;    // drawn frames' buffers, for the next ones
    std::vector<std::unique_ptr<Kept>> kept_;  // the most recently drawn target last
    std::chrono::steady_clock::duration last_recording_{};  // the last frame drawn, first command to drawing
    bool last_shared_ = false;  // the last frame was drawn, over the pool
    int frames_drawn_ = 0, frames_unchanged_ = 0, frames_shared_ = 0, last_frame_bands_ = 0, parts_drawn_ = 0;
    int64_t last_frame_rows_ = 0, rows_drawn_ = 0, last_frame_pixels_ = 0;
};

// Draws the frames every recorder holds (a surface is about to be read or written).
void flush_recorded_frames();

// Off: the commands under a later one that covers their pixels are drawn all the same (tests
// compare the two).
void allow_covered_draws_skipped(bool allowed);

// Off: a veil (a quad of one colour) and a rectangle drawn inside it just after are drawn one
// after the other, not blended into the rectangle's pixels in one pass (tests compare the two).
void allow_joined_veils(bool allowed);
// How many times a band drew a veil joined with the rectangle over it, since the start (for
// tests).
int64_t joined_veils();

}  // namespace kolta::g::d3d::soft
