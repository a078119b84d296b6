#pragma once
// The drawn-text warnings under the GUI's names: they are looked for where each run of
// glyphs is drawn (framework/fonts/drawn_text_checks.h); the text spots add what only their
// layout knows, lines that reach past the spot's own box.
#include "framework/fonts/drawn_text_checks.h"

namespace kolta::fw {

using Fw::drawn_text_place;
using Fw::has_layout_path;
using Fw::has_unreplaced_parameter;
using Fw::kDrawnTextWarnings;
using Fw::kTextCut;
using Fw::kTextWithoutFont;
using Fw::kTextWithParameter;
using Fw::kTextWithPath;
using Fw::warn_drawn_text;

}  // namespace kolta::fw
