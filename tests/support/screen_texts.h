#pragma once

#include <string>
#include <vector>

#include "platform/cell_screen.h"
#include "platform/window.h"

// What the terminal must show of a window's texts when nothing is cut: a button's and a
// group box's text whole on one row, a check box's and a radio button's mark before its first
// word, and every word of those and of a static text; no "…". The texts not found, each with
// its control's id; only the controls that are showing count.
std::vector<std::string> TextsNotWhole(const platform::CellScreen& screen, const platform::Window& window);

// The window's frame stands whole on the screen: the top and bottom rows with both corners,
// the title in the top one.
bool FrameIsWhole(const platform::CellScreen& screen, const std::string& title);
