#pragma once

#include <memory>

#include "platform/buttons.h"
#include "platform/event.h"
#include "platform/list_controls.h"
#include "ui/config_page.h"

class BooksProduct;
class TConfigTreeWindow;
class TDriveCombo;

// The sets of on-line books to install and their drive. The books product is selected
// exactly while at least one set is chosen.
class TBooksPage : public TConfigPage {
 public:
  explicit TBooksPage(TConfigTreeWindow& window);
  ~TBooksPage() override;

  int Validate() override;
  void ShowError() override {}
  void Refresh() override;

 protected:
  bool HandleCommand(platform::Event& event) override;

 private:
  class ListHandler;
  // The books product follows the list.
  void SelectionChanged();
  void ChooseAll(bool all);

  BooksProduct* product_;
  platform::ListBox& list_;
  platform::PushButton& all_;
  platform::PushButton& none_;
  std::unique_ptr<TDriveCombo> drive_;
  std::unique_ptr<ListHandler> listHandler_;
};
