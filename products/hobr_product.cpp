/*
 * Keeps the monitor and its agent selected together and writes the monitor's settings to two
 * places. Select places the monitor first, then the agent, and takes the monitor back if the agent
 * fails. WriteSection writes the keys to the stream and ends by calling WriteMirtokaConfig, which
 * puts the software-distribution role and NetBIOS choice into a file of its own. Both writers read
 * the run's configuration afresh and ask HasNetbiosAt about the adapters.
 */
#include "products/hobr_product.h"

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/drive_letter.h"
#include "core/drive_list.h"
#include "core/texts.h"
#include "core/trace_log.h"
#include "network/binding_model.h"
#include "platform/files.h"
#include "platform/host_errors.h"
#include "products/hoq_product.h"
#include "products/section_value.h"

namespace {

// Without a binding model no number has NetBIOS, so a wanted NetBIOS driver is written as off in
// the section.
bool HasNetbiosAt(const ConfigObject& config, int number) {
  return config.bindingModel != nullptr && config.bindingModel->HasNetbiosAtNumber(number);
}

}  // namespace

HobrProduct::HobrProduct()
    : NotifyingProduct(kTextDisplayName, kTextTag, kTextTitle, kTextCdLevel, kTextLevelIds, kTextDirectories,
                       kRequiredBytes) {}

ProductBase* HobrProduct::Agent() {
  ConfigObject* config = configObject();
  return config != nullptr ? config->hoqProduct : nullptr;
}

void HobrProduct::Select(bool on, bool interactive) {
  // The result is read from IsPlaced below, not from the argument, since a request to go in can
  // fail.
  ProductBase::Select(on, interactive);
  ProductBase* agent = Agent();
  if (agent == nullptr) return;
  if (IsPlaced()) {
    // The agent gets its drive before it is selected, so that the selection has a drive to work
    // with.
    agent->AssignDefaultDrive();
    agent->Select(on, interactive);
    // The base method is called directly: going through this class's Select would deselect the
    // agent a second time.
    if (!agent->IsPlaced()) ProductBase::Select(false, interactive);
    return;
  }
  // The agent is there for the monitor alone: a monitor that is not placed takes it along
  // out, also when it was asked to go in.
  agent->Select(false, interactive);
}

void HobrProduct::WriteSection(std::ostream& out) {
  NotifyingProduct::WriteSection(out);
  ConfigObject* config = configObject();
  out << "\nHobr_Drive=";
  WriteDriveLetter(out, targetDrive);
  if (config == nullptr) return;
  out << "\nHobr_SystemName=" << OneLineValue(config->GetHobrSystemName());
  FormatFlag(out << "\nHobr_TCPIPDriver=", config->IsHobrTcpipDriver());
  // Number 0 is tried before number 1, so only one of the two driver keys can be 1, even when both
  // numbers have NetBIOS.
  const bool wantsNetbios = config->IsHobrNetBiosDriver() != 0;
  if (wantsNetbios && HasNetbiosAt(*config, 0)) {
    out << "\nHobr_NetBIOSDriver=1"
        << "\nHobr_NetBIOSDriver2=0"
        << "\nHobr_NetBIOSParm=" << OneLineValue(config->GetHobrNetBiosParm())
        << "\nHobr_NetBIOS2Parm=" << OneLineValue(config->GetHobrNetBiosOtherParm());
  } else if (wantsNetbios && HasNetbiosAt(*config, 1)) {
    // The two parameters change places here, so that the GetHobrNetBiosParm value stays beside the
    // driver that is on.
    out << "\nHobr_NetBIOSDriver=0"
        << "\nHobr_NetBIOSDriver2=1"
        << "\nHobr_NetBIOSParm=" << OneLineValue(config->GetHobrNetBiosOtherParm())
        << "\nHobr_NetBIOS2Parm=" << OneLineValue(config->GetHobrNetBiosParm());
  } else {
    out << "\nHobr_NetBIOSDriver=0"
        << "\nHobr_NetBIOSDriver2=0"
        << "\nHobr_NetBIOSParm=" << OneLineValue(config->GetHobrNetBiosOtherParm())
        << "\nHobr_NetBIOS2Parm=";
  }
  FormatFlag(out << "\nHobr_IPXDriver=", config->IsHobrIpxDriver());
  // The serial settings are fields of this product, unlike the other options, which come from the
  // configuration.
  FormatFlag(out << "\nHobr_SerialDriver=", serialDriver);
  out << "\nHobr_SeriPCParm=" << OneLineValue(serialParm);
  out << "\nHobr_Keyword1=" << OneLineValue(config->GetHobrKeyword1());
  out << "\nHobr_Keyword2=" << OneLineValue(config->GetHobrKeyword2());
  WriteMirtokaConfig();
}

void HobrProduct::WriteMirtokaConfig() {
  ConfigObject* config = configObject();
  ComputerObj* computer = computerObj();
  if (config == nullptr || computer == nullptr) return;
  const std::string path = OnDrive(computer->GetBootDrive(), kMirtokaPath);
  // No boot drive, no file: a name without a drive would land on the current drive.
  if (path.empty()) {
    traceLog().WriteLine("mirtoka.cfg not written: no boot drive");
    return;
  }

  std::string content =
      config->IsVimsoSoftDistServer() ? "VimsoSoftDistServer:1\n" : "VimsoSoftDistClient:1\n";
  if (config->IsHobrNetBiosDriver()) {
    content += "VimsoNetBIOSDriver:1\n";
    // Only number 0 is tested: the value 1 says that number 0 has no NetBIOS, not that number 1
    // has it.
    content += HasNetbiosAt(*config, 0) ? "VimsoNetBIOSAlt:0\n" : "VimsoNetBIOSAlt:1\n";
  } else {
    content += "VimsoNetBIOSDriver:0\n";
  }

  // Only a write that is refused can have met the protection an earlier run left.
  int rc = platform::WriteFile(path, content);
  // The protection is lifted only when the file is really read-only; a refusal for another reason
  // is not tried again and goes straight to the log.
  platform::FileInfo info;
  if (rc == platform::kAccessDenied && platform::QueryPathInfo(path, info) == platform::kNoError && info.readOnly) {
    platform::SetReadOnly(path, false);
    rc = platform::WriteFile(path, content);
    // The old file stays whole, and as protected as it was.
    if (rc != platform::kNoError) platform::SetReadOnly(path, true);
  }
  if (rc != platform::kNoError) {
    traceLog().Write("Could not write ", path, " rc=", rc);
    return;
  }
  platform::SetReadOnly(path, true);
}
