/*
 * Drives a configuration run from the command line to the exit code. VelmoradMain chooses between
 * a normal run and, for /PASS2, a second pass that only installs the distribution files and starts
 * the follow-up script. The normal run publishes the computer object, builds the configuration
 * object on it, walks the dialogs and saves; the install steps then work from what was saved.
 * Dialog code and steps reach their data through the global computerObj() and configObject(), so
 * these must be published in that order. Ordinary ends of the normal run clean up in EndOfRun,
 * while exceptions are turned into a message in VelmoradMain.
 */
#include "core/main_flow.h"

#include <iostream>
#include <memory>
#include <string>

#include "core/background_message.h"
#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/install_steps.h"
#include "core/launcher.h"
#include "core/texts.h"
#include "core/trace_log.h"
#include "core/twaitmsg.h"
#include "network/binding_model.h"
#include "network/netbios_tuning.h"
#include "products/bowk_product.h"
#include "products/ppp_product.h"
#include "products/qd_product.h"
#include "platform/library_error.h"
#include "platform/machine.h"
#include "platform/message_box.h"
#include "platform/script_driver.h"
#include "platform/system_values.h"
#include "platform/test_driver.h"
#include "platform/text.h"
#include "platform/window_system.h"
#include "ui/background_window.h"
#include "ui/config_tree_window.h"
#include "ui/dialog_base.h"
#include "ui/drive_details_window.h"
#include "ui/help_instance.h"
#include "ui/product_selection_dialog.h"
#include "ui/start_dialog.h"
#include "ui/user_information_dialog.h"
#include "ui/wizard/config_wizard.h"

namespace {

constexpr int kExitFailed = 5;
constexpr int kExitWelcomeLeft = 1;

using platform::MessageBoxButtons;
using platform::MessageBoxStyle;

// Upper case only: a lower-case 'c' fails, and so does the 0 that stands for an absent object.
bool IsDriveLetter(char c) { return c >= 'A' && c <= 'Z'; }

// The letter as text; a drive that is none adds nothing to a message.
std::string LetterText(char letter) { return IsDriveLetter(letter) ? std::string(1, letter) : std::string(); }

// Results 2 and 0 both count as stepping back; any other, such as 1, lets the sequence go on.
bool IsBackStep(int result) { return result == 2 || result == 0; }

std::string CommandLine(const std::string& program, const std::string& arguments, const std::string& title) {
  return "Command: " + program + " Args: " + arguments + " Title: " + title;
}

std::string LogsDirectory(char configDrive) { return LetterText(configDrive) + ":\\ZOVINST\\LOGS"; }

// Where PROTOCOL.INI is read and where it is saved, for the messages that name them.
SubstitutionPairs ProtocolIniPlaces() {
  // Without its object a drive letter is 0, which LetterText turns into an empty text, so the
  // message can still be built.
  ConfigObject* config = configObject();
  char kelt = config ? config->GetKeltDrive() : 0;
  char boot = computerObj() ? computerObj()->GetBootDrive() : 0;
  // A prepared installation reads the file in the root of its configuration drive, which
  // the transport's place would not name.
  std::string read = config && !config->protocolIniReadFrom.empty() ? config->protocolIniReadFrom
                                                                    : LetterText(kelt) + LoadResString(538);
  return {{"%PROTOCOL_INI", read}, {"%SAVE_INI", LetterText(boot) + LoadResString(539)}};
}

// The installation background library is the host's; the stand-in has nothing to close.
void CloseBackgroundLibrary() {}

// A message box that must not end the run a second time when the window system itself
// is what failed; the text then goes to standard error.
void ShowLastResortBox(bool ownedByBackground, const std::string& text, const std::string& detail = {}) {
  try {
    platform::Window* owner = ownedByBackground ? &backgroundWindow() : nullptr;
    platform::ShowMessageBox(owner, text, "", MessageBoxStyle::kError, MessageBoxButtons::kOk);
  } catch (const platform::ScriptMismatch&) {
    // Script and test driver errors go on to the caller; the catch-all below would reduce them to
    // a line on standard error.
    throw;
  } catch (const platform::TestDriverError&) {
    throw;
  } catch (...) {
    std::cerr << text << std::endl;
    if (!detail.empty()) std::cerr << detail << std::endl;
  }
}

std::string LastResortText() {
  std::string text = LoadResString(32300);
  return text.empty() ? "An unexpected error ended the network configuration." : text;
}

// The exception's text and the first place it passed through.
std::string ExceptionReport(const platform::LibraryError& error) {
  std::string report = error.text() + " caught in main().  ";
  const auto& locations = error.locations();
  if (locations.empty()) {
    report += "Problem was in an unknown place";
  } else {
    const platform::ErrorLocation& first = locations.front();
    report += "Problem was in " + first.fileName + " at " + std::to_string(first.lineNumber) + " in " +
              first.functionName;
  }
  return report + ". locationCount=" + std::to_string(locations.size());
}

// The detection thread must not outlive the run, even when the objects are left standing.
void WaitForDetection() {
  if (ComputerObj* computer = computerObj()) computer->WaitForSniff();
}

// One normal run. It keeps the message handler and the wizard factory it replaced, and its
// destructor puts them back, also when an exception leaves Run. VelmoradMain's handlers therefore
// work after the earlier handler has been restored.
class NormalRun {
 public:
  NormalRun(int argumentCount, char** arguments) : argumentCount_(argumentCount), arguments_(arguments) {}
  ~NormalRun() {
    if (handlerInstalled_) SetBackgroundMessageHandler(std::move(previousHandler_));
    SetConfigWizardFactory(std::move(previousWizardFactory_));
  }
  NormalRun(const NormalRun&) = delete;
  NormalRun& operator=(const NormalRun&) = delete;

  int Run();

 private:
  int EndOfRun(int exitCode);
  bool RunDialogSequence(ComputerObj& computer, int& exitCode);
  void ReportStepFailure(TPleaseWaitMessage& wait, char configDrive);
  int Show(const std::string& text, MessageBoxStyle style, MessageBoxButtons buttons) {
    return platform::ShowMessageBox(&backgroundWindow(), text, "", style, buttons);
  }

  int argumentCount_;
  char** arguments_;
  BackgroundMessageHandler previousHandler_;
  bool handlerInstalled_ = false;
  ConfigWizardFactory previousWizardFactory_;
};

// The result is the exit code: 5 for a failed step, missing drives or a refused warning, 1 when
// the welcome dialog is left, the code of Initialize or Save when one of these fails, else 0. A
// return here must go through EndOfRun, which closes the log and deletes the global objects.
int NormalRun::Run() {
  // The first zero byte ends the program name and the second ends the block, so no arguments are
  // passed. The result is not looked at: the run goes on without this program.
  ExecuteProgram("waldrom.exe", std::string("waldrom.exe") + '\0' + '\0');

  traceLog().Open();
  traceLog().WriteLine("In VELMORAD.EXE");

  TBackgroundWindow& background = backgroundWindow();
  background.QueryHandle();
  previousHandler_ = SetBackgroundMessageHandler([](const std::string& text) {
    platform::ShowMessageBox(&backgroundWindow(), text, "", MessageBoxStyle::kInformation, MessageBoxButtons::kOk);
  });
  handlerInstalled_ = true;
  int exitCode = 0;

  std::string helpTitle = LoadResString(30000);
  // A failure here costs only the help: the instance is dropped, the user is told and the run goes
  // on.
  try {
    PublishHelpInstance(std::make_unique<HelpInstance>(helpTitle, "\\ZOVINST\\VQHELP.HLP", helpTable, kHelpTableLength));
  } catch (...) {
    DeleteHelpInstance();
    Show(LoadResString(30002), MessageBoxStyle::kInformation, MessageBoxButtons::kOk);
  }

  PublishComputerObj(std::make_unique<ComputerObj>(argumentCount_, arguments_));
  // Each retry deletes the object and builds a new one from the same arguments, so the drives are
  // looked up afresh before the question is asked again.
  while (!computerObj()->HasInstallDrives()) {
    std::string text = LoadResString(527);
    if (computerObj()->IsInstallPass()) text += "\n\n" + LoadResString(528);
    if (Show(text, MessageBoxStyle::kError, MessageBoxButtons::kRetryCancel) != platform::kAnswerRetry) {
      traceLog().WriteLine("*** 5 *** Could not initialize computerdata");
      return EndOfRun(kExitFailed);
    }
    DeleteComputerObj();
    PublishComputerObj(std::make_unique<ComputerObj>(argumentCount_, arguments_));
  }
  // Taken only after the loop, because a retry deletes the object an earlier reference would name.
  ComputerObj& computer = *computerObj();

  // A prepared file that was taken replaces the dialogs and the save. When there is no such file,
  // the user says no or the copy fails, the answer is 0 and the run continues with the dialogs.
  if (computer.IsRedirectedInstall() && AdoptPreparedConfigFile() == 1) {
    GenerateResponseFiles("LOCAL");
    BuildLogsStructure();
    return EndOfRun(0);
  }

  TPleaseWaitMessage wait;
  wait.setText(LoadResString(551));
  wait.show();

  // Detection must have ended here, so that ConfigObject is built on a computer object the other
  // thread has finished with.
  computer.WaitForSniff();
  // Setting nullptr hands back the present factory, which the destructor restores; the next call
  // installs the one for this run.
  previousWizardFactory_ = SetConfigWizardFactory(nullptr);
  InstallConfigWizardFactory();
  PublishConfigObject(std::make_unique<ConfigObject>(&computer));
  ConfigObject& config = *configObject();
  int initialized = config.Initialize();
  if (initialized != 0) {
    traceLog().Write("*** ", initialized, " *** Could not initialize configdata");
    return EndOfRun(initialized);
  }

  std::string kind = computer.IsResponseFileMode() ? "REMOTE" : "LOCAL";

  // Without a binding model there is no status to ask about, so 0 passes. Cancelling the warning
  // ends the run before anything is saved.
  int status = config.bindingModel ? config.bindingModel->GetProtocolIniStatus() : 0;
  if (status > 0 && !ConfirmProtocolIniStatus(status)) return EndOfRun(kExitFailed);

  computer.DumpData();
  wait.hide();

  if (!RunDialogSequence(computer, exitCode)) return EndOfRun(exitCode);

  wait.setText(LoadResString(554));
  wait.show();
  // The steps below work from the saved configuration, so a failed save ends the run with its own
  // code.
  int saved = config.Save();
  if (saved != 0) {
    wait.hide();
    return EndOfRun(saved);
  }
  // Needed before the distribution step, whose command names a log file in the LOGS\FARDOMEU
  // folder made here.
  BuildLogsStructure();
  if ((GenerateResponseFiles(kind) & 0xFFFF) != 0) {
    ReportStepFailure(wait, computer.GetKZConfigDrive());
    return EndOfRun(kExitFailed);
  }

  // An install pass stops before the distribution files; RunSecondPass takes that step when the
  // program is started with /PASS2.
  if (computer.IsInstallPass()) {
    wait.hide();
    return EndOfRun(0);
  }
  if ((GenerateDistributionFiles(kind) & 0xFFFF) != 0) {
    ReportStepFailure(wait, computer.GetKZConfigDrive());
    return EndOfRun(kExitFailed);
  }

  // In response mode the distribution step has returned 0 without doing anything, and neither the
  // CD check script nor the shutdown follows.
  if (!computer.IsResponseFileMode()) {
    WriteCdCheckScript();
    wait.hide();
    Show(LoadResString(904), MessageBoxStyle::kInformation, MessageBoxButtons::kOk);
    traceLog().WriteLine(CommandLine("shutdown.exe", "", ""));
    // StartSession does not wait, so this process still goes on to EndOfRun and closes its log.
    StartSession("shutdown.exe", "", "");
  }
  wait.hide();
  return EndOfRun(0);
}

void NormalRun::ReportStepFailure(TPleaseWaitMessage& wait, char configDrive) {
  wait.hide();
  Show(LoadAndSubstitute(903, {{"%DELMSRV_LOGS", LogsDirectory(configDrive)}}), MessageBoxStyle::kError,
       MessageBoxButtons::kOk);
}

// A small state machine, true when a path was finished. Stepping back leads to the previous dialog
// that was really shown. In an install pass with the information panel, leaving the path returns
// to the panel, leaving the panel returns to the welcome, and leaving the welcome ends with exit
// code 1. Outside an install pass there is no earlier dialog, so leaving the path ends the
// sequence with exit code 0.
bool NormalRun::RunDialogSequence(ComputerObj& computer, int& exitCode) {
  enum class Step { kWelcome, kUserInformation, kAdvancePath };
  const bool installPass = computer.IsInstallPass();
  const bool fastPath = computer.HasSwitch("/FASTPATH");
  Step step = installPass ? Step::kWelcome : Step::kUserInformation;
  bool showUserInformation = false;
  for (;;) {
    switch (step) {
      case Step::kWelcome: {
        TStartDialog welcome(nullptr);
        CenterDialog(welcome);
        if (IsBackStep(welcome.ShowModally())) {
          exitCode = kExitWelcomeLeft;
          return false;
        }
        step = Step::kUserInformation;
        break;
      }
      case Step::kUserInformation: {
        // Kept beyond this step, since kAdvancePath uses it to decide where a step back leads.
        // When the panel is not shown, the default server identity is set in its place.
        showUserInformation = installPass && computer.IsInfoPanelEnabled();
        step = Step::kAdvancePath;
        if (showUserInformation) {
          TUserInformationDialog information(nullptr);
          CenterDialog(information);
          if (IsBackStep(information.ShowModally())) step = Step::kWelcome;
        } else {
          SetDefaultServerIdentity();
        }
        break;
      }
      case Step::kAdvancePath: {
        bool finished = false;
        // The two paths report success differently: RunFastPath with 0, RunAdvancePath with 1.
        if (fastPath) {
          traceLog().WriteLine("Fast Path");
          finished = RunFastPath(backgroundWindow()) == 0;
          if (finished) SetFastPathDefaults();
        } else {
          traceLog().WriteLine("Advance Path");
          finished = RunAdvancePath(backgroundWindow()) == 1;
        }
        if (finished) {
          exitCode = 0;
          return true;
        }
        if (showUserInformation) {
          step = Step::kUserInformation;
        } else if (installPass) {
          step = Step::kWelcome;
        } else {
          exitCode = 0;
          return false;
        }
        break;
      }
    }
  }
}

int NormalRun::EndOfRun(int exitCode) {
  traceLog().WriteLine("--------------------");
  traceLog().WriteLine("Leaving VELMORAD.EXE");
  traceLog().Close();
  DeleteHelpInstance();
  platform::EndWindowUse();
  // Goes before the computer object, because the configuration object was built with a pointer to
  // it.
  DeleteConfigObject();
  DeleteComputerObj();
  CloseBackgroundLibrary();
  return exitCode;
}

// This pass publishes no ComputerObj, so the drives come from the static queries, as they do in
// GenerateDistributionFiles. On success the follow-up script is started in a background session
// and not waited for, so exit code 0 says nothing about how that script ends.
int RunSecondPass() {
  int exitCode = 0;
  traceLog().Open();
  traceLog().WriteLine("In VELMORAD.EXE ... Integrated PASS2");
  char config = ComputerObj::QueryKZConfigDrive();
  char boot = ComputerObj::QueryBootDrive();
  if (!IsDriveLetter(config) || !IsDriveLetter(boot)) {
    // Without TARGETPATH there is no drive to install to, and no command is built.
    traceLog().WriteLine("TARGETPATH names no drive: GenerateDistributionFiles( LOCAL ) not run");
    traceLog().WriteLine("Leaving VELMORAD.EXE");
    traceLog().Close();
    ShowLastResortBox(true, LastResortText());
    CloseBackgroundLibrary();
    return kExitFailed;
  }
  if ((GenerateDistributionFiles("LOCAL") & 0xFFFF) != 0) {
    platform::ShowMessageBox(&backgroundWindow(), LoadAndSubstitute(902, {{"%DELMSRV_LOGS", LogsDirectory(config)}}),
                             "", MessageBoxStyle::kError, MessageBoxButtons::kOk);
    exitCode = kExitFailed;
    traceLog().WriteLine("GenerateDistributionFiles( LOCAL ) had non-zero rc");
    traceLog().WriteLine("Leaving VELMORAD.EXE");
    traceLog().Close();
  } else {
    WriteCdCheckScript();
    // For configuration drive C this is C:\HNE\FARDOMEU, the folder GenerateDistributionFiles
    // copies the CD's files into.
    platform::SetExtendedLibraryPathBegin(std::string(1, config) + ":\\HNE\\FARDOMEU");
    // With configuration drive C and boot drive D the arguments are "/C C:\ZOVINST\VONDRIKE.CMD C
    // D".
    std::string arguments = "/C " + std::string(1, config) + ":\\ZOVINST\\VONDRIKE.CMD" + " " + config + " " + boot;
    traceLog().WriteLine(CommandLine("cmd.exe", arguments, ""));
    StartBackgroundSession("cmd.exe", "", arguments);
    traceLog().WriteLine("Leaving VELMORAD.EXE");
    traceLog().Close();
  }
  CloseBackgroundLibrary();
  return exitCode;
}

}  // namespace

// True unless the user cancels. The statuses 536 and 537 are at the same time the numbers of the
// messages to load, each with three further texts put in.
bool ConfirmProtocolIniStatus(int readStatus) {
  std::string message;
  if (readStatus == 537) {
    message = LoadAndSubstitute(537, {{"%ParseIniProcessError1", LoadResString(597)},
                                      {"%ParseIniProcessError2", LoadResString(598)},
                                      {"%ParseIniProcessError3", LoadResString(599)}});
  } else if (readStatus == 536) {
    message = LoadAndSubstitute(536, {{"%ParseIniOpenError1", LoadResString(594)},
                                      {"%ParseIniOpenError2", LoadResString(595)},
                                      {"%ParseIniOpenError3", LoadResString(596)}});
  }
  // Done after the other texts are in, so that the keys for the two places are replaced inside
  // those as well.
  message = SubstituteKeys(message, ProtocolIniPlaces());
  return platform::ShowMessageBox(&backgroundWindow(), message, "", MessageBoxStyle::kWarning,
                                  MessageBoxButtons::kOkCancel) != platform::kAnswerCancel;
}

// Gives 1 when the tree window was left forwards and 0 when the product selection was stepped back
// from. Stepping back from the tree returns to the product selection, so the loop ends only by one
// of these two ways.
int RunAdvancePath(TBackgroundWindow& owner) {
  TPleaseWaitMessage wait;
  ConfigObject* config = configObject();
  if (config) config->SelectDefaultProducts(true);

  TDriveDetailsWindow driveWindow(nullptr);
  platform::Rect place = driveWindow.Bounds();
  // Puts the window in the top right corner: on a screen 1024 wide, a window 300 wide starts at
  // 1024 - 300 - 5 = 719.
  driveWindow.MoveTo(platform::QuerySystemValue(platform::SystemValue::kScreenWidth) - place.width - 5, 5);

  for (;;) {
    driveWindow.Show();
    {
      // The inner block destroys the selection dialog before the tree is built, while the wait
      // message stays up until the tree has been centred.
      TProductSelectionDialog selection(&owner);
      CenterDialog(selection);
      selection.SetOwner(&driveWindow);
      if (IsBackStep(selection.ShowModally())) {
        driveWindow.Hide();
        return 0;
      }
      wait.setText(LoadResString(553));
      wait.show();
    }
    driveWindow.Show();
    // A new window in each round, so the pages are built again after another product selection.
    TConfigTreeWindow tree(&owner);
    tree.SetOwner(&driveWindow);
    tree.BuildPages();
    CenterDialog(tree);
    wait.hide();
    if (!IsBackStep(tree.ShowModally())) break;
  }

  BindingModel* model = config ? config->bindingModel : nullptr;
  if (model) {
    if (model->HasProtocol("NETBEUI.NIF") || model->HasProtocol("TCPBEUI.NIF")) TuneNetbiosResources(*model);
    // The order counts: the tuning above must have run before the model is asked whether it
    // changed. The user is told only when the transport is installed and configured too.
    if (IsTransportInstalledAndConfigured() && model->IsTuningChanged()) {
      std::string message = LoadAndSubstitute(526, {{"%NBTuningPerformed1", LoadResString(850)},
                                                    {"%NBTuningPerformed2", LoadResString(851)}});
      message = SubstituteKeys(message, ProtocolIniPlaces());
      platform::ShowMessageBox(&owner, message, LoadResString(849), MessageBoxStyle::kInformation,
                               MessageBoxButtons::kOk);
    }
  }
  return 1;
}

int RunFastPath(TBackgroundWindow&) {
  ConfigObject* config = configObject();
  // A missing configuration or wizard gives 1, which RunDialogSequence takes as not finished and
  // treats as a step back.
  if (config == nullptr || config->wizard == nullptr) return 1;
  return config->wizard->Run();
}

// Called only once the fast path has finished, because it depends on which products are placed by
// then. SetBooksKelt gets 1 whatever was chosen; the other three are set only when their product
// exists and is placed.
void SetFastPathDefaults() {
  ConfigObject* config = configObject();
  if (config == nullptr) return;
  if (config->computer != nullptr) config->SetBooksDrive(config->computer->GetKZConfigDrive());
  config->SetBooksKelt(1);
  if (config->pppProduct != nullptr && config->pppProduct->IsPlaced()) config->SetBooksPppServer(1);
  if (config->qdProduct != nullptr && config->qdProduct->IsPlaced()) config->SetBooksFenwerker(1);
  if (config->bowkProduct != nullptr && config->bowkProduct->IsPlaced()) config->SetBooksBowk(1);
}

int VelmoradMain(int argumentCount, char** arguments) {
  // Only the first argument is compared, upper or lower case alike; /PASS2 in a later place starts
  // a normal run.
  if (argumentCount >= 2 && arguments[1] && platform::EqualsIgnoringCase(arguments[1], "/PASS2")) {
    // The second pass has no report of its own; a failure still ends it with a message
    // and the failure's exit code instead of an abort.
    try {
      return RunSecondPass();
    } catch (const platform::ScriptMismatch&) {
      // Must stand ahead of the general handlers, which would turn these two kinds into a message
      // and an exit code instead of letting them reach the host runner.
      throw;
    } catch (const platform::TestDriverError&) {
      throw;
    } catch (const std::exception& error) {
      ShowLastResortBox(true, LastResortText(), error.what());
      return kExitFailed;
    } catch (...) {
      ShowLastResortBox(true, LastResortText());
      return kExitFailed;
    }
  }

  try {
    NormalRun run(argumentCount, arguments);
    return run.Run();
  } catch (const platform::ScriptMismatch&) {
    throw;
  } catch (const platform::TestDriverError&) {
    throw;
  } catch (const platform::LibraryError& error) {
    std::string report = ExceptionReport(error);
    // Shown without an owner, so the background window is not asked for after a library error.
    ShowLastResortBox(false, report);
    std::cout << report << std::endl;
    // An exception skips EndOfRun, so the computer object may still stand with its detection
    // thread running.
    WaitForDetection();
    CloseBackgroundLibrary();
    return 0;
  } catch (const std::exception& error) {
    WaitForDetection();
    ShowLastResortBox(true, LastResortText(), error.what());
    CloseBackgroundLibrary();
    return kExitFailed;
  } catch (...) {
    WaitForDetection();
    ShowLastResortBox(true, LastResortText());
    CloseBackgroundLibrary();
    return kExitFailed;
  }
}
