// A dialog page whose question balloon offers six answers, hovered every frame (the
// cursor moves to the next answer, so two answers change state each frame), updated and
// drawn beside its anchor, the same page and balloon without answers under the same
// cursor moves; the counter x_anchor is the question page's time over the anchor's.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/fw/dialogs/dialog_page.h"
#include "kolta/fw/dialogs/dialog_page_question_spot.h"
#include "kolta/fw/gui/skins/sys_fonts.h"
#include "properties/property_manager_selecter.h"

namespace {

constexpr int kAnswers = 6;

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
    std::shared_ptr<Fw::Image> image(const std::string&, bool) override { return frame; }
    std::shared_ptr<kolta::fw::a3d::Animation> animation(const std::string&, bool) override { return nullptr; }
    std::shared_ptr<Fw::Font> font(const std::string&, bool) override { return text_font; }
    void release_resource(const std::string&, bool) override {}
    std::shared_ptr<Fw::Image> frame = solid(30, 30, 0xFFF0E0C0u);
    std::shared_ptr<Fw::Font> text_font = kolta::fw::sys_fonts().get("Arial", 14);
};

std::string page(const std::string& name, const std::string& answers) {
    return "<" + name + "><page_1 spots=\"question\"><question text_key=\"Shall I show you around the farm?\""
           " answers=\"" + answers + "\" tooltip_base=\"root/frame\" position=\"400; 300\" dimensions=\"10; 10\""
           " pointer_offset=\"0; 0\" min_width=\"200\" max_width=\"260\" actions=\"show\"><show/></question>"
           "</page_1></" + name + ">";
}

std::string write(const std::string& name, const std::string& text) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("dialog_question_bench_" + std::to_string(std::uint64_t(::getpid())) + "_" + name))
                                 .string();
    std::ofstream(file, std::ios::trunc) << text;
    return file;
}

void BM_QuestionOfSixAnswersHoveredEveryFrame(benchmark::State& state) {
    std::string answers;
    for (int i = 0; i < kAnswers; ++i) answers += "answer_" + std::to_string(i) + "; ";
    const std::string dialogs = write("d.xml", "<root>" + page("q", answers) + page("p", "") + "</root>");
    const std::string common = write("common.xml", "<root><frame frame_image=\"f\"/></root>");
    const std::string lang = write("lang.xml", "<root/>");
    kolta::fw::PropertyManagerSelecter selecter;
    kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
    selecter.register_property_manager("d", dialogs)->set_read_only();
    selecter.register_property_manager(kolta::fw::common_property_manager_id, common)->set_read_only();
    selecter.register_property_manager(kolta::fw::lang_property_manager_id, lang)->set_read_only();
    auto resources = std::make_shared<Resources>();
    {
        using kolta::fw_game::gui::DialogControl;
        DialogControl question(nullptr, resources, nullptr, "root/q", "d", nullptr, nullptr, false, 0);
        DialogControl plain(nullptr, resources, nullptr, "root/p", "d", nullptr, nullptr, false, 0);
        auto target = solid(1024, 768, 0xFF000000u);
        Fw::Graphics g(target.get());
        for (DialogControl* control : {&question, &plain}) {
            control->update(0);
            control->update(0);
            control->on_draw(&g);
        }
        // The middle of each answer line, as laid out by the first drawing.
        auto* spot = dynamic_cast<kolta::fw_game::gui::DialogPageQuestionSpot*>(
            question.pages().front()->spot("question").get());
        std::vector<kolta::math::Point2<int>> cursor;
        for (int i = 0; spot && i < kAnswers; ++i) {
            const auto r = spot->answer_rect(size_t(i));
            cursor.push_back({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        }
        if (cursor.size() != size_t(kAnswers)) {
            state.SkipWithError("the answers were not laid out");
        } else {
            size_t frame = 0;
            auto step = [&](DialogControl& control) {
                control.pages().front()->on_position(cursor[frame % cursor.size()]);
                control.update(0.016f);
                control.on_draw(&g);
            };
            bench::run_against_anchor(
                state,
                [&] { step(question); },
                [&] {
                    step(plain);
                    ++frame;
                    benchmark::ClobberMemory();
                });
        }
    }
    for (const char* id : {"d", kolta::fw::common_property_manager_id, kolta::fw::lang_property_manager_id})
        selecter.unregister_property_manager(id);
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
    for (const std::string& file : {dialogs, common, lang}) std::filesystem::remove(file);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QuestionOfSixAnswersHoveredEveryFrame)->UseManualTime();

}  // namespace
