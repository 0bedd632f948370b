/*
 * Shows the configuration pages as the tree's selection moves and marks each entry with the result
 * of its page's check. A deselected page is validated, left, hidden and parked under the tree
 * control; a selected one is moved into the page area, refreshed and shown. The selection handler
 * reaches both windows through TPageTree, and currentPage holds the page last turned to.
 */
#include "ui/page_tree.h"

#include "core/texts.h"
#include "platform/library_error.h"
#include "ui/config_page.h"

TConfigPage* currentPage = nullptr;

// Validate may run here, so the page must be fully built before its entry is made.
TPageEntry::TPageEntry(TConfigPage* page, int textNumber, int markLevel, int fixedIcon)
    : platform::ContainerRecord(LoadResString(static_cast<unsigned>(textNumber)),
                                fixedIcon != 0 ? fixedIcon : kIconUncheckedPage),
      page_(page),
      markLevel_(static_cast<unsigned char>(markLevel)),
      fixedIcon_(fixedIcon) {
  // A page that needs the user's settings shows from the start when they are missing.
  if (markLevel_ == 2 && fixedIcon_ == 0 && page_ != nullptr && page_->Validate() == 0) SetIcon(kIconInvalidPage);
}

// An unchanged mark returns early and leaves the icon alone; a new entry starts at 0, so
// SetValid(false) on it changes nothing. When a valid page turns invalid, level 1 goes back to the
// unchecked icon and other levels get the invalid one.
int TPageEntry::SetValid(bool valid) {
  const unsigned char mark = valid ? 1 : 0;
  if (fixedIcon_ != 0 || validMark_ == mark) return 0;
  validMark_ = mark;
  SetIcon(valid ? kIconValidPage : (markLevel_ == 1 ? kIconUncheckedPage : kIconInvalidPage));
  return 1;
}

TPageTree::TPageTree(platform::Container& control, platform::Window& pageArea)
    : control_(control), pageArea_(pageArea) {
  control_.SetView(platform::Container::View::kTree);
}

void TPageTree::Insert(TPageEntry& entry, TPageEntry* parent) { control_.Insert(entry, parent); }

void TPageTree::Remove(TPageEntry& entry) { control_.Remove(entry); }

void TPageTree::Select(TPageEntry& entry) { control_.Select(&entry); }

std::vector<TPageEntry*> TPageTree::Entries() const {
  std::vector<TPageEntry*> entries;
  for (platform::ContainerRecord* record : control_.AllRecords()) {
    // Records of the container that are not page entries are left out.
    if (auto* entry = dynamic_cast<TPageEntry*>(record)) entries.push_back(entry);
  }
  return entries;
}

void TPageTree::Update() { control_.Refresh(); }

TPageSelectionHandler::TPageSelectionHandler(TPageTree& tree, platform::Window& flyOverText)
    : tree_(tree), flyOverText_(flyOverText) {
  HandleEventsFor(tree_.Control());
}

TPageSelectionHandler::~TPageSelectionHandler() = default;

bool TPageSelectionHandler::Selection(platform::Event& event) {
  switch (event.notification) {
    case platform::Notification::kItemSelected:
    case platform::Notification::kItemDeselected:
      return TurnPage(event);
    case platform::Notification::kMouseOver:
      FlyOver(event);
      return true;
    default:
      return false;
  }
}

bool TPageSelectionHandler::TurnPage(platform::Event& event) {
  auto* entry = dynamic_cast<TPageEntry*>(event.record);
  if (entry == nullptr || entry->Page() == nullptr) return true;
  TConfigPage& page = *entry->Page();
  platform::Window& area = tree_.PageArea();
  // A failure of the window machinery inside a turn leaves the turn where it stopped; the
  // window stays usable, and every other failure goes on to the run.
  try {
    if (event.notification == platform::Notification::kItemSelected) {
      // Deselection does not reset this, so it still names the page after the page is hidden.
      currentPage = &page;
      // The page is moved into the area and refreshed before Show, so it appears in place with
      // current contents.
      page.SetParent(&area);
      page.SetOwner(&area);
      page.Refresh();
      page.Show();
      // A page that is not on show is skipped, so it is neither validated nor left a second time.
      area.Repaint();
    } else if (page.IsVisible()) {
      // The check runs while the page is still in place, before Leave and Hide.
      entry->SetValid(page.Validate() != 0);
      page.Leave();
      page.Hide();
      page.SetParent(&tree_.Control());
      page.SetOwner(&tree_.Control());
    }
  } catch (const platform::LibraryError&) {
  }
  return true;
}

void TPageSelectionHandler::FlyOver(platform::Event& event) {
  // Moves within the same item are ignored, so the text stays where it first appeared. With the
  // pointer at 40, 25 it is placed at 41, 26.
  if (event.record == nullptr || event.record == pointed_) return;
  pointed_ = event.record;
  flyOverText_.SetText(event.record->Text());
  flyOverText_.MoveTo(event.pointerX + 1, event.pointerY + 1);
  flyOverText_.Show();
}
