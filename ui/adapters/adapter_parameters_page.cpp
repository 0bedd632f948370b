/*
 * Lists the displayable parameters of one adapter's NIF and lets the user edit them row by row.
 * The constructor finds the adapter by NIF name, asks the detection tool for the keywords that
 * apply and builds one record for each parameter that passes. The records belong to records_,
 * while the container merely shows them. Event 1 writes the changes back through SaveChanges.
 */
#include "ui/adapters/adapter_parameters_page.h"

#include <optional>
#include <sstream>

#include "core/config_object.h"
#include "core/texts.h"
#include "network/binding_model.h"
#include "network/detection_results.h"
#include "network/nif_directories.h"
#include "network/nif_file.h"
#include "platform/buttons.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "ui/adapters/parameter_edit_dialog.h"
#include "ui/dialog_base.h"
#include "ui/template_control.h"

namespace {

constexpr unsigned kTitleText = 9707;  // "%TITLESTRING"
constexpr unsigned kNothingToChange = 529;

}  // namespace

bool ReadDetectedParameterWords(const std::string& text, StringList& words) {
  bool found = true;
  bool collecting = false;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    for (std::string word; in >> word;) {
      // Collecting starts with the very next word, even on the same line, and goes on to the end
      // of the text.
      if (platform::EqualsIgnoringCase(word, "[PROTOCOL]")) {
        collecting = true;
      } else if (word == "Did") {
        // The remainder of such a line is consumed here, so its words do not reach the list even
        // while collecting.
        std::string rest;
        std::getline(in, rest);
        if (rest.find("not find the lan type") != std::string::npos) found = false;
      } else if (collecting) {
        words.AddUnique(word);
      }
    }
  }
  return found;
}

TAdapterParametersPage::TAdapterParametersPage(platform::Window* owner)
    : TAnimatedDialog(3100, owner, nullptr, 3102, 143, 1),
      container_(TemplateControl<platform::Container>(*this, kParameters)),
      opener_(std::make_unique<TParameterRowOpener>(kParameters)) {
  TemplateControl<platform::PushButton>(*this, kEdit);
  opener_->HandleEventsFor(*this);
  ConfigObject* config = configObject();
  BindingModel* model = config != nullptr ? config->bindingModel : nullptr;
  nifName_ = config != nullptr ? platform::ToUpper(config->GetQdNet1Nif()) : std::string();
  if (model != nullptr) {
    // The count is one past the last index and stands for "no match" until the loop finds the
    // adapter.
    adapter_ = model->GetAdapterCount();
    for (int i = 0; i < model->GetAdapterCount(); ++i) {
      if (platform::ToUpper(model->GetAdapterNifName(i)) == nifName_) {
        adapter_ = i;
        break;
      }
    }
    nifFile_ = model->GetAdapterNif(adapter_);
  }

  ShowParameterColumns(container_);
  title_ = LoadAndSubstitute(kTitleText, {{"%TITLESTRING", nifFile_ != nullptr ? nifFile_->title : std::string()}});
  container_.SetTitle(title_);

  // True makes words_ the filter for the rows below; false lists every parameter that has a
  // display text.
  const bool reported = QueryDetectedParameters(nifName_);
  if (nifFile_ == nullptr) return;
  for (int i = 0; i < nifFile_->GetParameterCount(); ++i) {
    const NifParameter* parameter = nifFile_->GetParameter(i);
    if (parameter == nullptr || parameter->displayGiven == 0) continue;
    if (reported && !words_.Contains(parameter->keyword)) continue;
    auto record = std::make_unique<TParameterRecord>(i, parameter->display, nifFile_->GetParameterValue(i));
    record->ownerPage = this;
    container_.Insert(*records_.Append(std::move(record)));
  }
}

// The container refers to records that records_ owns, so it is emptied before the members are
// destroyed.
TAdapterParametersPage::~TAdapterParametersPage() { container_.RemoveAll(); }

bool TAdapterParametersPage::QueryDetectedParameters(const std::string& nifName) {
  std::string output = SniffNif(nifName, CurrentNifDirectories().configDrive);
  // No output and an unreadable file both count as a report, one that adds no keywords.
  if (output.empty()) return true;
  std::optional<std::string> text = platform::ReadFile(output);
  return !text || ReadDetectedParameterWords(*text, words_);
}

void TAdapterParametersPage::SaveChanges() {
  if (nifFile_ != nullptr) StoreChangedParameters(records_, *nifFile_);
}

void TAdapterParametersPage::EditRecord(TParameterRecord& record) {
  if (nifFile_ == nullptr) return;
  {
    TParameterEditDialog editor(this, record, *nifFile_);
    CenterDialog(editor);
    editor.ShowModally();
  }
  // The inner block has destroyed the editor by now, and the refresh redraws the rows with the
  // edited value.
  container_.Refresh();
}

bool TAdapterParametersPage::HandleCommand(platform::Event& event) {
  // The changes are stored before the base class acts on the same command below.
  if (event.id == 1) SaveChanges();
  if (event.id == kEdit) {
    if (records_.Count() == 0) {
      platform::ShowMessageBox(this, LoadResString(kNothingToChange), Title(), platform::MessageBoxStyle::kInformation,
                               platform::MessageBoxButtons::kOk);
    } else {
      // The row under the cursor goes before the selected one; with neither, nothing opens. The
      // cast holds because the constructor inserts TParameterRecord rows only.
      platform::ContainerRecord* row = container_.Cursored();
      if (row == nullptr) row = container_.Selected();
      if (row != nullptr) EditRecord(*static_cast<TParameterRecord*>(row));
    }
    return true;
  }
  return TAnimatedDialog::HandleCommand(event);
}
