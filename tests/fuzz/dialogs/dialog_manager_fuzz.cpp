// Reads arbitrary bytes as the dialog manager's saved queue, with resources and a
// dispatcher of registered classes, then runs the manager for a frame so that a loaded
// request starts (or is dropped) as in a loaded game, and draws what it shows.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include <unistd.h>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/factory.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_manager.h"
#include "kolta/io/stream.h"
#include "properties/property_manager_selecter.h"

namespace {

class Resources : public kolta::fw_game::gui::DialogResources {
public:
    void save(kolta::io::OStream& s) const override { s << uint32_t{0}; }
    void load(kolta::io::IStream& s) override {
        uint32_t version = 0;
        s >> version;
    }
    std::shared_ptr<Fw::Image> image(const std::string&, bool) override { return nullptr; }
    std::shared_ptr<kolta::fw::a3d::Animation> animation(const std::string&, bool) override { return nullptr; }
    std::shared_ptr<Fw::Font> font(const std::string&, bool) override { return nullptr; }
    void release_resource(const std::string&, bool) override {}
};

class Dispatcher : public kolta::fw_game::gui::DialogPageActionDispatcher {
public:
    void save(kolta::io::OStream& s) const override { s << uint32_t{0}; }
    void load(kolta::io::IStream& s) override {
        uint32_t version = 0;
        s >> version;
    }
    void dispatch(const kolta::fw_game::gui::DialogActions&) override {}
};

// The dialogs a save may name: "a" of a colour spot; "q" of a question, a live button and
// a 3-D animation; "b" whose button lives on to a second page, where its animation died.
constexpr const char* kDialogs = R"(<root>
  <a pages_count="2"><page_1 spots="color"/></a>
  <q><page_1 spots="question; button; animation_3d; question_2">
    <question text_key="root/q/@t" answers="yes; no; yes" lines_offset="2" actions="show">
      <show show_time="0" alpha="1"/><actions><yes actions="go"/><no actions="stop"/></actions>
    </question>
    <button button_spots="text; image_1; label; text_2" position="5; 5" dimensions="40; 20" actions="show">
      <show show_time="0.1" alpha="1"/><spots><image_1 normal_image="x" common_resource="false"/></spots>
      <actions actions="go"/>
    </button>
    <animation_3d animation="figure" unload_resource_on_die="true" actions="show"><show show_time="0" alpha="0.5"/></animation_3d>
    <question_2 answers=""/>
  </page_1></q>
  <b pages_count="2">
    <page_1 spots="button; animation_3d" duration="0.25">
      <button die_on_page="2" button_spots="image"/><animation_3d unload_resource_on_die="true" common_resource="true"/>
    </page_1>
    <page_2 spots="question"/>
  </b>
</root>)";

// The dialogs above under the id a save may name, beside the two standard databases.
kolta::fw::PropertyManagerSelecter& databases() {
    static kolta::fw::PropertyManagerSelecter selecter;
    static bool made = false;
    if (!made) {
        made = true;
        kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
        // The balloons' fonts and colours live in the language database, their frames in
        // the common one: both are there, empty, as in the game.
        const std::pair<const char*, const char*> files[] = {{"d", kDialogs},
                                                             {kolta::fw::common_property_manager_id, "<root/>"},
                                                             {kolta::fw::lang_property_manager_id, "<root/>"}};
        for (const auto& [id, text] : files) {
            const std::string path = (std::filesystem::temp_directory_path() /
                                      ("dialog_manager_fuzz_" + std::to_string(std::uint64_t(::getpid())) + "_" +
                                       std::string(id) + ".xml"))
                                         .string();
            std::ofstream(path, std::ios::trunc) << text;
            selecter.register_property_manager(id, path);
            std::filesystem::remove(path);
        }
        selecter.set_read_only();
    }
    return selecter;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static kolta::Factory<Resources, 2> resources("class kolta::verdane::DialogResources");
    static kolta::Factory<Dispatcher, 2> dispatcher("class kolta::verdane::DialogActionDispatcher");
    databases();
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
    kolta::io::IStream stream(&buffer);
    kolta::fw_game::gui::DialogManager manager(nullptr, nullptr, nullptr, false);
    stream >> manager;
    manager.update(0);
    manager.update(0.5f);
    if (const auto& control = manager.control()) {
        Fw::MemoryImage target;
        target.Create(64, 64);
        Fw::Graphics g(&target);
        control->on_draw(&g);
    }
    return 0;
}
