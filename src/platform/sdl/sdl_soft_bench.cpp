#include "platform/sdl/sdl_soft_bench.h"

#include <SDL.h>

#include <chrono>
#include <cstddef>
#include <vector>

namespace platform {

namespace {

class SdlSoftSpriteRenderer final : public SoftSpriteRenderer {
public:
    ~SdlSoftSpriteRenderer() override {
        for (SDL_Texture* t : textures_)
            if (t)
                SDL_DestroyTexture(t);
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        if (surface_)
            SDL_FreeSurface(surface_);
    }

    bool start(int width, int height, const std::uint32_t* sprite, int sprite_width, int sprite_height) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_)
            return false;
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_)
            return false;
        // One texture per filter: the scale mode belongs to the texture.
        for (int i = 0; i < 2; ++i) {
            textures_[i] = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             sprite_width, sprite_height);
            if (!textures_[i] || SDL_UpdateTexture(textures_[i], nullptr, sprite, sprite_width * 4) != 0)
                return false;
            SDL_SetTextureScaleMode(textures_[i], i == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        }
        return true;
    }

    void draw_frame(const BenchSprite* sprites, int count, std::uint32_t clear) override {
        SDL_SetRenderDrawColor(renderer_, Uint8(clear >> 16), Uint8(clear >> 8), Uint8(clear), Uint8(clear >> 24));
        SDL_RenderClear(renderer_);
        for (int i = 0; i < count; ++i) {
            const BenchSprite& s = sprites[i];
            SDL_Texture* texture = textures_[s.linear ? 1 : 0];
            SDL_SetTextureBlendMode(texture, s.blend == SpriteBlend::none    ? SDL_BLENDMODE_NONE
                                             : s.blend == SpriteBlend::blend ? SDL_BLENDMODE_BLEND
                                                                             : SDL_BLENDMODE_ADD);
            SDL_FRect to{s.x, s.y, s.size, s.size};
            if (s.angle != 0.0f)
                SDL_RenderCopyExF(renderer_, texture, nullptr, &to, double(s.angle), nullptr, SDL_FLIP_NONE);
            else
                SDL_RenderCopyF(renderer_, texture, nullptr, &to);
        }
        SDL_RenderFlush(renderer_);
    }

    void fill_frame(std::uint32_t color, bool blend) override {
        SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, Uint8(color >> 16), Uint8(color >> 8), Uint8(color), Uint8(color >> 24));
        SDL_RenderFillRect(renderer_, nullptr);
        SDL_RenderFlush(renderer_);
    }

    const std::uint32_t* pixels() const override { return static_cast<const std::uint32_t*>(surface_->pixels); }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* textures_[2] = {nullptr, nullptr};
};

}  // namespace

std::unique_ptr<SoftSpriteRenderer> create_sdl_soft_sprite_renderer(int width, int height,
                                                                    const std::uint32_t* sprite,
                                                                    int sprite_width, int sprite_height) {
    auto renderer = std::make_unique<SdlSoftSpriteRenderer>();
    if (!renderer->start(width, height, sprite, sprite_width, sprite_height))
        return nullptr;
    return renderer;
}

std::int64_t show_bare_sdl_window_frame(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 0;
    std::int64_t shown = 0;
    if (SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                              height, SDL_WINDOW_SHOWN)) {
        if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
            if (SDL_UpdateWindowSurface(window) == 0)
                shown = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
        }
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown;
}

int present_still_sdl_texture(int width, int height, int seconds) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 0;
    int frames = 0;
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                        SDL_TEXTUREACCESS_STREAMING, width, height)
                                    : nullptr;
    if (texture) {
        std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                    0xFF000000u | std::uint32_t(x * 255 / width) << 16 | std::uint32_t(y * 255 / height) << 8;
        SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        SDL_DisplayMode mode{};
        const int rate = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
        const Uint64 frequency = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
        const Uint64 end = start + frequency * Uint64(seconds);
        for (Uint64 now = start; now < end; now = SDL_GetPerformanceCounter()) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {}
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
            ++frames;
            if (!vsync) {
                const Uint64 next = start + frequency * Uint64(frames) / Uint64(rate);
                const Uint64 after = SDL_GetPerformanceCounter();
                if (next > after) SDL_Delay(Uint32((next - after) * 1000 / frequency));
            }
        }
    }
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return frames;
}

}  // namespace platform
