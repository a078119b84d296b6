#pragma once
// Images and image fonts shared by file name through the resource manager: every user
// of a file holds the same image or font object, and an edited file is read again into
// that same object.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/file_watch.h"
#include "resources/resource.h"

namespace Fw {

class Image;
class Font;

class ResourceImage : public kolta::resources::Resource {
public:
    ResourceImage(const std::string& file, const std::string& options);
    ~ResourceImage() override;

    uint32_t memory_size() const override;
    bool is_empty() const override;
    bool is_data_used() const override;
    void reload_if_changed() override;
    // Decodes the file again into the same image; a failed decode changes nothing.
    void reload();

    const std::shared_ptr<Image>& image() const { return mImage; }

private:
    std::shared_ptr<Image> mImage;
    FileWatch mColorWatch;
    FileWatch mAlphaWatch;
};

class ResourceFont : public kolta::resources::Resource {
public:
    ResourceFont(const std::string& file, const std::string& options);
    ~ResourceFont() override;

    uint32_t memory_size() const override;
    bool is_empty() const override;
    bool is_data_used() const override;
    void reload_if_changed() override;
    void reload();

    const std::shared_ptr<Font>& font() const { return mFont; }

private:
    std::shared_ptr<Font> mFont;
    FileWatch mWatch;
};

class ResourceImageLoader : public kolta::resources::ResourceLoader {
public:
    std::shared_ptr<kolta::resources::Resource> create(const std::string& path,
                                                       const std::string& options) override;
};

class ResourceFontLoader : public kolta::resources::ResourceLoader {
public:
    std::shared_ptr<kolta::resources::Resource> create(const std::string& path,
                                                       const std::string& options) override;
};

// The manager through which the lookups below load; not owned. The application sets it
// when it makes its resource manager and clears it before destroying that.
void SetMediaResourceManager(kolta::resources::ResourceManager* manager);
kolta::resources::ResourceManager* GetMediaResourceManager();
// Registers the two loaders under "fw::image" and "fw::font".
void RegisterMediaLoaders(kolta::resources::ResourceManager& manager);

// Null when no manager is set or the file gives no image (or font).
std::shared_ptr<Image> load_shared_image(const std::string& file_name);
std::shared_ptr<Font> load_shared_font(const std::string& file_name);
// A new image font of its own, not shared, from a descriptor file; null when the file is
// not there.
std::shared_ptr<Font> make_image_font(const std::string& file_name);

}  // namespace Fw
