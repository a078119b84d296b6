#include "kolta/fw/a3d/registry.h"

#include <memory>

#include "kolta/factory.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/map.h"
#include "kolta/fw/a3d/method_controllers.h"
#include "kolta/fw/a3d/resource_a3d.h"
#include "kolta/fw/a3d/texture_controllers.h"
#include "kolta/fw/a3d/visibility_controller.h"
#include "kolta/fw/a3d/texture_cache.h"
#include "resources/app.h"
#include "resources/group_resource_manager.h"
#include "resources/resource.h"

namespace kolta::fw::a3d {

namespace {

template <class T>
void current_name(const char* name) {
    static Factory<T, 3> factory(name);
}

// Each older name needs a factory object of its own, hence the tag.
template <class T, int N>
void older_name(const char* name) {
    static Factory<T, 3> factory(name, factory_alias);
}

#define A3D_METHOD(obj, type, method, type_name) \
    "class kolta::g::MethodLinearController<class kolta::fw::a3d::" obj "," type ",{public: void __thiscall kolta::fw::a3d::" obj "::" method "(" type_name "),0}>"
#define A3D_METHOD64(obj, type, method, type_name) \
    "class kolta::g::MethodLinearController<class kolta::fw::a3d::" obj "," type ",{public: void __cdecl kolta::fw::a3d::" obj "::" method "(" type_name ") __ptr64,0}>"

}  // namespace

void register_a3d_classes() {
    static const bool done = [] {
        current_name<Material>("class kolta::fw::a3d::Material");
        current_name<FloatTrack>("class kolta::g::LinearInterpolator<struct kolta::g::LinearKey<float> >");
        current_name<MeshMorph>("class kolta::fw::a3d::MeshMorph");
        current_name<TextureTransformationController>("class kolta::fw::a3d::TextureTransformationController");
        current_name<TextureAnimationController>("class kolta::fw::a3d::TextureAnimationController");
        current_name<TextureSequence>("class kolta::fw::a3d::TextureSequence");
        current_name<TextureSwitcher>("class kolta::fw::a3d::TextureSwitcher");
        current_name<g::Vector3Track>(
            "class kolta::g::LinearInterpolator<struct kolta::g::LinearKey<class kolta::math::Vector3<float> > >");
        current_name<g::QuaternionTrack>(
            "class kolta::g::LinearInterpolator<struct kolta::g::LinearKey<class kolta::math::Quaternion<float> > >");
        current_name<DiscreteTextureTransformationController>(
            "class kolta::fw::a3d::DiscreteTextureTransformationController");
        current_name<g::DiscreteVector3Track>(
            "class kolta::g::DiscreteInterpolator<struct kolta::g::DiscreteKey<class kolta::math::Vector3<float> > >");
        current_name<g::DiscreteQuaternionTrack>(
            "class kolta::g::DiscreteInterpolator<struct kolta::g::DiscreteKey<class kolta::math::Quaternion<float> > >");
        current_name<g::LinearInterpolator<g::LinearFloatKey>>(
            "class kolta::g::LinearInterpolator<struct kolta::g::LinearFloatKey>");
        current_name<Map>("class kolta::fw::a3d::Map");
        current_name<CameraSwitch>(
            "class kolta::g::DiscreteInterpolator<struct kolta::g::DiscreteKey<class std::basic_string<char,struct "
            "std::char_traits<char>,class std::allocator<char> > > >");
        current_name<Camera>("class kolta::fw::a3d::Camera");
        current_name<g::DiscreteInterpolator<g::DiscreteFloatKey>>(
            "class kolta::g::DiscreteInterpolator<struct kolta::g::DiscreteFloatKey>");
        current_name<Fog>("class kolta::fw::a3d::Fog");
        current_name<MapVideoTextureController>("class kolta::fw::a3d::MapVideoTextureController");

        current_name<MaterialColorController>(
            A3D_METHOD("Material", "struct kolta::fw::a3d::RgbaF", "set_diffuse_color", "struct kolta::fw::a3d::RgbaF"));
        older_name<MaterialColorController, 1>(
            A3D_METHOD("Material", "struct kolta::g::RgbaF", "set_diffuse_color", "struct kolta::g::RgbaF"));
        older_name<MaterialColorController, 2>(
            A3D_METHOD64("Material", "struct kolta::fw::a3d::RgbaF", "set_diffuse_color", "struct kolta::fw::a3d::RgbaF"));
        current_name<ColorTrack>("class kolta::g::LinearInterpolator<struct kolta::g::LinearKey<struct kolta::fw::a3d::RgbaF> >");
        older_name<ColorTrack, 1>("class kolta::g::LinearInterpolator<struct kolta::g::LinearKey<struct kolta::g::RgbaF> >");
        current_name<FogColorController>(
            A3D_METHOD("Fog", "struct kolta::fw::a3d::RgbaF", "set_color", "struct kolta::fw::a3d::RgbaF"));
        older_name<FogColorController, 1>(A3D_METHOD("Fog", "struct kolta::g::RgbaF", "set_color", "struct kolta::g::RgbaF"));
        older_name<FogColorController, 2>(
            A3D_METHOD64("Fog", "struct kolta::fw::a3d::RgbaF", "set_color", "struct kolta::fw::a3d::RgbaF"));
        current_name<VisibilityController>("class kolta::fw::a3d::VisibilityController");
        older_name<VisibilityController, 1>("class kolta::g::VisibilityController");
        current_name<DiscreteVisibilityController>("class kolta::fw::a3d::DiscreteVisibilityController");
        older_name<DiscreteVisibilityController, 1>("class kolta::g::DiscreteVisibilityController");
        current_name<MorphTimeController>(A3D_METHOD("MeshMorph", "float", "set_morph_time", "float"));
        older_name<MorphTimeController, 1>(A3D_METHOD64("MeshMorph", "float", "set_morph_time", "float"));
        current_name<MaterialAlphaController>(A3D_METHOD("Material", "float", "set_alpha", "float"));
        older_name<MaterialAlphaController, 1>(A3D_METHOD64("Material", "float", "set_alpha", "float"));
        current_name<FogDensityController>(A3D_METHOD("Fog", "float", "set_density", "float"));
        older_name<FogDensityController, 1>(A3D_METHOD64("Fog", "float", "set_density", "float"));
        current_name<CameraFovController>(A3D_METHOD("Camera", "float", "set_fov", "float"));
        older_name<CameraFovController, 1>(A3D_METHOD64("Camera", "float", "set_fov", "float"));
        return true;
    }();
    (void)done;
}

void register_a3d(resources::ResourceManager& manager) {
    register_a3d_classes();
    manager.register_loader(ResourceA3d::type_name, std::make_shared<ResourceA3dLoader>());
}

void register_a3d(App& app) {
    if (resources::GroupResourceManager* manager = app.group_resource_manager())
        register_a3d(*manager);
    else
        register_a3d_classes();
    app.add_shutdown_step(release_pixel_probe);
    app.add_shutdown_step([] { TextureCache::instance().clear(); });
}

}  // namespace kolta::fw::a3d
