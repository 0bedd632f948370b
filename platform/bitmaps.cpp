/*
 * Keeps loaded bitmaps in one process-wide table from handle to picture data, guarded by a single
 * mutex. Loading takes the picture from the resource module into the table; querying hands out a
 * copy, so the caller's data outlives a later destroy, and drawing goes through that query.
 */
#include "platform/bitmaps.h"

#include <map>
#include <mutex>

#include "platform/event.h"

namespace platform {

namespace {

struct BitmapStore {
  std::mutex mutex;
  std::map<BitmapHandle, BitmapInfo> bitmaps;
  // Counting starts at 1 because 0 is what a failed load returns.
  BitmapHandle next = 1;
  std::function<void(int)> hook;
};

BitmapStore& Store() {
  static BitmapStore store;
  return store;
}

}  // namespace

BitmapHandle LoadBackgroundBitmap(std::uintptr_t /*window*/, const ResourceLibrary* module, int id, int /*flag*/) {
  BitmapStore& store = Store();
  // The hook is copied out and run without the lock, as a slow one would otherwise hold up other
  // threads and one that calls back into these functions would lock the mutex twice.
  std::function<void(int)> hook;
  {
    std::lock_guard<std::mutex> lock(store.mutex);
    hook = store.hook;
  }
  if (hook) hook(id);
  if (module == nullptr) return 0;
  std::optional<BitmapSize> size = module->Bitmap(id);
  if (!size) return 0;
  BitmapInfo info{id, size->width, size->height, size->rows};
  std::lock_guard<std::mutex> lock(store.mutex);
  BitmapHandle handle = store.next++;
  store.bitmaps.emplace(handle, std::move(info));
  return handle;
}

std::optional<BitmapInfo> QueryBackgroundBitmap(BitmapHandle bitmap) {
  BitmapStore& store = Store();
  std::lock_guard<std::mutex> lock(store.mutex);
  auto it = store.bitmaps.find(bitmap);
  if (it == store.bitmaps.end()) return std::nullopt;
  return it->second;
}

void DestroyBackgroundBitmap(BitmapHandle bitmap) {
  BitmapStore& store = Store();
  std::lock_guard<std::mutex> lock(store.mutex);
  // An unknown handle, 0 included, is ignored.
  store.bitmaps.erase(bitmap);
}

PresentationSpace* BeginBitmapPaint(const Event& paint) { return paint.paint; }

bool DrawBackgroundBitmap(PresentationSpace& space, BitmapHandle bitmap, int x, int y) {
  std::optional<BitmapInfo> info = QueryBackgroundBitmap(bitmap);
  if (!info) return false;
  space.DrawBitmap(info->id, x, y, info->width, info->height);
  return true;
}

void EndBitmapPaint(PresentationSpace& /*space*/) {}

std::size_t LiveBackgroundBitmaps() {
  BitmapStore& store = Store();
  std::lock_guard<std::mutex> lock(store.mutex);
  return store.bitmaps.size();
}

void SetBitmapLoadHook(std::function<void(int id)> hook) {
  BitmapStore& store = Store();
  std::lock_guard<std::mutex> lock(store.mutex);
  store.hook = std::move(hook);
}

}  // namespace platform
