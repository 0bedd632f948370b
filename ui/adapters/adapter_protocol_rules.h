#pragma once

#include <cstdint>
#include <functional>
#include <string>

class BindingModel;
class ConfigObject;

// What the adapter and protocol page does to the binding model besides the user's own
// edits: the default bindings made from the detected adapters and the selected products,
// NETBEUI.NIF on logical adapters 0 to 3 kept in step with the server's NetBIOS adapter
// flags while the transport's automatic NetBEUI is on, and the rules between products and
// protocols with the message each refusal gives. It works on the configuration object's
// model directly and keeps only its own progress flags.
class AdapterProtocolRules {
 public:
  // Message numbers of Validate.
  static constexpr int kNoAdapter = 507;
  static constexpr int kNoNetbiosProtocol = 547;
  static constexpr int kNoNetwareProtocol = 548;
  static constexpr int kNoNetwareProduct = 869;
  static constexpr int kNoTcpipProduct = 541;
  static constexpr int kTcpbeuiWithoutTcpip = 540;
  static constexpr int kBadIpAddress = 500;
  static constexpr int kIpAddressNotDigits = 501;
  static constexpr int kIpxnbWithoutOdi2ndi = 525;
  static constexpr int kRemoteIplWithoutLandd = 844;

  explicit AdapterProtocolRules(ConfigObject& config);

  // The page's construction: the protocols an installed configuration holds already, or
  // automatic NetBEUI for a fresh server; then the default bindings where they apply.
  void TakeStartingBindings();
  // The default bindings: the server's first adapter when the model holds none, the other
  // detected adapters of a fresh install, then, once per construction or defaults press,
  // the protocols the placed products need on adapter 0 and the detected settings.
  void SetDefaultBindings();
  // The defaults press: the model rebuilt from PROTOCOL.INI as read, the bindings made
  // again as at construction.
  void ResetToDefaults();

  // While automatic NetBEUI is on: NETBEUI.NIF bound on each of the first four adapters
  // whose server flag is set and lacks a NetBIOS protocol at its number, and taken off where
  // the flag is clear.
  void KeepNetbeuiInStep();
  void AddNetbeui(int n);
  void RemoveNetbeui(int n);

  // The product and protocol rules in their order; false with the message number in
  // errorCode. `tcpipSettingsValid` answers whether the configuration window holds the
  // TCP/IP settings page and that page's own validation passes.
  bool Validate(const std::function<bool()>& tcpipSettingsValid);
  // An address of four dot-separated parts of one to three digits; otherwise false with
  // 500 or 501 in errorCode.
  bool CheckIpAddress(const std::string& text);
  // The text of the message for a Validate code, its placeholders filled.
  std::string ErrorText(int code) const;

  BindingModel& model() const;

  // A binding of this NIF is known (set from the model, or made by the defaults).
  std::int32_t hasTcpip = 0;
  std::int32_t hasLandd = 0;
  std::int32_t hasOdi2ndi = 0;
  std::int32_t hasNetbios = 0;
  // Adapter 0 has no logical-number group yet.
  std::int32_t adapter0NeedsGroup = 1;
  // The product part of the default bindings is still to run.
  std::int32_t firstDefaults = 1;
  // The message number of the last failed validation; 0 when none.
  int errorCode = 0;

 private:
  // Binds the protocol on adapter 0's first group, adding group 0 when adapter 0 has none.
  void BindOnAdapter0(const std::string& nifName);
  // The adapter NIF of this name on the CD or in the tables directory; false when neither
  // holds it.
  bool FindAdapterNif(const std::string& nifName) const;
  bool ServerPlaced() const;
  bool RemoteIplSelected() const;
  int ServerNetFlag(int i) const;
  void SetServerNetFlag(int i) const;
  // The first binding of the NIF on the adapter, in group `group` or, with -1, in any.
  void RemoveFirstProtocol(int adapter, int group, const std::string& nifName);
  // NETBEUI.NIF on logical adapter i following the server's flag for it.
  void KeepNetbeuiInStep(int i);
  // NetBIOS over TCP/IP needs TCP/IP beside it and an address for it.
  void CheckTcpbeui(const std::function<bool()>& tcpipSettingsValid);

  ConfigObject& config_;
};

// The title of the protocol NIF file of this name in the protocol directory of the run,
// in capitals as the title search gives it; empty when no readable file has one. Of
// several files that match, the first readable one, or with `lastMatch` the last.
std::string ProtocolNifTitle(const std::string& nifName, bool lastMatch);
