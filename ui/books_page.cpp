/*
 * The list's items stand in the order of kBookSets, so a list index also picks the pair of members
 * that read and write the matching flag. The constructor selects the stored choice or, if there is
 * none, preselects by the products to be installed. A selection event goes through ListHandler to
 * SelectionChanged, which updates the books product; the flags themselves are stored later, by
 * Validate.
 */
#include "ui/books_page.h"

#include "core/config_object.h"
#include "core/texts.h"
#include "platform/event_handler.h"
#include "products/books_product.h"
#include "ui/config_tree_window.h"
#include "ui/drive_combo.h"
#include "ui/template_control.h"

namespace {

constexpr int kChooseAllId = 8703;
constexpr int kChooseNoneId = 8704;

// The list's items in order, with the book flag each stands for.
struct BookSet {
  unsigned text;
  int (ConfigObject::*isSet)() const;
  int (ConfigObject::*set)(int);
};
// Each entry is taken by reference before its member is called: called straight from the
// array, the compiler's bounds check reads a wrong index and stops a sanitized run.
constexpr BookSet kBookSets[] = {
    {707, &ConfigObject::IsBooksBowk, &ConfigObject::SetBooksBowk},
    {705, &ConfigObject::IsBooksFenwerker, &ConfigObject::SetBooksFenwerker},
    {706, &ConfigObject::IsBooksPppServer, &ConfigObject::SetBooksPppServer},
};

}  // namespace

class TBooksPage::ListHandler : public platform::ControlHandler {
 public:
  ListHandler(TBooksPage& page, platform::ListBox& list) : page_(page), list_(list) { HandleEventsFor(list); }

 protected:
  // Returns false even after acting, so the event does not count as handled here.
  bool Control(platform::Event& event) override {
    if (event.control == &list_ && event.notification == platform::Notification::kSelected) page_.SelectionChanged();
    return false;
  }

 private:
  TBooksPage& page_;
  platform::ListBox& list_;
};

TBooksPage::TBooksPage(TConfigTreeWindow& window)
    : TConfigPage(8700, &window, &window),
      product_(configObject() != nullptr ? configObject()->booksProduct : nullptr),
      list_(TemplateControl<platform::ListBox>(*this, 8702)),
      all_(TemplateControl<platform::PushButton>(*this, kChooseAllId)),
      none_(TemplateControl<platform::PushButton>(*this, kChooseNoneId)) {
  for (const BookSet& set : kBookSets) list_.Append(LoadResString(set.text));
  ConfigObject* config = configObject();
  // Without a model or product the page still shows its list, but has no drive control and no list
  // handler; the other methods therefore test these pointers.
  if (config == nullptr || product_ == nullptr) return;
  drive_ = std::make_unique<TDriveCombo>(8707, *this, product_);
  listHandler_ = std::make_unique<ListHandler>(*this, list_);
  // When the product refuses, nothing is preselected and the book flags stay as they are.
  if (!product_->Validate(true)) return;

  config->SetBooksKelt(1);
  if (config->IsBooksChosen()) {
    for (int i = 0; i < 3; ++i) {
      const BookSet& set = kBookSets[i];
      if ((config->*set.isSet)() != 0) list_.Select(i);
    }
    return;
  }
  // Nothing chosen yet: the books of the products to be installed.
  const bool preselected[] = {config->IsBowkSelected(), config->IsQdSelected(), config->IsPppSelected()};
  // The flags are written along with the selection, so the preselection counts even if the page is
  // never validated. SetBooksChosen is left to Validate.
  for (int i = 0; i < 3; ++i) {
    if (preselected[i]) {
      list_.Select(i);
    } else {
      list_.Deselect(i);
    }
    const BookSet& set = kBookSets[i];
    (config->*set.set)(preselected[i] ? 1 : 0);
  }
}

// Defined here because deleting through the unique_ptr members needs the full types of TDriveCombo
// and ListHandler, which the header only declares.
TBooksPage::~TBooksPage() = default;

void TBooksPage::SelectionChanged() {
  if (product_ != nullptr) product_->Select(!list_.Selections().empty(), true);
}

void TBooksPage::ChooseAll(bool all) {
  for (int i = 0; i < list_.Count(); ++i) {
    if (all) {
      list_.Select(i);
    } else {
      list_.Deselect(i);
    }
  }
  // Called once the whole list is changed, so the product follows whether or not the list reports
  // selections made by code.
  SelectionChanged();
}

bool TBooksPage::HandleCommand(platform::Event& event) {
  if (event.id == kChooseAllId || event.id == kChooseNoneId) {
    ChooseAll(event.id == kChooseAllId);
    return true;
  }
  return TConfigPage::HandleCommand(event);
}

int TBooksPage::Validate() {
  ConfigObject* config = configObject();
  if (config == nullptr) return 1;
  bool any = false;
  for (int i = 0; i < 3; ++i) {
    const bool chosen = list_.IsSelected(i);
    const BookSet& set = kBookSets[i];
    (config->*set.set)(chosen ? 1 : 0);
    any = any || chosen;
  }
  // With nothing selected, the three flags become 0 but this mark keeps its earlier value.
  if (any) config->SetBooksChosen(1);
  return 1;
}

void TBooksPage::Refresh() {
  if (product_ == nullptr) return;
  if (drive_ != nullptr) drive_->Refresh();
  // Asked again on each refresh, as the answer can differ from the constructor's; the controls are
  // switched both ways.
  const bool usable = product_->Validate(true);
  list_.Enable(usable);
  all_.Enable(usable);
  none_.Enable(usable);
}
