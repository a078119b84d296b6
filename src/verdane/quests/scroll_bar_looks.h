#pragma once
// The farm's look of scroll bars and scrollable panels: the pictures
// "data/scroll_bar/<row>_<state>" through the farm's resource manager, rows up, down,
// left, right, thumb and thumb_hor, states normal, active, selected and disabled (the
// buttons' state order). up_normal, down_normal and thumb_normal are required; without
// any of them the control keeps its built-in look. Each picture set also sizes its
// button, so the last one present (disabled) decides the size.
namespace kolta::fw {
class ScrollBarControl;
class ScrollablePanel;
}  // namespace kolta::fw

namespace kolta::verdane {

// Vertical bars only: the up, down and thumb rows on arrows 0 and 1 and the thumb. A
// horizontal bar keeps what it has.
void init_scroll_bar(fw::ScrollBarControl& bar);
// Left, right, up and down on arrows 2, 3, 0 and 1, then thumb on the vertical bar's
// thumb (1) and thumb_hor on the horizontal one's (0). A missing picture of another row
// or state is set empty: the button keeps its size.
void init_scrollable_panel(fw::ScrollablePanel& panel);

}  // namespace kolta::verdane
