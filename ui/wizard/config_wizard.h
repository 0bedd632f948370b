#pragma once

#include "platform/window.h"

// The base of a page sequence: the window that owns every page, and whether the last page
// was left with Back.
class WizardBase {
 public:
  explicit WizardBase(platform::Window* owner) : owner(owner) {}
  virtual ~WizardBase() = default;
  WizardBase(const WizardBase&) = delete;
  WizardBase& operator=(const WizardBase&) = delete;

  // A fresh selection, then the pages: 1 when the user backed out of the first page, 0
  // when the sequence was completed.
  virtual int Run();
  virtual void RunPages() = 0;
  virtual void ResetSelection() {}

  platform::Window* owner;
  int wentBack = 0;
};

// The configuration wizard: one modal page after another with Next and Back. The four
// answers of its first page decide which products are chosen and which pages follow.
class ConfigWizard : public WizardBase {
 public:
  // The steps in their order; a step is passed over while its condition does not hold.
  enum Step : int {
    kChoice = 1,
    kPeerProduct,
    kComputerName,
    kDomainName,
    kUserId,
    kInformation,
    kNetWareProduct,
    kNetWareSettings,
    kDuqProduct,
    kHobrProduct,
    kTcpipProduct,
    kTcpipMethod,
    kTcpipAddress,
    kRemoteAccessProduct,
    kRemoteAccessSettings,
    kCheckBeforeAdapter,
    kNetworkAdapter,
    kParameterChoice,
    kAdapterParameters,
    kSelectedProducts,
    kEnd,
  };

  // The wizard's adapter and its parameter choice start afresh with it.
  explicit ConfigWizard(platform::Window* owner);

  void RunPages() override;
  // No notifying product chosen and no page marked; the base system on the boot drive
  // (chosen in an install pass), the transport and first-failure support by default.
  void ResetSelection() override;
  // The four answers into product choices and page flags.
  void SyncProducts();
  // Waits for the installed configuration and makes sure an adapter is named; 1 to go on
  // to the adapter page, 0 when the user cancelled the choice of an adapter.
  virtual int CheckBeforeAdapterPage();

  // Whether the step comes now, moving forward or back.
  bool StepHolds(int step, bool forward) const;
  // The step after or before `step` whose condition holds (kEnd or 0 when none).
  int NextStep(int step) const;
  int PreviousStep(int step) const;

  int choiceMode = 0;
  int choiceA = 0;
  int choiceB = 0;
  int choiceC = 0;
  // The choice page was left with Next once: from then on it shows the answers given.
  int choiceAnswered = 0;

 protected:
  // Builds the step's page, centres it and shows it modally; the page's result.
  virtual int ShowPage(int step);
};

// The adapter parameters page is passed over while set (the parameter-choice page sets it).
int& skipAdapterParameters();

// Installs how the configuration object makes its wizard: owned by the background window.
void InstallConfigWizardFactory();
