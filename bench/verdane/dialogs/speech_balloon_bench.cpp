// A three-line speech balloon rendered into its cached picture (the frame cut into its nine
// pieces, the text wrapped and drawn, the picture made), beside drawing that cached
// picture at the balloon's alpha into a 1024 x 768 screen, which is what every frame does
// while nothing changes (x_anchor).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/io/stream.h"
#include "properties/property_manager_selecter.h"
#include "verdane/dialogs/vd_dialog_page_baloon_spot.h"

namespace {

class Resources : public kolta::fw_game::gui::DialogResources {
public:
    void save(kolta::io::OStream& s) const override { s << uint32_t{0}; }
    void load(kolta::io::IStream& s) override {
        uint32_t version = 0;
        s >> version;
    }
    std::shared_ptr<Fw::Image> image(const std::string&, bool) override { return frame; }
    std::shared_ptr<kolta::fw::a3d::Animation> animation(const std::string&, bool) override { return nullptr; }
    std::shared_ptr<Fw::Font> font(const std::string&, bool) override { return box; }
    void release_resource(const std::string&, bool) override {}

    std::shared_ptr<Fw::Image> frame = a3d_test::solid_image(48, 48, 0xFFFFF6DCu);
    std::shared_ptr<Fw::Font> box = std::make_shared<gui_test::BoxFont>(8, 16, 12);
};

// The dialog with its balloon (no skin: the text key is the text), the frame's layout in
// the common database.
void databases(kolta::fw::PropertyManagerSelecter& selecter) {
    kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
    const std::pair<const char*, const char*> files[] = {
        {"d", R"(<root><dlg><page_1><vd_baloon position="300; 300" dimensions="20; 20" min_width="200"
                 max_width="260" tooltip_base="root/frame" default_text_base="false"
                 text_key="The bugs came back in the night and ate half of my pears. Will you help me keep them off?"/>
                 </page_1></dlg></root>)"},
        {kolta::fw::common_property_manager_id,
         R"(<root><frame frame_image="frame"><border left="16" top="16" right="16" bottom="16"/>
            <padding left="18" top="14" right="18" bottom="14"/></frame></root>)"},
        {kolta::fw::lang_property_manager_id, "<root/>"}};
    for (const auto& [id, text] : files) {
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("speech_balloon_bench_" + std::to_string(::getpid()) + "_" + id + ".xml"))
                                     .string();
        std::ofstream(path, std::ios::trunc) << text;
        selecter.register_property_manager(id, path);
        std::filesystem::remove(path);
    }
}

void BM_ThreeLineBalloonRenderedBesideItsPictureDrawn(benchmark::State& state) {
    Fw::InitTriangleFillers();
    kolta::fw::PropertyManagerSelecter selecter;
    databases(selecter);
    Resources resources;
    kolta::verdane::VDDialogPageBaloonSpot balloon(&resources, nullptr, "root/dlg/page_1/vd_baloon", "d", false,
                                                   "location_1", nullptr);
    balloon.set_alpha(0.8f);
    Fw::MemoryImage screen;
    screen.Create(1024, 768);
    Fw::Graphics g(&screen);
    const auto& first = balloon.image();
    if (!first || first->GetHeight() < 3 * 16) state.SkipWithError("the balloon has fewer than three lines");
    bench::run_against_anchor_cpu(
        state,
        [&] {
            balloon.drop_image();
            benchmark::DoNotOptimize(balloon.image().get());
        },
        [&] { balloon.on_draw(&g); });
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
}
BENCHMARK(BM_ThreeLineBalloonRenderedBesideItsPictureDrawn)->UseManualTime();

}  // namespace
