/*
 * Shows the stored cache, lazy-write and heap settings and writes them back when the page is
 * validated. Validate stores the mode chosen by the radio buttons, checks the numbers that mode
 * uses and leaves one flag per failing field. ShowError reads those flags to give the messages and
 * set the focus, so it relies on a Validate run just before it. The configuration object must
 * exist before the page is made.
 */
#include "ui/qapl386_cache_page.h"

#include <limits>
#include <string>

#include "core/config_object.h"
#include "ui/config_tree_window.h"
#include "ui/page_checks.h"
#include "ui/template_control.h"

namespace {

constexpr unsigned kMsgBadCacheSize = 9920;
constexpr unsigned kMsgBadMaxCacheAge = 9921;
constexpr unsigned kMsgBadMinBufferIdle = 9922;
constexpr unsigned kMsgBadHeapSize = 9923;
constexpr std::uint64_t kSmallestCache = 256;
constexpr std::uint64_t kLongestCacheAge = 65535;
constexpr std::uint64_t kLongestBufferIdle = 500000;
constexpr std::uint64_t kSmallestHeap = 16;
// Stands for no upper bound of its own in the range check; the entry field's limit of 5 then
// decides how large a size can be typed.
constexpr std::uint64_t kAny = std::numeric_limits<std::uint64_t>::max();

ConfigObject& Config() { return *configObject(); }

platform::RadioButton& Radio(platform::Window& page, int id) { return TemplateControl<platform::RadioButton>(page, id); }
platform::EntryField& Field(platform::Window& page, int id) { return TemplateControl<platform::EntryField>(page, id); }

void ShowValue(platform::EntryField& field, int limit, const std::string& text) {
  field.SetLimit(limit);
  field.SetText(text);
}

// Stores the field's text when its value is in range; true when it was.
bool StoreWithin(const platform::EntryField& field, std::uint64_t low, std::uint64_t high,
                 std::string (ConfigObject::*store)(const std::string&)) {
  // A refused text leaves the earlier stored value as it was. With a low bound of 256, "255" is
  // refused and "256" is stored.
  if (!DigitsWithin(field.Text(), low, high)) return false;
  (Config().*store)(field.Text());
  return true;
}

}  // namespace

TQapl386CachePage::TQapl386CachePage(TConfigTreeWindow& window)
    : TConfigPage(9900, &window, &window),
      autoCache_(Radio(*this, 9903)),
      givenCache_(Radio(*this, 9904)),
      cache_(Field(*this, 9905)),
      lazyWriteOn_(Radio(*this, 9908)),
      lazyWriteOff_(Radio(*this, 9909)),
      maxCacheAge_(Field(*this, 9912)),
      minBufferIdle_(Field(*this, 9913)),
      autoHeap_(Radio(*this, 9917)),
      givenHeap_(Radio(*this, 9918)),
      heap_(Field(*this, 9919)) {
  const ConfigObject& config = Config();
  (config.IsQapl386AutoCacheSize() != 0 ? autoCache_ : givenCache_).SetChecked(true);
  (config.IsQapl386LazyWrite() != 0 ? lazyWriteOn_ : lazyWriteOff_).SetChecked(true);
  (config.IsQapl386AutoHeapSize() != 0 ? autoHeap_ : givenHeap_).SetChecked(true);
  // The values are shown even when the system determines the size, so switching to a given size
  // starts from the stored number.
  ShowValue(cache_, 5, config.GetQapl386Cache());
  ShowValue(maxCacheAge_, 6, config.GetQapl386MaxCacheAge());
  ShowValue(minBufferIdle_, 6, config.GetQapl386MinBufferIdle());
  ShowValue(heap_, 5, config.GetQapl386Heap());
}

int TQapl386CachePage::Validate() {
  ConfigObject& config = Config();
  // Cleared on every run, so a field mended since the last try, or no longer in use, is not
  // reported again.
  badCacheSize_ = badMaxCacheAge_ = badMinBufferIdle_ = badHeapSize_ = false;
  if (autoCache_.IsChecked()) {
    config.SetQapl386AutoCacheSize(1);
  } else {
    // The mode is stored before the number is checked, so it stays set even when the number is
    // refused.
    config.SetQapl386ExplicitCacheSize(1);
    badCacheSize_ = !StoreWithin(cache_, kSmallestCache, kAny, &ConfigObject::SetQapl386Cache);
  }
  if (lazyWriteOn_.IsChecked()) {
    config.SetQapl386LazyWrite(1);
    badMaxCacheAge_ = !StoreWithin(maxCacheAge_, 0, kLongestCacheAge, &ConfigObject::SetQapl386MaxCacheAge);
    badMinBufferIdle_ = !StoreWithin(minBufferIdle_, 0, kLongestBufferIdle, &ConfigObject::SetQapl386MinBufferIdle);
  } else {
    // With lazy write off the two fields are neither checked nor stored, and a bad number left in
    // them does not hold the user on the page.
    config.SetQapl386LazyWriteOff(1);
  }
  if (autoHeap_.IsChecked()) {
    config.SetQapl386AutoHeapSize(1);
  } else {
    config.SetQapl386ExplicitHeapSize(1);
    badHeapSize_ = !StoreWithin(heap_, kSmallestHeap, kAny, &ConfigObject::SetQapl386Heap);
  }
  // The condition covers all four flags: any one of them gives 0, and 1 means the page passed.
  return badCacheSize_ || badMaxCacheAge_ || badMinBufferIdle_ || badHeapSize_ ? 0 : 1;
}

void TQapl386CachePage::ShowError() {
  if (badCacheSize_) ShowPageMessage(*this, kMsgBadCacheSize);
  if (badMaxCacheAge_) ShowPageMessage(*this, kMsgBadMaxCacheAge);
  if (badMinBufferIdle_) ShowPageMessage(*this, kMsgBadMinBufferIdle);
  if (badHeapSize_) ShowPageMessage(*this, kMsgBadHeapSize);
  // The first field told of, where the user mends from.
  platform::EntryField* first = badCacheSize_      ? &cache_
                                : badMaxCacheAge_   ? &maxCacheAge_
                                : badMinBufferIdle_ ? &minBufferIdle_
                                : badHeapSize_      ? &heap_
                                                    : nullptr;
  // An id of 0 is passed when no flag is set. With both the age and the heap bad, two messages
  // appear and the focus goes to the age field.
  FocusRefusedControl(*this, first != nullptr ? first->Id() : 0);
}
