/*
 * Writes the peer product's section and words its unavailability when the server rules it out.
 * Both paths end in NotifyingProduct, which fills in the display name and writes the section
 * header. The server's values are fetched from the configuration object during writing and no copy
 * is kept here, so a later change to the server needs no update of this product.
 */
#include "products/mur_peer_product.h"

#include "core/config_object.h"
#include "core/drive_list.h"
#include "core/texts.h"
#include "products/qd_product.h"
#include "products/section_value.h"

MurPeerProduct::MurPeerProduct()
    : NotifyingProduct(kTextDisplayName, kTextTag, kTextTitle, kTextCdLevel, kTextLevelIds, kTextDirectories,
                       kRequiredBytes) {}

void MurPeerProduct::MarkUnavailableById(unsigned bits, unsigned messageId, bool interactive) {
  if (messageId != kMsgServerInstalled) {
    NotifyingProduct::MarkUnavailableById(bits, messageId, interactive);
    return;
  }
  // This message is composed of several texts, so it goes to the overload that takes finished text
  // instead of a message number.
  NotifyingProduct::MarkUnavailable(bits, QdProduct::PeerBesideServerText(), interactive);
}

void MurPeerProduct::WriteSection(std::ostream& out) {
  ConfigObject* config = configObject();
  // Guards each use of config below; without a server the keys are still written, with nothing
  // after the equals sign.
  const bool hasServer = config != nullptr && config->qdProduct != nullptr;

  NotifyingProduct::WriteSection(out);
  out << "\nMURPeer_Drive=";
  WriteDriveLetter(out, targetDrive);
  out << "\nMURPeer_Name=" << (hasServer ? OneLineValue(config->GetQdServerName()) : std::string());
  out << "\nMURPeer_Domain=" << (hasServer ? OneLineValue(config->GetQdDomain()) : std::string());
  out << "\nMURPeer_Comment=" << OneLineValue(comment);
  FormatFlag(out << "\nMURPeer_ReplaceNetAcc=", replaceNetAcc);
  out << "\nMURPeer_InstallInstallProgram=1";
  // One setting drives two keys: peerService decides both the user interface here and
  // MURPeer_InstallPeerService below.
  FormatFlag(out << "\nMURPeer_InstallGUI=", peerService);
  out << "\nMURPeer_InstallAPI=1";
  out << "\nMURPeer_InstallClipboard=1";
  out << "\nMURPeer_InstallMsgPopup=1";
  FormatFlag(out << "\nMURPeer_InstallAdminGUI=", adminGui);
  FormatFlag(out << "\nMURPeer_InstallPeerService=", peerService);
  // Each name brings its own trailing blank, so networks 1 and 3 give "net1 net3 ".
  out << "\nMURPeer_Adapters=";
  if (hasServer) {
    if (config->IsQdNet1()) out << "net1 ";
    if (config->IsQdNet2()) out << "net2 ";
    if (config->IsQdNet3()) out << "net3 ";
    if (config->IsQdNet4()) out << "net4 ";
  }
  out << "\n";
}
