/*
 * Writes the outcome of the configuration to disk for the install steps: drives, user details,
 * product lists and the sections the products add themselves. Save composes the whole text in
 * memory, writes it to the configuration drive, copies that file to the boot drive's install
 * directory and then writes the identity file. Each stage depends on the one before it; the first
 * failure is shown to the user and ends Save with 5, while success gives 0.
 * LoadExistingConfiguration reads the user details back from this file in a later run.
 */
#include <sstream>
#include <string>

#include "core/background_message.h"
#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/disk_requirement.h"
#include "core/drive_letter.h"
#include "core/drive_info.h"
#include "core/drive_list.h"
#include "core/identity_file.h"
#include "core/texts.h"
#include "core/trace_log.h"
#include "platform/files.h"
#include "products/kelt_product.h"
#include "products/mur_peer_product.h"
#include "products/product_base.h"
#include "products/product_list.h"
#include "products/qd_product.h"
#include "products/section_value.h"

namespace {

// The install steps cannot go on without the configuration file, its copy in the install
// directory and the identity file: a run that could not write one of them ends.
constexpr int kExitSaveFailed = 5;
constexpr unsigned kMsgConfigCopyFailed = 33600;
constexpr unsigned kMsgConfigWriteFailed = 33602;
constexpr unsigned kMsgIdentityWriteFailed = 33603;

// A drive the machine object names by its letter: "X:", or "NONE" as for a product
// without a drive.
void WriteLetter(std::ostream& out, char letter) {
  const std::string drive = OnDrive(letter, "");
  out << (drive.empty() ? "NONE" : drive);
}

void WriteKey(std::ostream& out, const char* key, const std::string& value) {
  out << '\n' << key << '=' << OneLineValue(value);
}

std::string Titles(const ProductList& list) {
  std::ostringstream titles;
  list.WriteTitles(titles);
  return OneLineValue(titles.str());
}

bool InstalledOrPlaced(ProductBase* product) {
  return product != nullptr && (product->IsInstalled() || product->IsPlaced());
}

// The drive a selected product goes to: the one it is placed on when no target is set.
const DriveInfo* DriveOf(const ProductBase& product) {
  // The target drive takes precedence over the requirement's chosen drive. The result is null when
  // neither is set, which the caller has to allow for.
  if (product.GetTargetDrive() != nullptr) return product.GetTargetDrive();
  return product.GetRequirement() != nullptr ? product.GetRequirement()->GetChosenDrive() : nullptr;
}

}  // namespace

void ConfigObject::WriteDriveSection(std::ostream& out) {
  out << "; General drive variables\n";
  out << "\nKELT_Drive=";
  WriteDriveLetter(out, keltProduct != nullptr ? keltProduct->GetTargetDrive() : nullptr);
  out << "\nMUR_Drive=";
  WriteLetter(out, computer != nullptr ? computer->GetBootDrive() : '\0');
  out << "\nCD_Drive=";
  WriteLetter(out, computer != nullptr ? computer->GetCDDrive() : '\0');
  out << "\nLAN_Drive=";
  ProductBase* lan = nullptr;
  // One LAN drive is written even if both products qualify: the peer product is asked first and
  // hides the other.
  if (InstalledOrPlaced(murPeerProduct)) {
    lan = murPeerProduct;
  } else if (InstalledOrPlaced(qdProduct)) {
    lan = qdProduct;
  }
  if (lan != nullptr) {
    WriteDriveLetter(out, lan->GetTargetDrive());
  } else {
    out << "NONE";
  }
}

void ConfigObject::WriteProductSection(std::ostream& out) {
  out << "\n\n; General product information\n";
  // WriteKey puts the line break before its key, not after the value, so the block needs the
  // single '\n' below to end its last line.
  WriteKey(out, "FirstName", firstName);
  WriteKey(out, "LastName", lastName);
  WriteKey(out, "Department", department);
  WriteKey(out, "Company", company);
  out << '\n';

  ProductList selected = GetSelectedProducts();
  ProductList installed = GetInstalledProducts();
  // Selected products come first in the combined list, followed by the installed ones.
  ProductList all = selected;
  all.AppendAll(installed);
  out << "\nProducts=" << Titles(selected);
  out << "\nPrevious_Products=" << Titles(installed);
  out << "\nAll_Products=" << Titles(all);
  out << "\nIntegrated_Install=";
  FormatFlag(out, computer != nullptr && computer->IsInstallPass() ? 1 : 0);
  out << '\n';

  out << "DELTASIZE=";
  // Each entry is the title, a colon, the size in bytes, a space, the drive and a closing space: a
  // product "A" of 5000 bytes on D gives "A:5000 D ". Without a requirement the size is 0, and
  // without a drive the letter is replaced by NONE.
  for (ProductBase* product : selected) {
    if (product->GetTitle().empty()) continue;
    const DiskRequirement* requirement = product->GetRequirement();
    const DriveInfo* drive = DriveOf(*product);
    out << OneLineValue(product->GetTitle()) << ':' << (requirement != nullptr ? requirement->GetSize() : 0) << ' ';
    const char letter = AsDriveLetter(drive != nullptr ? drive->GetLetter() : '\0');
    if (letter != '\0') {
      out << letter;
    } else {
      out << "NONE";
    }
    out << ' ';
  }
  out << '\n';

  // Products without a title were left out of DELTASIZE but are still asked for their section
  // here.
  for (ProductBase* product : selected) product->WriteSection(out);
}

int ConfigObject::Save() {
  char configDrive = computer != nullptr ? computer->GetKZConfigDrive() : '\0';
  char bootDrive = computer != nullptr ? computer->GetBootDrive() : '\0';
  bool response = computer != nullptr && computer->IsResponseFileMode();
  std::string configPath =
      OnDrive(configDrive, response ? "\\ZOVINST\\RSP\\REMOTE\\VELMORAD.CFG" : "\\ZOVINST\\TABLES\\VELMORAD.CFG");
  std::string installPath = OnDrive(bootDrive, "\\MUR\\INSTALL\\VELMORAD.CFG");

  // An empty path means there is no usable configuration drive letter, so the message can name
  // only the bare file.
  if (configPath.empty()) {
    traceLog().WriteLine("VELMORAD.CFG was not written: the configuration drive is not known");
    ShowBackgroundMessage(LoadAndSubstitute(kMsgConfigWriteFailed, {{"%CONFIG_FILE", "VELMORAD.CFG"}}));
    return kExitSaveFailed;
  }
  // The text is finished before the file is touched, so composing it cannot leave a half-written
  // configuration behind.
  std::ostringstream text;
  WriteDriveSection(text);
  WriteProductSection(text);
  WriteKeltSection(text);
  // The response folders are otherwise made only after the save, so a first run in
  // response mode would lose the configuration the user has just made.
  if (response) {
    // The outer folder comes before the one inside it. The results are not looked at: if a folder
    // is still missing, the write below fails and reports it.
    platform::CreateDirectory(OnDrive(configDrive, "\\ZOVINST\\RSP"));
    platform::CreateDirectory(OnDrive(configDrive, "\\ZOVINST\\RSP\\REMOTE"));
  }
  int written = platform::WriteFile(configPath, text.str());
  if (written != platform::kNoError) {
    // What stood there before stays, and no install step may take it for this run's.
    traceLog().Write("VELMORAD.CFG could not be written to ", configPath, ", rc = ", written);
    ShowBackgroundMessage(LoadAndSubstitute(kMsgConfigWriteFailed, {{"%CONFIG_FILE", configPath}}));
    return kExitSaveFailed;
  }
  // Copying the file just written keeps both copies the same. Without a boot drive no copy is
  // tried, and kInvalidDrive stands in as the error so that the same failure path reports it.
  int copied = installPath.empty() ? platform::kInvalidDrive : platform::CopyFile(configPath, installPath);
  if (copied != platform::kNoError) {
    traceLog().Write("VELMORAD.CFG could not be copied to ", installPath.empty() ? "the boot drive" : installPath,
                     ", rc = ", copied);
    ShowBackgroundMessage(
        LoadAndSubstitute(kMsgConfigCopyFailed, {{"%CONFIG_FILE", configPath}, {"%INSTALL_FILE", installPath}}));
    return kExitSaveFailed;
  }
  // Comes last, so a failure here leaves both configuration files in place although Save reports
  // an error.
  if (!WriteEncFile()) {
    ShowBackgroundMessage(LoadAndSubstitute(kMsgIdentityWriteFailed, {{"%IDENTITY_FILE", IdentityFilePath()}}));
    return kExitSaveFailed;
  }
  return 0;
}
