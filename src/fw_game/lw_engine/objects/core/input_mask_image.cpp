#include "fw_game/lw_engine/objects/core/input_mask_image.h"


#include "framework/image_files/image_lib.h"
#include "framework/images/memory_image.h"
#include "kolta/profiler.h"
#include "resources/app.h"
#include "resources/fw_media.h"
#include "resources/group_resource_manager.h"

namespace kolta::fw_game::lw_engine {

InputMaskImage::~InputMaskImage() = default;

void InputMaskImage::init(Fw::Image& source) {
    kolta::ProfileBlock scope("InputMaskImage::init");
    bits_.clear();
    mName = source.mName;
    mWidth = source.GetWidth();
    mHeight = source.GetHeight();
    const int32_t w = mWidth > 0 ? mWidth : 0, h = mHeight > 0 ? mHeight : 0;
    bit_count_ = uint32_t(w) * uint32_t(h);
    bits_.assign((size_t(bit_count_) + 63) / 64, 0);
    if (bit_count_ == 0) return;
    Fw::Image::Lock lock(&source, Fw::Rect{0, 0, w, h}, 1);
    if (!lock.mBits) {
        // No pixel memory to lock: read pixel by pixel.
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                if (source.get_pixel(x, y).mAlpha != 0) {
                    const size_t index = size_t(x) + size_t(y) * size_t(w);
                    bits_[index >> 6] |= uint64_t(1) << (index & 63);
                }
        return;
    }
    const int32_t pitch_words = (lock.mPitch & ~3) / 4;
    const uint32_t* row = lock.mBits;
    size_t index = 0;
    for (int32_t y = 0; y < h; ++y, row += pitch_words) {
        for (int32_t x = 0; x < w; ++x, ++index)
            if (row[x] >> 24) bits_[index >> 6] |= uint64_t(1) << (index & 63);
    }
}

void InputMaskImage::do_lock(Lock& lock, const Fw::Rect& rect, int32_t) { lock.Set(rect, nullptr, 0); }

Fw::Color InputMaskImage::do_get_pixel(int32_t x, int32_t y) { return Fw::Color(0, 0, 0, bit(x, y) ? 255 : 0); }

std::shared_ptr<Fw::MemoryImage> InputMaskImage::to_image() const {
    if (mWidth <= 0 || mHeight <= 0) return nullptr;
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(mWidth, mHeight);
    uint32_t* bits = image->GetBits();
    for (int32_t y = 0; y < mHeight; ++y)
        for (int32_t x = 0; x < mWidth; ++x) bits[size_t(y) * size_t(mWidth) + size_t(x)] = bit(x, y) ? 0xFF000000u : 0u;
    image->OnBitsChanged();
    return image;
}

const std::string& input_mask_resource_type() {
    static const std::string type = "kolta::fw_game::lw_engine::input_mask_image";
    return type;
}

ResourceInputMask::ResourceInputMask(const std::string& file, const std::string& options) : Resource(file, options) {
    load();
}

ResourceInputMask::~ResourceInputMask() = default;

uint32_t ResourceInputMask::memory_size() const { return mask_ ? uint32_t(mask_->GetMemorySize()) : 0; }

void ResourceInputMask::load() {
    mask_.reset();
    std::shared_ptr<Fw::Image> image = Fw::load_shared_image(file());
    if (!image) {
        if (auto decoded = ImageLib::LoadImageFile(file(), true)) {
            auto memory = std::make_shared<Fw::MemoryImage>();
            memory->mName = file();
            memory->SetBits(decoded->bits.data(), decoded->width, decoded->height, true);
            image = std::move(memory);
        }
    }
    if (image) {
        auto mask = std::make_shared<InputMaskImage>();
        mask->init(*image);
        mask_ = std::move(mask);
    }
    notify_reloaded();
}

std::shared_ptr<resources::Resource> ResourceInputMaskLoader::create(const std::string& path,
                                                                     const std::string& options) {
    return std::make_shared<ResourceInputMask>(path, options);
}

namespace {

resources::ResourceManager* mask_manager() {
    fw::App* app = fw::studio_app();
    if (app && app->group_resource_manager()) return app->group_resource_manager();
    return Fw::GetMediaResourceManager();
}

}  // namespace

void register_input_mask_loader(resources::ResourceManager& manager) {
    manager.register_loader(input_mask_resource_type(), std::make_shared<ResourceInputMaskLoader>());
}

void register_input_mask_loader() {
    if (resources::ResourceManager* manager = mask_manager()) register_input_mask_loader(*manager);
}

std::shared_ptr<InputMaskImage> get_input_mask(const std::string& file_name) {
    resources::ResourceManager* manager = mask_manager();
    if (!manager) return nullptr;
    // Asked of the manager itself: a manager made where a gone one lived must still get it.
    if (!manager->has_loader(input_mask_resource_type())) register_input_mask_loader(*manager);
    auto resource = std::dynamic_pointer_cast<ResourceInputMask>(manager->load(input_mask_resource_type(), file_name, ""));
    return resource ? resource->mask() : nullptr;
}

}  // namespace kolta::fw_game::lw_engine
