/*
 * Shows one row for each parameter of a NIF whose displayGiven is set and lets the user change the
 * rows' copies of the values. A row reaches EditParameter in two ways: opened in the container,
 * through the opener and the row's Open, or by the edit command or button, through
 * EditCursoredRow. The NifFile is written only when command 1 runs SaveChanges, so command 2 loses
 * the edits along with the rows. records_ owns the rows and the container only shows them, which
 * is why the destructor empties the container first.
 */
#include "ui/adapters/nif_parameters_dialog.h"

#include "core/texts.h"
#include "network/binding_model.h"
#include "network/protocol_node.h"
#include "platform/buttons.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "ui/adapters/parameter_edit_dialog.h"

namespace {

constexpr int kDialog = 9700;
constexpr int kContainer = 9702;
constexpr unsigned kTitleText = 9707;        // "%TITLESTRING"
constexpr unsigned kContainerTitle = 9710;
constexpr unsigned kOkText = 9703;
constexpr unsigned kCancelText = 9704;
constexpr unsigned kEditText = 9705;

}  // namespace

TNifParametersDialog::TNifParametersDialog(platform::Window* parent, platform::Window* owner, NifFile& nifFile)
    : TPlainDialog(kDialog, parent, owner), nifFile_(nifFile), opener_(std::make_unique<TParameterRowOpener>(kContainer)) {
  opener_->HandleEventsFor(*this);
  SetTitle(LoadAndSubstitute(kTitleText, {{"%TITLESTRING", nifFile_.title}}));

  container_ = Find<platform::Container>(kContainer);
  if (container_ != nullptr) {
    ShowParameterColumns(*container_);
    container_->SetTitle(LoadResString(kContainerTitle));
  }
  for (int i = 0; i < nifFile_.GetParameterCount(); ++i) {
    const NifParameter* parameter = nifFile_.GetParameter(i);
    // Skipped parameters leave gaps, so a row keeps the NIF's index and not its own position: if
    // parameter 1 of 0 to 2 is not shown, the rows carry 0 and 2. Storing a value depends on that
    // index.
    if (parameter == nullptr || parameter->displayGiven == 0) continue;
    auto record = std::make_unique<TParameterRecord>(i, parameter->display, nifFile_.GetParameterValue(i));
    // Without an owner the row's Open does nothing, so this is set before the container can show
    // the row.
    record->ownerDialog = this;
    TParameterRecord* row = records_.Append(std::move(record));
    if (container_ != nullptr) container_->Insert(*row);
  }

  // The dialog's own push buttons stand in its bottom row, left to right, in the size and
  // the row of the template's Help button.
  const struct {
    int id;
    unsigned text;
  } buttons[] = {{1, kOkText}, {2, kCancelText}, {kEditButton, kEditText}};
  // Used as it stands when the template has no child 1518; otherwise that child gives the size and
  // the row, and only x is replaced.
  platform::Rect place{20, 20, 90, 26};
  if (platform::Window* help = Child(1518)) place = help->Bounds();
  place.x = container_ != nullptr ? container_->Bounds().x : 20;
  for (const auto& button : buttons) {
    auto made = std::make_unique<platform::PushButton>(button.id, this, this, place, LoadResString(button.text));
    made->SetTabStop(true);
    // Only the first button starts a group, so the three belong to one.
    made->SetGroup(button.id == 1);
    made->Show();
    Adopt(std::move(made));
    // The gap is a ninth of the width: from x 20 with width 90, the buttons stand at 20, 120 and
    // 220.
    place.x += place.width + place.width / 9;
  }
  // Help stays last in the tab order, as in every other dialog.
  if (platform::Window* help = Child(1518)) help->PlaceLast();

  if (records_.Count() == 0) {
    // The dialog is still built when it has no rows; the kept code only selects which message
    // appears.
    refusal_ = nifFile_.sectionSeen != 0 ? kNothingToChange : kNoSections;
    platform::ShowMessageBox(this, LoadResString(refusal_), Title(), platform::MessageBoxStyle::kInformation,
                             platform::MessageBoxButtons::kOk);
  }
}

TNifParametersDialog::~TNifParametersDialog() {
  // The rows leave the container before they go.
  if (container_ != nullptr) container_->RemoveAll();
}

bool TNifParametersDialog::HandleCommand(platform::Event& event) {
  switch (event.id) {
    case 1:
      // Storing comes before the base class gets the command, and the event is still passed on
      // afterwards.
      SaveChanges();
      break;
    case 2:
      Dismiss(2);
      return true;
    case kEditCommand:
    case kEditButton:
      EditCursoredRow();
      return true;
    default:
      break;
  }
  return TPlainDialog::HandleCommand(event);
}

void TNifParametersDialog::EditCursoredRow() {
  if (records_.Count() == 0) {
    platform::ShowMessageBox(this, LoadResString(kNothingToChange), Title(), platform::MessageBoxStyle::kInformation,
                             platform::MessageBoxButtons::kOk);
    return;
  }
  // The row under the cursor wins over a selected one; with neither, nothing happens. The cast
  // holds because the constructor inserts only TParameterRecord rows.
  platform::ContainerRecord* row = container_ != nullptr ? container_->Cursored() : nullptr;
  if (row == nullptr && container_ != nullptr) row = container_->Selected();
  if (row != nullptr) EditParameter(*static_cast<TParameterRecord*>(row));
}

void TNifParametersDialog::EditParameter(TParameterRecord& record) {
  TParameterEditDialog editor(this, record, nifFile_);
  CenterDialog(editor);
  editor.ShowModally();
  if (container_ != nullptr) container_->Refresh();
}

void TNifParametersDialog::SaveChanges() {
  // When nothing was stored the protocol's model is left alone, so pressing OK without an edit
  // does not clear its tuning mark.
  if (StoreChangedParameters(records_, nifFile_) == 0) return;
  ProtocolNode* protocol = nifFile_.ownerProtocol;
  // The NetBIOS tuning is to fit NetBEUI again around the values the user gave it.
  if (protocol != nullptr && protocol->model != nullptr && platform::EqualsIgnoringCase(protocol->nifName, "NETBEUI.NIF")) {
    protocol->model->ClearTuningChanged();
  }
}
