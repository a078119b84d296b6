// One frame of a page of 50 image objects whose alpha controllers all run a fade: every
// object's update and draw, beside 50 plain colourised draws of the same 32 x 32 picture
// at the same places.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/dialogs/base_dialog_control.h"
#include "kolta/fw/dialogs/dialog_object_controllers.h"
#include "properties/property_manager_selecter.h"

namespace {

namespace dialogs = kolta::fw::dialogs;

constexpr int kObjects = 50;
constexpr const char* kManager = "bench_control_dialogs";

std::shared_ptr<Fw::MemoryImage> picture() {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(32, 32);
    uint32_t* bits = image->GetBits();
    for (int i = 0; i < 32 * 32; ++i) bits[i] = 0xFFC08040u;
    image->OnBitsChanged();
    return image;
}

class Resources : public dialogs::BaseDialogResources {
public:
    std::shared_ptr<Fw::Image> image(const std::string&, const std::string&) override { return image_; }
    std::shared_ptr<kolta::fw::a3d::Animation> animation(const std::string&, const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<Fw::Font> font(const std::string&, const std::string&) override { return nullptr; }
    std::shared_ptr<Fw::MemoryImage> image_ = picture();
};

class Page : public dialogs::BaseDialogPage {
public:
    using BaseDialogPage::BaseDialogPage;
    std::vector<std::string> event_kinds() const override { return {}; }
};

class Control : public dialogs::BaseDialogControl {
public:
    explicit Control(std::shared_ptr<Resources> resources)
        : BaseDialogControl("root/dlg", kManager, nullptr, nullptr, nullptr, std::move(resources), false,
                            std::make_shared<dialogs::BaseDialogObjectControllerFactory>()) {
        init_events();
    }
    std::vector<std::string> event_kinds() const override { return {}; }
    std::shared_ptr<dialogs::BaseDialogPage> create_page(const std::string& name, const std::string& pages_path,
                                                         const dialogs::ActionsReader& reader,
                                                         const std::shared_ptr<dialogs::BaseDialogEventDispatcher>& d,
                                                         const std::string& manager_id) override {
        return std::make_shared<Page>(*this, name, pages_path, manager_id, reader, d);
    }
};

// The dialog's database on a file of the working folder.
struct Database {
    kolta::fw::PropertyManagerSelecter selecter;
    Database() {
        std::string objects, nodes;
        for (int i = 1; i <= kObjects; ++i) {
            const std::string id = "image_" + std::to_string(i);
            objects += (i > 1 ? "; " : "") + id;
            nodes += "<" + id + " image=\"pic\" scale_x=\"1\" scale_y=\"1\" controllers=\"alpha\" position=\"" +
                     std::to_string(i % 10 * 40) + "; " + std::to_string(i / 10 * 40) + "\"/>";
        }
        std::ofstream("control_dialog_bench.xml")
            << "<root><dlg object=\"" << objects << "\"><objects>" << nodes << "</objects></dlg></root>";
        kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
        selecter.register_property_manager(kManager, "control_dialog_bench.xml");
    }
    ~Database() {
        selecter.unregister_property_manager(kManager);
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
    }
};

void BM_PageOfFadingImages(benchmark::State& state) {
    Fw::InitTriangleFillers();
    Database database;
    auto resources = std::make_shared<Resources>();
    {
        Control control(resources);
        control.change_page("page");
        kolta::fw_game::NamedProperties fade("start_controller");
        // Long enough never to end while the benchmark runs.
        fade.parameters = {{"start_alpha", "0.10"}, {"end_alpha", "0.90"}, {"interpolate_time", "100000.00"}};
        for (const auto& object : control.objects()) object->controllers().at(0)->handle_action(fade);
        Fw::MemoryImage screen;
        screen.Create(420, 260);
        Fw::Graphics g(&screen);
        bench::run_against_anchor_cpu(
            state,
            [&] {
                for (const auto& object : control.objects()) {
                    object->on_update(0.016f);
                    const auto at = object->get_position();
                    g.mTransX = float(at.x);
                    g.mTransY = float(at.y);
                    object->on_draw(&g);
                }
            },
            [&] {
                g.mTransX = g.mTransY = 0;
                g.SetColorizeImages(true);
                g.SetColor(Fw::Color(255, 255, 255, 128));
                for (int i = 1; i <= kObjects; ++i) g.DrawImage(resources->image_.get(), i % 10 * 40, i / 10 * 40);
                g.SetColorizeImages(false);
            });
    }
}
BENCHMARK(BM_PageOfFadingImages)->UseManualTime();

}  // namespace
