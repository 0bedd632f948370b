/*
 * Recovers the settings of a server already installed on the machine from the files it left
 * behind. The level profile tells which components are present and on which drive; from there the
 * account file, ZOVLAN.INI, STARTUP.CMD, two more profiles and CONFIG.SYS lines are read. The main
 * function first collects everything in local variables and then copies it to the server product
 * and the configuration object. A missing or unreadable source is no error: its settings keep a
 * default or stay untouched. The small text helpers carry the parsing rules for the INI format.
 */
#include "products/server_detection.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/drive_letter.h"
#include "core/drive_list.h"
#include "platform/files.h"
#include "platform/host_errors.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "products/mur_peer_product.h"
#include "products/qd_product.h"

namespace {

constexpr char kEndOfFile = 0x1A;
constexpr std::size_t kComponentsLength = 519;
constexpr std::size_t kAccountBytes = 180;
// Counted from 0, so an account file needs at least 43 bytes to have this byte.
constexpr std::size_t kRoleOffset = 42;
// A release of this value is treated like 0, which means not installed.
constexpr long kNoRelease = 9999;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n' || c == kEndOfFile; }

// Gives '\0' for an empty text, so callers can test the result directly as a condition.
char FirstLetter(const std::string& text) { return text.empty() ? '\0' : AsDriveLetter(text[0]); }

// A profile as the file stands; none when it is not there, so that no read creates it.
std::unique_ptr<platform::Profile> OpenIfThere(const std::string& path) {
  return path.empty() ? nullptr : platform::Profile::OpenExisting(path);
}

std::string Cut(std::string text, std::size_t length) {
  if (text.size() > length) text.resize(length);
  return text;
}

// Drops blanks and tabs inside the text as well as around it: "NET 1" becomes "NET1".
std::string WithoutBlanks(const std::string& text) {
  std::string squeezed;
  for (char c : text) {
    if (!IsBlank(c)) squeezed += c;
  }
  return squeezed;
}

bool Contains(const std::string& text, const char* token) { return text.find(token) != std::string::npos; }

char LastCharacter(const std::string& text) { return text.empty() ? '\0' : text.back(); }

// An adapter number "0" to "3" as an index of the four nets; -1 for anything else.
int AdapterIndex(char c) { return c >= '0' && c <= '3' ? c - '0' : -1; }

// One key of a profile and the record field it fills.
struct ProfileField {
  const char* key;
  std::string* field;
  // One more than the longest text kept: a size of 9 keeps 8 characters.
  std::size_t size;
  bool dropBackslash;
};

// Reads the keys in order, stopping at the first missing one. A profile that does not read
// has no key to read, and none is made for it.
bool ReadProfileFields(const std::string& path, const char* application, const std::vector<ProfileField>& fields) {
  std::unique_ptr<platform::Profile> profile = OpenIfThere(path);
  if (profile == nullptr) return false;
  bool read = true;
  for (const ProfileField& entry : fields) {
    std::optional<std::string> value = profile->QueryString(application, entry.key);
    if (!value) {
      // Fields filled before the missing key keep their new values, so on false the record may be
      // partly filled.
      read = false;
      break;
    }
    *entry.field = Cut(*value, entry.size - 1);
    if (entry.dropBackslash) DropTrailingBackslash(*entry.field);
  }
  profile->Close();
  return read;
}

// The component tokens of the level profile that switch one option flag each, in the
// order they are applied.
struct ComponentSetting {
  const char* token;
  // A second token that also switches the flag on, or null when there is just one.
  const char* alternative;
  int (ConfigObject::*setter)(int);
};

constexpr ComponentSetting kComponentSettings[] = {
    {"[MURRIPL]", nullptr, &ConfigObject::SetQdInstallMurRemoteIpl},
    {"[DOSRIPL]", nullptr, &ConfigObject::SetQdInstallDosRemoteIpl},
    {"[UPS]", nullptr, &ConfigObject::SetQdInstallUps},
    {"[TIMESOURCE]", nullptr, &ConfigObject::SetQdAutoStartTimeSource},
    {"[MIGIMPUTIL]", nullptr, &ConfigObject::SetQdInstallMigration},
    {"[GENALERT]", nullptr, &ConfigObject::SetQdInstallGenericAlerter},
    {"[DOSLANAPI]", nullptr, &ConfigObject::SetQdInstallDosLanApi},
    {"[LOOPDRV]", nullptr, &ConfigObject::SetQdInstallLoopBackDriver},
    {"[SRVINSTALL]", "[REQINSTALL]", &ConfigObject::SetQdInstallInstallProgram},
    {"[GUI]", "[FULLSCREEN]", &ConfigObject::SetQdInstallGui},
    {"[MSGPOPUP]", nullptr, &ConfigObject::SetQdInstallMsgPopup},
};

void ApplyComponents(const std::string& components, long serverRelease, ConfigObject& config) {
  for (const ComponentSetting& setting : kComponentSettings) {
    // The brackets are part of the token, so "[GUI]" is not found inside "[ADMINGUI]". A token
    // that is absent sets its flag to 0, so these flags end up matching the installation whatever
    // they were before.
    bool found = Contains(components, setting.token) ||
                 (setting.alternative != nullptr && Contains(components, setting.alternative));
    (config.*setting.setter)(found ? 1 : 0);
  }
  // No value means the component list cannot settle the question, and the present clipboard flag
  // is left alone.
  if (std::optional<int> clipboard = ClipboardFromComponents(components, serverRelease)) {
    config.SetQdInstallClipboard(*clipboard);
  }
  if (MurPeerProduct* peer = config.murPeerProduct) {
    peer->adminGui = Contains(components, "[ADMINGUI]") ? 1 : 0;
    if (Contains(components, "[PEERSERVER]")) {
      peer->peerService = 1;
      peer->comment.clear();
    } else {
      peer->peerService = 0;
    }
  }
}

// The index must be 0 to 3. Callers drop the -1 of AdapterIndex before they get here.
int* NetFlag(QdProduct& server, int index) {
  int* flags[] = {&server.net1, &server.net2, &server.net3, &server.net4};
  return flags[index];
}

int* RiplNetFlag(QdProduct& server, int index) {
  int* flags[] = {&server.riplNet1, &server.riplNet2, &server.riplNet3, &server.riplNet4};
  return flags[index];
}

// The flag set follows the adapter number, not the number in the NET name: if the served nets
// include NET1 and its definition was cut to "NETBEUI$,2", the last character gives index 2 and
// net3 is switched on. Flags are only set here, so one that was already on stays on.
void ApplyServedNets(const ZovlanSettings& settings, QdProduct& server) {
  for (int n = 0; n < 4; ++n) {
    std::string name = "NET" + std::to_string(n + 1);
    if (!Contains(settings.srvNets, name.c_str()) || settings.nets[n].empty()) continue;
    int index = AdapterIndex(LastCharacter(settings.nets[n]));
    if (index >= 0) *NetFlag(server, index) = 1;
  }
}

// Transfers what applies to a full server: role, remote IPL and autostart flags. The service names
// are matched in upper case, which works because ParseZovlanIni has already folded the values.
void ApplyServerRole(ServerRole role, const std::string& components, const ZovlanSettings& settings,
                     bool startsWithSystem, QdProduct& server) {
  server.domainController = role == ServerRole::kDomainController ? 1 : 0;
  server.backupDomainController = role == ServerRole::kBackupDomainController ? 1 : 0;

  if (Contains(components, "[MURRIPL]") || Contains(components, "[DOSRIPL]")) {
    // The last character of a remote boot value is taken as the adapter number; an empty value or
    // another character is passed over.
    for (const std::string& value : settings.rpl) {
      int index = AdapterIndex(LastCharacter(value));
      if (index >= 0) *RiplNetFlag(server, index) = 1;
    }
    // A directory without a usable drive letter leaves the drive chosen so far in place.
    if (char letter = FirstLetter(settings.rplDir)) server.riplDrive = letter;
    if (char letter = FirstLetter(settings.rplUserDir)) server.riplUserDrive = letter;
  }

  const std::string& services = settings.srvServices;
  // The messenger is looked up in the requester's services, the others in the server's own list.
  server.autoStartMessenger = Contains(settings.wrkServices, "MESSENGER") ? 1 : 0;
  server.serverAutoStart = startsWithSystem ? 1 : 0;
  server.autoStartAlerter = Contains(services, "ALERTER") ? 1 : 0;
  server.autoStartNetLogon = Contains(services, "NETLOGON") ? 1 : 0;
  server.autoStartReplicator = Contains(services, "REPLICATOR") ? 1 : 0;
  // These four are only ever switched on from an installation.
  if (Contains(services, "UPS")) server.autoStartUps = 1;
  if (Contains(services, "NETRUN")) server.autoStartNetRun = 1;
  if (Contains(services, "REMOTEBOOT")) server.autoStartRemoteBoot = 1;
  if (Contains(services, "GENALERT")) server.autoStartGenAlert = 1;
}

// Stores one parsed line if section and key are known and ignores it otherwise. Names are compared
// without regard to case, and a key that occurs twice keeps its last value.
void AssignKey(ZovlanSettings& settings, const std::string& section, const std::string& key,
               const std::string& value) {
  auto is = [](const std::string& a, const char* b) { return platform::EqualsIgnoringCase(a, b); };
  if (is(section, "requester")) {
    if (is(key, "COMPUTERNAME")) settings.computerName = Cut(value, ZovlanSettings::kServerNameLength);
    if (is(key, "DOMAIN")) settings.domain = Cut(value, ZovlanSettings::kServerNameLength);
    if (is(key, "WRKSERVICES")) settings.wrkServices = value;
  } else if (is(section, "NETWORKS")) {
    for (int n = 0; n < 4; ++n) {
      if (!is(key, ("NET" + std::to_string(n + 1)).c_str())) continue;
      // Keeps the definition up to its second comma, so that the adapter number becomes the last
      // character for ApplyServedNets: "NETBEUI$,0,LM10,34" becomes "NETBEUI$,0". With fewer than
      // two commas the whole value stays, because a search that finds nothing makes substr run to
      // the end.
      std::size_t first = value.find(',');
      std::size_t second = first == std::string::npos ? first : value.find(',', first + 1);
      settings.nets[n] = Cut(value.substr(0, second), ZovlanSettings::kNetDefinitionLength);
    }
  } else if (is(section, "SERVER")) {
    if (is(key, "SRVSERVICES")) settings.srvServices = value;
    if (is(key, "SRVNETS")) settings.srvNets = value;
  } else if (is(section, "REMOTEBOOT")) {
    for (int n = 0; n < 4; ++n) {
      if (is(key, ("RPL" + std::to_string(n + 1)).c_str())) settings.rpl[n] = value;
    }
    if (is(key, "RPLDIR")) settings.rplDir = value;
    if (is(key, "RPLUSERDIR")) settings.rplUserDir = value;
  }
}

}  // namespace

// The token settles it as installed. Without it, a release above 3 means not installed, while
// release 3 or lower gives no answer.
std::optional<int> ClipboardFromComponents(const std::string& components, long serverRelease) {
  if (Contains(components, "[CLIPBOARD]")) return 1;
  if (serverRelease > 3) return 0;
  return std::nullopt;
}

// Returns a host error code and changes the output only on success. When the read fails, the path
// query supplies the code; if the query itself succeeds, the file is there but did not read, and
// that is reported as a read fault.
int ReadWholeFile(const std::string& path, std::string& out) {
  if (path.empty()) return platform::kFileNotFound;
  std::optional<std::string> content = platform::ReadFile(path);
  if (content) {
    out = std::move(*content);
    return platform::kNoError;
  }
  platform::FileInfo info;
  int code = platform::QueryPathInfo(path, info);
  return code != platform::kNoError ? code : platform::kReadFault;
}

// Hands out the next line and moves the position to its end. Runs of line ends and leading spaces
// are skipped first, so empty lines never come back: "a\r\n\r\nb" gives "a", then "b". The
// end-of-file character 0x1A only separates lines, so text after it is still read. On false the
// line is unchanged.
bool NextLine(const std::string& text, std::size_t& position, std::string& line) {
  while (position < text.size() && (text[position] == ' ' || IsLineEnd(text[position]))) ++position;
  if (position >= text.size()) return false;
  std::size_t end = position;
  while (end < text.size() && !IsLineEnd(text[end])) ++end;
  line = text.substr(position, end - position);
  position = end;
  return true;
}

// A positive count puts that many blanks in front, a negative one removes characters from the
// front, whatever they are. Removal stops at the end of the text: "abc" shifted by -5 becomes
// empty.
void ShiftString(std::string& text, int n) {
  if (n > 0) {
    text.insert(0, static_cast<std::size_t>(n), ' ');
  } else if (n < 0) {
    text.erase(0, std::min(text.size(), static_cast<std::size_t>(-static_cast<long>(n))));
  }
}

void TrimLeadingBlanks(std::string& text) { text = platform::StripLeading(text); }

// Blanks go only from the part before the semicolon, and the comment keeps its own: "a b = c ; d
// e" becomes "ab=c; d e".
void SqueezeIniLine(std::string& line) {
  std::size_t comment = line.find(';');
  std::string head = WithoutBlanks(line.substr(0, comment));
  line = comment == std::string::npos ? head : head + line.substr(comment);
}

void DropTrailingBackslash(std::string& text) {
  // One backslash at most is removed, so "C:\MUR\" becomes "C:\MUR" and a root such as "C:\"
  // becomes "C:".
  if (!text.empty() && text.back() == '\\') text.pop_back();
}

bool PathExists(const std::string& name) {
  if (name.empty()) return false;
  std::vector<platform::FoundEntry> found;
  return platform::FindFiles(name, platform::FindFilter::kBoth, found) == platform::kNoError;
}

// Goes through the text line by line, remembering the current section, and passes each key to
// AssignKey. For example, "SrvNets = net1,net2 ; both" under [Server] arrives as key "SrvNets"
// with value "NET1,NET2".
ZovlanSettings ParseZovlanIni(const std::string& text) {
  ZovlanSettings settings;
  std::string section;
  bool inSection = false;
  std::size_t position = 0;
  std::string line;
  while (NextLine(text, position, line)) {
    TrimLeadingBlanks(line);
    // The comment goes before anything else is looked at, so a bracket or equals sign after a
    // semicolon has no effect.
    line = line.substr(0, line.find(';'));
    if (!line.empty() && line[0] == '[') {
      std::size_t close = line.find(']');
      // A line with an opening bracket but no closing one does not change the section and is tried
      // as a key line instead.
      if (close != std::string::npos) {
        section = Cut(WithoutBlanks(line.substr(1, close - 1)), ZovlanSettings::kNameLength);
        inSection = true;
        continue;
      }
    }
    std::size_t equals = line.find('=');
    // Keys ahead of the first section header belong nowhere and are dropped, as are lines without
    // an equals sign.
    if (equals == std::string::npos || !inSection) continue;
    std::string key = line.substr(0, equals);
    SqueezeIniLine(key);
    key = Cut(key, ZovlanSettings::kNameLength);
    // The value is folded to upper case and stripped at its ends, but unlike the key it keeps its
    // inner blanks.
    std::string value = Cut(platform::ToUpper(platform::Strip(line.substr(equals + 1))), ZovlanSettings::kValueLength);
    AssignKey(settings, section, key, value);
  }
  return settings;
}

namespace {

// Leaves the output as it was when there is no profile or no such key, so a caller can put a
// default in it beforehand.
void LevelIniValue(const platform::Profile* profile, const std::string& application, const std::string& key,
                   std::string& out) {
  if (profile == nullptr) return;
  std::optional<std::string> value = profile->QueryString(application, key);
  if (!value) return;
  // A path is reduced to its first character, the drive letter: "D:\ZOVLAN" gives "D".
  out = key == "PATH" ? value->substr(0, 1) : *value;
}

// Gives 0 for no profile, a missing key and the value 9999 alike, so callers need a single test
// for not installed.
long LevelIniNumber(const platform::Profile* profile, const std::string& application, const std::string& key) {
  if (profile == nullptr) return 0;
  long value = profile->QueryInt(application, key, 0);
  return value == kNoRelease ? 0 : value;
}

}  // namespace

void QueryLevelIniValue(const std::string& profilePath, const std::string& application, const std::string& key,
                        std::string& out) {
  std::unique_ptr<platform::Profile> profile = OpenIfThere(profilePath);
  LevelIniValue(profile.get(), application, key, out);
  if (profile != nullptr) profile->Close();
}

// Unlike the text query, this one assigns the output in every case, with 0 standing for nothing
// found.
void QueryLevelIniNumber(const std::string& profilePath, const std::string& application, const std::string& key,
                         long& out) {
  std::unique_ptr<platform::Profile> profile = OpenIfThere(profilePath);
  out = LevelIniNumber(profile.get(), application, key);
  if (profile != nullptr) profile->Close();
}

// Decides the role from the account file if it can be read and is long enough. Its answer is then
// final, even when the byte is neither 2 nor 3.
ServerRole ReadServerRole(char serverDrive) {
  std::string account;
  if (ReadWholeFile(OnDrive(serverDrive, "\\ZOVLAN\\ACCOUNTS\\NET.ACC"), account) == platform::kNoError) {
    account = Cut(std::move(account), kAccountBytes);
    // A file too short to hold the role byte is no account file to go by.
    if (account.size() > kRoleOffset) {
      switch (static_cast<unsigned char>(account[kRoleOffset])) {
        case 2:
          return ServerRole::kBackupDomainController;
        case 3:
          return ServerRole::kDomainController;
        default:
          return ServerRole::kAdditionalServer;
      }
    }
  }
  // Without a usable account file, the server passes for a backup controller only if the two data
  // files and the user directory are all found. This way never yields a domain controller.
  if (PathExists(OnDrive(serverDrive, "\\ZOVLAN\\RTVB\\DATA\\RTVB.A")) &&
      PathExists(OnDrive(serverDrive, "\\ZOVLAN\\RTVB\\DATA\\RTVB.M")) &&
      PathExists(OnDrive(serverDrive, "\\ZOVLAN\\RTVB\\USERS"))) {
    return ServerRole::kBackupDomainController;
  }
  return ServerRole::kAdditionalServer;
}

// The result adds 1 for an incomplete VPD.INI and 2 for an incomplete JYT.INI: 0 means both were
// read in full, 2 that only the second failed. A drive letter that is not valid gives 3 without
// touching the record.
int ReadVpdAndErrorLogIni(VpdRecord& record, char driveLetter) {
  char letter = AsDriveLetter(driveLetter);
  if (letter == '\0') return 3;
  bool vpd = ReadProfileFields(OnDrive(letter, "\\MUR\\VPD.INI"), "HVPD",
                               {{"MCT", &record.MCT, VpdRecord::kMctSize, false},
                                {"MMN", &record.MMN, VpdRecord::kMmnSize, false},
                                {"POM", &record.POM, VpdRecord::kPomSize, false},
                                {"MSN", &record.MSN, VpdRecord::kMsnSize, false},
                                {"TID", &record.TID, VpdRecord::kTidSize, false}});
  // This profile is read even if the first one failed, so the result can tell the two apart. The
  // two fields marked true lose a trailing backslash.
  bool errorLog = ReadProfileFields(OnDrive(letter, "\\MUR\\JYT.INI"), "CFG",
                                    {{"MSG", &record.MSG, VpdRecord::kMsgSize, false},
                                     {"XSD", &record.XSD, VpdRecord::kXsdSize, false},
                                     {"SDP", &record.SDP, VpdRecord::kSdpSize, true},
                                     {"XAD", &record.XAD, VpdRecord::kXadSize, false},
                                     {"ADP", &record.ADP, VpdRecord::kAdpSize, true},
                                     {"MLN", &record.MLN, VpdRecord::kMlnSize, false}});
  return (vpd ? 0 : 1) + (errorLog ? 0 : 2);
}

// Works in two stages, reading first and applying afterwards. The server part and the ZOV_WUDE
// part are each governed by their own release number, so either can be present without the other.
void ReadExistingServerConfiguration(QdProduct& server, ConfigObject& config, ComputerObj& computer) {
  char boot = AsDriveLetter(computer.GetBootDrive());
  std::string levelIni = OnDrive(boot, "\\ZOVLVL.INI");

  // The level profile, opened once for all the keys read from it.
  std::unique_ptr<platform::Profile> level = OpenIfThere(levelIni);
  // From here on, a release of 0 switches off both the reading and the applying of its part.
  long serverRelease = LevelIniNumber(level.get(), "ZOV_QD", "RELEASE");
  long wudeRelease = LevelIniNumber(level.get(), "ZOV_WUDE", "RELEASE");
  std::string serverPath;
  // The boot drive is the preset that stays if the profile has no path for this entry. The server
  // path has no such fallback.
  std::string wudePath(1, boot);
  LevelIniValue(level.get(), "ZOV_QD", "PATH", serverPath);
  LevelIniValue(level.get(), "ZOV_WUDE", "PATH", wudePath);
  char serverDrive = FirstLetter(serverPath);
  char wudeDrive = FirstLetter(wudePath);

  std::string components;
  ServerRole role = ServerRole::kAdditionalServer;
  ZovlanSettings settings;
  bool startsWithSystem = false;
  if (serverRelease != 0) {
    LevelIniValue(level.get(), "ZOV_QD", "COMPONENTS", components);
    components = Cut(std::move(components), kComponentsLength);
    role = ReadServerRole(serverDrive);
    std::string text;
    if (ReadWholeFile(OnDrive(serverDrive, "\\ZOVLAN\\ZOVLAN.INI"), text) == platform::kNoError) {
      settings = ParseZovlanIni(text);
    }
    std::string startup;
    if (ReadWholeFile(OnDrive(boot, "\\STARTUP.CMD"), startup) == platform::kNoError) {
      // The file is folded to upper case first, so the command is found however it was typed.
      startsWithSystem = Contains(platform::ToUpper(startup), "NET START SERVER");
    }
  }

  VpdRecord record;
  // Starts as if both profiles had failed, which also covers the case where they are not read.
  int vpdResult = 3;
  std::string routeLine;
  bool errorLogProgram = false;
  if (wudeRelease != 0) {
    vpdResult = ReadVpdAndErrorLogIni(record, wudeDrive);
    std::string line;
    errorLogProgram = computer.FindConfigSysLine("JYT.EXE", line) != 0;
    computer.FindConfigSysLine("JYTROUT.EXE", routeLine);
    record.errorLogProgramAbsent = errorLogProgram ? 0 : 1;
    // A CONFIG.SYS line ending in '2' means that alerts go to the LAN manager. With no such line
    // the text is empty and the answer is 0.
    record.routedToLanManager = LastCharacter(routeLine) == '2' ? 1 : 0;
  }

  // Without a UPS driver statement the UPS stays on the first port.
  bool upsOnCom2 = false;
  if (serverRelease != 0 && Contains(components, "[UPS]")) {
    std::string line;
    computer.FindConfigSysLine("UPSDRV.MUR", line);
    upsOnCom2 = LastCharacter(line) == '2';
  }

  if (serverRelease != 0) {
    // The drive goes through SetDrive, the one way a product gets its drive, and no space is asked
    // for in the lookup.
    server.SetDrive(GetDriveWithSpace(serverDrive, 0));
    server.serverName = settings.computerName;
    server.domainName = settings.domain;
    ApplyComponents(components, serverRelease, config);
    ApplyServedNets(settings, server);
    if (Contains(components, "[UPS]")) {
      if (upsOnCom2) {
        config.SetQdUpsCom2(1);
      } else {
        config.SetQdUpsCom1(1);
      }
    }
    // Without the server component, the role, remote IPL and autostart fields stay as they were,
    // though names, nets and component flags have been taken over.
    if (Contains(components, "[SERVER]")) ApplyServerRole(role, components, settings, startsWithSystem, server);
  }

  if (wudeRelease != 0) {
    // Drive, workstation ID and message display are applied only if both profiles gave all their
    // keys, so a partly filled record is not used for them.
    if (vpdResult == 0) {
      config.SetYarbDrive(wudeDrive);
      config.SetYarbWorkstationId(record.TID);
      config.SetYarbDisplayMsg(record.MSG == "ON" ? 1 : 0);
    }
    // Routing and the autostart flag come from CONFIG.SYS, so they are set even when the profiles
    // were incomplete.
    if (record.routedToLanManager) {
      config.SetYarbRouteAlertsToLanManager(1);
    } else {
      config.SetYarbRouteAlertsToQuimble(1);
    }
    config.SetQdAutoStartYarb(errorLogProgram ? 1 : 0);
  }
}
