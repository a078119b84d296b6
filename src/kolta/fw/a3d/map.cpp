#include "kolta/fw/a3d/map.h"

#include "framework/images/image.h"
#include "kolta/fw/a3d/texture_cache.h"
#include "kolta/fw/a3d/video_texture.h"
#include "kolta/io/array_io.h"
#include "kolta/ptr.h"
#include "kolta/fw_helpers/string_helpers.h"
#include "resources/studio_resource_manager.h"

namespace kolta::fw::a3d {

namespace {

// Bytes of the smallest frame entry: version, empty name, uv, size, position.
constexpr std::uint64_t frame_entry_min_bytes = 4 + 4 + 16 + 8 + 8;

}  // namespace

void Map::save(io::OStream& s) const {
    s << record_version;
    io::write_string(s, name);
    s << std::uint32_t(frames.size());
    for (const Frame& f : frames) {
        s << std::uint32_t(0);
        io::write_string(s, f.name);
        s << f.uv[0] << f.uv[1] << f.uv[2] << f.uv[3];
        s << f.size[0] << f.size[1] << f.position[0] << f.position[1];
    }
    io::write_byte(s, wrap_u);
    io::write_byte(s, wrap_v);
    write_controllers(s);
}

void Map::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    io::read_string(s, name);
    frames.clear();
    std::uint32_t count = 0;
    if (version >= 2) {
        if (!io::read_array_count(s, count, frame_entry_min_bytes)) return;
        frames.reserve(count);
        for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
            Frame f;
            std::uint32_t entry_version = 0;
            s >> entry_version;
            io::read_string(s, f.name);
            s >> f.uv[0] >> f.uv[1] >> f.uv[2] >> f.uv[3];
            s >> f.size[0] >> f.size[1] >> f.position[0] >> f.position[1];
            if (entry_version == 1) {
                char dropped[16];
                s.read_checked(dropped, sizeof dropped);
            }
            if (s.ok()) frames.push_back(std::move(f));
        }
    } else {
        std::vector<std::string> names;
        s >> names;
        for (std::string& frame_name : names) add_frame(frame_name);
    }
    if (version >= 1) {
        io::read_byte(s, wrap_u);
        io::read_byte(s, wrap_v);
    } else {
        wrap_u = wrap_v = true;
    }
    if (s.ok()) read_controllers(s);
}

void Map::load_textures(AnimationLoaderBase* owner, const std::string& folder, std::int32_t flags) {
    directory = folder;
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    video_file.clear();
    if (kolta::fw::pak_file_exists(folder + name + ".ogv"))
        video_file = name + ".ogv";
    else if (kolta::fw::pak_file_exists(folder + name + ".ivf"))
        video_file = name + ".ivf";

    if (frames.empty()) {
        if (!video_file.empty()) {
            if (std::shared_ptr<VideoTexture> made = make_video_texture(video_file.find(".ogv") != std::string::npos)) {
                const bool loop = Fw::Lower(video_file).find("_loop") != std::string::npos;
                if (loop) made->set_play_mode(VideoTexture::play_loop);
                made->set_alpha_mode(alpha_map);
                made->open(folder + video_file);
                video = std::move(made);
                image = video->image();
                attach_video_controller(loop);
                return;
            }
        }
        if (!name.empty()) image = TextureCache::instance().load(name, folder, owner, flags);
        return;
    }
    frame_images.clear();
    frame_images.reserve(frames.size());
    for (const Frame& f : frames) frame_images.push_back(TextureCache::instance().load(f.name, folder, owner, flags));
    image = frame_images.front();
}

void Map::select_frame(std::int32_t index) {
    if (frame_images.empty()) {
        frame_index = index;
        return;
    }
    if (index < 0 || std::size_t(index) >= frame_images.size()) return;
    frame_index = index;
    image = frame_images[std::size_t(index)];
}

std::shared_ptr<Fw::Image> Map::find_image(const std::string& wanted) const {
    if (!frames.empty()) return nullptr;
    const std::string n = Fw::Lower(wanted), own = Fw::Lower(name);
    if (n == own) return image;
    const std::size_t dot = own.rfind('.');
    if (dot != std::string::npos && n == own.substr(0, dot)) return image;
    return nullptr;
}

bool Map::replace_image(const std::string& wanted, std::shared_ptr<Fw::Image> replacement) {
    if (!frames.empty()) return false;
    const std::string n = Fw::Lower(wanted), own = Fw::Lower(name);
    const std::size_t dot = own.rfind('.');
    if (n != own && (dot == std::string::npos || n != own.substr(0, dot))) return false;
    image = std::move(replacement);
    return true;
}

void Map::set_video_time(float t) {
    if (video) video->set_time(t);
}

void Map::attach_video_controller(bool loop) {
    if (!video) return;
    for (const Ptr<g::Controller>& entry : controllers_) {
        if (dynamic_cast<const MapVideoTextureController*>(entry.get())) {
            remove_controller(entry.get());
            break;
        }
    }
    Ptr<g::Controller> controller(new MapVideoTextureController());
    controller->set_begin_key_time(0);
    controller->set_end_key_time(video->duration());
    controller->cycle = loop ? g::Controller::cycle_loop : g::Controller::cycle_clamp;
    add_controller(std::move(controller));
}

void Map::set_alpha_map(bool alpha) {
    alpha_map = alpha;
    if (video) video->set_alpha_mode(alpha);
}

std::int32_t Map::memory_size() const { return std::int32_t(218 + name.size() + video_file.size()); }

void Map::clear_frames() { frames.clear(); }

void Map::add_frame(const std::string& frame_name) {
    Frame f;
    f.name = frame_name;
    frames.push_back(std::move(f));
}

bool Map::build_frame_quad(std::vector<Fw::TriVertex>& vertices) const {
    if (frame_index < 0 || std::size_t(frame_index) >= frames.size() ||
        std::size_t(frame_index) >= frame_images.size())
        return false;
    const Frame& f = frames[std::size_t(frame_index)];
    const Fw::Image* picture = frame_images[std::size_t(frame_index)].get();
    if (!picture) return false;
    const float w = float(picture->GetWidth()), h = float(picture->GetHeight());
    float x0, y0, x1, y1, left = 0, top = 0, right = 1, bottom = 1;
    if (f.size[0] == 0 && f.size[1] == 0) {
        x0 = -w / 2;
        y0 = -h / 2;
        x1 = w / 2;
        y1 = h / 2;
    } else {
        left = f.uv[0];
        top = f.uv[1];
        right = f.uv[2];
        bottom = f.uv[3];
        x0 = float(f.position[0]) - float(f.size[0]) / 2;
        y0 = float(f.position[1]) - float(f.size[1]) / 2;
        x1 = x0 + (right - left) * w;
        y1 = y0 + (bottom - top) * h;
    }
    auto corner = [](float x, float y, float u, float v) {
        Fw::TriVertex c;
        c.x = x;
        c.y = y;
        c.z = 0;
        c.rhw = 0;
        c.u = c.u2 = u;
        c.v = c.v2 = v;
        c.color = 0;
        return c;
    };
    vertices.resize(6);
    vertices[0] = corner(x0, -y0, left, top);
    vertices[1] = corner(x1, -y0, right, top);
    vertices[2] = corner(x0, -y1, left, bottom);
    vertices[3] = corner(x1, -y1, right, bottom);
    vertices[4] = vertices[2];
    vertices[5] = vertices[1];
    return true;
}

void MapVideoTextureController::update(float t) {
    if (auto* map = dynamic_cast<Map*>(target())) map->set_video_time(t);
}

}  // namespace kolta::fw::a3d
