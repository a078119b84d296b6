#include "kolta/fw/dialogs/changeable_spots.h"

#include "kolta/fw/dialogs/dialog_page.h"
#include "kolta/fw/dialogs/dialog_page_baloon_spot.h"
#include "kolta/fw/dialogs/dialog_page_image_spot.h"
#include "kolta/fw/dialogs/dialog_page_text_spot.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"

namespace kolta::fw_game::gui {

namespace {

template <class Spot, class Setter>
void apply_map(const DialogPage& page, const std::map<std::string, std::string>& map, Setter setter) {
    for (const auto& [name, value] : map)
        if (auto* spot = dynamic_cast<Spot*>(page.spot(name).get())) setter(*spot, value);
}

void save_map(io::OStream& s, const std::map<std::string, std::string>& map) {
    s << uint32_t(map.size());
    for (const auto& [key, value] : map) {
        io::write_string(s, key);
        io::write_string(s, value);
    }
}

void load_map(io::IStream& s, std::map<std::string, std::string>& map) {
    map.clear();
    uint32_t count = 0;
    // Two string counts at least per entry.
    if (!io::read_plain_count(s, count, 8)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string key;
        std::string value;
        io::read_string(s, key);
        io::read_string(s, value);
        if (s.ok()) map[key] = value;
    }
}

}  // namespace

void DialogPageChangeableSpots::apply(const std::list<std::shared_ptr<DialogPage>>& pages) const {
    for (const auto& page : pages) {
        if (!page) continue;
        apply_map<DialogPageBaloonSpot>(*page, baloons,
                                        [](DialogPageBaloonSpot& spot, const std::string& v) { spot.set_text_key(v); });
        apply_map<DialogPageTextSpot>(*page, texts,
                                      [](DialogPageTextSpot& spot, const std::string& v) { spot.set_text_key(v); });
        apply_map<DialogPageImageSpot>(*page, images,
                                       [](DialogPageImageSpot& spot, const std::string& v) { spot.set_image(v); });
    }
}

void DialogPageChangeableSpots::save(io::OStream& s) const {
    s << uint32_t{0};
    save_map(s, baloons);
    save_map(s, texts);
    save_map(s, images);
}

void DialogPageChangeableSpots::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    load_map(s, baloons);
    if (s.ok()) load_map(s, texts);
    if (s.ok()) load_map(s, images);
}

}  // namespace kolta::fw_game::gui
