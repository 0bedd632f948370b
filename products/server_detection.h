#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

class ComputerObj;
class ConfigObject;
class QdProduct;

// The settings of a server installed on this machine, read from its level profile, its
// account file or domain database, ZOVLAN.INI, STARTUP.CMD and CONFIG.SYS, and the
// first-failure component's VPD and error-log profiles. What is found goes into the server
// product, the peer product and the configuration object's option flags; no product is
// marked installed here (the level files do that).
//
// This is the server product's ReadExistingConfiguration; the configuration object's
// loading of the existing configuration calls it through the product.
void ReadExistingServerConfiguration(QdProduct& server, ConfigObject& config, ComputerObj& computer);

// The clipboard flag the level profile's components give: 1 when "[CLIPBOARD]" is listed;
// 0 when it is missing from a release above 3 (earlier releases never listed it); no
// change otherwise.
std::optional<int> ClipboardFromComponents(const std::string& components, long serverRelease);

// The first-failure component's VPD record. Each text keeps at most its field size less
// one character, as the host's fixed buffers do.
struct VpdRecord {
  static constexpr std::size_t kMsgSize = 4;
  static constexpr std::size_t kXsdSize = 3;
  static constexpr std::size_t kSdpSize = 260;
  static constexpr std::size_t kXadSize = 3;
  static constexpr std::size_t kAdpSize = 260;
  static constexpr std::size_t kMlnSize = 260;
  static constexpr std::size_t kMctSize = 5;
  static constexpr std::size_t kMmnSize = 4;
  static constexpr std::size_t kPomSize = 3;
  static constexpr std::size_t kMsnSize = 8;
  static constexpr std::size_t kTidSize = 9;

  // Set by the caller: CONFIG.SYS starts no error-log program.
  int errorLogProgramAbsent = 0;
  std::string MSG;
  // Set by the caller: alerts go to the LAN manager.
  int routedToLanManager = 0;
  std::string XSD;
  std::string SDP;
  std::string XAD;
  std::string ADP;
  std::string MLN;
  std::string MCT;
  std::string MMN;
  std::string POM;
  std::string MSN;
  std::string TID;
};

// Reads the VPD profile "\MUR\VPD.INI" and then the error-log profile "\MUR\JYT.INI" of
// the drive into the record: 0 both read, 1 the VPD profile failed, 2 the error-log profile
// failed, 3 both (also for a drive that is no letter). A profile lacking one of its keys
// fails; a failed profile that the open itself created is removed again, so a machine
// without them is left as it was.
int ReadVpdAndErrorLogIni(VpdRecord& record, char driveLetter);

// Reads of the level profile (ZOVLVL.INI). Neither creates the profile: when it does not
// exist the text stays as it was and the number becomes 0. For the key "PATH" only the
// first character is kept; a missing text key leaves the text as it was.
void QueryLevelIniValue(const std::string& profilePath, const std::string& application, const std::string& key,
                        std::string& out);
// A missing key and the stored 9999 both read as 0: no installation.
void QueryLevelIniNumber(const std::string& profilePath, const std::string& application, const std::string& key,
                         long& out);

// The role an account file or domain database gives the server.
enum class ServerRole { kAdditionalServer, kBackupDomainController, kDomainController };

// Byte 42 of the account file "\ZOVLAN\ACCOUNTS\NET.ACC" of the server's drive; an account
// file that is missing, unreadable or too short to hold that byte leaves the decision to
// the domain database (its two data files and users folder: backup domain controller).
ServerRole ReadServerRole(char serverDrive);

// What ZOVLAN.INI says of the server, each text cut to what the installation keeps.
struct ZovlanSettings {
  static constexpr std::size_t kNameLength = 31;
  static constexpr std::size_t kValueLength = 255;
  static constexpr std::size_t kServerNameLength = 19;
  static constexpr std::size_t kNetDefinitionLength = 19;

  std::string computerName;  // [requester] COMPUTERNAME
  std::string domain;        // [requester] DOMAIN
  std::string wrkServices;   // [requester] WRKSERVICES
  // [NETWORKS] NET1 .. NET4, each cut before its second "," (driver and adapter number).
  std::array<std::string, 4> nets;
  std::string srvServices;   // [SERVER] SRVSERVICES
  std::string srvNets;       // [SERVER] SRVNETS
  std::array<std::string, 4> rpl;  // [REMOTEBOOT] RPL1 .. RPL4
  std::string rplDir;        // [REMOTEBOOT] RPLDIR
  std::string rplUserDir;    // [REMOTEBOOT] RPLUSERDIR
};

// Lines end at CR, LF or the end-of-file character; a ";" starts a comment; section names
// and keys lose every blank and tab and match ignoring case; values lose their outer
// blanks and tabs and are upper-cased.
ZovlanSettings ParseZovlanIni(const std::string& text);

// Text routines of the readers above.

// The whole file; the host's error code (0 when read).
int ReadWholeFile(const std::string& path, std::string& out);
// The next line of the text from position on, after the blanks and line ends before it;
// false when nothing is left. The last line counts without a line end after it too.
bool NextLine(const std::string& text, std::size_t& position, std::string& line);
// Drops the blanks and tabs at the start.
void TrimLeadingBlanks(std::string& text);
// Drops every blank and tab in front of the first ";".
void SqueezeIniLine(std::string& line);
// Moves the text n characters to the right (blanks come in at the start) or, for a
// negative n, to the left (its first characters go).
void ShiftString(std::string& text, int n);
// One "\" at the end goes.
void DropTrailingBackslash(std::string& text);
// A file or a directory of that name exists.
bool PathExists(const std::string& name);
