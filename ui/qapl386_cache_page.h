#pragma once

#include "platform/buttons.h"
#include "platform/entry_field.h"
#include "ui/config_page.h"

class TConfigTreeWindow;

// The cache, lazy-write and heap settings of the server file system. Each size is
// determined by the system or given; a given value is stored as typed once it is in range.
class TQapl386CachePage : public TConfigPage {
 public:
  explicit TQapl386CachePage(TConfigTreeWindow& window);

  // Every field that passes is stored, also when another fails.
  int Validate() override;
  // One refusal for each failing field, in the page's order.
  void ShowError() override;

  bool IsCacheSizeBad() const { return badCacheSize_; }
  bool IsMaxCacheAgeBad() const { return badMaxCacheAge_; }
  bool IsMinBufferIdleBad() const { return badMinBufferIdle_; }
  bool IsHeapSizeBad() const { return badHeapSize_; }

 private:
  platform::RadioButton& autoCache_;
  platform::RadioButton& givenCache_;
  platform::EntryField& cache_;
  platform::RadioButton& lazyWriteOn_;
  platform::RadioButton& lazyWriteOff_;
  platform::EntryField& maxCacheAge_;
  platform::EntryField& minBufferIdle_;
  platform::RadioButton& autoHeap_;
  platform::RadioButton& givenHeap_;
  platform::EntryField& heap_;
  bool badCacheSize_ = false;
  bool badMaxCacheAge_ = false;
  bool badMinBufferIdle_ = false;
  bool badHeapSize_ = false;
};
