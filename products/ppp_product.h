#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "products/notifying_product.h"

// The remote-access product: PPP dial-in over a modem on a serial port, for an Ethernet or
// token-ring LAN.
class PppProduct : public NotifyingProduct {
 public:
  static constexpr unsigned kTextDisplayName = 32212;
  static constexpr unsigned kTextTag = 32213;
  static constexpr unsigned kTextTitle = 32214;
  static constexpr unsigned kTextCdLevel = 32215;
  static constexpr unsigned kTextLevelIds = 32216;
  static constexpr unsigned kTextDirectories = 32217;
  static constexpr std::uint64_t kRequiredBytes = 5866840;
  // The frame type of an Ethernet LAN.
  static constexpr const char* kEthernetLanType = "802.3";

  PppProduct();

  // The modem and serial port of an installed PYXNET.INI and the LAN frame type of the
  // installed transport's PROTOCOL.INI; a file that does not load changes nothing.
  void ReadExistingConfiguration() override;
  void WriteSection(std::ostream& out) override;

  // lanType := "802.3" when set, else empty.
  void SetLanType(int ethernet);

  std::string comPort;
  // The value of the chosen modem-table entry.
  std::string modem;
  // The LAN frame type; "802.3" is Ethernet.
  std::string lanType;
  // Used only by the configuration wizard's pages.
  std::string wizardText;

 private:
  void ReadDialInSettings();
  void ReadLanType();
};
