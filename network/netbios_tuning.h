#pragma once

class BindingModel;
class RedirectorTuning;

// What the NetBIOS tuning asks of the run besides the binding model. The running program
// answers from the machine and configuration objects; tests give their own answers.
class NetbiosTuningHost {
 public:
  virtual ~NetbiosTuningHost() = default;

  // The drive of NET.CFG.
  virtual char BootDrive() = 0;
  // The remote-access product is placed and not installed: its dial-in port will be one
  // more NetBEUI binding.
  virtual bool AddsRemoteAccessBinding() = 0;
  // The drive of the server's "\ZOVLAN\ZOVLAN.INI"; 0 when no drive can be named.
  virtual char ServerDrive() = 0;
  // The transport installed is the CD's, so the running NETBEUI$ driver is the one that
  // will be configured.
  virtual bool IsTransportAtCdLevel() = 0;
};

// The answers of the running program: the machine object's boot drive and CONFIG.SYS,
// and the server, remote-access and transport products of the configuration object.
class ProgramNetbiosTuningHost : public NetbiosTuningHost {
 public:
  char BootDrive() override;
  bool AddsRemoteAccessBinding() override;
  char ServerDrive() override;
  bool IsTransportAtCdLevel() override;
};

// The "net? =" lines of the server's ZOVLAN.INI on the drive that name a NetBIOS driver:
// their number into serverNets, and into serverNcbs the commands the server keeps for them
// (the number that begins each line's fifth field; a line with fewer fields keeps none).
// A drive that is no letter, or a file that does not open, counts nothing.
void CountServerNetbiosNets(char drive, RedirectorTuning& redirector);

// Fits the NetBIOS resources (sessions, commands, names, packets) of the NetBEUI,
// NetBIOS-over-TCP and NetBIOS-over-IPX drivers to their bindings, writes the values that
// changed into the protocols' keywords and NET.CFG, and sets the model's tuning flag when
// a keyword was changed. 1 in every case.
int TuneNetbiosResources(BindingModel& model, NetbiosTuningHost& host);
// The same with the running program's answers (BindingModel::TuneNetbiosResources).
void TuneNetbiosResources(BindingModel& model);
