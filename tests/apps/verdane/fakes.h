// What the game's program tests share with other suites: the person the campaign is balanced
// for. docs/balance.md's figures are what such a person earns, the headless careers
// (tests/verdane/farm/sample_campaign_fixture.h) play with its hand, and the scripted player
// (scripted_player.cpp) keeps its limits on the real window.
#pragma once

namespace person {

// Seconds from a thing appearing (a bug, a thirsty plant's bar, a ripe fruit) to the hand
// acting on it.
inline constexpr double kReaction = 0.8;
// Seconds between two clicks: one a second.
inline constexpr double kClickGap = 1.0;
// How far a click lands from the point aimed at: pixels of spread on each axis (a normal
// spread of this deviation). A bug's 24-pixel click circle is missed about one click in
// twenty; a moving bug more often, since the hand aims where it saw it.
inline constexpr double kAimSpread = 10.0;

}  // namespace person
