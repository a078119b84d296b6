#pragma once
// What controls that ask for pictures and animations by name need of whoever provides
// them: one operation, load by name, empty for a name it does not know. A screen or a
// scene hands its own loaders to the controls it builds.
#include <memory>
#include <string>

namespace Fw {
class Image;
}

namespace kolta::fw {

namespace a3d {
class Animation;
}

class ImageLoader {
public:
    virtual ~ImageLoader() = default;
    virtual std::shared_ptr<Fw::Image> load(const std::string& name) = 0;
};

class Animation3dLoader {
public:
    virtual ~Animation3dLoader() = default;
    virtual std::shared_ptr<a3d::Animation> load(const std::string& name) = 0;
};

class AnimationLoader {
public:
    virtual ~AnimationLoader() = default;
    virtual std::shared_ptr<a3d::Animation> load(const std::string& name) = 0;
};

}  // namespace kolta::fw
