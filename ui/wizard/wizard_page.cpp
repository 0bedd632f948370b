#include "ui/wizard/wizard_page.h"

#include "core/texts.h"
#include "platform/message_box.h"

TWizardPage::TWizardPage(int dialogId, platform::Window* owner, int pictureId, int firstBitmap, int bitmapCount)
    : TAnimatedDialog(dialogId, owner, nullptr, pictureId, firstBitmap, bitmapCount) {}

void TWizardPage::ShowError() {
  platform::ShowMessageBox(this, LoadResString(static_cast<unsigned>(message_)), ErrorTitle(),
                           platform::MessageBoxStyle::kInformation, platform::MessageBoxButtons::kOk);
}

bool TWizardPage::HandleCommand(platform::Event& event) {
  if (event.id == 1 && Validate() == 0) {
    ShowError();
    return true;
  }
  return TAnimatedDialog::HandleCommand(event);
}

std::string FieldText(const platform::Window& page, int id) {
  platform::Window* field = page.Descendant(id);
  return field != nullptr ? field->Text() : std::string();
}
