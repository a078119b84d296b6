#include "resources/fw_media.h"

#include <atomic>

#include "framework/fonts/image_font.h"
#include "framework/fw_app_base.h"
#include "framework/image_files/atlas_link_registry.h"
#include "framework/image_files/image_lib.h"
#include "framework/images/memory_image.h"
#include "framework/paks/pak_interface.h"
#include "kolta/file_helpers.h"
#include "kolta/log_channels.h"

namespace Fw {

namespace {

std::atomic<kolta::resources::ResourceManager*> g_media_manager{nullptr};

bool purge_setting() {
    FwAppBase* app = GetApp();
    return app != nullptr && app->purge_bits_;
}

void apply_purge_setting(MemoryImage& image) {
    if (purge_setting()) {
        image.PurgeBits();
    } else {
        image.mPurgeRequested = false;
    }
}

// Font layers share their images like everyone else; descriptor errors go to the log.
class SharedFontHost : public FontDataHost {
public:
    std::shared_ptr<Image> GetSharedImage(const std::string& path) override { return load_shared_image(path); }
    void ShowError(const std::string& text) override { kolta::channels::error().stream() << text << std::endl; }
};

SharedFontHost& font_host() {
    static SharedFontHost host;
    return host;
}

}  // namespace

ResourceImage::ResourceImage(const std::string& file, const std::string& options) : Resource(file, options) {
    // Images cut from an atlas texture are not watched.
    if (auto atlas = AtlasLinkRegistry::Instance().get_image(file, true)) {
        mImage = std::move(atlas);
        return;
    }
    std::unique_ptr<ImageLib::Image> decoded = ImageLib::LoadImageFile(file, true);
    if (decoded) {
        auto image = std::make_shared<MemoryImage>();
        image->mName = file;
        image->SetBits(decoded->bits.data(), decoded->width, decoded->height, true);
        apply_purge_setting(*image);
        mImage = std::move(image);
    }
    ImageLib::ImageFiles files = ImageLib::ResolveImageFiles(file, true);
    mColorWatch.SetCallback([this] { reload(); });
    mAlphaWatch.SetCallback([this] { reload(); });
    mColorWatch.SetFileName(files.image);
    mAlphaWatch.SetFileName(files.alpha);
}

ResourceImage::~ResourceImage() = default;

uint32_t ResourceImage::memory_size() const {
    return mImage ? static_cast<uint32_t>(mImage->GetMemorySize()) : 0;
}

bool ResourceImage::is_empty() const { return mImage == nullptr; }

bool ResourceImage::is_data_used() const { return mImage == nullptr || mImage.use_count() > 1; }

void ResourceImage::reload_if_changed() {
    mColorWatch.Poll();
    mAlphaWatch.Poll();
}

void ResourceImage::reload() {
    auto* image = dynamic_cast<MemoryImage*>(mImage.get());
    if (image == nullptr || image->GetAtlasParent() != nullptr) return;
    std::unique_ptr<ImageLib::Image> decoded = ImageLib::LoadImageFile(file(), true);
    if (!decoded) return;
    image->SetBits(decoded->bits.data(), decoded->width, decoded->height, true);
    apply_purge_setting(*image);
    notify_reloaded();
}

ResourceFont::ResourceFont(const std::string& file, const std::string& options) : Resource(file, options) {
    mFont = make_image_font(file);
    if (!mFont) return;
    mWatch.SetCallback([this] { reload(); });
    mWatch.SetFileName(file);
}

ResourceFont::~ResourceFont() = default;

uint32_t ResourceFont::memory_size() const { return mFont ? static_cast<uint32_t>(mFont->GetMemorySize()) : 0; }

bool ResourceFont::is_empty() const { return mFont == nullptr; }

bool ResourceFont::is_data_used() const { return mFont.use_count() > 1; }

void ResourceFont::reload_if_changed() { mWatch.Poll(); }

void ResourceFont::reload() {
    auto* font = dynamic_cast<ImageFont*>(mFont.get());
    if (font == nullptr) return;
    font->ReloadData();
    notify_reloaded();
}

std::shared_ptr<kolta::resources::Resource> ResourceImageLoader::create(const std::string& path,
                                                                        const std::string& options) {
    return std::make_shared<ResourceImage>(path, options);
}

std::shared_ptr<kolta::resources::Resource> ResourceFontLoader::create(const std::string& path,
                                                                       const std::string& options) {
    return std::make_shared<ResourceFont>(path, options);
}

void SetMediaResourceManager(kolta::resources::ResourceManager* manager) { g_media_manager = manager; }

kolta::resources::ResourceManager* GetMediaResourceManager() { return g_media_manager; }

void RegisterMediaLoaders(kolta::resources::ResourceManager& manager) {
    manager.register_loader("fw::image", std::make_shared<ResourceImageLoader>());
    manager.register_loader("fw::font", std::make_shared<ResourceFontLoader>());
}

std::shared_ptr<Image> load_shared_image(const std::string& file_name) {
    kolta::resources::ResourceManager* manager = g_media_manager;
    if (manager == nullptr) return nullptr;
    auto resource = std::dynamic_pointer_cast<ResourceImage>(manager->load("fw::image", file_name, ""));
    return resource ? resource->image() : nullptr;
}

std::shared_ptr<Font> load_shared_font(const std::string& file_name) {
    kolta::resources::ResourceManager* manager = g_media_manager;
    if (manager == nullptr) return nullptr;
    auto resource = std::dynamic_pointer_cast<ResourceFont>(manager->load("fw::font", file_name, ""));
    return resource ? resource->font() : nullptr;
}

std::shared_ptr<Font> make_image_font(const std::string& file_name) {
    PakInterface* pak = GetPakInterface();
    const bool exists = pak != nullptr ? pak->FileExists(file_name) : kolta::file_exists(file_name);
    if (!exists) return nullptr;
    return std::make_shared<ImageFont>(&font_host(), file_name);
}

}  // namespace Fw
