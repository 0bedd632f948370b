/*
 * Lets command 1 through to the base dialog only when Validate returns nonzero; on 0 it shows the
 * error and the page stays. Validate sets message_ and refused_ for the ShowError here, unless a
 * page overrides both. Other commands, such as 2, pass without validation.
 */
#include "ui/wizard/wizard_page.h"

#include "core/texts.h"
#include "core/upper_case_key_handler.h"
#include "platform/message_box.h"
#include "ui/page_checks.h"
#include "ui/template_control.h"

TWizardPage::TWizardPage(int dialogId, platform::Window* owner, int pictureId, int firstBitmap, int bitmapCount)
    : TAnimatedDialog(dialogId, owner, nullptr, pictureId, firstBitmap, bitmapCount),
      upperCase_(std::make_unique<TUpperCaseKeyHandler>()) {}

// Defined where TUpperCaseKeyHandler is a complete type, which unique_ptr needs to delete it.
TWizardPage::~TWizardPage() = default;

platform::EntryField& TWizardPage::CapitalsField(int id, int limit, const std::string& text) {
  auto& field = TemplateControl<platform::EntryField>(*this, id);
  field.SetLimit(limit);
  field.SetText(text);
  // One handler serves all the capitals fields of a page, so the page keeps it as a member.
  upperCase_->HandleEventsFor(field);
  return field;
}

void TWizardPage::ShowError() {
  platform::ShowMessageBox(this, LoadResString(static_cast<unsigned>(message_)), ErrorTitle(),
                           platform::MessageBoxStyle::kInformation, platform::MessageBoxButtons::kOk);
  FocusRefusedControl(*this, refused_);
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
  // A missing control reads as an empty text, so callers cannot tell it from an empty field.
  return field != nullptr ? field->Text() : std::string();
}
