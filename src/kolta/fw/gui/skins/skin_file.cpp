#include "kolta/fw/gui/skins/skin_file.h"

#include "kolta/fw_helpers/xml_parser.h"
#include "platform/text.h"

namespace kolta::fw {

void read_skin_values(Fw::XMLParser& parser, SkinValues& values) {
    Fw::XMLItem item;
    while (parser.ReadNext(item)) {
        if (item.kind == Fw::XMLItem::StartTag && !item.attributes.empty()) {
            const std::string element = platform::wide_to_ansi(item.section) + "/" + platform::wide_to_ansi(item.value);
            for (const auto& [name, value] : item.attributes) {
                values[element + "/@" + platform::wide_to_ansi(name)] = value;
            }
        } else if (item.kind == Fw::XMLItem::Text && !item.section.empty()) {
            // Text outside every element (an empty section) belongs to none.
            values[platform::wide_to_ansi(item.section)] = item.value;
        }
    }
}

void read_skin_file(const std::string& path, SkinValues& values) {
    Fw::XMLParser parser;
    if (!parser.Open(path)) return;
    read_skin_values(parser, values);
}

}  // namespace kolta::fw
