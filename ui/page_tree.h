#pragma once

#include <vector>

#include "platform/container.h"
#include "platform/event_handler.h"
#include "platform/window.h"

class TConfigPage;
class TConfigTreeWindow;

// The icons of the tree: a valid page, a page that must be set before OK, a page not (yet)
// checked (every entry's first icon), and the overview's own.
inline constexpr int kIconValidPage = 400;
inline constexpr int kIconInvalidPage = 401;
inline constexpr int kIconUncheckedPage = 402;
inline constexpr int kIconOverview = 453;

// One item of the configuration window's tree: the page it stands for and how it is marked.
// An entry of mark level 2 is a page that needs the user's settings; it shows at once when
// those are missing. A fixed icon never changes.
class TPageEntry : public platform::ContainerRecord {
 public:
  TPageEntry(TConfigPage* page, int textNumber, int markLevel, int fixedIcon = 0);

  TConfigPage* Page() const { return page_; }
  int MarkLevel() const { return markLevel_; }
  bool IsMarkedValid() const { return validMark_ != 0; }
  // 1 when the icon changed, 0 otherwise.
  int SetValid(bool valid);

 private:
  TConfigPage* page_;
  unsigned char validMark_ = 0;
  unsigned char markLevel_;
  int fixedIcon_;
};

// The tree control of the window (the template's container switched to tree view) with the
// page area its pages are shown in.
class TPageTree {
 public:
  TPageTree(platform::Container& control, platform::Window& pageArea);

  platform::Container& Control() const { return control_; }
  platform::Window& PageArea() const { return pageArea_; }
  // As the last child of `parent` (the top when none).
  void Insert(TPageEntry& entry, TPageEntry* parent = nullptr);
  void Remove(TPageEntry& entry);
  void Select(TPageEntry& entry);
  // Every entry, depth first from the root.
  std::vector<TPageEntry*> Entries() const;
  // Brings the tree view up to date.
  void Update();

 private:
  platform::Container& control_;
  platform::Window& pageArea_;
};

// Turns the pages as the tree's selection changes, and shows a tree item's text beside
// the pointer.
class TPageSelectionHandler : public platform::SelectionHandler {
 public:
  TPageSelectionHandler(TPageTree& tree, platform::Window& flyOverText);
  ~TPageSelectionHandler() override;

  // Always handled.
  bool TurnPage(platform::Event& event);

 protected:
  bool Selection(platform::Event& event) override;

 private:
  void FlyOver(platform::Event& event);

  TPageTree& tree_;
  platform::Window& flyOverText_;
  platform::ContainerRecord* pointed_ = nullptr;
};

// The page shown last; none before the first is shown.
extern TConfigPage* currentPage;
