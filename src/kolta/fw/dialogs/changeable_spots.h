#pragma once
// Replacements for the content of named spots of a dialog's pages (namespace
// kolta::fw_game::gui, see dialog_interfaces.h): which text a balloon or a text spot
// shows and which image an image spot shows, so that one dialog serves several places.
// The dialog manager applies it to the pages of a dialog it starts and saves it with
// the dialog's request.
#include <list>
#include <map>
#include <memory>
#include <string>

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::fw_game::gui {

class DialogPage;

class DialogPageChangeableSpots {
public:
    bool is_empty() const { return baloons.empty() && texts.empty() && images.empty(); }
    void set_balloon(const std::string& spot, const std::string& text_key) { baloons[spot] = text_key; }
    void set_text(const std::string& spot, const std::string& text_key) { texts[spot] = text_key; }
    void set_image(const std::string& spot, const std::string& image) { images[spot] = image; }

    // Every page, in order, gets every entry that names one of its spots of the map's
    // kind; a name of another kind is skipped.
    void apply(const std::list<std::shared_ptr<DialogPage>>& pages) const;

    // u32 0, then the three maps, each a u32 count and (name, value) strings in name order.
    void save(io::OStream& s) const;
    // Any version; a count the stream cannot hold fails it. Reading stops at the first
    // failed read.
    void load(io::IStream& s);

    bool operator==(const DialogPageChangeableSpots&) const = default;

    std::map<std::string, std::string> baloons;
    std::map<std::string, std::string> texts;
    std::map<std::string, std::string> images;
};

}  // namespace kolta::fw_game::gui

namespace kolta::fw_game {
// The application layer's name of the record.
using ChangeableSpots = gui::DialogPageChangeableSpots;
}  // namespace kolta::fw_game
