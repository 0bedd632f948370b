#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/job_thread.h"

class BindingModel;
class BindingModelEnvironment;
class ComputerObj;
class ConfigWizard;
class IniTextFile;
class ProductBase;
class ProtocolIniImage;
class SwapFileSpace;

class QdProduct;
class PppProduct;
class TcpipProduct;
class LdapProduct;
class NetscapeProduct;
class DuqProduct;
class KeltProduct;
class HobrProduct;
class PezProduct;
class BooksProduct;
class NwProduct;
class Qapl386Product;
class BowkProduct;
class GxtProduct;
class MurPeerProduct;
class BaseSystemProduct;
class HobrBlockingProduct;
class HoqProduct;
class YarbProduct;
class PrereqBlockingProduct;
class ExtraProductA;
class ExtraProductB;
class ExtraProductC;

// The configuration the run builds: every product, the binding model, the PROTOCOL.INI
// image, the VQDASD.INI file and the swap-file item, the user data and the option settings
// that the pages edit and the section writers read. The machine object is kept, not owned.
//
// Accessors: a flag getter returns the stored integer; a flag setter returns the value it
// was given, or 1 where noted. A string getter returns the stored string itself (valid for
// the object's life) or, where noted, a copy; a string setter returns a copy of what is
// stored afterwards.
class ConfigObject {
 public:
  // Builds the products in their fixed order (the order of their sections in VELMORAD.CFG)
  // with the drive notifications deferred until Initialize has checked the prerequisites.
  explicit ConfigObject(ComputerObj* computer);
  // Waits for the transport jobs, then lets the wizard, the products and the models go.
  ~ConfigObject();
  ConfigObject(const ConfigObject&) = delete;
  ConfigObject& operator=(const ConfigObject&) = delete;

  // The defaults, the earlier configuration and the installed products; on the first call
  // also the prerequisite checks, the swap-file item and the installed transport's jobs.
  // 0, or after a failed check the exit code the user chose (1 after Cancel, else 5).
  int Initialize();
  // Writes VELMORAD.CFG, its copy in the install directory and the administrator identity
  // file. 0, or the exit code 5 when one of them could not be written (the message naming
  // the file is shown then, and nothing after it is written).
  int Save();
  // The parts of VELMORAD.CFG, and the identity file.
  void WriteDriveSection(std::ostream& out);
  void WriteProductSection(std::ostream& out);
  void WriteKeltSection(std::ostream& out);
  // The identity file where a product needs it; false when it was needed and could not be
  // written.
  bool WriteEncFile();
  // The identity file's drive path on the boot drive (empty when that is not known).
  std::string IdentityFilePath() const;
  void LoadExistingConfiguration(bool firstTime);
  void DetectInstalledProducts();
  int CheckPrerequisites();

  // The defaults of the own settings and of the product settings reached through this
  // object (the first step of Initialize, before anything is read over them).
  void SetDefaultSettings();
  // Ends the deferral of the drive notifications that the constructor opened; later calls
  // do nothing. The destructor ends it when nothing did before.
  void ResumeConstructionDeferral();
  bool IsConstructionDeferralOpen() const { return constructionDeferralOpen_; }

  // Resets the product selection to the defaults; the configuration flow passes true.
  void SelectDefaultProducts(bool placeHoq);
  std::string GetResourceText(unsigned id) const;

  bool IsInitialised() const { return initialised != 0; }
  void MarkInitialised() { initialised = 1; }

  // --- Own settings ---------------------------------------------------------------------

  const std::string& GetFirstName() const { return firstName; }
  std::string SetFirstName(const std::string& value);
  const std::string& GetLastName() const { return lastName; }
  std::string SetLastName(const std::string& value);
  const std::string& GetDepartment() const { return department; }
  std::string SetDepartment(const std::string& value);
  const std::string& GetCompany() const { return company; }
  std::string SetCompany(const std::string& value);

  int IsYarbDisplayMsg() const { return yarbDisplayMessages; }
  int SetYarbDisplayMsg(int flag);  // 1
  int IsYarbRouteAlertsToQuimble() const { return yarbRouteAlertsToQuimble; }
  int SetYarbRouteAlertsToQuimble(int flag);     // 1
  int SetYarbRouteAlertsToLanManager(int flag);  // stores the inverse; 1
  int IsQdInstallUps() const { return qdInstallUps; }
  int SetQdInstallUps(int flag);
  int IsRiplMurNet() const { return riplMurNet; }
  int SetRiplMurNet(int flag);
  int IsRiplDosNet() const { return riplDosNet; }
  int SetRiplDosNet(int flag);

  int IsBowkPrm() const { return bowkPrm; }
  int SetBowkPrm(int flag);  // 1
  int IsBowkOptical() const { return bowkOptical; }
  int SetBowkOptical(int flag);  // 1
  int IsBowkLan() const { return bowkLan; }
  int SetBowkLan(int flag);  // 1
  int IsBowkStorageManager() const { return bowkStorageManager; }
  int SetBowkStorageManager(int flag);  // 1
  int IsBowkTape() const { return bowkTape; }
  int SetBowkTape(int flag);  // 1
  int IsBowkRemDrv() const { return bowkRemDrv; }
  int SetBowkRemDrv(int flag);  // 1
  int IsGxtTcpipAttachedDevices() const { return gxtTcpipAttachedDevices; }
  int SetGxtTcpipAttachedDevices(int flag);  // 1
  int IsGxtPostScript() const { return gxtPostScript; }
  int SetGxtPostScript(int flag);  // 1

  int IsQdAutoStartTimeSource() const { return qdAutoStartTimeSource; }
  int SetQdAutoStartTimeSource(int flag);
  int IsQdInstallLoopBackDriver() const { return qdInstallLoopBackDriver; }
  int SetQdInstallLoopBackDriver(int flag);
  int IsQdInstallMigration() const { return qdInstallMigration; }
  int SetQdInstallMigration(int flag);
  int IsQdInstallInstallProgram() const { return qdInstallInstallProgram; }
  int SetQdInstallInstallProgram(int flag);
  int IsQdInstallKoj() const { return qdInstallKoj; }
  int SetQdInstallKoj(int flag);
  int IsQdInstallGenericAlerter() const { return qdInstallGenericAlerter; }
  int SetQdInstallGenericAlerter(int flag);
  int IsQdInstallDosLanApi() const { return qdInstallDosLanApi; }
  int SetQdInstallDosLanApi(int flag);
  int IsQdInstallMsgPopup() const { return qdInstallMsgPopup; }
  int SetQdInstallMsgPopup(int flag);
  // The section always writes 0 for the clipboard; the flag has no getter.
  int SetQdInstallClipboard(int flag);
  int IsQdInstallGui() const { return qdInstallGui; }
  int SetQdInstallGui(int flag);
  int IsVimsoSoftDistServer() const { return vimsoSoftDistServer; }
  int SetVimsoSoftDistServer(int flag);

  std::string GetHobrSystemName() const { return hobrSystemName; }  // copy
  std::string SetHobrSystemName(const std::string& value);
  int IsHobrNetBiosDriver() const { return hobrNetBiosDriver; }
  int SetHobrNetBiosDriver(int flag);
  int IsHobrTcpipDriver() const { return hobrTcpipDriver; }
  int SetHobrTcpipDriver(int flag);
  int IsHobrIpxDriver() const { return hobrIpxDriver; }
  int SetHobrIpxDriver(int flag);
  std::string GetHobrNetBiosOtherParm() const { return hobrNetBiosOtherParm; }  // copy
  std::string SetHobrNetBiosOtherParm(const std::string& value);
  const std::string& GetHobrKeyword1() const { return hobrKeyword1; }
  std::string SetHobrKeyword1(const std::string& value);
  const std::string& GetHobrKeyword2() const { return hobrKeyword2; }
  std::string SetHobrKeyword2(const std::string& value);
  const std::string& GetHobrNetBiosParm() const { return hobrNetBiosParm; }
  std::string SetHobrNetBiosParm(const std::string& value);

  std::string GetYarbWorkstationId() const { return yarbWorkstationId; }  // copy
  // Keeps at most the first 8 characters.
  std::string SetYarbWorkstationId(const std::string& value);
  int IsQdAutoStartYarb() const { return qdAutoStartYarb; }
  int SetQdAutoStartYarb(int flag);

  int IsBooksPppServer() const { return booksPppServer; }
  int SetBooksPppServer(int flag);
  int IsBooksFenwerker() const { return booksFenwerker; }
  int SetBooksFenwerker(int flag);
  int IsBooksKelt() const { return booksKelt; }
  int SetBooksKelt(int flag);
  int IsBooksGxt2() const { return booksGxt2; }
  int SetBooksGxt2(int flag);
  int IsBooksBowk() const { return booksBowk; }
  int SetBooksBowk(int flag);
  int IsBooksChosen() const { return booksChosen; }
  int SetBooksChosen(int flag);

  // --- Settings of the products -----------------------------------------------------------

  int IsQdDomainController() const;
  int SetQdDomainController(int flag);
  int IsQdBackupDomainController() const;
  int SetQdBackupDomainController(int flag);
  const std::string& GetQdServerName() const;
  std::string SetQdServerName(const std::string& value);
  const std::string& GetQdDomain() const;
  std::string SetQdDomain(const std::string& value);
  const std::string& GetQdAdminUserId() const;
  std::string SetQdAdminUserId(const std::string& value);
  const std::string& GetQdAdminPassword() const;
  std::string SetQdAdminPassword(const std::string& value);
  // The UPS is on COM1 or COM2: setting one port sets the other to the inverse; 1.
  int IsQdUpsCom1() const;
  int SetQdUpsCom1(int flag);
  int SetQdUpsCom2(int flag);

  int IsQdNet1() const;
  int SetQdNet1(int flag);
  int IsQdNet2() const;
  int SetQdNet2(int flag);
  int IsQdNet3() const;
  int SetQdNet3(int flag);
  int IsQdNet4() const;
  int SetQdNet4(int flag);
  // The NIF of the adapter on logical adapter 0 .. 3: an empty one is first taken from the
  // adapter detection (" " when it found none there), so the detection is asked once.
  std::string GetQdNet1Nif();
  std::string SetQdNet1Nif(const std::string& value);
  std::string GetQdNet2Nif();
  std::string SetQdNet2Nif(const std::string& value);
  std::string GetQdNet3Nif();
  std::string SetQdNet3Nif(const std::string& value);
  std::string GetQdNet4Nif();
  std::string SetQdNet4Nif(const std::string& value);

  int IsQdRiplNet1() const;
  int SetQdRiplNet1(int flag);  // 1
  int IsQdRiplNet2() const;
  int SetQdRiplNet2(int flag);  // 1
  int IsQdRiplNet3() const;
  int SetQdRiplNet3(int flag);  // 1
  int IsQdRiplNet4() const;
  int SetQdRiplNet4(int flag);  // 1
  char GetQdRiplUserDrive() const;
  int SetQdRiplUserDrive(char letter);  // 1
  char GetQdRiplDrive() const;
  int SetQdRiplDrive(char letter);  // 1
  // The remote-IPL options: switching reserves or releases their space; the option's
  // reserved flag comes back.
  int IsQdInstallMurRemoteIpl() const;
  int SetQdInstallMurRemoteIpl(int on);
  int IsQdInstallDosRemoteIpl() const;
  int SetQdInstallDosRemoteIpl(int on);

  int IsQdServerAutoStart() const;
  int SetQdServerAutoStart(int flag);
  int IsQdAutoStartMessenger() const;
  int SetQdAutoStartMessenger(int flag);
  int IsQdAutoStartAlerter() const;
  int SetQdAutoStartAlerter(int flag);
  int IsQdAutoStartNetRun() const;
  int SetQdAutoStartNetRun(int flag);
  int IsQdAutoStartReplicator() const;
  int SetQdAutoStartReplicator(int flag);
  int IsQdAutoStartNetLogon() const;
  int SetQdAutoStartNetLogon(int flag);
  int IsQdAutoStartGenAlert() const;
  int SetQdAutoStartGenAlert(int flag);
  int IsQdAutoStartRemoteBoot() const;
  int SetQdAutoStartRemoteBoot(int flag);
  int IsQdAutoStartUps() const;
  int SetQdAutoStartUps(int flag);

  int IsNetscapeConvertBrowser() const;
  int SetNetscapeConvertBrowser(int flag);
  int IsNetscapeConvertQl() const;
  int SetNetscapeConvertQl(int flag);
  int IsNetscapeAssociateHtml() const;
  int SetNetscapeAssociateHtml(int flag);

  int SetQapl386LocalSecurity(int flag);
  int SetQapl386FaultTolerance(int flag);
  int IsQapl386AutoCacheSize() const;
  int SetQapl386AutoCacheSize(int flag);      // 1
  int SetQapl386ExplicitCacheSize(int flag);  // stores the inverse; 1
  int IsQapl386AutoHeapSize() const;
  int SetQapl386AutoHeapSize(int flag);      // 1
  int SetQapl386ExplicitHeapSize(int flag);  // stores the inverse; 1
  int IsQapl386LazyWrite() const;
  int SetQapl386LazyWrite(int flag);     // 1
  int SetQapl386LazyWriteOff(int flag);  // stores the inverse; 1
  std::string GetQapl386Cache() const;
  std::string SetQapl386Cache(const std::string& value);
  std::string GetQapl386Heap() const;
  std::string SetQapl386Heap(const std::string& value);
  std::string GetQapl386MaxCacheAge() const;
  std::string SetQapl386MaxCacheAge(const std::string& value);
  std::string GetQapl386MinBufferIdle() const;
  std::string SetQapl386MinBufferIdle(const std::string& value);

  // --- Product selection: selected means placed; a drive is its letter, 0 for none ----------

  bool IsQdSelected() const;
  bool SelectQd(bool on);
  char GetQdDrive() const;
  char SetQdDrive(char letter);
  bool IsPppSelected() const;
  bool SelectPpp(bool on);
  char GetPppDrive() const;
  char SetPppDrive(char letter);
  bool IsTcpipSelected() const;
  bool SelectTcpip(bool on);
  char GetTcpipDrive() const;
  char SetTcpipDrive(char letter);
  bool IsLdapSelected() const;
  bool SelectLdap(bool on);
  char GetLdapDrive() const;
  char SetLdapDrive(char letter);
  bool IsNetscapeSelected() const;
  bool SelectNetscape(bool on);
  char GetNetscapeDrive() const;
  char SetNetscapeDrive(char letter);
  bool IsDuqSelected() const;
  bool SelectDuq(bool on);
  char GetDuqDrive() const;
  char SetDuqDrive(char letter);
  char GetKeltDrive() const;
  char SetKeltDrive(char letter);
  bool IsHobrSelected() const;
  bool SelectHobr(bool on);
  char GetHobrDrive() const;
  char SetHobrDrive(char letter);
  bool IsPezSelected() const;
  bool SelectPez(bool on);
  char GetPezDrive() const;
  char SetPezDrive(char letter);
  bool IsBooksSelected() const;
  bool SelectBooks(bool on);
  char GetBooksDrive() const;
  char SetBooksDrive(char letter);
  bool IsNwSelected() const;
  bool SelectNw(bool on);
  char GetNwDrive() const;
  char SetNwDrive(char letter);
  bool IsQapl386Selected() const;
  bool SelectQapl386(bool on);
  char GetQapl386Drive() const;
  char SetQapl386Drive(char letter);
  bool IsBowkSelected() const;
  bool SelectBowk(bool on);
  char GetBowkDrive() const;
  char SetBowkDrive(char letter);
  bool IsGxtSelected() const;
  bool SelectGxt(bool on);
  char GetGxtDrive() const;
  char SetGxtDrive(char letter);
  bool IsYarbSelected() const;
  bool SelectYarb(bool on);
  char GetYarbDrive() const;
  char SetYarbDrive(char letter);
  bool IsExtraProductBSelected() const;
  bool SelectExtraProductB(bool on);
  bool IsExtraProductCSelected() const;
  bool SelectExtraProductC(bool on);

  // --- Owned objects, read directly --------------------------------------------------------

  ConfigWizard* wizard = nullptr;
  QdProduct* qdProduct = nullptr;
  PppProduct* pppProduct = nullptr;
  TcpipProduct* tcpipProduct = nullptr;
  LdapProduct* ldapProduct = nullptr;
  NetscapeProduct* netscapeProduct = nullptr;
  DuqProduct* duqProduct = nullptr;
  KeltProduct* keltProduct = nullptr;
  HobrProduct* hobrProduct = nullptr;
  PezProduct* pezProduct = nullptr;
  BooksProduct* booksProduct = nullptr;
  NwProduct* nwProduct = nullptr;
  Qapl386Product* qapl386Product = nullptr;
  BowkProduct* bowkProduct = nullptr;
  GxtProduct* gxtProduct = nullptr;
  MurPeerProduct* murPeerProduct = nullptr;
  BaseSystemProduct* baseSystemProduct = nullptr;
  HobrBlockingProduct* hobrBlockingProduct = nullptr;
  HoqProduct* hoqProduct = nullptr;
  YarbProduct* yarbProduct = nullptr;
  PrereqBlockingProduct* prereqBlockingProduct = nullptr;
  ExtraProductA* extraProductA = nullptr;
  ExtraProductB* extraProductB = nullptr;
  ExtraProductC* extraProductC = nullptr;
  ComputerObj* computer = nullptr;
  BindingModel* bindingModel = nullptr;
  ProtocolIniImage* protocolIni = nullptr;
  // The PROTOCOL.INI that Initialize read into the image, as a drive path (empty when it
  // read none): the file the read's report names.
  std::string protocolIniReadFrom;
  // The boot drive's "\ZOVINST\TABLES\VQDASD.INI"; Initialize loads it.
  IniTextFile* dasdIni = nullptr;
  // Created by Initialize.
  SwapFileSpace* swapFileSpace = nullptr;
  // The transport product's NIF-copy and configuration-loading jobs.
  JobThread nifCopyThread;
  JobThread configLoadThread;

  // Read directly by the print-services section writer; nothing in the flow changes them.
  int gxtFonts = 0;
  int gxtParallelAttachedDevices = 0;

  // Initialize keeps the swap-file item here.
  void AdoptSwapFileSpace(std::unique_ptr<SwapFileSpace> item);

 private:
  template <typename Product, typename... Arguments>
  Product* Create(Arguments&&... arguments);
  // Lets everything owned go, jobs first; also when the constructor fails half way.
  void ReleaseOwned();

  std::string firstName;
  std::string lastName;
  std::string department;
  std::string company;
  int yarbDisplayMessages = 0;
  int yarbRouteAlertsToQuimble = 0;
  int qdInstallUps = 0;
  int riplMurNet = 0;
  int riplDosNet = 0;
  int bowkPrm = 1;
  int bowkOptical = 1;
  int bowkLan = 1;
  int bowkStorageManager = 1;
  int bowkTape = 1;
  int bowkRemDrv = 1;
  int gxtTcpipAttachedDevices = 1;
  int gxtPostScript = 1;
  int qdAutoStartTimeSource = 1;
  int qdInstallLoopBackDriver = 0;
  int qdInstallMigration = 0;
  int qdInstallInstallProgram = 1;
  int qdInstallKoj = 1;
  int qdInstallGenericAlerter = 0;
  int qdInstallDosLanApi = 0;
  int qdInstallMsgPopup = 1;
  int qdInstallClipboard = 1;
  int qdInstallGui = 1;
  int vimsoSoftDistServer = 1;
  std::string hobrSystemName;
  int hobrNetBiosDriver = 1;
  int hobrTcpipDriver = 0;
  int hobrIpxDriver = 0;
  std::string hobrNetBiosOtherParm;
  std::string hobrKeyword1;
  std::string hobrKeyword2;
  std::string hobrNetBiosParm;
  std::string yarbWorkstationId;
  int qdAutoStartYarb = 1;
  int booksPppServer = 0;
  int booksFenwerker = 0;
  int booksKelt = 1;
  int booksGxt2 = 0;
  int booksBowk = 0;
  int booksChosen = 0;
  int initialised = 0;

  bool constructionDeferralOpen_ = false;
  std::vector<std::unique_ptr<ProductBase>> ownedProducts_;
  std::unique_ptr<ProtocolIniImage> ownedProtocolIni_;
  std::unique_ptr<BindingModelEnvironment> bindingEnvironment_;
  std::unique_ptr<BindingModel> ownedBindingModel_;
  std::unique_ptr<IniTextFile> ownedDasdIni_;
  std::unique_ptr<SwapFileSpace> ownedSwapFileSpace_;
  std::shared_ptr<ConfigWizard> ownedWizard_;
};

// The wizard is a window-layer object: that layer installs how it is made. Without a
// factory the configuration object has no wizard. Returns the factory installed before.
using ConfigWizardFactory = std::function<std::shared_ptr<ConfigWizard>(ConfigObject&)>;
ConfigWizardFactory SetConfigWizardFactory(ConfigWizardFactory factory);

// The one configuration object of the run; none before main creates it and after it is
// deleted.
ConfigObject* configObject();
// Makes `config` the configuration object, deleting the one before. A configuration
// object's products join the registries when it is built, so the one before is deleted
// (DeleteConfigObject) before the next is built.
void PublishConfigObject(std::unique_ptr<ConfigObject> config);
void DeleteConfigObject();
