/*
 * Shows the adapters with their bound protocols and carries out the page's buttons. A list row and
 * the AdapterProtocolLines element at the same index describe the same thing, which is how a
 * selection is turned back into adapter, group and protocol. The button handlers disable the
 * buttons, open a dialog or change the binding model, and end in Refresh or EnableButtons.
 * selectedLine() carries the selection across refills and into the dialogs, while rules_ handles
 * defaults, NetBEUI and validation.
 */
#include "ui/adapters/adapter_protocol_page.h"

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/texts.h"
#include "network/adapter_protocol_lines.h"
#include "network/binding_model.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "products/kelt_product.h"
#include "ui/adapters/adapter_dialog.h"
#include "ui/adapters/adapter_dialog_globals.h"
#include "ui/adapters/adapter_page_dialogs.h"
#include "ui/config_tree_window.h"
#include "ui/drive_combo.h"

namespace {

constexpr unsigned kErrorTitle = 542;
constexpr unsigned kTuningMessage = 526;
constexpr unsigned kTuningTitle = 849;
constexpr unsigned kAdapterHasProtocols = 9514;
constexpr unsigned kRemoveAdapterQuestion = 9512;
constexpr unsigned kRemoveProtocolQuestion = 9513;
constexpr unsigned kNotAnAdapter = 9519;
constexpr unsigned kNotAProtocol = 12605;
constexpr unsigned kDefaultsQuestion = 853;
constexpr unsigned kTreeText = 31018;

// The configuration object and its binding model must both exist before the page is built, because
// neither helper checks for null.
ConfigObject& Config() { return *configObject(); }
BindingModel& Model() { return *configObject()->bindingModel; }

}  // namespace

TAdapterProtocolPage::TAdapterProtocolPage(platform::Window& treeWindow, TConfigPage* serverAdapters)
    : TConfigPage(kDialogId, &treeWindow, &treeWindow),
      treeWindow_(treeWindow),
      serverAdaptersPage(serverAdapters),
      rules_(Config()) {
  // The combo exists only where the dialog has a drive control, so later uses test the pointer
  // first.
  if (Descendant(kDrive) != nullptr) driveCombo_ = std::make_unique<TDriveCombo>(kDrive, *this, Config().keltProduct);
  list_ = Find<platform::ListBox>(kList);
  AttachTextLabel(*this, 9520, 9504, -2);
  AttachTextLabel(*this, 9510, 0, -1);
  rules_.TakeStartingBindings();
}

TAdapterProtocolPage::~TAdapterProtocolPage() = default;

// These are the buttons that make no sense without an adapter; Add and Defaults are left out on
// purpose. An element can be null, and users of the vector have to skip it.
std::vector<platform::Window*> TAdapterProtocolPage::AdapterButtons() const {
  return {Button(kAddProtocol), Button(kEditParameters), Button(kRemove), Button(kLogicalAdapter),
          Button(kChangeAdapter)};
}

void TAdapterProtocolPage::SetDefaultBindings() { rules_.SetDefaultBindings(); }
void TAdapterProtocolPage::AddNetbeui(int n) { rules_.AddNetbeui(n); }
void TAdapterProtocolPage::RemoveNetbeui(int n) { rules_.RemoveNetbeui(n); }
bool TAdapterProtocolPage::CheckIpAddress(const std::string& text) { return rules_.CheckIpAddress(text); }

void TAdapterProtocolPage::ResetToDefaults() {
  rules_.ResetToDefaults();
  // Reset before Refresh, because FillList selects whatever line is stored here.
  selectedLine() = 0;
  Refresh();
}

// Brings the page in line with the model. Without a usable first adapter it opens the add dialog
// itself, and default bindings follow only if the user really added one. A caller that must not
// open that dialog has to check the adapter count first.
void TAdapterProtocolPage::Refresh() {
  BindingModel& model = Model();
  if (model.GetAdapterCount() == 0) {
    RunAddAdapterDialog();
    if (model.GetAdapterCount() > 0) SetDefaultBindings();
  } else if (platform::IsWhiteSpace(model.GetAdapterNifName(0))) {
    // A first adapter without a driver cannot be configured: the user chooses anew.
    while (model.GetAdapterCount() > 0) model.RemoveAdapter(0);
    // All adapters are gone at this point, not just the first, so cancelling the dialog leaves the
    // page with none.
    RunAddAdapterDialog();
    if (model.GetAdapterCount() > 0) SetDefaultBindings();
  } else {
    rules_.KeepNetbeuiInStep();
  }
  FillList();
  if (driveCombo_) driveCombo_->Refresh();
  EnableButtons();
}

void TAdapterProtocolPage::FillList() {
  if (list_ == nullptr) return;
  // This test has to precede RemoveAll: afterwards the list would be empty on every refill and the
  // selection would be lost each time.
  if (list_->Count() == 0) selectedLine() = 0;
  list_->RemoveAll();
  protocolLines.Clear();
  AdapterProtocolLines lines(Model());
  for (const AdapterProtocolLine& line : lines) {
    list_->Append(line.text);
    if (!line.IsAdapterLine()) protocolLines.AddUnique(line.text);
  }
  if (list_->Count() == 0) return;
  // The request for the first line counts once; clearing it lets the next refill keep the user's
  // line.
  if (selectFirstLine != 0) {
    selectedLine() = 0;
    selectFirstLine = 0;
  }
  // A line that is gone leaves the selection on the last line there is.
  if (selectedLine() >= list_->Count() || selectedLine() < 0) selectedLine() = list_->Count() - 1;
  // With four lines left, a stored 5 or -1 has become 3 here, so the index is valid.
  list_->Select(selectedLine());
}

void TAdapterProtocolPage::EnableButtons() {
  bool anyAdapter = Model().GetAdapterCount() > 0;
  for (platform::Window* button : AdapterButtons()) {
    if (button != nullptr) button->Enable(anyAdapter);
  }
  // These two work without an adapter and are the way forward from an empty page.
  for (int id : {kAddAdapter, kDefaults}) {
    if (platform::Window* button = Button(id)) button->Enable();
  }
}

void TAdapterProtocolPage::DisableButtons() {
  for (int id : {kAddAdapter, kAddProtocol, kEditParameters, kRemove, kLogicalAdapter, kChangeAdapter, kDefaults}) {
    if (platform::Window* button = Button(id)) button->Disable();
  }
}

void TAdapterProtocolPage::RunAddAdapterDialog() {
  if (list_ == nullptr) return;
  // The mode outlives the dialog, so both openers set it themselves before they build one.
  adapterDialogAddMode() = 1;
  TAdapterDialog dialog(treeWindow_.Parent(), &treeWindow_, *list_, AdapterButtons());
  CenterDialog(dialog);
  dialog.ShowModally();
}

int TAdapterProtocolPage::Validate() {
  // The TCP/IP check is handed over as a callback for the rules to call. It answers false when
  // there is no tree window or no TCP/IP page.
  bool valid = rules_.Validate([] {
    TConfigPage* tcpipPage = currentTreeWindow == nullptr ? nullptr : currentTreeWindow->TcpipSettingsPage();
    return tcpipPage != nullptr && tcpipPage->Validate() != 0;
  });
  // The rules may have bound or removed NetBEUI: the list shows what is now configured.
  FillList();
  return valid ? 1 : 0;
}

// The text is chosen by the value rules_.errorCode holds at the time of the call.
void TAdapterProtocolPage::ShowError() {
  platform::MessageBox(this)
      .SetTitle(LoadResString(kErrorTitle))
      .Show(rules_.ErrorText(rules_.errorCode), platform::MessageBoxStyle::kWarning);
}

// Only an explicit Yes counts; any other answer leaves things as they are.
bool TAdapterProtocolPage::Confirm(unsigned question) const {
  return platform::ShowMessageBox(&treeWindow_, LoadResString(question), LoadResString(kErrorTitle),
                                  platform::MessageBoxStyle::kQuestion,
                                  platform::MessageBoxButtons::kYesNo) == platform::kAnswerYes;
}

void TAdapterProtocolPage::Tell(unsigned message) const {
  platform::ShowMessageBox(&treeWindow_, LoadResString(message), LoadResString(kErrorTitle),
                           platform::MessageBoxStyle::kWarning, platform::MessageBoxButtons::kOk);
}

// The adapter count is taken before the switch, so the add case, whose dialog can change it, reads
// it again. Each case leaves by break, which means the base class sees handled commands too.
bool TAdapterProtocolPage::HandleCommand(platform::Event& event) {
  const bool anyAdapter = Model().GetAdapterCount() > 0;
  switch (event.id) {
    case kAddAdapter:
      DisableButtons();
      RunAddAdapterDialog();
      // Refresh would open the add dialog again while there is no adapter, so a cancelled first
      // add just gets its buttons back.
      if (Model().GetAdapterCount() > 0) {
        Refresh();
      } else {
        EnableButtons();
      }
      break;
    case kChangeAdapter:
      DisableButtons();
      if (anyAdapter) {
        ChangeAdapter();
      } else {
        EnableButtons();
      }
      break;
    case kRemove:
      DisableButtons();
      if (anyAdapter) {
        RemoveSelected();
      } else {
        EnableButtons();
      }
      break;
    case kEditParameters:
      DisableButtons();
      // EditParameters returns early in places and leaves the buttons alone; the call after it
      // covers all its exits.
      if (anyAdapter) EditParameters();
      EnableButtons();
      break;
    case kAddProtocol:
      DisableButtons();
      if (anyAdapter && list_ != nullptr) {
        OpenAddProtocolDialog(treeWindow_, *list_);
        // The opener reports no result, so this is cleared after a cancelled dialog too. It
        // precedes Refresh, which calls KeepNetbeuiInStep and so runs with the flag already at 0.
        Config().keltProduct->autoNetbeui = 0;
        Refresh();
      } else {
        EnableButtons();
      }
      break;
    case kLogicalAdapter:
      DisableButtons();
      if (anyAdapter) {
        ChangeLogicalAdapter();
      } else {
        EnableButtons();
      }
      break;
    case kDefaults:
      DisableButtons();
      AskForDefaults();
      break;
    default:
      break;
  }
  return TConfigPage::HandleCommand(event);
}

void TAdapterProtocolPage::ChangeAdapter() {
  AdapterProtocolLines lines(Model());
  // Index -1 stands for a missing list or selection. At must return null for it, since list_ is
  // used without a test once a line has been found.
  const AdapterProtocolLine* line = lines.At(list_ == nullptr ? -1 : list_->Selection());
  if (line == nullptr || !line->IsAdapterLine()) {
    Tell(kNotAnAdapter);
    EnableButtons();
    return;
  }
  adapterDialogAddMode() = 0;
  // Stored before the dialog is built, because the dialog gives its driver to the adapter of this
  // line; Refresh then selects the same line again.
  selectedLine() = list_->Selection();
  TAdapterDialog dialog(treeWindow_.Parent(), &treeWindow_, *list_, AdapterButtons());
  CenterDialog(dialog);
  dialog.ShowModally();
  Refresh();
}

// Removes the selected protocol or adapter after a question. Without a matching line nothing is
// removed, but the refresh at the end still runs and enables the buttons again.
void TAdapterProtocolPage::RemoveSelected() {
  selectedLine() = list_ == nullptr ? -1 : list_->Selection();
  BindingModel& model = Model();
  AdapterProtocolLines lines(model);
  if (const AdapterProtocolLine* line = lines.At(selectedLine())) {
    if (line->IsAdapterLine()) {
      // Groups with 0 and 2 protocols make this true and the adapter stays; a single group with 0
      // leaves it false and the question is asked.
      bool carriesProtocols = false;
      for (int j = 0; j < model.GetGroupCount(line->adapter); ++j) {
        if (model.GetProtocolCount(line->adapter, j) > 0) carriesProtocols = true;
      }
      // Only protocols keep an adapter: an empty group, as the defaults leave on an adapter
      // that carries nothing, would otherwise make that adapter impossible to remove.
      if (carriesProtocols) {
        Tell(kAdapterHasProtocols);
      } else if (Confirm(kRemoveAdapterQuestion)) {
        model.RemoveAdapter(line->adapter);
      }
    } else if (Confirm(kRemoveProtocolQuestion)) {
      model.RemoveProtocol(line->adapter, line->group, line->protocol);
      // The user has taken the bindings in hand: NetBEUI no longer follows the server.
      Config().keltProduct->autoNetbeui = 0;
    }
  }
  // After a removal the old index may name a different line, so the list returns to its first one.
  // If the last adapter has gone, the refresh opens the add dialog at once.
  selectFirstLine = 1;
  Refresh();
}

// An adapter line opens its own NIF, a protocol line the NIF of that binding. Missing lines and
// missing NIFs end the method without a message.
void TAdapterProtocolPage::EditParameters() {
  selectedLine() = list_ == nullptr ? -1 : list_->Selection();
  BindingModel& model = Model();
  AdapterProtocolLines lines(model);
  const AdapterProtocolLine* line = lines.At(selectedLine());
  if (line == nullptr) return;
  if (line->IsAdapterLine()) {
    if (NifFile* nif = model.GetAdapterNif(line->adapter)) OpenNifParametersDialog(treeWindow_, *nif);
    return;
  }
  std::string nifName = model.GetProtocolNifName(line->adapter, line->group, line->protocol);
  if (platform::EqualsIgnoringCase(nifName, "NETBEUI.NIF") || platform::EqualsIgnoringCase(nifName, "TCPBEUI.NIF")) {
    // Tuning comes before the parameters dialog, so the dialog opens on the model as tuned. The
    // user is told only if the tuning changed something.
    model.TuneNetbiosResources();
    if (model.IsTuningChanged()) {
      std::string text = LoadAndSubstitute(kTuningMessage, {{"%NBTuningPerformed1", LoadResString(850)},
                                                            {"%NBTuningPerformed2", LoadResString(851)}});
      char bootDrive = computerObj() != nullptr ? computerObj()->GetBootDrive() : 'C';
      // A second pass over the finished text, so keys inside the inserted texts 850 and 851 are
      // replaced as well. Each value is a drive letter followed by a resource text.
      text = SubstituteKeys(text, {{"%PROTOCOL_INI", std::string(1, Config().GetKeltDrive()) + LoadResString(538)},
                                   {"%SAVE_INI", std::string(1, bootDrive) + LoadResString(539)}});
      platform::MessageBox(this).SetTitle(LoadResString(kTuningTitle)).Show(text, platform::MessageBoxStyle::kInformation);
    }
  }
  if (NifFile* nif = model.GetProtocolNif(line->adapter, line->group, line->protocol)) {
    OpenNifParametersDialog(treeWindow_, *nif);
  }
}

void TAdapterProtocolPage::ChangeLogicalAdapter() {
  selectedLine() = list_ == nullptr ? -1 : list_->Selection();
  AdapterProtocolLines lines(Model());
  const AdapterProtocolLine* line = lines.At(selectedLine());
  // The reverse of the test in ChangeAdapter: here a protocol line is required and an adapter line
  // is refused.
  if (line == nullptr || line->IsAdapterLine()) {
    Tell(kNotAProtocol);
    EnableButtons();
    return;
  }
  OpenLogicalAdapterDialog(treeWindow_, *list_);
  Config().keltProduct->autoNetbeui = 0;
  Refresh();
}

void TAdapterProtocolPage::AskForDefaults() {
  std::string question = LoadAndSubstitute(kDefaultsQuestion, {{"%ID_DEFAULTS_BUTTON_PRESSED1", LoadResString(854)},
                                                               {"%ID_DEFAULTS_BUTTON_PRESSED2", LoadResString(855)},
                                                               {"%KELT_TITLE", LoadResString(kTreeText)}});
  // Yes reaches EnableButtons through Refresh; any other answer changes nothing, so the buttons
  // are enabled directly.
  if (platform::ShowMessageBox(&treeWindow_, question, LoadResString(kErrorTitle), platform::MessageBoxStyle::kQuestion,
                               platform::MessageBoxButtons::kYesNo) == platform::kAnswerYes) {
    ResetToDefaults();
  } else {
    EnableButtons();
  }
}
