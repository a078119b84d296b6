#pragma once
// What a player must never see in a drawn text, logged once per place where it is drawn:
// "Text with an unreplaced parameter: <where>" (a "%name%" left in it), "Text with a
// layout path: <where>" (a skin text that was missing shows its "root/..." path), "Text
// cut at its box: <where>" (its lines reach past the box's top or foot) and "Text without
// its font: <where>". <where> is the spot's path, or the text itself in quotes for a spot
// without one. Main thread only.
#include <array>
#include <string>

namespace kolta::fw {

// The warnings' names, as the log begins them (the log readers of the tests look for them).
inline constexpr const char* kTextWithParameter = "Text with an unreplaced parameter";
inline constexpr const char* kTextWithPath = "Text with a layout path";
inline constexpr const char* kTextCut = "Text cut at its box";
inline constexpr const char* kTextWithoutFont = "Text without its font";
inline constexpr std::array<const char*, 4> kDrawnTextWarnings = {kTextWithParameter, kTextWithPath, kTextCut,
                                                                  kTextWithoutFont};

// A "%name%" (letters, digits, '_') with nothing replaced in it.
bool has_unreplaced_parameter(const std::wstring& text);
// A layout path such as "root/shop/price/@text".
bool has_layout_path(const std::wstring& text);

// How a drawn text names its place in the warnings.
std::string drawn_text_place(const std::string& path, const std::wstring& text);

// Logs the warnings the text's words deserve (parameter, path) once for its place.
void check_drawn_words(const std::string& path, const std::wstring& text);

// One of the named warnings, once for the place.
void warn_drawn_text(const char* what, const std::string& path, const std::wstring& text);

}  // namespace kolta::fw
