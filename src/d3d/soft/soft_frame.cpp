#include "d3d/soft/soft_frame.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>

#include "d3d/soft/soft_spans.h"
#include "d3d/soft/soft_workers.h"

namespace kolta::g::d3d::soft {

namespace {

// Every live recorder, so that a lock of any surface can draw what is pending first.
// Drawing happens on one thread; the mutex only guards the list.
std::mutex& registry_mutex() {
    static std::mutex m;
    return m;
}

std::vector<FrameRecorder*>& registry() {
    static std::vector<FrameRecorder*> recorders;
    return recorders;
}

// Rows [top, bottom) and columns [left, right) the primitives [first, first + count) may
// touch, within clip, and about how many pixels they cover: their boxes within clip,
// halved for triangles.
void command_bounds(const PrimitiveList& list, uint32_t first, uint32_t count, const RECT& clip, RECT& box,
                    int64_t& pixels) {
    float lo = 1e30f, hi = -1e30f, leftmost = 1e30f, rightmost = -1e30f;
    double covered = 0.0;
    for (uint32_t i = first; i < first + count; ++i) {
        const size_t begin = list.starts[i];
        const size_t end = i + 1 < list.size() ? list.starts[i + 1] : list.vertices.size();
        float left = 1e30f, right = -1e30f;
        for (size_t k = begin; k < end; ++k) {
            left = std::min(left, list.vertices[k].x);
            right = std::max(right, list.vertices[k].x);
        }
        // A NaN y: anywhere.
        const float up = list.rows[i].top, down = list.rows[i].bottom;
        lo = std::min(lo, up);
        hi = std::max(hi, down);
        // A NaN x: anywhere.
        leftmost = left == left ? std::min(leftmost, left) : -1e30f;
        rightmost = right == right ? std::max(rightmost, right) : 1e30f;
        const double w = std::clamp(double(right), double(clip.left), double(clip.right)) -
                         std::clamp(double(left), double(clip.left), double(clip.right));
        const double h = std::clamp(double(down), double(clip.top), double(clip.bottom)) -
                         std::clamp(double(up), double(clip.top), double(clip.bottom));
        if (w == w && h == h) {
            const double box = (std::max(w, 0.0) + 1.0) * (std::max(h, 0.0) + 1.0);
            covered += list.kinds[i] == PrimitiveList::triangle ? box / 2.0 : box;
        }
    }
    // A pixel row is covered from its centre; one row of slack each way.
    box.top = int32_t(std::clamp(std::floor(lo) - 1.0f, float(clip.top), float(clip.bottom)));
    box.bottom = int32_t(std::clamp(std::ceil(hi) + 2.0f, float(clip.top), float(clip.bottom)));
    box.left = int32_t(std::clamp(std::floor(leftmost) - 1.0f, float(clip.left), float(clip.right)));
    box.right = int32_t(std::clamp(std::ceil(rightmost) + 2.0f, float(clip.left), float(clip.right)));
    pixels = int64_t(std::min(covered, 1e15));
}

int64_t area(const RECT& r) { return int64_t(r.right - r.left) * int64_t(r.bottom - r.top); }

// Strips of a frame drawn on one thread: about this many pixels each (a share of the
// processor's own cache), for rectangles of at least the area below, under at most so many
// commands (each strip goes through all of them).
constexpr int64_t kStripPixels = 32 * 1024;
constexpr int64_t kLeastStripArea = 4 * kStripPixels;
constexpr size_t kMostCommandsInStrips = 64;

// Quads narrower or lower than this are not looked at for what they cover.
constexpr int kLeastCoverSide = 64;

std::atomic<bool> covered_draws_skipped{true};
std::atomic<bool> joined_veils_allowed{true};
std::atomic<int64_t> joined_veil_count{0};

// The corners of an axis-aligned rectangle in strip order (top left, top right, bottom left,
// bottom right) when primitives [first, first + count) are one quad (its strip in that order,
// or down its left side first: top left, bottom left, top right, bottom right, which splits it
// along the same diagonal), or two triangles that share a diagonal and draw whatever their
// winding (alike where they share a corner).
bool rectangle_corners(const PrimitiveList& list, uint32_t first, uint32_t count, DWORD cull, SVtx* out) {
    if (count == 1 && list.kinds[first] == PrimitiveList::quad) {
        const size_t start = list.starts[first];
        if (list.vertices.size() < start + 4)
            return false;
        const SVtx* v = list.vertices.data() + start;
        std::copy_n(v, 4, out);
        if (v[0].x == v[1].x && v[2].x == v[3].x && v[0].y == v[2].y && v[1].y == v[3].y && v[0].x < v[2].x &&
            v[0].y < v[1].y)
            std::swap(out[1], out[2]);
        return true;
    }
    if (count != 2 || cull != D3DCULL_NONE || list.kinds[first] != PrimitiveList::triangle ||
        list.kinds[first + 1] != PrimitiveList::triangle)
        return false;
    const size_t start = list.starts[first];
    if (list.starts[first + 1] != start + 3 || list.vertices.size() < start + 6 ||
        (first + 2 < list.size() && list.starts[first + 2] != start + 6))
        return false;
    const SVtx* v = list.vertices.data() + start;
    float left = v[0].x, right = v[0].x, top = v[0].y, bottom = v[0].y;
    for (int i = 1; i < 6; ++i) {
        left = std::min(left, v[i].x);
        right = std::max(right, v[i].x);
        top = std::min(top, v[i].y);
        bottom = std::max(bottom, v[i].y);
    }
    if (!(left < right) || !(top < bottom))
        return false;
    // Corner k: bit 0 right, bit 1 bottom. Each triangle holds three corners, both hold the
    // ends of one diagonal.
    int held[2] = {0, 0};
    bool found[4] = {false, false, false, false};
    for (int i = 0; i < 6; ++i) {
        const bool at_right = v[i].x == right, at_bottom = v[i].y == bottom;
        if ((!at_right && v[i].x != left) || (!at_bottom && v[i].y != top))
            return false;
        const int k = int(at_right) | int(at_bottom) << 1;
        if (found[k] && std::memcmp(&out[k], &v[i], sizeof(SVtx)) != 0)
            return false;
        out[k] = v[i];
        found[k] = true;
        held[i / 3] |= 1 << k;
    }
    const auto three = [](int m) { return __builtin_popcount(unsigned(m)) == 3; };
    if (!three(held[0]) || !three(held[1]) || (held[0] | held[1]) != 0xF)
        return false;
    const int shared = held[0] & held[1];
    return shared == 0x9 || shared == 0x6;
}

// Rectangles that overlap or touch become one, until none do. More than this many to
// join are drawn as the bands of whole rows they cover instead.
constexpr size_t kMostRectsToJoin = 48;

void join_rects(FrameRecorder::Rects& rects, int32_t width) {
    rects.erase(std::remove_if(rects.begin(), rects.end(),
                               [](const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }),
                rects.end());
    if (rects.size() > kMostRectsToJoin) {
        std::sort(rects.begin(), rects.end(), [](const RECT& a, const RECT& b) { return a.top < b.top; });
        FrameRecorder::Rects bands;
        for (const RECT& r : rects) {
            if (!bands.empty() && r.top <= bands.back().bottom)
                bands.back().bottom = std::max(bands.back().bottom, r.bottom);
            else
                bands.push_back(RECT{0, r.top, width, r.bottom});
        }
        rects.swap(bands);
        return;
    }
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects.size() && !joined; ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                RECT& a = rects[i];
                const RECT& b = rects[j];
                if (a.left > b.right || b.left > a.right || a.top > b.bottom || b.top > a.bottom)
                    continue;
                a = RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                         std::max(a.bottom, b.bottom)};
                rects.erase(rects.begin() + std::ptrdiff_t(j));
                joined = true;
                break;
            }
    }
    std::sort(rects.begin(), rects.end(),
              [](const RECT& a, const RECT& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
}

}  // namespace

void FrameRecorder::Frame::clear() {
    target = nullptr;
    pipelines.clear();
    commands.clear();
    rects.clear();
    primitives.clear();
    texture_generations.clear();
    texture_starts.clear();
    textures.clear();
    keep.reset();
    pixels = 0;
}

namespace {

// Whether the surface is one of the texture's levels.
bool has_level(SoftTexture* texture, const SoftSurface* surface) {
    for (DWORD i = 0, n = texture ? texture->GetLevelCount() : 0; i < n; ++i)
        if (&texture->level(i) == surface)
            return true;
    return false;
}

}  // namespace

bool FrameRecorder::Frame::reads(const SoftSurface* surface) const {
    return std::any_of(textures.begin(), textures.end(), [&](const auto& t) { return has_level(t.get(), surface); });
}

void FrameRecorder::Frame::own_for_recording() {
    auto own = [](auto& v) {
        // One byte a cache line; volatile, so that the stores are made.
        volatile uint8_t* bytes = reinterpret_cast<volatile uint8_t*>(v.data());
        for (size_t i = 0, n = v.size() * sizeof v[0]; i < n; i += 64)
            bytes[i] = 0;
    };
    own(pipelines);
    own(commands);
    own(rects);
    own(primitives.kinds);
    own(primitives.starts);
    own(primitives.vertices);
    own(primitives.rows);
}

namespace {

// The vertices [first, end) of primitive i of a list.
std::pair<size_t, size_t> primitive_vertices(const PrimitiveList& list, size_t i) {
    return {list.starts[i], i + 1 < list.size() ? list.starts[i + 1] : list.vertices.size()};
}

}  // namespace

bool FrameRecorder::Frame::same_state(size_t a, const Frame& o, size_t b, PipelineMatch& match) const {
    const Command &x = commands[a], &y = o.commands[b];
    if (x.is_clear || y.is_clear)
        return false;
    if (x.count != y.count)
        return false;
    if (match.mine != x.pipeline || match.theirs != y.pipeline) {
        auto range = [](const auto& v, const std::vector<uint32_t>& starts, uint32_t i, size_t end) {
            const size_t from = starts[i], to = i + 1 < starts.size() ? starts[i + 1] : end;
            return std::make_pair(v.data() + from, to - from);
        };
        const auto ta = range(texture_generations, texture_starts, x.pipeline, texture_generations.size());
        const auto tb = range(o.texture_generations, o.texture_starts, y.pipeline, o.texture_generations.size());
        match.mine = x.pipeline;
        match.theirs = y.pipeline;
        match.same = std::memcmp(&pipelines[x.pipeline], &o.pipelines[y.pipeline], sizeof(Pipeline)) == 0 &&
                     ta.second == tb.second &&
                     (ta.second == 0 || std::memcmp(ta.first, tb.first, ta.second * sizeof(uint64_t)) == 0);
    }
    if (!match.same)
        return false;
    return std::memcmp(primitives.kinds.data() + x.first, o.primitives.kinds.data() + y.first, x.count) == 0;
}

bool FrameRecorder::Frame::add_moved_primitives(size_t a, const Frame& o, size_t b, std::vector<RECT>& out,
                                                PipelineMatch& match) const {
    if (!same_state(a, o, b, match))
        return false;
    const Command &x = commands[a], &y = o.commands[b];
    const RECT& clip = pipelines[x.pipeline].clip;
    for (uint32_t k = 0; k < x.count; ++k) {
        const auto [va, ea] = primitive_vertices(primitives, x.first + k);
        const auto [vb, eb] = primitive_vertices(o.primitives, y.first + k);
        if (ea - va == eb - vb &&
            std::memcmp(primitives.vertices.data() + va, o.primitives.vertices.data() + vb, (ea - va) * sizeof(SVtx)) == 0)
            continue;
        RECT box{};
        int64_t pixels = 0;
        command_bounds(primitives, x.first + k, 1, clip, box, pixels);
        out.push_back(box);
        command_bounds(o.primitives, y.first + k, 1, clip, box, pixels);
        out.push_back(box);
    }
    return true;
}

bool FrameRecorder::Frame::same_command(size_t a, const Frame& o, size_t b, PipelineMatch& match) const {
    const Command &x = commands[a], &y = o.commands[b];
    if (x.is_clear != y.is_clear)
        return false;
    if (x.is_clear) {
        const RECT &r = rects[x.first], &q = o.rects[y.first];
        return x.word == y.word && r.left == q.left && r.top == q.top && r.right == q.right && r.bottom == q.bottom;
    }
    if (!same_state(a, o, b, match))
        return false;
    const size_t va = primitives.starts[x.first], vb = o.primitives.starts[y.first];
    const size_t ea = x.first + x.count < primitives.size() ? primitives.starts[x.first + x.count]
                                                             : primitives.vertices.size();
    const size_t eb = y.first + y.count < o.primitives.size() ? o.primitives.starts[y.first + y.count]
                                                               : o.primitives.vertices.size();
    return ea - va == eb - vb && std::memcmp(primitives.vertices.data() + va, o.primitives.vertices.data() + vb,
                                             (ea - va) * sizeof(SVtx)) == 0;
}

FrameRecorder::FrameRecorder() {
    std::lock_guard<std::mutex> lock(registry_mutex());
    registry().push_back(this);
}

FrameRecorder::~FrameRecorder() {
    flush();
    std::lock_guard<std::mutex> lock(registry_mutex());
    auto& list = registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void FrameRecorder::begin(RasterState& st) {
    // One frame, one target: what the old one has pending waits.
    if (frame_.target && frame_.target != st.target)
        suspend();
    if (frame_.commands.empty())
        resume(st.target);
    if (frame_.commands.empty()) {
        frame_.started = std::chrono::steady_clock::now();
        // A frame after one that was shared out will likely be shared out too: when the last
        // one was recorded quickly, the threads wake while this one is recorded instead of
        // when it is drawn. (After an unchanged frame they sleep on: so may this one.)
        if (st.workers > 1 && last_shared_ && last_recording_ < kLongestExpectedRecording)
            expect_bands(st.workers, last_recording_ + last_recording_ / 2 + std::chrono::microseconds(50));
    }
    frame_.target = st.target;
    frame_.workers = st.workers;
    frame_.pool_min_pixels = st.pool_min_pixels;
}

const Pipeline& FrameRecorder::pipeline_for(RasterState& st, bool transformed) {
    bool same = made_.serial == st.serial && made_.transformed == transformed;
    for (int i = 0; i < 8 && same; ++i)
        same = made_.generations[i] == (st.texture[i] ? st.texture[i]->level(0).generation() : 0);
    if (same)
        return made_.pipeline;
    made_.pipeline = make_pipeline(st, transformed);
    made_.serial = st.serial;
    made_.transformed = transformed;
    for (int i = 0; i < 8; ++i)
        made_.generations[i] = st.texture[i] ? st.texture[i]->level(0).generation() : 0;
    return made_.pipeline;
}

void FrameRecorder::draw(RasterState& st, const std::shared_ptr<SoftTexture>* textures, D3DPRIMITIVETYPE type,
                         UINT count, const uint8_t* data, UINT stride, UINT vertex_count, UINT strips) {
    if (!st.target || !data || count == 0 || stride == 0 || strips == 0)
        return;
    const uint64_t needed = vertices_needed(type, count);
    if (needed == 0 || needed * strips > vertex_count)
        return;
    begin(st);
    // A texture that a waiting frame draws into is read as that frame leaves it.
    for (size_t k = waiting_.size(); k-- > 0;) {
        const SoftSurface* written = waiting_[k].target;
        if (std::any_of(std::begin(st.texture), std::end(st.texture),
                        [&](SoftTexture* t) { return has_level(t, written); })) {
            draw_waiting_frame(k);
            break;
        }
    }
    VertexProcessor vp(st);
    const Pipeline& p = pipeline_for(st, vp.f.transformed);
    if (p.clip.left >= p.clip.right || p.clip.top >= p.clip.bottom)
        return;
    const uint32_t first = uint32_t(frame_.primitives.size());
    for (UINT i = 0; i < strips; ++i)
        assemble_primitives(p, vp, type, count, data + i * needed * stride, stride, frame_.primitives);
    const uint32_t made = uint32_t(frame_.primitives.size()) - first;
    if (made == 0)
        return;
    RECT filled;
    uint32_t word = 0;
    if (made == 1 && frame_.primitives.kinds[first] == PrimitiveList::quad &&
        solid_quad_fill(p, frame_.primitives.vertices.data() + frame_.primitives.starts[first], filled, word)) {
        frame_.primitives.pop_back();
        record_fill(filled, word, Command::kQuadFill);
        return;
    }
    int64_t covered = 0;
    RECT box{};
    command_bounds(frame_.primitives, first, made, p.clip, box, covered);
    // Wholly outside the clip (a part of the screen drawn again, and what lies away from it):
    // it draws nothing.
    if (box.left >= box.right || box.top >= box.bottom) {
        for (uint32_t i = 0; i < made; ++i)
            frame_.primitives.pop_back();
        return;
    }
    // Draws that share their state share one pipeline.
    if (frame_.pipelines.empty() || std::memcmp(&frame_.pipelines.back(), &p, sizeof p) != 0) {
        frame_.pipelines.push_back(p);
        frame_.texture_starts.push_back(uint32_t(frame_.texture_generations.size()));
        for (int i = 0; i < 8; ++i) {
            if (!st.texture[i])
                continue;
            frame_.texture_generations.push_back(reinterpret_cast<uintptr_t>(st.texture[i]));
            frame_.texture_generations.push_back(st.texture[i]->level(0).generation());
            frame_.textures.push_back(textures[i]);
        }
    }
    Command c{};
    c.pipeline = uint32_t(frame_.pipelines.size() - 1);
    c.first = first;
    c.count = made;
    // A large quad of texels that hide what is under them.
    SVtx corners[4];
    if (!frame_.commands.empty() && rectangle_corners(frame_.primitives, first, made, p.cull, corners) &&
        corners[1].x - corners[0].x >= float(kLeastCoverSide) && corners[2].y - corners[0].y >= float(kLeastCoverSide) &&
        !textured_quad_covers(p, corners, st.texture[0], c.covers))
        c.covers = RECT{};
    c.top = box.top;
    c.bottom = box.bottom;
    c.left = box.left;
    c.right = box.right;
    frame_.pixels += covered;
    frame_.commands.push_back(c);
}

void FrameRecorder::clear(RasterState& st, DWORD count, const D3DRECT* rects, D3DCOLOR color) {
    SoftSurface* t = st.target;
    if (!t)
        return;
    RECT bound{int32_t(st.viewport.X), int32_t(st.viewport.Y), int32_t(st.viewport.X + st.viewport.Width),
               int32_t(st.viewport.Y + st.viewport.Height)};
    bound.left = std::max(bound.left, 0);
    bound.top = std::max(bound.top, 0);
    bound.right = std::min(bound.right, t->width());
    bound.bottom = std::min(bound.bottom, t->height());
    if (st.render[D3DRS_SCISSORTESTENABLE]) {
        bound.left = std::max(bound.left, st.scissor.left);
        bound.top = std::max(bound.top, st.scissor.top);
        bound.right = std::min(bound.right, st.scissor.right);
        bound.bottom = std::min(bound.bottom, st.scissor.bottom);
    }
    D3DRECT whole{bound.left, bound.top, bound.right, bound.bottom};
    if (count == 0 || !rects) {
        count = 1;
        rects = &whole;
    }
    uint8_t encoded[4] = {};
    encode_pixel(t->format(), color, encoded);
    uint32_t word;
    std::memcpy(&word, encoded, 4);
    begin(st);
    for (DWORD i = 0; i < count; ++i) {
        const RECT r{std::max(rects[i].x1, bound.left), std::max(rects[i].y1, bound.top),
                     std::min(rects[i].x2, bound.right), std::min(rects[i].y2, bound.bottom)};
        if (r.left >= r.right || r.top >= r.bottom)
            continue;
        record_fill(r, word, Command::kClear);
    }
}

void FrameRecorder::record_fill(const RECT& r, uint32_t word, uint32_t kind) {
    // Fills just before this one that it covers whole are never seen: they are dropped.
    while (!frame_.commands.empty() && frame_.commands.back().is_clear) {
        const RECT& under = frame_.rects[frame_.commands.back().first];
        if (under.left < r.left || under.top < r.top || under.right > r.right || under.bottom > r.bottom)
            break;
        frame_.pixels -= int64_t(under.right - under.left) * (under.bottom - under.top);
        frame_.rects.pop_back();
        frame_.commands.pop_back();
    }
    Command c{};
    c.first = uint32_t(frame_.rects.size());
    c.top = r.top;
    c.bottom = r.bottom;
    c.left = r.left;
    c.right = r.right;
    c.word = word;
    c.is_clear = kind;
    frame_.rects.push_back(r);
    frame_.commands.push_back(c);
    frame_.pixels += int64_t(r.right - r.left) * (r.bottom - r.top);
}

bool FrameRecorder::draw_joined_veil(size_t i, int32_t top, int32_t bottom, const RECT& box) const {
    const Frame& f = frame_;
    const Command &c = f.commands[i], &next = f.commands[i + 1];
    if (c.is_clear || next.is_clear)
        return false;
    // What rules most pairs out, looked at first (every band looks at every pair): a veil
    // without culling or a texture, a rectangle without culling, its corners inside the veil's
    // within the target.
    const Pipeline &veil_state = f.pipelines[c.pipeline], &over_state = f.pipelines[next.pipeline];
    if (!veil_state.fast_paths || veil_state.cull != D3DCULL_NONE || over_state.cull != D3DCULL_NONE)
        return false;
    for (int k = 0; k < veil_state.stage_count; ++k)
        if (veil_state.stages[k].texels)
            return false;
    SVtx veil_corners[4], corners[4];
    if (!rectangle_corners(f.primitives, c.first, c.count, D3DCULL_NONE, veil_corners) ||
        !rectangle_corners(f.primitives, next.first, next.count, D3DCULL_NONE, corners))
        return false;
    const float width = float(f.target->width()), height = float(f.target->height());
    auto within = [](float v, float size) { return std::clamp(v, 0.0f, size); };
    if (within(corners[0].x, width) < within(veil_corners[0].x, width) ||
        within(corners[0].y, height) < within(veil_corners[0].y, height) ||
        within(corners[3].x, width) > within(veil_corners[3].x, width) ||
        within(corners[3].y, height) > within(veil_corners[3].y, height))
        return false;
    auto clipped = [&](Pipeline& p, const Command& command) {
        copy_used_part(p, f.pipelines[command.pipeline]);
        p.clip.top = std::max(p.clip.top, top);
        p.clip.bottom = std::min(p.clip.bottom, bottom);
        p.clip.left = std::max(p.clip.left, box.left);
        p.clip.right = std::min(p.clip.right, box.right);
        return p.clip.top < p.clip.bottom && p.clip.left < p.clip.right;
    };
    // The veil: a quad of one colour, every pixel of its rectangle drawn by its solid span.
    Pipeline veil_pipeline, over;
    Span veil;
    RECT veiled{}, hole{};
    if (!clipped(veil_pipeline, c) || !solid_quad_span(veil_pipeline, veil_corners, veil, veiled))
        return false;
    // Over it, inside it, a rectangle drawn whatever its winding: its pixels are the hole.
    if (!clipped(over, next) || !quad_rect(over, corners, hole))
        return false;
    if (hole.left < veiled.left || hole.top < veiled.top || hole.right > veiled.right || hole.bottom > veiled.bottom)
        return false;
    // The veil round the hole, row by row as its triangles would draw it, then the rectangle,
    // which gives each of its pixels the veil first.
    for (int32_t y = veiled.top; y < veiled.bottom; ++y) {
        if (y < hole.top || y >= hole.bottom) {
            draw_span(veil, y, veiled.left, veiled.right);
            continue;
        }
        draw_span(veil, y, veiled.left, hole.left);
        draw_span(veil, y, hole.right, veiled.right);
    }
    over.veil = &veil;
    raster_primitives(over, f.primitives, next.first, next.count);
    joined_veil_count.fetch_add(1, std::memory_order_relaxed);
    return true;
}

void FrameRecorder::draw_bands(int bands, Frame* then_own, const RECT& box) {
    const Frame& f = frame_;
    // A frame that reads its own target sees the veil in the texels: not joined.
    const bool joins = joined_veils_allowed.load(std::memory_order_relaxed) && !f.reads(f.target);
    run_bands(bands, f.workers, [&](int band) {
        // Band 0 is the calling thread's first.
        if (band == 0 && then_own)
            then_own->own_for_recording();
        auto [top, bottom] = band_rows(band, bands, f.workers, box.bottom - box.top);
        top += box.top;
        bottom += box.top;
        Pipeline p;
        // What the last command covering the whole band draws over is never seen.
        size_t from = 0;
        if (covered_draws_skipped.load(std::memory_order_relaxed))
            for (size_t i = f.commands.size(); i-- > 1;) {
                const RECT& r = f.commands[i].covers;
                if (r.left <= box.left && r.right >= box.right && r.top <= top && r.bottom >= bottom) {
                    from = i;
                    break;
                }
            }
        for (size_t i = from; i < f.commands.size(); ++i) {
            const Command& c = f.commands[i];
            if (c.bottom <= top || c.top >= bottom || c.right <= box.left || c.left >= box.right)
                continue;
            if (joins && i + 1 < f.commands.size() && draw_joined_veil(i, top, bottom, box)) {
                ++i;
                continue;
            }
            if (c.is_clear) {
                RECT r = f.rects[c.first];
                r.top = std::max(r.top, top);
                r.bottom = std::min(r.bottom, bottom);
                r.left = std::max(r.left, box.left);
                r.right = std::min(r.right, box.right);
                fill_rect(*f.target, r, c.word);
                continue;
            }
            copy_used_part(p, f.pipelines[c.pipeline]);
            p.clip.top = std::max(p.clip.top, top);
            p.clip.bottom = std::min(p.clip.bottom, bottom);
            p.clip.left = std::max(p.clip.left, box.left);
            p.clip.right = std::min(p.clip.right, box.right);
            if (p.clip.top < p.clip.bottom && p.clip.left < p.clip.right)
                raster_primitives(p, f.primitives, c.first, c.count);
        }
    });
}

bool FrameRecorder::changed_rects(const Kept& kept, Rects& rects, bool& everywhere, Rects* unjoined) const {
    everywhere = false;
    const Frame& last = kept.frame;
    SoftSurface* target = frame_.target;
    if (last.target != target || target->generation() != kept.target_generation)
        return false;
    // A frame that starts by covering the whole target does not depend on what the target
    // held, so that its rows can be drawn again alone.
    if (!covers_target())
        return false;
    // Commands alike at both ends; a pixel that no command between them touches, in
    // either frame, sees the same commands in the same order.
    const size_t n = frame_.commands.size(), m = last.commands.size();
    Frame::PipelineMatch match;
    size_t head = 0;
    while (head < n && head < m && frame_.same_command(head, last, head, match))
        ++head;
    size_t tail = 0;
    while (tail < n - head && tail < m - head && frame_.same_command(n - 1 - tail, last, m - 1 - tail, match))
        ++tail;
    rects.clear();
    const auto whole_target = [&](const RECT& r) {
        return r.left <= 0 && r.top <= 0 && r.right >= target->width() && r.bottom >= target->height();
    };
    auto add = [&](const Command& c) {
        rects.push_back(RECT{c.left, c.top, c.right, c.bottom});
        everywhere = everywhere || whole_target(rects.back());
    };
    if (n == m) {
        // As many commands: a pixel that only commands the same at the same place in both
        // frames touch sees the same; of a draw whose primitives only moved, the pixels of
        // the others too.
        for (size_t i = head; i < n - tail; ++i) {
            if (frame_.same_command(i, last, i, match))
                continue;
            const size_t before = rects.size();
            if (frame_.add_moved_primitives(i, last, i, rects, match)) {
                everywhere = everywhere || std::any_of(rects.begin() + std::ptrdiff_t(before), rects.end(), whole_target);
                continue;
            }
            add(frame_.commands[i]);
            add(last.commands[i]);
        }
    } else {
        for (size_t i = head; i < n - tail; ++i)
            add(frame_.commands[i]);
        for (size_t i = head; i < m - tail; ++i)
            add(last.commands[i]);
    }
    // What the parts drawn since left differs from the kept frame: drawn again.
    rects.insert(rects.end(), kept.parts.begin(), kept.parts.end());
    if (unjoined)
        *unjoined = rects;
    join_rects(rects, target->width());
    return true;
}

bool FrameRecorder::covers_target() const {
    const SoftSurface* target = frame_.target;
    const Command& opening = frame_.commands.front();
    if (!opening.is_clear)
        return false;
    const RECT& whole = frame_.rects[opening.first];
    return whole.left == 0 && whole.top == 0 && whole.right == target->width() && whole.bottom == target->height();
}

void FrameRecorder::leave_target() {
    if (frame_.target)
        suspend();
}

FrameRecorder::Frame FrameRecorder::take_spare() {
    if (spare_.empty())
        return Frame{};
    Frame f = std::move(spare_.back());
    spare_.pop_back();
    return f;
}

void FrameRecorder::suspend() {
    if (frame_.commands.empty()) {
        frame_.clear();
        return;
    }
    // One waiting frame a target; the oldest goes when too many wait.
    auto same = std::find_if(waiting_.begin(), waiting_.end(), [&](const Frame& f) { return f.target == frame_.target; });
    if (same != waiting_.end())
        draw_waiting_frame(size_t(same - waiting_.begin()));
    if (waiting_.size() >= kKeptTargets)
        draw_waiting_frame(0);
    frame_.keep = std::static_pointer_cast<SoftSurface>(frame_.target->shared_from_this());
    waiting_.push_back(std::move(frame_));
    frame_ = take_spare();
}

void FrameRecorder::resume(const SoftSurface* target) {
    auto found = std::find_if(waiting_.begin(), waiting_.end(), [&](const Frame& f) { return f.target == target; });
    if (found == waiting_.end())
        return;
    const size_t i = size_t(found - waiting_.begin());
    // Its commands will be drawn after those of the frames recorded since: only when
    // none of them reads its target, nor it theirs.
    for (size_t j = i + 1; j < waiting_.size(); ++j) {
        if (waiting_[j].reads(target) || waiting_[i].reads(waiting_[j].target)) {
            draw_waiting_frame(i);
            return;
        }
    }
    frame_.clear();
    spare_.push_back(std::move(frame_));
    frame_ = std::move(waiting_[i]);
    waiting_.erase(waiting_.begin() + std::ptrdiff_t(i));
}

void FrameRecorder::draw_waiting(Frame& waiting) {
    std::swap(frame_, waiting);
    draw_current();
    std::swap(frame_, waiting);
    waiting.clear();
    spare_.push_back(std::move(waiting));
}

void FrameRecorder::draw_waiting_frame(size_t i) {
    // The frames before it that it reads, or that read its target, and theirs in turn:
    // drawn first, in order; the others wait on.
    std::vector<bool> needed(i + 1, false);
    needed[i] = true;
    for (size_t j = i; j-- > 0;) {
        for (size_t k = j + 1; k <= i && !needed[j]; ++k)
            needed[j] = needed[k] && (waiting_[k].reads(waiting_[j].target) || waiting_[j].reads(waiting_[k].target));
    }
    std::vector<Frame> later;
    for (size_t j = 0; j < waiting_.size(); ++j) {
        if (j > i || !needed[j]) {
            later.push_back(std::move(waiting_[j]));
            continue;
        }
        draw_waiting(waiting_[j]);
    }
    waiting_.swap(later);
}

void FrameRecorder::drop_fills_covered(const SoftSurface* target, const RECT& r) {
    auto covered = [&](const Frame& f) {
        return f.target == target && std::all_of(f.commands.begin(), f.commands.end(), [&](const Command& c) {
                   const RECT& q = f.rects[c.first];
                   return c.is_clear && q.left >= r.left && q.top >= r.top && q.right <= r.right &&
                          q.bottom <= r.bottom;
               });
    };
    if (covered(frame_))
        frame_.clear();
    for (size_t k = 0; k < waiting_.size(); ++k) {
        if (!covered(waiting_[k]))
            continue;
        waiting_[k].clear();
        spare_.push_back(std::move(waiting_[k]));
        waiting_.erase(waiting_.begin() + std::ptrdiff_t(k));
        break;
    }
}

void FrameRecorder::flush() {
    for (Frame& waiting : waiting_)
        draw_waiting(waiting);
    waiting_.clear();
    draw_current();
}

void FrameRecorder::draw_current() {
    if (frame_.commands.empty()) {
        frame_.clear();
        return;
    }
    SoftSurface* target = frame_.target;
    const int32_t height = target->height();
    auto found = std::find_if(kept_.begin(), kept_.end(), [&](const auto& k) { return k->frame.target == target; });
    Rects rects;
    bool everywhere = false;
    Rects changes;
    const bool compared = found != kept_.end() && changed_rects(**found, rects, everywhere, &changes);
    // A part of the target drawn over the frame kept there, the target as that frame and the
    // parts since left it (a few controls of a screen drawn again): drawn where its commands
    // reach, and the kept frame stays for the next whole frame to be compared with.
    const bool part = !compared && found != kept_.end() && (*found)->frame.target == target &&
                      target->generation() == (*found)->target_generation && !covers_target();
    if (!compared) {
        RECT reach{target->width(), height, 0, 0};
        for (const Command& c : frame_.commands) {
            reach.left = std::min(reach.left, c.left);
            reach.top = std::min(reach.top, c.top);
            reach.right = std::max(reach.right, c.right);
            reach.bottom = std::max(reach.bottom, c.bottom);
        }
        reach = RECT{std::max(reach.left, 0), std::max(reach.top, 0), std::min(reach.right, target->width()),
                     std::min(reach.bottom, height)};
        if (!part)
            reach = RECT{0, 0, target->width(), height};
        rects.clear();
        if (reach.left < reach.right && reach.top < reach.bottom)
            rects.push_back(reach);
    }
    if (rects.empty()) {
        if (compared) {
            (*found)->compared = true;
            (*found)->changes.clear();
        }
        ++frames_unchanged_;
        last_shared_ = false;
        frame_.clear();
        return;
    }
    // The rows the rectangles span (rectangles side by side count once), and their area.
    int64_t drawn_rows = 0, drawn_area = 0;
    int32_t counted_to = 0;
    for (const RECT& r : rects) {
        drawn_rows += std::max(0, r.bottom - std::max(r.top, counted_to));
        counted_to = std::max(counted_to, r.bottom);
        drawn_area += area(r);
    }
    // A frame that only clears is bound by memory: one thread.
    const bool clears_only = std::all_of(frame_.commands.begin(), frame_.commands.end(),
                                         [](const Command& c) { return c.is_clear == Command::kClear; });
    // The pixels the drawn rectangles hold, about: the frame's share of them.
    const int64_t pixels =
        int64_t(double(frame_.pixels) * double(drawn_area) / double(std::max<int64_t>(1, int64_t(target->width()) * height)));
    // Four bands a thread, taken in turn, even out frames whose work is uneven.
    const int bands = clears_only || frame_.workers <= 1 || rects.size() > 1
                          ? 1
                          : frame_band_count(frame_.workers * 4, drawn_rows, pixels, frame_.pool_min_pixels);
    last_frame_bands_ = std::min<int64_t>(bands, drawn_rows);
    last_recording_ = std::chrono::steady_clock::now() - frame_.started;
    last_shared_ = last_frame_bands_ > 1;
    frames_shared_ += last_shared_ ? 1 : 0;
    // The frame before this one into the target, kept for the comparison above, is done
    // with: its buffers are where the next frame is recorded. When that frame was drawn
    // over the pool, the worker threads still hold copies of them, and the recording would
    // wait on each line to take it back; taken while the threads draw this frame, the
    // wait costs nothing.
    std::unique_ptr<Kept> kept;
    if (part) {
        kept = std::move(*found);
        kept_.erase(found);
        ++parts_drawn_;
    } else if (found != kept_.end()) {
        kept = std::move(*found);
        kept_.erase(found);
    } else {
        kept = std::make_unique<Kept>();
        if (kept_.size() >= kKeptTargets)
            kept_.erase(kept_.begin());
    }
    kept->generation_before = target->generation();
    int32_t first_row = height, end_row = 0;
    // On one thread, a large rectangle under a few commands is drawn in strips of rows that
    // stay in the cache from the first command to the last (a clear and the layers over it
    // then cost the memory one pass, not one each).
    const bool strips = last_frame_bands_ <= 1 && frame_.commands.size() > 1 &&
                        frame_.commands.size() <= kMostCommandsInStrips;
    for (const RECT& r : rects) {
        if (strips && area(r) >= kLeastStripArea) {
            const int32_t rows = std::max<int32_t>(1, int32_t(kStripPixels / std::max<int32_t>(1, r.right - r.left)));
            for (int32_t top = r.top; top < r.bottom; top += rows)
                draw_bands(1, nullptr, RECT{r.left, top, r.right, std::min(r.bottom, top + rows)});
        } else {
            // The kept frame's buffers are taken for the next recording, unless it stays kept.
            draw_bands(last_frame_bands_, last_shared_ && !part ? &kept->frame : nullptr, r);
        }
        first_row = std::min(first_row, r.top);
        end_row = std::max(end_row, r.bottom);
    }
    // The rows written: those drawn, within the rows the commands reach.
    int32_t reach_top = height, reach_bottom = 0;
    for (const Command& c : frame_.commands) {
        reach_top = std::min(reach_top, c.top);
        reach_bottom = std::max(reach_bottom, c.bottom);
    }
    target->touch(std::max(first_row, reach_top), std::min(end_row, reach_bottom));
    // Compared with the last frame and found to differ over the whole target, and drawn
    // whole: a presenter need not look for what differs.
    if (everywhere && rects.size() == 1 && rects[0].left == 0 && rects[0].top == 0 &&
        rects[0].right == target->width() && rects[0].bottom == height)
        target->mark_renewed();
    ++frames_drawn_;
    last_frame_rows_ = drawn_rows;
    last_frame_pixels_ = drawn_area;
    rows_drawn_ += drawn_rows;
    kept->target_generation = target->generation();
    if (part) {
        kept->parts.insert(kept->parts.end(), rects.begin(), rects.end());
        // Many parts count as the one rectangle around them.
        if (kept->parts.size() > kMostParts) {
            RECT around = kept->parts.front();
            for (const RECT& r : kept->parts)
                around = RECT{std::min(around.left, r.left), std::min(around.top, r.top), std::max(around.right, r.right),
                              std::max(around.bottom, r.bottom)};
            kept->parts.assign(1, around);
        }
        kept->rects.swap(rects);
        frame_.clear();
        kept_.push_back(std::move(kept));
        return;
    }
    kept->compared = compared;
    kept->changes.swap(changes);
    kept->parts.clear();
    kept->rects.swap(rects);
    std::swap(kept->frame, frame_);
    frame_.clear();
    // The kept frame keeps its pipelines and primitives for the comparison, not its
    // textures: they may go, and a texture made at the same address counts as changed
    // only by its generation, which the comparison also holds.
    kept->frame.textures.clear();
    kept->frame.keep.reset();
    kept_.push_back(std::move(kept));
}

bool FrameRecorder::ready_for_part(const SoftSurface* target) {
    drop_fills_covered(target, RECT{0, 0, target->width(), target->height()});
    if (has_waiting(target))
        return false;
    return std::any_of(kept_.begin(), kept_.end(), [&](const auto& k) {
        return k->frame.target == target && k->target_generation == target->generation();
    });
}

bool FrameRecorder::last_frame_changes(const SoftSurface* target, Rects& rects) const {
    for (const auto& k : kept_) {
        if (k->frame.target != target)
            continue;
        if (!k->compared)
            return false;
        rects = k->changes;
        return true;
    }
    return false;
}

bool FrameRecorder::rects_changed_since(const SoftSurface* target, uint64_t since, Rects& rects) const {
    for (const auto& k : kept_) {
        if (k->frame.target != target)
            continue;
        if (k->generation_before != since || k->target_generation != target->generation())
            return false;
        rects = k->rects;
        return true;
    }
    return false;
}

bool FrameRecorder::has_waiting(const SoftSurface* target) const {
    if (frame_.target == target && !frame_.commands.empty())
        return true;
    return std::any_of(waiting_.begin(), waiting_.end(), [&](const Frame& f) { return f.target == target; });
}

void FrameRecorder::forget_last_frame() {
    kept_.clear();
}

void allow_covered_draws_skipped(bool allowed) { covered_draws_skipped.store(allowed, std::memory_order_relaxed); }

void allow_joined_veils(bool allowed) { joined_veils_allowed.store(allowed, std::memory_order_relaxed); }

int64_t joined_veils() { return joined_veil_count.load(std::memory_order_relaxed); }

void flush_recorded_frames() {
    std::vector<FrameRecorder*> recorders;
    {
        std::lock_guard<std::mutex> lock(registry_mutex());
        recorders = registry();
    }
    for (FrameRecorder* r : recorders)
        r->flush();
}

}  // namespace kolta::g::d3d::soft
