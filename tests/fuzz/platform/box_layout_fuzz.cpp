// Feeds arbitrary bytes to the message box's side of its pipe: a request that reads is
// laid out within the box's bounds and travels again unchanged; any bytes as a text give a
// bounded box.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/box_layout.h"

namespace {

int advance(char32_t c) { return c == U' ' ? 3 : static_cast<int>(c % 13); }

void check_layout(const platform::BoxRequest& request) {
    const platform::BoxLayout layout = platform::lay_out_box(request, 15, advance);
    if (layout.width > 800 || layout.height > 720 || layout.text.lines.size() > 30) __builtin_trap();
    if (layout.buttons.empty() || layout.buttons.size() > platform::kBoxMaxButtons) __builtin_trap();
    for (const platform::BoxRect& button : layout.buttons) {
        if (button.x < 0 || button.y < 0 || button.x + button.width > layout.width ||
            button.y + button.height > layout.height)
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    platform::BoxRequest request;
    if (platform::decode_box_request(bytes, request) == platform::BoxDecoded::whole) {
        platform::BoxRequest again;
        if (platform::decode_box_request(platform::encode_box_request(request), again) != platform::BoxDecoded::whole ||
            again.text != request.text || again.caption != request.caption ||
            again.buttons.size() != request.buttons.size())
            __builtin_trap();
        check_layout(request);
    }
    platform::BoxRequest text_only{0x10, "Caption", bytes, {}};
    check_layout(text_only);
    return 0;
}
