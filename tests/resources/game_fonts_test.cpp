#include <gtest/gtest.h>

#include <string>

#include "framework/fonts/image_font.h"
#include "framework/images/image.h"
#include "framework/paks/pak_interface.h"
#include "resources/fw_media.h"
#include "resources/group_resource_manager.h"

namespace {

// The game's title font as the game finds it: the descriptor and its alphabet read from
// the built "main.pak" through the shared font and image resources.
TEST(GameFonts, TheTitleFontLoadsFromTheGameArchive) {
    ASSERT_TRUE(GlobalPakInterface().MountPak(std::string(KOLTA_BUILD_DIR) + "/game/main.pak"));
    kolta::resources::GroupResourceManager manager;
    Fw::RegisterMediaLoaders(manager);
    Fw::SetMediaResourceManager(&manager);
    auto font = Fw::load_shared_font("fonts/verdane_title.txt");
    ASSERT_NE(font, nullptr);
    auto* image_font = dynamic_cast<Fw::ImageFont*>(font.get());
    ASSERT_NE(image_font, nullptr);
    ASSERT_TRUE(image_font->data()->initialised);
    EXPECT_GT(font->StringWidth(std::wstring(L"Verdane 2")), 100);
    // A shadow layer under the face, both on the packed alphabet.
    ASSERT_EQ(image_font->active_layers().size(), 2u);
    for (const Fw::ActiveFontLayer& layer : image_font->active_layers()) {
        ASSERT_NE(layer.image, nullptr);
        EXPECT_EQ(layer.image->GetWidth(), 256);
    }
    Fw::SetMediaResourceManager(nullptr);
}

}  // namespace
