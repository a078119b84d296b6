// Arbitrary bytes as the farm dialog manager's saved state: the engine's queue with the
// farm's dialog resources and page-action dispatchers named by their saved classes, then
// the farm's own block. The manager then runs a frame, so that a loaded dialog starts
// with a dispatcher bound to the game (or is dropped), and passes a page.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include <unistd.h>

#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/io/stream.h"
#include "fw_game/logic/action_dispatcher.h"
#include "kolta/text_params.h"
#include "properties/property_manager_selecter.h"
#include "verdane/dialogs/dialog_game.h"
#include "verdane/dialogs/vd_dialog_actions.h"
#include "verdane/dialogs/vd_dialog_manager.h"

namespace {

// Answers every question with a plain value and swallows what it is sent.
class Game : public kolta::verdane::DialogGame {
public:
    std::string current_location() const override { return "location_1"; }
    std::string kind() const override { return "adventure"; }
    std::string champing_name() const override { return {}; }
    int day() const override { return 0; }
    int hero_level() const override { return 1; }
    int tamsel_level() const override { return 1; }
    int money() const override { return 0; }
    int total_money() const override { return 0; }
    float person_time(const std::string&) override { return 0; }
    void set_person_time(const std::string&, float) override {}
    bool try_condition(const kolta::fw_game::NamedProperties&) override { return true; }
    bool try_quest_condition(const kolta::fw_game::NamedProperties&, const std::string&) override { return true; }
    void dispatch(const kolta::fw_game::logic::BaseAction&) override { ++sent; }
    void dispatch_quest_action(const kolta::fw_game::NamedProperties&, const std::string&) override {}
    void add_quest_text_params(kolta::TextParams&) override {}
    int sent = 0;
};

// The dialog a save may name, "d" / "root/q", with two pages of actions.
void databases() {
    static kolta::fw::PropertyManagerSelecter selecter;
    static bool made = false;
    if (made) return;
    made = true;
    kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
    const std::pair<const char*, const char*> files[] = {
        {"d", R"(<root><q pages_count="2"><page_1 spots=""><actions actions="a"/></page_1><page_2/></q></root>)"},
        {kolta::fw::common_property_manager_id, "<root/>"},
        {kolta::fw::lang_property_manager_id, "<root/>"}};
    for (const auto& [id, text] : files) {
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("farm_dialog_manager_fuzz_" + std::to_string(std::uint64_t(::getpid())) + "_" +
                                   std::string(id) + ".xml"))
                                     .string();
        std::ofstream(path, std::ios::trunc) << text;
        selecter.register_property_manager(id, path);
        std::filesystem::remove(path);
    }
    selecter.set_read_only();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kolta::verdane::register_dialog_classes();
    databases();
    Game game;
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
    kolta::io::IStream stream(&buffer);
    kolta::verdane::VDDialogManager manager(nullptr, nullptr, nullptr, nullptr, &game);
    stream >> manager;
    manager.update(0);
    if (const auto& control = manager.control()) control->next_page();
    manager.update(0.5f);
    return 0;
}
