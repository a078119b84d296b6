#include "kolta/fw/a3d/animation_writer.h"

#include "kolta/fw/a3d/texture_controllers.h"
#include "kolta/io/array_io.h"
#include "kolta/io/fstream.h"
#include "kolta/io/ptr_io.h"

namespace kolta::fw::a3d {

namespace {

void write_vertices(io::OStream& s, const std::vector<MeshVertex>& vertices) {
    s << std::uint32_t(vertices.size());
    for (const MeshVertex& v : vertices) s << std::uint32_t(0) << v.x << v.y << v.z << v.u << v.v << v.color;
}

void write_indices(io::OStream& s, const std::vector<std::uint16_t>& indices, bool wide) {
    s << std::uint32_t(indices.size());
    for (std::uint16_t index : indices) {
        if (wide)
            io::write_u16(s, index);
        else
            s << std::uint32_t(index);
    }
}

// The controller list of a controlled object, through its own record writer.
void write_controllers(io::OStream& s, const g::ControlledObj& object) { object.g::ControlledObj::save(s); }

}  // namespace

void write_mesh(io::OStream& s, const Mesh& mesh, std::uint32_t version) {
    s << version;
    write_indices(s, mesh.indices, version >= 2);
    write_vertices(s, mesh.vertices);
    if (version >= 1) s << mesh.center.x << mesh.center.y << mesh.center.z;
}

void write_morph(io::OStream& s, const MeshMorph& morph, std::uint32_t version) {
    s << version;
    if (version == 0) return;
    s << std::uint32_t(morph.frames.size());
    for (const auto& frame : morph.frames) write_vertices(s, frame);
    morph.keys.save(s);
    write_indices(s, morph.indices, version >= 3);
    if (version >= 2) {
        s << std::uint32_t(morph.centers.size());
        for (const auto& c : morph.centers) s << c.x << c.y << c.z;
    }
    write_controllers(s, morph);
}

void write_material(io::OStream& s, const Material& material, std::uint32_t version) {
    s << version;
    if (version <= 5) io::write_string(s, material.diffuse_map.name);
    s << material.alpha;
    if (version >= 1) s << material.draw_mode;
    if (version >= 2 && version <= 5) {
        std::vector<std::string> names;
        for (const Map::Frame& f : material.diffuse_map.frames) names.push_back(f.name);
        s << names;
    }
    write_controllers(s, material);
    if (version >= 4) {
        const Fw::Color& c = material.diffuse_color;
        s << std::uint32_t(0) << c.mRed << c.mGreen << c.mBlue;
    }
    if (version >= 5) io::write_byte(s, material.two_sided);
    if (version >= 6) {
        material.diffuse_map.save(s);
        material.opacity_map.save(s);
    }
}

void write_object(io::OStream& s, const Object& object, const RecordVersions& versions) {
    const std::uint32_t v = versions.object;
    s << v;
    write_mesh(s, object.mesh, versions.mesh);
    write_morph(s, object.morph, versions.morph);
    write_material(s, object.material, versions.material);
    object.transformation.save(s);
    if (v >= 1 && v <= 6) {
        g::TransformationController().save(s);
        io::write_byte(s, std::uint8_t(0));
    }
    if (v >= 2 && v <= 5) s << Ptr<TextureAnimationController>();
    if (v >= 3) {
        s << object.depth_bias;
        io::write_string(s, object.pivot_node);
    }
    if (v >= 4) io::write_string(s, object.name);
    if (v >= 5) s << object.kind;
    if (v >= 6) {
        s << object.visibility;
        write_controllers(s, object);
    }
}

void write_animation(io::OStream& s, const Animation& animation, const RecordVersions& versions) {
    const std::uint32_t v = versions.animation;
    s << v << std::uint32_t(animation.objects.size());
    for (const auto& object : animation.objects) write_object(s, *object, versions);
    if (v >= 1) {
        s << std::uint32_t(animation.nodes.size());
        for (const auto& [name, node] : animation.nodes) {
            io::write_string(s, name);
            node.save(s);
        }
    }
    if (v == 2) {
        auto it = animation.cameras.find("camera_1");
        const bool has_camera = it != animation.cameras.end() && it->second;
        io::write_byte(s, has_camera);
        if (has_camera) it->second->save(s);
    }
    if (v >= 3) {
        s << std::uint32_t(animation.cameras.size());
        for (const auto& [name, camera] : animation.cameras) {
            io::write_string(s, name);
            s << camera;
        }
        s << animation.camera_switch;
    }
    if (v >= 4) io::write_byte(s, animation.draw_3d);
    if (v >= 6) s << animation.reference_size[0] << animation.reference_size[1];
    if (v >= 7) animation.fog.save(s);
}

void write_sound_list(io::OStream& s, const std::vector<Animation::SoundInfo>& cues, bool loop) {
    s << std::uint32_t(3) << std::uint32_t(cues.size());
    for (const Animation::SoundInfo& cue : cues) {
        s << std::uint32_t(3);
        io::write_string(s, cue.name);
        s << cue.start_time;
        io::write_byte(s, cue.loop);
        io::write_byte(s, cue.fade_in);
        s << cue.stop_time;
    }
    io::write_byte(s, loop);
}

namespace {

template <class Write>
bool save_file(const std::string& path, std::string& message, Write&& write) {
    io::OFStream out(path);
    if (!out.is_open()) {
        message = "cannot write " + path;
        return false;
    }
    write(out);
    out.close();
    if (!out.ok()) {
        message = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

bool save_animation_file(const std::string& path, const Animation& animation, std::string& message) {
    return save_file(path, message, [&](io::OStream& s) { write_animation(s, animation); });
}

bool save_sound_list_file(const std::string& path, const std::vector<Animation::SoundInfo>& cues, bool loop,
                          std::string& message) {
    return save_file(path, message, [&](io::OStream& s) { write_sound_list(s, cues, loop); });
}

}  // namespace kolta::fw::a3d
