/*
 * Keeps the boxes of the services that start with the server in step with their configuration
 * flags. One table ties a box to its getter and setter, and the loops for loading, clicking and
 * validating run over it. ApplyRules carries flags to boxes, while OnClick and Validate carry
 * boxes back to flags. Four services also depend on what is installed or on the server's role, and
 * go through Rule. The time-source choice is held in the page as well, because its flag is
 * overwritten when the role changes.
 */
#include "ui/server_components_page.h"

#include "core/config_object.h"
#include "platform/event_handler.h"
#include "ui/config_tree_window.h"
#include "ui/template_control.h"

namespace {

// One table row, with pointers to the members that read and store the flag. The table and
// kBoxCount must grow together: a row too many does not compile, and a row too few leaves null
// member pointers that the loops would call.
struct ComponentFlag {
  int box;
  int (ConfigObject::*read)() const;
  int (ConfigObject::*store)(int);
};

constexpr int kServerBox = 9213;
constexpr int kGenAlertBox = 9206;
constexpr int kRemoteBootBox = 9205;
constexpr int kTimeSourceBox = 9214;
constexpr int kUpsBox = 9219;

// The boxes in the order the page keeps them, each with its flag.
constexpr std::array<ComponentFlag, TServerComponentsPage::kBoxCount> kComponents{{
    {kServerBox, &ConfigObject::IsQdServerAutoStart, &ConfigObject::SetQdServerAutoStart},
    {9212, &ConfigObject::IsQdAutoStartMessenger, &ConfigObject::SetQdAutoStartMessenger},
    {9211, &ConfigObject::IsQdAutoStartAlerter, &ConfigObject::SetQdAutoStartAlerter},
    {9210, &ConfigObject::IsQdAutoStartNetRun, &ConfigObject::SetQdAutoStartNetRun},
    {9209, &ConfigObject::IsQdAutoStartReplicator, &ConfigObject::SetQdAutoStartReplicator},
    {9208, &ConfigObject::IsQdAutoStartNetLogon, &ConfigObject::SetQdAutoStartNetLogon},
    {9207, &ConfigObject::IsQdAutoStartYarb, &ConfigObject::SetQdAutoStartYarb},
    {kGenAlertBox, &ConfigObject::IsQdAutoStartGenAlert, &ConfigObject::SetQdAutoStartGenAlert},
    {kRemoteBootBox, &ConfigObject::IsQdAutoStartRemoteBoot, &ConfigObject::SetQdAutoStartRemoteBoot},
    {kTimeSourceBox, &ConfigObject::IsQdAutoStartTimeSource, &ConfigObject::SetQdAutoStartTimeSource},
    {kUpsBox, &ConfigObject::IsQdAutoStartUps, &ConfigObject::SetQdAutoStartUps},
}};

// Dereferences the configuration object without a test, so the page needs one from its
// construction on.
ConfigObject& Config() { return *configObject(); }

// A service the server does not install cannot start with it.
void Rule(platform::CheckBox& box, bool available, bool selectWhen, int (ConfigObject::*store)(int)) {
  if (available) {
    box.Enable();
    // Checks but does not uncheck: with selectWhen false, an available box keeps the state it had.
    if (selectWhen) box.SetChecked(true);
  } else {
    (Config().*store)(0);
    box.SetChecked(false);
    box.Disable();
  }
}

}  // namespace

// Passes clicks inside the page on to OnClick. It returns false so that other handlers still see
// the event.
class TServerComponentsPage::ClickHandler : public platform::ControlHandler {
 public:
  explicit ClickHandler(TServerComponentsPage& page) : page_(page) { HandleEventsFor(page); }

 protected:
  bool Control(platform::Event& event) override {
    if (event.notification == platform::Notification::kClicked) page_.OnClick(event.control);
    return false;
  }

 private:
  TServerComponentsPage& page_;
};

TServerComponentsPage::TServerComponentsPage(TConfigTreeWindow& window) : TConfigPage(9200, &window, &window) {
  // The pointers are filled before the click handler is attached and before ApplyRules runs, since
  // both find their boxes through them.
  for (std::size_t i = 0; i < kComponents.size(); ++i) {
    boxes_[i] = &TemplateControl<platform::CheckBox>(*this, kComponents[i].box);
  }
  clicks_ = std::make_unique<ClickHandler>(*this);
  // Must be read before ApplyRules, which overwrites the flag with 1 on a domain controller and
  // with 0 on other servers.
  rememberedTimeSource_ = Config().IsQdAutoStartTimeSource();
  ApplyRules();
  // The server's own start follows its flag but is not the user's to change.
  Box(kServerBox).Hide();
}

// The click handler refers to the page, so it goes while the page and its boxes still exist.
TServerComponentsPage::~TServerComponentsPage() { clicks_.reset(); }

platform::CheckBox& TServerComponentsPage::Box(int id) {
  for (std::size_t i = 0; i < kComponents.size(); ++i) {
    if (kComponents[i].box == id) return *boxes_[i];
  }
  return TemplateControl<platform::CheckBox>(*this, id);
}

void TServerComponentsPage::ApplyRules() {
  ConfigObject& config = Config();
  for (const ComponentFlag& component : kComponents) {
    // These four are left to Rule below, because their flag alone does not decide whether they can
    // be selected.
    if (component.box == kGenAlertBox || component.box == kRemoteBootBox || component.box == kTimeSourceBox ||
        component.box == kUpsBox) {
      continue;
    }
    if ((config.*component.read)() != 0) Box(component.box).SetChecked(true);
  }
  Rule(Box(kGenAlertBox), config.IsQdInstallGenericAlerter() != 0, config.IsQdAutoStartGenAlert() != 0,
       &ConfigObject::SetQdAutoStartGenAlert);
  // Either kind of remote IPL is enough: with one flag 0 and the other 1, the remote boot box is
  // enabled.
  Rule(Box(kRemoteBootBox), config.IsQdInstallMurRemoteIpl() != 0 || config.IsQdInstallDosRemoteIpl() != 0,
       config.IsQdAutoStartRemoteBoot() != 0, &ConfigObject::SetQdAutoStartRemoteBoot);
  const bool domainController = config.IsQdDomainController() != 0;
  if (domainController) config.SetQdAutoStartTimeSource(1);
  // The remembered choice decides here, not the flag just set. With 1 remembered, turning the
  // server into an additional one stores 0 and clears the box; turning it back into a domain
  // controller enables and checks the box again.
  Rule(Box(kTimeSourceBox), domainController, rememberedTimeSource_ != 0, &ConfigObject::SetQdAutoStartTimeSource);
  Rule(Box(kUpsBox), config.IsQdInstallUps() != 0, config.IsQdAutoStartUps() != 0, &ConfigObject::SetQdAutoStartUps);
}

void TServerComponentsPage::OnClick(platform::Window* control) {
  for (std::size_t i = 0; i < kComponents.size(); ++i) {
    if (control == boxes_[i]) (Config().*kComponents[i].store)(boxes_[i]->IsChecked() ? 1 : 0);
  }
}

int TServerComponentsPage::Validate() {
  // Stores the disabled boxes too; Rule has cleared them, so they give 0. The page is never
  // refused.
  for (std::size_t i = 0; i < kComponents.size(); ++i) {
    (Config().*kComponents[i].store)(boxes_[i]->IsChecked() ? 1 : 0);
  }
  return 1;
}

void TServerComponentsPage::Leave() {
  // Skipped for other roles, whose box Rule has cleared; remembering that state would lose the
  // choice made as a domain controller.
  if (Config().IsQdDomainController() != 0) rememberedTimeSource_ = Box(kTimeSourceBox).IsChecked() ? 1 : 0;
}
