/*
 * Holds the server product's settings, supplies default names, checks the room for remote IPL and
 * writes the server's keys to the configuration section. The data comes from two places: the
 * product's own fields hold role, names, adapters and most autostart flags, while the
 * configuration object holds the install flags. An existing installation is read by the server
 * detection code, which fills both. Writing therefore depends on both being up to date when the
 * section is produced.
 */
#include "products/qd_product.h"

#include "core/background_message.h"
#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/drive_info.h"
#include "core/drive_letter.h"
#include "core/drive_list.h"
#include "core/product_option.h"
#include "core/texts.h"
#include "products/section_value.h"
#include "products/server_detection.h"

namespace {

constexpr std::int64_t kMegabyte = 1048576;

// The library's string conversion of the default texts: they are taken as they stand.
std::string StaticConversion(std::string text) { return text; }

// A drive letter key: only a letter is written, so a letter never set (or anything else
// a page may have stored) writes ":" alone.
void WriteLetter(std::ostream& out, char letter) {
  // Zero, the value of a drive field before it is set, is not a letter and so prints nothing.
  if (char drive = AsDriveLetter(letter)) out << drive;
  out << ":";
}

void WriteNets(std::ostream& out, int net1, int net2, int net3, int net4) {
  if (net1) out << "net1 ";
  if (net2) out << "net2 ";
  if (net3) out << "net3 ";
  if (net4) out << "net4 ";
}

std::string NoRoomText(char letter, const char* directory, const DriveInfo& drive) {
  // The directory text begins with the colon, so 'D' and ":\ZOVLAN\RPL" join to "D:\ZOVLAN\RPL".
  // The division drops the fraction: 73400319 bytes, one short of 70 MB, are shown as 69.
  return LoadAndSubstitute(QdProduct::kMsgRemoteIplNoRoom,
                           {{"%Directory", std::string(1, letter) + directory},
                            {"%Megs", std::to_string(drive.GetAvailableBytes() / kMegabyte)}});
}

}  // namespace

QdProduct::QdProduct(ComputerObj* computer, ConfigObject* config)
    : NotifyingProduct(kTextDisplayName, kTextTag, kTextTitle, kTextCdLevel, kTextLevelIds, kTextDirectories,
                       kRequiredBytes),
      computer(computer),
      config(config) {
  // The options are made in the constructor body, after the base part is complete, since they are
  // given this product as their owner.
  dosRemoteIplOption =
      std::make_unique<ProductOption>(this, LoadResString(kTextDosRemoteIpl), kDosRemoteIplBytes, false);
  murRemoteIplOption =
      std::make_unique<ProductOption>(this, LoadResString(kTextMurRemoteIpl), kMurRemoteIplBytes, false);
  adminPassword = StaticConversion(LoadResString(kTextDefaultAdminPassword));
}

QdProduct::~QdProduct() = default;

std::string QdProduct::DefaultAdminUserId() { return StaticConversion(LoadResString(kTextDefaultAdminUserId)); }

std::string QdProduct::DefaultDomainName() { return StaticConversion(LoadResString(kTextDefaultDomainName)); }

std::string QdProduct::DefaultServerName() {
  std::string name = StaticConversion(LoadResString(kTextDefaultServerName));
  // Three separate draws make the name three characters longer than the resource text. A second
  // call draws again, so a caller that needs one stable name must keep the result.
  for (int i = 0; i < 3; ++i) name += static_cast<char>(RandomCharacter(2));
  return name;
}

void QdProduct::ReadExistingConfiguration() {
  // Detection takes both objects by reference, so without either of them the settings stay as they
  // are.
  if (computer == nullptr || config == nullptr) return;
  ReadExistingServerConfiguration(*this, *config, *computer);
}

void QdProduct::MarkUnavailableById(unsigned bits, unsigned messageId, bool interactive) {
  // Message 32175 has placeholders for two reasons and a product name, so its text is completed
  // here and handed on ready made. Other message numbers take the general route.
  if (messageId != kMsgPeerBesideServer) {
    NotifyingProduct::MarkUnavailableById(bits, messageId, interactive);
    return;
  }
  MarkUnavailable(bits, PeerBesideServerText(), interactive);
}

std::string QdProduct::PeerBesideServerText() {
  return LoadAndSubstitute(kMsgPeerBesideServer, {{"%REASON_PEER1", LoadResString(kTextPeerReason1)},
                                                  {"%REASON_PEER2", LoadResString(kTextPeerReason2)},
                                                  {"%Product", LoadResString(kTextDisplayName)}});
}

bool QdProduct::CheckRemoteIplSpace(bool report) {
  DriveInfo* ripl = GetDriveWithSpace(riplDrive, 0);
  DriveInfo* user = GetDriveWithSpace(riplUserDrive, 0);
  // A letter that yields no drive counts as not fitting, and no message is shown for it, even with
  // report set.
  if (ripl == nullptr || user == nullptr) return false;

  bool fits = true;
  // The two directories are tested one after the other without an early return, so a user short of
  // room for both is told about both in one pass.
  if (ripl->GetAvailableBytes() < kRemoteIplDirectoryBytes) {
    fits = false;
    if (report) {
      ShowBackgroundMessage(NoRoomText(riplDrive, ":\\ZOVLAN\\RPL", *ripl) + "\n\n" +
                            LoadResString(kMsgRemoteIplDirectoryNeeds) + "\n\n" +
                            LoadResString(kMsgRemoteIplDirectoryChoose));
    }
  }
  if (user->GetFreeBytes() < kRemoteIplUserDirectoryBytes) {
    fits = false;
    if (report) {
      ShowBackgroundMessage(NoRoomText(riplUserDrive, ":\\ZOVLAN\\RPLUSER", *user) + "\n\n" +
                            LoadResString(kMsgRemoteIplUserDirectoryNeeds));
    }
  }
  return fits;
}

// Appends the server keys to the general section. The configuration object must be present,
// because its flags are read throughout.
void QdProduct::WriteSection(std::ostream& out) {
  NotifyingProduct::WriteSection(out);
  const ConfigObject& c = *config;

  out << "\nQD_Adapters=";
  WriteNets(out, net1, net2, net3, net4);
  out << "\nQD_Drive=";
  WriteDriveLetter(out, targetDrive);
  out << "\nQD_Name=" << OneLineValue(serverName);
  out << "\nQD_Domain=" << OneLineValue(domainName);
  // The backup role is tested first and wins if both role flags are set; with neither set the
  // server is an additional one.
  out << "\nQD_ServerType="
      << (backupDomainController ? "BackupDC" : domainController ? "DomainController" : "AdditionalServer");
  out << "\nQD_ConfigInitializeRTVB=" << rtvbInitialize;
  FormatFlag(out << "\nQD_InstallGUI=", c.IsQdInstallGui());
  out << "\nQD_InstallAPI=0";
  out << "\nQD_InstallClipboard=0";
  FormatFlag(out << "\nQD_InstallMSGPopup=", c.IsQdInstallMsgPopup());
  FormatFlag(out << "\nQD_InstallKOJ=", c.IsQdInstallKoj());
  FormatFlag(out << "\nQD_InstallInstallProgram=", c.IsQdInstallInstallProgram());

  // The value is a list of service names, each followed by a blank, and starts with the server
  // itself. The flags of the other services only add names to it.
  out << "\nQD_AutoStart=QDSERVER ";
  if (autoStartMessenger) out << "MESSENGER ";
  if (autoStartAlerter) out << "ALERTER ";
  if (autoStartNetRun) out << "NETRUN ";
  if (autoStartReplicator) out << "REPLICATOR ";
  if (autoStartNetLogon) out << "NETLOGON ";
  if (c.IsQdAutoStartYarb()) out << "YARB ";
  if (autoStartGenAlert) out << "GENALERT ";
  if (autoStartRemoteBoot) out << "REMOTEBOOT ";
  // Two services need more than their own flag: the UPS service also needs UPS support to be
  // installed, and the time source also needs the domain controller role.
  if (c.IsQdInstallUps() && autoStartUps) out << "UPS ";
  if (domainController && c.IsQdAutoStartTimeSource()) out << "TIMESOURCE ";

  FormatFlag(out << "\nQD_InstallDosLanApi=", c.IsQdInstallDosLanApi());
  FormatFlag(out << "\nQD_InstallGenericAlerter=", c.IsQdInstallGenericAlerter());
  FormatFlag(out << "\nQD_InstallLoopBackDriver=", c.IsQdInstallLoopBackDriver());
  FormatFlag(out << "\nQD_InstallMigration=", c.IsQdInstallMigration());

  // The RIPL keys make sense only with remote IPL, so the whole group is left out unless at least
  // one workstation kind is installed. Both kinds are then written, so the one not chosen appears
  // as off.
  if (c.IsQdInstallMurRemoteIpl() || c.IsQdInstallDosRemoteIpl()) {
    FormatFlag(out << "\nQD_InstallMURRemoteIPL=", c.IsQdInstallMurRemoteIpl());
    FormatFlag(out << "\nQD_InstallDOSRemoteIPL=", c.IsQdInstallDosRemoteIpl());
    // The key is streamed while the argument is evaluated, so it is in the output before the
    // helper writes the letter.
    WriteLetter(out << "\nRIPL_RiplDrive=", riplDrive);
    WriteLetter(out << "\nRIPL_UserDrive=", riplUserDrive);
    FormatFlag(out << "\nRIPL_InstMURNet=", c.IsRiplMurNet());
    FormatFlag(out << "\nRIPL_InstDOSNet=", c.IsRiplDosNet());
    out << "\nRIPL_Adapters=";
    WriteNets(out, riplNet1, riplNet2, riplNet3, riplNet4);
  }

  if (c.IsQdInstallUps()) {
    out << "\nQD_InstallUPS=1";
    out << "\nUPS_ComPort=";
    if (upsCom1) out << "COM1";
    if (upsCom2) out << "COM2";
  }
}
