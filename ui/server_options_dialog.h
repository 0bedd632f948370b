#pragma once

#include <memory>

#include "platform/event_handler.h"
#include "platform/window.h"
#include "ui/flag_options_dialog.h"
#include "ui/product_option_check_box.h"
#include "ui/product_select_check_box.h"

class QdProduct;
class Qapl386Product;

// The server's options: the two remote IPL kinds (whose space is reserved as they are
// switched), the server file system's parts (hidden), and nine flags of the configuration
// object. OK keeps what was switched, writes the flags and reminds of the setup steps that
// follow the installation; Cancel switches everything back.
class TServerOptionsDialog : public TFlagOptionsDialog {
 public:
  static constexpr int kTemplate = 4800;
  static constexpr int kDosRemoteIpl = 4806;
  static constexpr int kMurRemoteIpl = 4805;
  static constexpr int kFaultTolerance = 4803;
  static constexpr int kLocalSecurity = 4804;
  static constexpr int kFileSystem = 4823;

  TServerOptionsDialog(platform::Window* parent, platform::Window* owner, QdProduct* server,
                       Qapl386Product* fileSystem);
  ~TServerOptionsDialog() override;

  bool Accept(platform::Event& event) override;
  bool Cancel(platform::Event& event) override;

  // The reminder shown on OK: a line end and, for each part chosen that needs a setup step
  // after the installation, its message.
  std::string ReminderText() const;

 private:
  class FileSystemRule;
  bool IsChecked(int boxId) const;

  QdProduct* server_;
  Qapl386Product* fileSystem_;
  TProductOptionCheckBox dosRemoteIpl_;
  TProductOptionCheckBox murRemoteIpl_;
  TProductOptionCheckBox faultTolerance_;
  TProductOptionCheckBox localSecurity_;
  TProductSelectCheckBox fileSystemBox_;
  std::unique_ptr<FileSystemRule> rule_;
};
