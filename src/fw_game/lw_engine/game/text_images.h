#pragma once
// Pictures of texts in a style: the bare text in the style's font and colour, or, when
// the style names a "tooltip_base", the text centred in that tooltip's frame. Cursor
// texts are the skin's "root/cursor_names/@" + text id in the style "root/gui/cursors/
// text/" + style. Main thread only; each call makes a new picture.
#include <memory>
#include <string>

namespace Fw {
class MemoryImage;
}
namespace kolta::fw_game {
class GameResources;
}

namespace kolta::fw_game::lw_engine {

// Empty when the style's font is not among the resources.
std::shared_ptr<Fw::MemoryImage> create_framed_text_image(const std::string& style_path, const std::wstring& text,
                                                          GameResources& resources);
std::shared_ptr<Fw::MemoryImage> create_cursor_text_image(const std::string& style, const std::string& text_id,
                                                          GameResources& resources);

}  // namespace kolta::fw_game::lw_engine
