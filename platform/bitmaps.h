#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/presentation_space.h"
#include "platform/resources.h"

// The installation background library's bitmaps: loaded from a resource module by number
// for a window, queried, drawn while a window paints, and destroyed. Loading, querying and
// destroying may run on any thread; drawing belongs to the window thread's paint.
namespace platform {

using BitmapHandle = std::uintptr_t;

struct BitmapInfo {
  int id = 0;
  int width = 0, height = 0;
  std::vector<std::string> rows;  // the picture, top row first
};

// 0 when the module is missing or has no such bitmap. `window` is the handle of the window
// the bitmap is for; `flag` is the host's load flag and changes nothing here.
BitmapHandle LoadBackgroundBitmap(std::uintptr_t window, const ResourceLibrary* module, int id, int flag = 0);
std::optional<BitmapInfo> QueryBackgroundBitmap(BitmapHandle bitmap);
void DestroyBackgroundBitmap(BitmapHandle bitmap);

// The paint of a window through the library: the presentation space of its paint event,
// the bitmap drawn in its own size at (x, y), and the end of the paint.
PresentationSpace* BeginBitmapPaint(const Event& paint);
bool DrawBackgroundBitmap(PresentationSpace& space, BitmapHandle bitmap, int x, int y);
void EndBitmapPaint(PresentationSpace& space);

// Bitmaps loaded and not yet destroyed.
std::size_t LiveBackgroundBitmaps();
// Tests: runs on the loading thread before every load (a slow disk, a loader held back).
void SetBitmapLoadHook(std::function<void(int id)> hook);

}  // namespace platform
