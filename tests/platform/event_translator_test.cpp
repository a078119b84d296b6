#include "platform/event_translator.h"

#include <gtest/gtest.h>

#include "platform/virtual_keys.h"

namespace {

using platform::EventTranslator;
using platform::Message;
using platform::RawEvent;
using K = RawEvent::Kind;

// Scan codes are the keyboard's usage numbers.
constexpr int kScanA = 4;
constexpr int kScanReturn = 40;
constexpr int kScanEscape = 41;
constexpr int kScanF4 = 61;
constexpr int kScanLeftCtrl = 224;
constexpr int kScanLeftAlt = 226;

RawEvent key(K kind, int scancode) {
    RawEvent e;
    e.kind = kind;
    e.window = 7;
    e.scancode = scancode;
    return e;
}

RawEvent button(K kind, int which, int clicks, int x, int y) {
    RawEvent e;
    e.kind = kind;
    e.window = 7;
    e.button = which;
    e.clicks = clicks;
    e.x = x;
    e.y = y;
    return e;
}

TEST(VirtualKeys, MapsScanCodesToKeyCodes) {
    struct Case { int scancode; int vk; } cases[] = {
        {kScanA, 'A'}, {29, 'Z'}, {30, '1'}, {39, '0'}, {kScanReturn, platform::VK_RETURN},
        {kScanEscape, platform::VK_ESCAPE}, {58, platform::VK_F1}, {kScanF4, platform::VK_F4},
        {44, platform::VK_SPACE}, {79, platform::VK_RIGHT}, {225, platform::VK_SHIFT},
        {kScanLeftCtrl, platform::VK_CONTROL}, {kScanLeftAlt, platform::VK_MENU}, {0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::virtual_key_from_scancode(c.scancode), c.vk) << c.scancode;
}

TEST(EventTranslator, KeyDownAndUpCarryTheVirtualKey) {
    EventTranslator t;
    std::vector<Message> out;
    t.translate(key(K::KeyDown, kScanA), out);
    t.translate(key(K::KeyUp, kScanA), out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].message, platform::WM_KEYDOWN);
    EXPECT_EQ(out[0].wparam, static_cast<std::uint64_t>('A'));
    EXPECT_EQ(out[0].window, 7u);
    EXPECT_EQ(out[1].message, platform::WM_KEYUP);
    EXPECT_EQ(out[1].wparam, static_cast<std::uint64_t>('A'));
}

TEST(EventTranslator, KeysWithAltAreSystemKeys) {
    EventTranslator t;
    std::vector<Message> out;
    t.translate(key(K::KeyDown, kScanLeftAlt), out);
    t.translate(key(K::KeyDown, kScanF4), out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].message, platform::WM_SYSKEYDOWN);
    EXPECT_EQ(out[0].wparam, static_cast<std::uint64_t>(platform::VK_MENU));
    EXPECT_EQ(out[1].message, platform::WM_SYSKEYDOWN);
    EXPECT_EQ(out[1].wparam, static_cast<std::uint64_t>(platform::VK_F4));
    out.clear();
    t.translate(key(K::KeyDown, kScanReturn), out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].message, platform::WM_SYSCHAR);
    EXPECT_EQ(out[1].wparam, static_cast<std::uint64_t>('\r'));
    out.clear();
    t.translate(key(K::KeyUp, kScanLeftAlt), out);
    t.translate(key(K::KeyDown, kScanA), out);
    EXPECT_EQ(out[0].message, platform::WM_SYSKEYUP);
    EXPECT_EQ(out[1].message, platform::WM_KEYDOWN);
}

TEST(EventTranslator, EnterEscapeAndControlLettersAlsoGiveCharacters) {
    EventTranslator t;
    std::vector<Message> out;
    t.translate(key(K::KeyDown, kScanReturn), out);
    t.translate(key(K::KeyDown, kScanEscape), out);
    t.translate(key(K::KeyDown, kScanLeftCtrl), out);
    t.translate(key(K::KeyDown, kScanA), out);
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out[1].message, platform::WM_CHAR);
    EXPECT_EQ(out[1].wparam, 13u);
    EXPECT_EQ(out[3].wparam, 27u);
    EXPECT_EQ(out[6].message, platform::WM_CHAR);
    EXPECT_EQ(out[6].wparam, 1u);
}

TEST(EventTranslator, TypedTextBecomesSixteenBitCharacters) {
    EventTranslator t;
    std::vector<Message> out;
    RawEvent e;
    e.kind = K::Text;
    e.text = "a\xD0\x96\xF0\x9F\x98\x80";  // a, Cyrillic Zhe, an emoji (a surrogate pair)
    t.translate(e, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].wparam, static_cast<std::uint64_t>('a'));
    EXPECT_EQ(out[1].wparam, 0x416u);
    EXPECT_EQ(out[2].wparam, 0xD83Du);
    EXPECT_EQ(out[3].wparam, 0xDE00u);
}

TEST(EventTranslator, SecondClickOfARunIsADoubleClick) {
    EventTranslator t;
    std::vector<Message> out;
    t.translate(button(K::ButtonDown, 1, 1, 10, 20), out);
    t.translate(button(K::ButtonUp, 1, 1, 10, 20), out);
    t.translate(button(K::ButtonDown, 1, 2, 10, 20), out);
    t.translate(button(K::ButtonUp, 1, 2, 10, 20), out);
    t.translate(button(K::ButtonDown, 1, 3, 10, 20), out);
    t.translate(button(K::ButtonDown, 3, 2, -5, 300), out);
    t.translate(button(K::ButtonDown, 2, 1, 0, 0), out);
    const std::uint32_t expected[] = {platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP, platform::WM_LBUTTONDBLCLK,
                                      platform::WM_LBUTTONUP, platform::WM_LBUTTONDOWN, platform::WM_RBUTTONDBLCLK,
                                      platform::WM_MBUTTONDOWN};
    ASSERT_EQ(out.size(), std::size(expected));
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].message, expected[i]) << i;
    EXPECT_EQ(platform::signed_low_word(out[0].lparam), 10);
    EXPECT_EQ(platform::signed_high_word(out[0].lparam), 20);
    EXPECT_EQ(platform::signed_low_word(out[5].lparam), -5);
    EXPECT_EQ(platform::signed_high_word(out[5].lparam), 300);
    EXPECT_EQ(out[5].wparam & platform::MK_RBUTTON, platform::MK_RBUTTON);
    EXPECT_EQ(out[5].wparam & platform::MK_LBUTTON, platform::MK_LBUTTON);
}

TEST(EventTranslator, WheelNotchesAreMultiplesOf120) {
    EventTranslator t;
    std::vector<Message> out;
    RawEvent e;
    e.kind = K::Wheel;
    e.wheel = -2;
    t.translate(e, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].message, platform::WM_MOUSEWHEEL);
    EXPECT_EQ(static_cast<std::int16_t>(out[0].wparam >> 16), -240);
}

TEST(EventTranslator, WindowEventsBecomeWindowMessages) {
    EventTranslator t;
    t.set_main_window(3);
    std::vector<Message> out;
    RawEvent e;
    e.window = 3;
    for (K kind : {K::Close, K::FocusGained, K::FocusLost, K::Minimized, K::Restored, K::Exposed, K::MouseLeave, K::Quit}) {
        e.kind = kind;
        t.translate(e, out);
    }
    const std::uint32_t expected[] = {platform::WM_CLOSE, platform::WM_ACTIVATEAPP, platform::WM_ACTIVATEAPP,
                                      platform::WM_SIZE, platform::WM_SIZE, platform::WM_PAINT,
                                      platform::WM_MOUSELEAVE, platform::WM_CLOSE};
    ASSERT_EQ(out.size(), std::size(expected));
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].message, expected[i]) << i;
    EXPECT_EQ(out[1].wparam, 1u);
    EXPECT_EQ(out[2].wparam, 0u);
    EXPECT_EQ(out[3].wparam, platform::SIZE_MINIMIZED);
    EXPECT_EQ(out[4].wparam, platform::SIZE_RESTORED);
    EXPECT_EQ(out[7].window, 3u);
}

}  // namespace
