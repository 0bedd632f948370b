#pragma once

#include <memory>

#include "network/nif_file.h"
#include "platform/container.h"
#include "platform/event_handler.h"
#include "ui/adapters/parameter_record.h"
#include "ui/plain_dialog.h"

// The parameters of one adapter or protocol NIF that the user may change, with their
// current values. Each is edited on its own; OK stores the changed ones into the binding
// model, Cancel drops them.
class TNifParametersDialog : public TPlainDialog {
 public:
  // Messages when the NIF has nothing to change: it holds sections, or none at all.
  static constexpr int kNothingToChange = 529;
  static constexpr int kNoSections = 530;
  // The command that edits the row under the cursor, and the button the dialog makes for it.
  static constexpr int kEditCommand = 9716;
  static constexpr int kEditButton = 9701;

  TNifParametersDialog(platform::Window* parent, platform::Window* owner, NifFile& nifFile);
  ~TNifParametersDialog() override;

  // Opens the editor on the row; an accepted value changes the row only.
  void EditParameter(TParameterRecord& record);
  // Every row whose value differs from the parameter's current one is stored.
  void SaveChanges();

  ParameterRecordList& Records() { return records_; }

 protected:
  bool HandleCommand(platform::Event& event) override;

 private:
  void EditCursoredRow();

  platform::Container* container_ = nullptr;
  ParameterRecordList records_;
  NifFile& nifFile_;
  int refusal_ = 0;
  std::unique_ptr<TParameterRowOpener> opener_;
};
