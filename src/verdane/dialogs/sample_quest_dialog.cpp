#include "verdane/dialogs/sample_quest_dialog.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "framework/image_files/image_lib.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_writer.h"
#include "kolta/fw/a3d/registry.h"
#include "verdane/dialogs/person_spot.h"
#include "verdane/farm/sample_plants.h"

namespace kolta::verdane {

namespace {

constexpr const char* kDialogXml = R"(<?xml version="1.0" encoding="windows-1251"?>
<root>
  <dialogs>
    <location_1>
      <farmer_story pages_count="3">
        <page_1 spots="person; vd_baloon">
          <person person_name="farmer" die_on_page="2" actions="show">
            <show show_time="0.5" alpha="1"/>
          </person>
          <vd_baloon person="farmer" actions="show">
            <show show_time="0.5" alpha="1"/>
          </vd_baloon>
        </page_1>
        <page_2 spots="buttons_baloon" can_skip="false">
          <buttons_baloon person="farmer" button_count="2" actions="show">
            <show show_time="0.5" alpha="1"/>
            <buttons>
              <button.00001>
                <actions actions="set_mark_1">
                  <set_mark_1 name="farmer_helped"/>
                </actions>
              </button.00001>
              <button.00002 can_skip_dialog="true">
                <actions actions="set_mark_1">
                  <set_mark_1 name="farmer_refused"/>
                </actions>
              </button.00002>
            </buttons>
          </buttons_baloon>
        </page_2>
        <page_3 spots="vd_quest_result_spot" can_skip="false">
          <vd_quest_result_spot tooltip_base="root/common/tooltips/quest_result" position="512; 384" dimensions="10; 10"
                                actions="show; move_to_center">
            <show show_time="0.5" alpha="1"/>
            <move_to_center start_time="0"/>
            <result_control items="coin; wing" slot_dimensions="140; 130" text_postion="0; 100" icon_offset="0; 10"
                            font="dialog_text" text_color="90; 60; 30">
              <coin count="25"/>
              <wing count="3"/>
            </result_control>
          </vd_quest_result_spot>
        </page_3>
      </farmer_story>
    </location_1>
  </dialogs>
  <common>
    <locations>
      <location_1>
        <persons>
          <farmer position="40; 420" dimensions="120; 240" height="300" talking_time="4" animation="farmer"/>
        </persons>
        <baloons_persons>
          <farmer position="140; 330" dimensions="20; 20" pointer_offset="24; 150" min_width="260" max_width="320"/>
        </baloons_persons>
        <baloons_persons_buttons>
          <farmer position="140; 330" dimensions="20; 20" pointer_offset="24; 190" min_width="280" max_width="320"/>
        </baloons_persons_buttons>
      </location_1>
    </locations>
  </common>
</root>
)";

const char* const kPictures[] = {"data/game/towns/quests/interface/say_baloon_frame",
                                 "data/game/towns/quests/interface/result_frame",
                                 "data/game/towns/quests/interface/back",
                                 "data/game/towns/quests/result_images/coin",
                                 "data/game/towns/quests/result_images/wing",
                                 "data/game/window_title",
                                 nullptr};

// A rounded frame of cream paper with a brown rim, size × size, for the nine-piece cut.
std::unique_ptr<ImageLib::Image> frame_picture(int size, std::uint32_t paper, std::uint32_t rim) {
    auto image = std::make_unique<ImageLib::Image>(size, size);
    const float half = float(size) / 2.0f;
    const float radius = half - 1.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The distance outside the inner square whose corners are rounded by 8 pixels.
            const float dx = std::max(0.0f, std::abs(float(x) + 0.5f - half) - (radius - 8.0f));
            const float dy = std::max(0.0f, std::abs(float(y) + 0.5f - half) - (radius - 8.0f));
            const float d = std::sqrt(dx * dx + dy * dy);
            image->Row(y)[x] = d > 8.0f ? 0u : d > 5.5f ? rim : paper;
        }
    return image;
}

template <class Inside>
std::unique_ptr<ImageLib::Image> icon(int width, int height, std::uint32_t argb, Inside inside) {
    auto image = std::make_unique<ImageLib::Image>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->Row(y)[x] =
                inside((float(x) + 0.5f) / float(width) - 0.5f, (float(y) + 0.5f) / float(height) - 0.5f) ? argb : 0u;
    return image;
}

}  // namespace

const char* sample_quest_dialog_xml() { return kDialogXml; }

const char* const* sample_dialog_picture_names() { return kPictures; }

std::unique_ptr<ImageLib::Image> sample_dialog_picture(const std::string& name) {
    if (name == kPictures[0]) return frame_picture(48, 0xFFFFF6DCu, 0xFF7A4E24u);
    if (name == kPictures[1]) return frame_picture(48, 0xFFF4E7C4u, 0xFF4F7A2Cu);
    if (name == kPictures[2])
        return icon(96, 96, 0xFFE2D3A8u, [](float u, float v) { return u * u + v * v < 0.24f; });
    if (name == kPictures[3])
        return icon(64, 64, 0xFFE8B830u, [](float u, float v) { return u * u + v * v < 0.16f; });
    if (name == kPictures[4])
        return icon(128, 64, 0xFFE8ECF4u, [](float u, float v) { return (u + 0.1f) * (u + 0.1f) * 0.6f + v * v * 2.5f < 0.1f; });
    if (name == kPictures[5])
        return icon(320, 60, 0xFF6B8E3Au, [](float u, float v) { return std::abs(u) < 0.48f && std::abs(v) < 0.4f; });
    return nullptr;
}

std::unique_ptr<ImageLib::Image> sample_farmer_picture(bool talking) {
    constexpr int width = 60, height = 120;
    auto image = std::make_unique<ImageLib::Image>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float dx = float(x) - 29.5f, dy = float(y) - 22.0f;
            const bool head = dx * dx + dy * dy < 300.0f;
            const bool hat = y < 12 && std::abs(dx) < 26.0f && y > 4;
            const bool mouth = talking ? (dx * dx + (dy - 8) * (dy - 8) < 16.0f) : (std::abs(dy - 8) < 1.0f && std::abs(dx) < 5);
            const bool body = y >= 40 && std::abs(dx) < 14.0f + float(y - 40) * 0.15f;
            std::uint32_t colour = 0u;
            if (body) colour = 0xFF3D6BA8u;
            if (head) colour = 0xFFF2C9A0u;
            if (head && mouth) colour = 0xFF7A2020u;
            if (hat) colour = 0xFFC8A040u;
            image->Row(y)[x] = colour;
        }
    return image;
}

std::unique_ptr<fw::a3d::Animation> sample_farmer_animation(bool talking) {
    return make_sample_plant_animation(120, 240, talking ? "farmer_talk.png" : "farmer.png");
}

bool write_sample_quest_dialog(const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    const fs::path xml = fs::path(folder) / "xml" / "locations" / "quest_dialogs_location_1.xml";
    fs::create_directories(xml.parent_path(), ignored);
    {
        std::ofstream out(xml, std::ios::binary | std::ios::trunc);
        out << kDialogXml;
        if (!out) {
            error = "cannot write " + xml.string();
            return false;
        }
    }
    for (const char* const* name = kPictures; *name; ++name) {
        const fs::path file = fs::path(folder) / (std::string(*name) + ".png");
        fs::create_directories(file.parent_path(), ignored);
        if (!ImageLib::SavePng(file.string(), *sample_dialog_picture(*name))) {
            error = "cannot write " + file.string();
            return false;
        }
    }
    fw::a3d::register_a3d_classes();
    const fs::path talkers = fs::path(folder) / kTalkerFolder;
    fs::create_directories(talkers, ignored);
    for (const bool talking : {false, true}) {
        const std::string stem = talking ? "farmer_talk" : "farmer";
        if (!fw::a3d::save_animation_file((talkers / (stem + ".a3d")).string(), *sample_farmer_animation(talking), error))
            return false;
        const std::string texture = (talkers / (stem + ".png")).string();
        if (!ImageLib::SavePng(texture, *sample_farmer_picture(talking))) {
            error = "cannot write " + texture;
            return false;
        }
    }
    return true;
}

}  // namespace kolta::verdane
