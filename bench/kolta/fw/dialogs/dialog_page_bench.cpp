// A dialog page of 20 spots (images, colour fields, texts) updated and drawn beside its
// anchor, the same pictures, fills and texts drawn straight through the drawing context; the counter x_anchor is the page's time
// over the anchor's.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/fw/dialogs/dialog_page.h"
#include "kolta/fw/gui/skins/sys_fonts.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "properties/property_manager_selecter.h"

namespace {

constexpr int kImages = 8;
constexpr int kColors = 6;
constexpr int kTexts = 6;
const wchar_t* const kText = L"Welcome to the farm";

std::shared_ptr<Fw::MemoryImage> solid(int width, int height, uint32_t argb) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(width, height);
    for (int i = 0; i < width * height; ++i) image->GetBits()[i] = argb;
    image->OnBitsChanged();
    return image;
}

class Resources final : public kolta::fw_game::gui::DialogResources {
public:
    void save(kolta::io::OStream&) const override {}
    void load(kolta::io::IStream&) override {}
    std::shared_ptr<Fw::Image> image(const std::string&, bool) override { return picture; }
    std::shared_ptr<kolta::fw::a3d::Animation> animation(const std::string&, bool) override { return nullptr; }
    std::shared_ptr<Fw::Font> font(const std::string&, bool) override { return text_font; }
    void release_resource(const std::string&, bool) override {}
    std::shared_ptr<Fw::Image> picture = solid(64, 64, 0xC0FF8040u);
    std::shared_ptr<Fw::Font> text_font = kolta::fw::sys_fonts().get("Arial", 14);
};

std::string page_xml() {
    std::string spots, nodes;
    for (int i = 0; i < kImages; ++i) {
        spots += "image_" + std::to_string(i) + "; ";
        nodes += "<image_" + std::to_string(i) + " image=\"p\" position=\"" + std::to_string(i * 90) + "; 40\" actions=\"show\"><show/></image_" + std::to_string(i) + ">";
    }
    for (int i = 0; i < kColors; ++i) {
        spots += "color_" + std::to_string(i) + "; ";
        nodes += "<color_" + std::to_string(i) + " position=\"" + std::to_string(i * 90) + "; 200\" dimensions=\"80; 60\" actions=\"show\"><show/></color_" + std::to_string(i) + ">";
    }
    for (int i = 0; i < kTexts; ++i) {
        spots += "text_" + std::to_string(i) + "; ";
        nodes += "<text_" + std::to_string(i) + " text_key=\"Welcome to the farm\" position=\"" + std::to_string(i * 150) + "; 400\" dimensions=\"150; 30\" actions=\"show\"><show/></text_" + std::to_string(i) + ">";
    }
    return "<root><d><page_1 spots=\"" + spots + "\">" + nodes + "</page_1></d></root>";
}

void BM_DialogPageOf20SpotsUpdatedAndDrawn(benchmark::State& state) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("dialog_page_bench_" + std::to_string(std::uint64_t(::getpid())) + ".xml")).string();
    std::ofstream(file, std::ios::trunc) << page_xml();
    kolta::fw::PropertyManagerSelecter selecter;
    kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
    selecter.register_property_manager("d", file)->set_read_only();
    const std::string empty = file + ".empty.xml";
    std::ofstream(empty, std::ios::trunc) << "<root/>";
    selecter.register_property_manager(kolta::fw::lang_property_manager_id, empty)->set_read_only();
    auto resources = std::make_shared<Resources>();
    {
        kolta::fw_game::gui::DialogControl control(nullptr, resources, nullptr, "root/d", "d", nullptr, nullptr, false, 0);
        auto target = solid(1024, 768, 0xFF000000u);
        Fw::Graphics g(target.get());
        control.update(0);
        control.update(0);
        bench::run_against_anchor(
            state,
            [&] {
                control.update(0.016f);
                control.on_draw(&g);
            },
            [&] {
                for (int i = 0; i < kImages; ++i) kolta::fw::draw_image_alpha(resources->picture.get(), &g, i * 90, 40, 1.0f);
                for (int i = 0; i < kColors; ++i) {
                    g.SetColor(Fw::Color(0, 0, 0, 150));
                    g.FillRect(i * 90, 200, 80, 60);
                }
                g.SetFont(resources->text_font);
                g.SetColor(Fw::Color(0, 0, 0, 255));
                for (int i = 0; i < kTexts; ++i) g.DrawString(kText, i * 150 + 10, 420);
                benchmark::ClobberMemory();
            });
    }
    selecter.unregister_property_manager("d");
    selecter.unregister_property_manager(kolta::fw::lang_property_manager_id);
    std::filesystem::remove(empty);
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
    std::filesystem::remove(file);
    state.SetItemsProcessed(state.iterations() * (kImages + kColors + kTexts));
}
BENCHMARK(BM_DialogPageOf20SpotsUpdatedAndDrawn)->UseManualTime();

}  // namespace
