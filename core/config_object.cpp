/*
 * Builds and holds the install configuration: one object per selectable product, the binding model
 * with its protocol image, the drive table file, and the personal and product settings chosen by
 * the user. The constructor creates these in dependency order while drive notifications are held
 * back, and ReleaseOwned() takes them down again once the two transport jobs have ended. Owning
 * containers keep the objects alive, while raw pointers beside them serve the accessors. Accessors
 * are thin: some settings are fields of the ConfigObject, others are written straight into a
 * product, and selection and drive changes go through the product and answer with what it really
 * took. PublishConfigObject() puts one instance in a slot that configObject() reads;
 * SetDefaultSettings() and SelectDefaultProducts() need a fully built object.
 */
#include "core/config_object.h"

#include <utility>

#include "core/computer_obj.h"
#include "core/disk_requirement.h"
#include "core/drive_info.h"
#include "core/drive_letter.h"
#include "core/drive_list.h"
#include "core/drive_observer.h"
#include "core/ini_text_file.h"
#include "core/product_option.h"
#include "core/swap_file_space.h"
#include "core/texts.h"
#include "core/trace_log.h"
#include "core/transport_source.h"
#include "network/binding_model.h"
#include "network/binding_model_environment.h"
#include "network/detection_results.h"
#include "network/protocol_ini_image.h"
#include "products/base_system_product.h"
#include "products/books_product.h"
#include "products/bowk_product.h"
#include "products/duq_product.h"
#include "products/extra_product_a.h"
#include "products/extra_product_b.h"
#include "products/extra_product_c.h"
#include "products/gxt_product.h"
#include "products/hobr_blocking_product.h"
#include "products/hobr_product.h"
#include "products/hoq_product.h"
#include "products/kelt_product.h"
#include "products/ldap_product.h"
#include "products/mur_peer_product.h"
#include "products/netscape_product.h"
#include "products/nw_product.h"
#include "products/pez_product.h"
#include "products/ppp_product.h"
#include "products/prereq_blocking_product.h"
#include "products/product_base.h"
#include "products/product_list.h"
#include "products/qapl386_product.h"
#include "products/qd_product.h"
#include "products/tcpip_product.h"
#include "products/yarb_product.h"

namespace {

// What the binding model asks of this configuration beyond the machine's answers: the
// transport product's no-adapter-section flag and the detection tool.
class ConfigBindingEnvironment : public HostBindingModelEnvironment {
 public:
  // Only a reference is kept: the ConfigObject owns this environment and frees it after the
  // binding model that was connected to it.
  explicit ConfigBindingEnvironment(ConfigObject& config) : config_(config) {}

  // Without an installed adapter the drivers can only come from the CD.
  void NoAdapterSectionFound() override {
    // The pointers are tested because ReleaseOwned() sets the product pointers to null and a
    // ConfigObject may be built without a ComputerObj.
    if (config_.keltProduct != nullptr) config_.keltProduct->noAdapterSection = 1;
    // GetCDDrive() answers with a blank when no CD drive was found, so sourceDrive() can become '
    // ' here. Without a computer the source drive keeps its value.
    if (config_.computer != nullptr) sourceDrive() = config_.computer->GetCDDrive();
  }
  // Takes back the flag alone; the source drive set by NoAdapterSectionFound() stays as it is.
  void ClearNoAdapterSection() override {
    if (config_.keltProduct != nullptr) config_.keltProduct->noAdapterSection = 0;
  }
  // The leading :: picks the free function. Without it the name would find this member again and
  // the call would recurse without end.
  int SniffAdapterType(const std::string& nifName) override { return ::SniffAdapterType(nifName); }

 private:
  ConfigObject& config_;
};

// A static inside a function is built on first use, so a factory can be set during static
// initialization of another unit. It starts empty, and the ConfigObject constructor then builds no
// wizard.
ConfigWizardFactory& WizardFactory() {
  static ConfigWizardFactory factory;
  return factory;
}

// The single slot behind configObject(), PublishConfigObject() and DeleteConfigObject(). It owns
// the object; the others only see a raw pointer.
std::unique_ptr<ConfigObject>& TheConfigObject() {
  static std::unique_ptr<ConfigObject> config;
  return config;
}

// '\0' stands for "no boot drive" and is passed on as such to OnDrive() and GetDriveWithSpace().
char BootDriveLetter() {
  DriveInfo* boot = bootDriveInfo();
  return boot != nullptr ? boot->GetLetter() : '\0';
}

// Answers '\0' when the product has no target drive, so callers must test for it before building a
// path from the letter.
char DriveLetterOf(const ProductBase* product) {
  DriveInfo* drive = product->GetTargetDrive();
  return drive != nullptr ? drive->GetLetter() : '\0';
}

// The answer is read back from the product and not copied from the argument: if the lookup or the
// product settles on something else than 'E', the caller sees that drive, or '\0' for none. The
// lookup is made with a required space of 0.
char SetDriveOf(ProductBase* product, char letter) {
  product->SetDrive(GetDriveWithSpace(letter, 0));
  return DriveLetterOf(product);
}

// Selecting is a request. The result comes from IsPlaced() after the call, so true passed in can
// still give false back, and callers should show the returned state.
bool SelectProduct(ProductBase* product, bool on) {
  product->Select(on, true);
  return product->IsPlaced();
}

// Normalizes as well as inverts: 0 gives 1, while 1, 5 or -1 give 0. The paired setters rely on it
// to write the opposite of a flag.
int Inverse(int flag) { return flag == 0 ? 1 : 0; }

// The setters' two answers: a copy of what is stored, or 1 whatever was stored.
std::string Stored(std::string& field, const std::string& value) {
  // The return type is a plain string, so the caller's copy stays unchanged when the field is set
  // again.
  field = value;
  return field;
}
template <typename Field, typename Value>
int StoredAndOne(Field& field, Value value) {
  // The 1 means "taken" and not the value: storing 0 also returns 1. Field is deduced apart from
  // Value, which lets one template serve the int flags and the drive letters.
  field = value;
  return 1;
}

// An empty NIF of a logical adapter is first taken from the adapter detection (" " when it
// found none there), so the detection is asked once.
const std::string& NifOrDetected(std::string& nif, ComputerObj* computer, int adapter) {
  // Asking the computer waits for its detection thread, so the first read of an empty NIF can
  // block; later reads find a non-empty string and return at once.
  if (nif.empty()) {
    std::string detected = computer != nullptr ? computer->GetAdapterNif(adapter) : std::string();
    // The blank marks "asked, nothing found". Leaving the field empty would send each later call
    // back to the detection. It is also what a missing computer yields.
    nif = detected.empty() ? " " : detected;
  }
  return nif;
}

}  // namespace

// Hands back the factory that was set before, so a caller can put it back later. It affects only
// ConfigObjects constructed afterwards, since the constructor is where the factory is called.
ConfigWizardFactory SetConfigWizardFactory(ConfigWizardFactory factory) {
  return std::exchange(WizardFactory(), std::move(factory));
}

// Null until PublishConfigObject() has run and again after DeleteConfigObject(). The constructor
// does not publish, so code running inside it cannot reach the new object this way.
ConfigObject* configObject() { return TheConfigObject().get(); }

// The old object is deleted before the new one enters the slot. As the argument is already built,
// both exist for a moment, but they are never published together. Passing null leaves the slot
// empty.
void PublishConfigObject(std::unique_ptr<ConfigObject> config) {
  DeleteConfigObject();
  TheConfigObject() = std::move(config);
}

void DeleteConfigObject() {
  // The transport jobs ask for the published object while they run: they end before it
  // leaves its slot, not after.
  if (ConfigObject* old = TheConfigObject().get()) {
    // The waits must come before the reset below, because a unique_ptr goes null before it deletes
    // its object: a job still running would then get null from configObject().
    old->configLoadThread.Wait();
    old->nifCopyThread.Wait();
  }
  // Does nothing when the slot is already empty. Otherwise the destructor runs ReleaseOwned(),
  // whose own waits find both jobs already ended.
  TheConfigObject().reset();
}

// Products are appended in the order they are created, and ReleaseOwned() pops them from the back,
// so a product is destroyed before the ones created ahead of it. The returned pointer does not
// own: it is valid until its entry is popped.
template <typename Product, typename... Arguments>
Product* ConfigObject::Create(Arguments&&... arguments) {
  auto product = std::make_unique<Product>(std::forward<Arguments>(arguments)...);
  // Taken before the move, which leaves `product` null.
  Product* raw = product.get();
  ownedProducts_.push_back(std::move(product));
  return raw;
}

// If construction succeeds, the notification deferral opened here stays open past the end of the
// constructor, until ResumeConstructionDeferral() or the destructor closes it.
ConfigObject::ConfigObject(ComputerObj* computer) {
  // Stands outside the try block: if deferring itself fails, there is nothing to release. The flag
  // is set straight after it, so that ReleaseOwned() resumes exactly the deferral that was opened.
  DeferDriveNotifications();
  constructionDeferralOpen_ = true;
  try {
    traceLog().WriteLine("Entering ConfigObject::ConfigObject()");
    // The parameter hides the member of the same name, hence `this->`. It is set before the
    // products are created, because some of them receive `this` and may look for it.
    this->computer = computer;
    // A run with the disk handling switched off does not hold products to the free space of a
    // drive. Without a computer the setting is left alone.
    if (computer != nullptr && !computer->IsDasdEnabled()) ignoreSpaceChecks() = true;

    // The products given `this` here and below receive a half-built object. Their constructors may
    // use only what was set above them; the binding model, the INI file and the wizard do not
    // exist yet.
    qdProduct = Create<QdProduct>(computer, this);
    pppProduct = Create<PppProduct>();
    tcpipProduct = Create<TcpipProduct>(computer);
    ldapProduct = Create<LdapProduct>(computer);
    netscapeProduct = Create<NetscapeProduct>(computer);
    duqProduct = Create<DuqProduct>(computer);
    keltProduct = Create<KeltProduct>();
    hobrProduct = Create<HobrProduct>();
    pezProduct = Create<PezProduct>(computer);
    booksProduct = Create<BooksProduct>(this);
    nwProduct = Create<NwProduct>(computer);
    qapl386Product = Create<Qapl386Product>(computer, this);
    bowkProduct = Create<BowkProduct>(computer);
    gxtProduct = Create<GxtProduct>(this);
    yarbProduct = Create<YarbProduct>();
    prereqBlockingProduct = Create<PrereqBlockingProduct>();
    murPeerProduct = Create<MurPeerProduct>();
    extraProductA = Create<ExtraProductA>();
    extraProductB = Create<ExtraProductB>();
    extraProductC = Create<ExtraProductC>();
    hoqProduct = Create<HoqProduct>();
    baseSystemProduct = Create<BaseSystemProduct>();
    hobrBlockingProduct = Create<HobrBlockingProduct>();

    // The model, the protocol image and the environment must all exist before Connect(), which
    // ties them together by reference. ReleaseOwned() frees the model first for the same reason.
    ownedBindingModel_ = std::make_unique<BindingModel>();
    bindingModel = ownedBindingModel_.get();
    ownedProtocolIni_ = std::make_unique<ProtocolIniImage>();
    protocolIni = ownedProtocolIni_.get();
    bindingEnvironment_ = std::make_unique<ConfigBindingEnvironment>(*this);
    bindingModel->Connect(*protocolIni, *bindingEnvironment_);

    // No boot drive, no file: a name without a drive would land on the current drive.
    ownedDasdIni_ = std::make_unique<IniTextFile>(OnDrive(BootDriveLetter(), "\\ZOVINST\\TABLES\\VQDASD.INI"));
    dasdIni = ownedDasdIni_.get();

    // Goes through the product's Select(), so it has to come after the products are created. The
    // answer is ignored.
    SelectQapl386(false);

    // The wizard comes last because its factory receives this object by reference and may use the
    // products, the binding model and the INI file. With no factory set, the configuration works
    // without a wizard.
    if (WizardFactory()) {
      ownedWizard_ = WizardFactory()(*this);
      wizard = ownedWizard_.get();
    }
    traceLog().WriteLine("Leaving ConfigObject::ConfigObject()");
  } catch (...) {
    // The destructor does not run for an object that was never built.
    ReleaseOwned();
    // The creator still gets the original exception. By now ReleaseOwned() has also closed the
    // notification deferral, so a failed construction does not leave drive notifications held
    // back.
    throw;
  }
}

ConfigObject::~ConfigObject() { ReleaseOwned(); }

// Shared by the destructor and the constructor's failure path, so it must cope with an object of
// which only a part was built: resetting an empty owner does nothing, and the product loop handles
// an empty list.
void ConfigObject::ReleaseOwned() {
  // The transport jobs work on the products and the binding model: they end first.
  configLoadThread.Wait();
  nifCopyThread.Wait();
  // Here and for the members below, the raw pointer is cleared before its owner frees the object,
  // so code reached from the destructor finds null instead of a dying object. The wizard goes
  // first, as it was built last on top of the rest.
  wizard = nullptr;
  ownedWizard_.reset();
  swapFileSpace = nullptr;
  ownedSwapFileSpace_.reset();
  bindingModel = nullptr;
  // Must go before the environment and the protocol image, to which Connect() gave it references.
  ownedBindingModel_.reset();
  bindingEnvironment_.reset();
  protocolIni = nullptr;
  ownedProtocolIni_.reset();
  dasdIni = nullptr;
  ownedDasdIni_.reset();
  while (!ownedProducts_.empty()) ownedProducts_.pop_back();
  qdProduct = nullptr;
  pppProduct = nullptr;
  tcpipProduct = nullptr;
  ldapProduct = nullptr;
  netscapeProduct = nullptr;
  duqProduct = nullptr;
  keltProduct = nullptr;
  hobrProduct = nullptr;
  pezProduct = nullptr;
  booksProduct = nullptr;
  nwProduct = nullptr;
  qapl386Product = nullptr;
  bowkProduct = nullptr;
  gxtProduct = nullptr;
  murPeerProduct = nullptr;
  baseSystemProduct = nullptr;
  hobrBlockingProduct = nullptr;
  hoqProduct = nullptr;
  yarbProduct = nullptr;
  prereqBlockingProduct = nullptr;
  extraProductA = nullptr;
  extraProductB = nullptr;
  extraProductC = nullptr;
  // Comes last so that drive notifications resume only after the products are gone and their
  // pointers are null.
  ResumeConstructionDeferral();
}

// May be called more than once: the first call closes the deferral and later ones return at once,
// so a call after construction followed by the destructor still resumes just once. The flag is
// cleared before resuming, which also keeps a nested call from resuming twice.
void ConfigObject::ResumeConstructionDeferral() {
  if (!constructionDeferralOpen_) return;
  constructionDeferralOpen_ = false;
  ResumeDriveNotifications();
}

// Takes ownership and deletes the item adopted before, so pointers to the old one must not be
// kept. Passing null removes it. The item is freed after the wizard and before the products.
void ConfigObject::AdoptSwapFileSpace(std::unique_ptr<SwapFileSpace> item) {
  ownedSwapFileSpace_ = std::move(item);
  swapFileSpace = ownedSwapFileSpace_.get();
}

// Resets the settings held here first, then those that live in the products, which must therefore
// exist. Settings not named, such as riplMurNet or the adapter NIFs, keep their values, so this is
// not a full reset.
void ConfigObject::SetDefaultSettings() {
  firstName.clear();
  lastName.clear();
  department.clear();
  company.clear();
  qdInstallUps = 0;
  bowkPrm = 1;
  bowkOptical = 1;
  bowkLan = 1;
  bowkStorageManager = 1;
  bowkTape = 1;
  bowkRemDrv = 1;
  gxtTcpipAttachedDevices = 1;
  gxtPostScript = 1;
  qdAutoStartTimeSource = 1;
  qdInstallLoopBackDriver = 0;
  qdInstallMigration = 0;
  qdInstallInstallProgram = 1;
  qdInstallKoj = 1;
  qdInstallGenericAlerter = 0;
  qdInstallDosLanApi = 0;
  qdInstallMsgPopup = 1;
  qdInstallClipboard = 1;
  qdInstallGui = 1;
  vimsoSoftDistServer = 1;
  hobrSystemName.clear();
  hobrNetBiosDriver = 1;
  hobrTcpipDriver = 0;
  hobrIpxDriver = 0;
  hobrNetBiosOtherParm.clear();
  hobrKeyword1.clear();
  hobrKeyword2.clear();
  hobrNetBiosParm.clear();
  yarbWorkstationId.clear();
  qdAutoStartYarb = 1;
  booksPppServer = 0;
  booksFenwerker = 0;
  booksKelt = 1;
  booksGxt2 = 0;
  booksBowk = 0;
  booksChosen = 0;

  SetQdDomainController(1);
  SetQdBackupDomainController(0);
  // Sets the other port too: upsCom1 becomes 1 and upsCom2 becomes 0.
  SetQdUpsCom1(1);
  // Both remote boot drives start on the boot drive, or on '\0' when there is no computer to ask.
  char boot = computer != nullptr ? computer->GetBootDrive() : '\0';
  SetQdRiplUserDrive(boot);
  SetQdRiplDrive(boot);
  // These two go through a product option and not a plain field, so what counts afterwards is the
  // state the option reports.
  SetQdInstallMurRemoteIpl(0);
  SetQdInstallDosRemoteIpl(0);
  SetQdServerAutoStart(1);
  SetQdAutoStartMessenger(1);
  SetQdAutoStartAlerter(0);
  SetQdAutoStartNetRun(0);
  SetQdAutoStartReplicator(0);
  SetQdAutoStartNetLogon(1);
  SetQdAutoStartGenAlert(0);
  SetQdAutoStartRemoteBoot(0);
  SetNetscapeConvertBrowser(1);
  SetNetscapeConvertQl(1);
  SetNetscapeAssociateHtml(1);
  SetQapl386AutoCacheSize(1);
  SetQapl386AutoHeapSize(1);
  SetQapl386LazyWrite(1);
  // These four values are kept as text, and their setters store them without checking that they
  // are numbers.
  SetQapl386Cache("512");
  SetQapl386Heap("512");
  SetQapl386MaxCacheAge("5000");
  SetQapl386MinBufferIdle("500");
}

// Builds the default selection from a cleared list. Drives are assigned before the selection where
// both are done, so that a product already has its target when it is switched on.
void ConfigObject::SelectDefaultProducts(bool placeHoq) {
  // Lives until the function returns, so the many selection and drive changes below fall into one
  // deferral.
  DeferredDriveNotifications bracket;
  GetAllProducts().SelectAll(false, false);

  {
    // The inner block limits the exemption to the base system, which belongs on the boot drive
    // however full it is. The products after the block are placed without it.
    SpaceChecksIgnored anyRoom;
    baseSystemProduct->SetDrive(GetDriveWithSpace(BootDriveLetter(), 0));
    // Selected only in an install pass; in other runs, or without a computer, it is explicitly
    // switched off. The call bypasses SelectProduct(), which would pass true as the second
    // argument.
    baseSystemProduct->Select(computer != nullptr && computer->IsInstallPass(), false);
  }

  keltProduct->AssignDefaultDrive();
  keltProduct->ApplyDefaultSelection(false);
  yarbProduct->ApplyDefaultSelection(false);

  // The returned states are dropped here: a product that could not be placed simply stays
  // unselected, and the callers can ask IsQdSelected() and its siblings.
  SelectQd(true);
  SelectTcpip(true);
  SelectNetscape(true);

  // Only a drive is assigned; this function does not select the product.
  if (placeHoq) hoqProduct->AssignDefaultDrive();
}

std::string ConfigObject::GetResourceText(unsigned id) const { return LoadResString(id); }

std::string ConfigObject::SetFirstName(const std::string& value) { return Stored(firstName, value); }

std::string ConfigObject::SetLastName(const std::string& value) { return Stored(lastName, value); }

std::string ConfigObject::SetDepartment(const std::string& value) { return Stored(department, value); }

std::string ConfigObject::SetCompany(const std::string& value) { return Stored(company, value); }

std::string ConfigObject::SetHobrSystemName(const std::string& value) { return Stored(hobrSystemName, value); }

std::string ConfigObject::SetHobrNetBiosOtherParm(const std::string& value) {
  return Stored(hobrNetBiosOtherParm, value);
}

std::string ConfigObject::SetHobrKeyword1(const std::string& value) { return Stored(hobrKeyword1, value); }

std::string ConfigObject::SetHobrKeyword2(const std::string& value) { return Stored(hobrKeyword2, value); }

std::string ConfigObject::SetHobrNetBiosParm(const std::string& value) { return Stored(hobrNetBiosParm, value); }

std::string ConfigObject::SetYarbWorkstationId(const std::string& value) {
  // Keeps at most 8 characters: "WORKSTATION1" is stored as "WORKSTAT", while shorter or empty
  // text is kept whole. The cut text is returned, so a caller can show what was really stored.
  yarbWorkstationId = value.substr(0, 8);
  return yarbWorkstationId;
}

// This setter and those after it that use StoredAndOne() answer 1 even when switching off, so
// their result must not be read as the new state.
int ConfigObject::SetYarbDisplayMsg(int flag) { return StoredAndOne(yarbDisplayMessages, flag); }

int ConfigObject::SetYarbRouteAlertsToQuimble(int flag) { return StoredAndOne(yarbRouteAlertsToQuimble, flag); }

int ConfigObject::SetBowkPrm(int flag) { return StoredAndOne(bowkPrm, flag); }

int ConfigObject::SetBowkOptical(int flag) { return StoredAndOne(bowkOptical, flag); }

int ConfigObject::SetBowkLan(int flag) { return StoredAndOne(bowkLan, flag); }

int ConfigObject::SetBowkStorageManager(int flag) { return StoredAndOne(bowkStorageManager, flag); }

int ConfigObject::SetBowkTape(int flag) { return StoredAndOne(bowkTape, flag); }

int ConfigObject::SetBowkRemDrv(int flag) { return StoredAndOne(bowkRemDrv, flag); }

int ConfigObject::SetGxtTcpipAttachedDevices(int flag) { return StoredAndOne(gxtTcpipAttachedDevices, flag); }

int ConfigObject::SetGxtPostScript(int flag) { return StoredAndOne(gxtPostScript, flag); }

// The opposite view of SetYarbRouteAlertsToQuimble(): both write one field, so the two choices
// exclude each other. Passing 1 stores 0, and passing 0 stores 1.
int ConfigObject::SetYarbRouteAlertsToLanManager(int flag) {
  return StoredAndOne(yarbRouteAlertsToQuimble, Inverse(flag));
}

// From here the plain setters return the flag just stored. A result of 0 means "now off" and not a
// failure, unlike the setters above that answer 1.
int ConfigObject::SetQdInstallUps(int flag) { return qdInstallUps = flag; }

int ConfigObject::SetRiplMurNet(int flag) { return riplMurNet = flag; }

int ConfigObject::SetRiplDosNet(int flag) { return riplDosNet = flag; }

int ConfigObject::SetQdAutoStartTimeSource(int flag) { return qdAutoStartTimeSource = flag; }

int ConfigObject::SetQdInstallLoopBackDriver(int flag) { return qdInstallLoopBackDriver = flag; }

int ConfigObject::SetQdInstallMigration(int flag) { return qdInstallMigration = flag; }

int ConfigObject::SetQdInstallInstallProgram(int flag) { return qdInstallInstallProgram = flag; }

int ConfigObject::SetQdInstallKoj(int flag) { return qdInstallKoj = flag; }

int ConfigObject::SetQdInstallGenericAlerter(int flag) { return qdInstallGenericAlerter = flag; }

int ConfigObject::SetQdInstallDosLanApi(int flag) { return qdInstallDosLanApi = flag; }

int ConfigObject::SetQdInstallMsgPopup(int flag) { return qdInstallMsgPopup = flag; }

int ConfigObject::SetQdInstallClipboard(int flag) { return qdInstallClipboard = flag; }

int ConfigObject::SetQdInstallGui(int flag) { return qdInstallGui = flag; }

int ConfigObject::SetVimsoSoftDistServer(int flag) { return vimsoSoftDistServer = flag; }

int ConfigObject::SetHobrNetBiosDriver(int flag) { return hobrNetBiosDriver = flag; }

int ConfigObject::SetHobrTcpipDriver(int flag) { return hobrTcpipDriver = flag; }

int ConfigObject::SetHobrIpxDriver(int flag) { return hobrIpxDriver = flag; }

int ConfigObject::SetQdAutoStartYarb(int flag) { return qdAutoStartYarb = flag; }

int ConfigObject::SetBooksPppServer(int flag) { return booksPppServer = flag; }

int ConfigObject::SetBooksFenwerker(int flag) { return booksFenwerker = flag; }

int ConfigObject::SetBooksKelt(int flag) { return booksKelt = flag; }

int ConfigObject::SetBooksGxt2(int flag) { return booksGxt2 = flag; }

int ConfigObject::SetBooksBowk(int flag) { return booksBowk = flag; }

int ConfigObject::SetBooksChosen(int flag) { return booksChosen = flag; }

// --- Settings of the products ---

int ConfigObject::IsQdDomainController() const { return qdProduct->domainController; }
// The value lives in the product, not in this object, and the pointer is used without a test.
// These accessors are therefore valid only while the products exist, from their creation to
// ReleaseOwned().
int ConfigObject::SetQdDomainController(int flag) { return qdProduct->domainController = flag; }

int ConfigObject::IsQdBackupDomainController() const { return qdProduct->backupDomainController; }
// Independent of the domain controller flag: setting one does not clear the other, so a caller
// that wants them exclusive must write both, as SetDefaultSettings() does.
int ConfigObject::SetQdBackupDomainController(int flag) { return qdProduct->backupDomainController = flag; }

int ConfigObject::IsQdNet1() const { return qdProduct->net1; }
int ConfigObject::SetQdNet1(int flag) { return qdProduct->net1 = flag; }

int ConfigObject::IsQdNet2() const { return qdProduct->net2; }
int ConfigObject::SetQdNet2(int flag) { return qdProduct->net2 = flag; }

int ConfigObject::IsQdNet3() const { return qdProduct->net3; }
int ConfigObject::SetQdNet3(int flag) { return qdProduct->net3 = flag; }

int ConfigObject::IsQdNet4() const { return qdProduct->net4; }
int ConfigObject::SetQdNet4(int flag) { return qdProduct->net4 = flag; }

int ConfigObject::IsQdServerAutoStart() const { return qdProduct->serverAutoStart; }
int ConfigObject::SetQdServerAutoStart(int flag) { return qdProduct->serverAutoStart = flag; }

int ConfigObject::IsQdAutoStartMessenger() const { return qdProduct->autoStartMessenger; }
int ConfigObject::SetQdAutoStartMessenger(int flag) { return qdProduct->autoStartMessenger = flag; }

int ConfigObject::IsQdAutoStartAlerter() const { return qdProduct->autoStartAlerter; }
int ConfigObject::SetQdAutoStartAlerter(int flag) { return qdProduct->autoStartAlerter = flag; }

int ConfigObject::IsQdAutoStartNetRun() const { return qdProduct->autoStartNetRun; }
int ConfigObject::SetQdAutoStartNetRun(int flag) { return qdProduct->autoStartNetRun = flag; }

int ConfigObject::IsQdAutoStartReplicator() const { return qdProduct->autoStartReplicator; }
int ConfigObject::SetQdAutoStartReplicator(int flag) { return qdProduct->autoStartReplicator = flag; }

int ConfigObject::IsQdAutoStartNetLogon() const { return qdProduct->autoStartNetLogon; }
int ConfigObject::SetQdAutoStartNetLogon(int flag) { return qdProduct->autoStartNetLogon = flag; }

int ConfigObject::IsQdAutoStartGenAlert() const { return qdProduct->autoStartGenAlert; }
int ConfigObject::SetQdAutoStartGenAlert(int flag) { return qdProduct->autoStartGenAlert = flag; }

int ConfigObject::IsQdAutoStartRemoteBoot() const { return qdProduct->autoStartRemoteBoot; }
int ConfigObject::SetQdAutoStartRemoteBoot(int flag) { return qdProduct->autoStartRemoteBoot = flag; }

int ConfigObject::IsQdAutoStartUps() const { return qdProduct->autoStartUps; }
int ConfigObject::SetQdAutoStartUps(int flag) { return qdProduct->autoStartUps = flag; }

// Returns a reference into the product, which shows later changes and ends with the product. The
// matching setter returns a copy.
const std::string& ConfigObject::GetQdServerName() const { return qdProduct->serverName; }
std::string ConfigObject::SetQdServerName(const std::string& value) { return Stored(qdProduct->serverName, value); }

const std::string& ConfigObject::GetQdDomain() const { return qdProduct->domainName; }
std::string ConfigObject::SetQdDomain(const std::string& value) { return Stored(qdProduct->domainName, value); }

const std::string& ConfigObject::GetQdAdminUserId() const { return qdProduct->adminUserId; }
std::string ConfigObject::SetQdAdminUserId(const std::string& value) { return Stored(qdProduct->adminUserId, value); }

const std::string& ConfigObject::GetQdAdminPassword() const { return qdProduct->adminPassword; }
std::string ConfigObject::SetQdAdminPassword(const std::string& value) {
  return Stored(qdProduct->adminPassword, value);
}

int ConfigObject::IsQdUpsCom1() const { return qdProduct->upsCom1; }

// Keeps the two port flags opposite: 1 gives upsCom1 = 1 and upsCom2 = 0, and 0 gives 0 and 1.
// Clearing one port therefore picks the other; "no port" cannot be expressed here.
int ConfigObject::SetQdUpsCom1(int flag) {
  qdProduct->upsCom1 = flag;
  qdProduct->upsCom2 = Inverse(flag);
  return 1;
}

// The mirror of SetQdUpsCom1(): passing 0 here switches COM1 on.
int ConfigObject::SetQdUpsCom2(int flag) {
  qdProduct->upsCom2 = flag;
  qdProduct->upsCom1 = Inverse(flag);
  return 1;
}

// Networks count from 1 and detected adapters from 0, so network 1 reads adapter 0. The getter is
// not const because it may store the detected name in the product.
std::string ConfigObject::GetQdNet1Nif() { return NifOrDetected(qdProduct->net1Nif, computer, 0); }

// Storing an empty string makes the next read ask the detection again; storing " " keeps it from
// being asked.
std::string ConfigObject::SetQdNet1Nif(const std::string& value) { return Stored(qdProduct->net1Nif, value); }

std::string ConfigObject::GetQdNet2Nif() { return NifOrDetected(qdProduct->net2Nif, computer, 1); }

std::string ConfigObject::SetQdNet2Nif(const std::string& value) { return Stored(qdProduct->net2Nif, value); }

std::string ConfigObject::GetQdNet3Nif() { return NifOrDetected(qdProduct->net3Nif, computer, 2); }

std::string ConfigObject::SetQdNet3Nif(const std::string& value) { return Stored(qdProduct->net3Nif, value); }

std::string ConfigObject::GetQdNet4Nif() { return NifOrDetected(qdProduct->net4Nif, computer, 3); }

std::string ConfigObject::SetQdNet4Nif(const std::string& value) { return Stored(qdProduct->net4Nif, value); }

int ConfigObject::IsQdRiplNet1() const { return qdProduct->riplNet1; }
int ConfigObject::SetQdRiplNet1(int flag) { return StoredAndOne(qdProduct->riplNet1, flag); }

int ConfigObject::IsQdRiplNet2() const { return qdProduct->riplNet2; }
int ConfigObject::SetQdRiplNet2(int flag) { return StoredAndOne(qdProduct->riplNet2, flag); }

int ConfigObject::IsQdRiplNet3() const { return qdProduct->riplNet3; }
int ConfigObject::SetQdRiplNet3(int flag) { return StoredAndOne(qdProduct->riplNet3, flag); }

int ConfigObject::IsQdRiplNet4() const { return qdProduct->riplNet4; }
int ConfigObject::SetQdRiplNet4(int flag) { return StoredAndOne(qdProduct->riplNet4, flag); }

char ConfigObject::GetQdRiplUserDrive() const { return qdProduct->riplUserDrive; }
// The letter is stored as given, with no check that such a drive exists; '\0' is accepted and is
// what the defaults use without a computer.
int ConfigObject::SetQdRiplUserDrive(char letter) { return StoredAndOne(qdProduct->riplUserDrive, letter); }

char ConfigObject::GetQdRiplDrive() const { return qdProduct->riplDrive; }
int ConfigObject::SetQdRiplDrive(char letter) { return StoredAndOne(qdProduct->riplDrive, letter); }

// Reads whether the option is reserved, which is not the same question as whether it was asked
// for.
int ConfigObject::IsQdInstallMurRemoteIpl() const { return qdProduct->murRemoteIplOption->IsReserved() ? 1 : 0; }
// Any non-zero value asks for the option. The answer is the option's state afterwards, so 1 passed
// in can come back as 0.
int ConfigObject::SetQdInstallMurRemoteIpl(int on) {
  qdProduct->murRemoteIplOption->SetSelected(on != 0);
  return IsQdInstallMurRemoteIpl();
}

int ConfigObject::IsQdInstallDosRemoteIpl() const { return qdProduct->dosRemoteIplOption->IsReserved() ? 1 : 0; }
// Works like SetQdInstallMurRemoteIpl(): the result tells what the option reports, not what was
// requested.
int ConfigObject::SetQdInstallDosRemoteIpl(int on) {
  qdProduct->dosRemoteIplOption->SetSelected(on != 0);
  return IsQdInstallDosRemoteIpl();
}

int ConfigObject::IsNetscapeConvertBrowser() const { return netscapeProduct->convertBrowser; }
int ConfigObject::SetNetscapeConvertBrowser(int flag) { return netscapeProduct->convertBrowser = flag; }

int ConfigObject::IsNetscapeConvertQl() const { return netscapeProduct->convertQuickLaunch; }
int ConfigObject::SetNetscapeConvertQl(int flag) { return netscapeProduct->convertQuickLaunch = flag; }

int ConfigObject::IsNetscapeAssociateHtml() const { return netscapeProduct->associateHtml; }
int ConfigObject::SetNetscapeAssociateHtml(int flag) { return netscapeProduct->associateHtml = flag; }

int ConfigObject::SetQapl386LocalSecurity(int flag) { return qapl386Product->localSecurity = flag; }
int ConfigObject::SetQapl386FaultTolerance(int flag) { return qapl386Product->faultTolerance = flag; }

int ConfigObject::IsQapl386AutoCacheSize() const { return qapl386Product->autoCacheSize; }

int ConfigObject::SetQapl386AutoCacheSize(int flag) { return StoredAndOne(qapl386Product->autoCacheSize, flag); }

// Writes the automatic flag inverted, so that two opposite choices on a page can share one field:
// passing 1 here makes IsQapl386AutoCacheSize() answer 0.
int ConfigObject::SetQapl386ExplicitCacheSize(int flag) {
  return StoredAndOne(qapl386Product->autoCacheSize, Inverse(flag));
}

int ConfigObject::IsQapl386AutoHeapSize() const { return qapl386Product->autoHeapSize; }

int ConfigObject::SetQapl386AutoHeapSize(int flag) { return StoredAndOne(qapl386Product->autoHeapSize, flag); }

// The heap's counterpart: passing 0 turns automatic sizing back on. The size text in `heap` is not
// touched.
int ConfigObject::SetQapl386ExplicitHeapSize(int flag) {
  return StoredAndOne(qapl386Product->autoHeapSize, Inverse(flag));
}

int ConfigObject::IsQapl386LazyWrite() const { return qapl386Product->lazyWrite; }

int ConfigObject::SetQapl386LazyWrite(int flag) { return StoredAndOne(qapl386Product->lazyWrite, flag); }

// Passing 1 stores 0 in lazyWrite. As with the other inverted setters, the returned 1 does not
// tell the stored state.
int ConfigObject::SetQapl386LazyWriteOff(int flag) { return StoredAndOne(qapl386Product->lazyWrite, Inverse(flag)); }

std::string ConfigObject::GetQapl386Cache() const { return qapl386Product->cache; }
std::string ConfigObject::SetQapl386Cache(const std::string& value) { return Stored(qapl386Product->cache, value); }

std::string ConfigObject::GetQapl386Heap() const { return qapl386Product->heap; }
std::string ConfigObject::SetQapl386Heap(const std::string& value) { return Stored(qapl386Product->heap, value); }

std::string ConfigObject::GetQapl386MaxCacheAge() const { return qapl386Product->maxCacheAge; }
std::string ConfigObject::SetQapl386MaxCacheAge(const std::string& value) {
  return Stored(qapl386Product->maxCacheAge, value);
}

std::string ConfigObject::GetQapl386MinBufferIdle() const { return qapl386Product->minBufferIdle; }
std::string ConfigObject::SetQapl386MinBufferIdle(const std::string& value) {
  return Stored(qapl386Product->minBufferIdle, value);
}

// --- Product selection ---

bool ConfigObject::IsQdSelected() const { return qdProduct->IsPlaced(); }
// The selection and drive accessors from here on follow one pattern through SelectProduct() and
// SetDriveOf(), so a special rule for one product belongs in that product's class and not in its
// accessor.
bool ConfigObject::SelectQd(bool on) { return SelectProduct(qdProduct, on); }
char ConfigObject::GetQdDrive() const { return DriveLetterOf(qdProduct); }
char ConfigObject::SetQdDrive(char letter) { return SetDriveOf(qdProduct, letter); }

bool ConfigObject::IsPppSelected() const { return pppProduct->IsPlaced(); }
bool ConfigObject::SelectPpp(bool on) { return SelectProduct(pppProduct, on); }
char ConfigObject::GetPppDrive() const { return DriveLetterOf(pppProduct); }
char ConfigObject::SetPppDrive(char letter) { return SetDriveOf(pppProduct, letter); }

bool ConfigObject::IsTcpipSelected() const { return tcpipProduct->IsPlaced(); }
bool ConfigObject::SelectTcpip(bool on) { return SelectProduct(tcpipProduct, on); }
char ConfigObject::GetTcpipDrive() const { return DriveLetterOf(tcpipProduct); }
char ConfigObject::SetTcpipDrive(char letter) { return SetDriveOf(tcpipProduct, letter); }

bool ConfigObject::IsLdapSelected() const { return ldapProduct->IsPlaced(); }
bool ConfigObject::SelectLdap(bool on) { return SelectProduct(ldapProduct, on); }
char ConfigObject::GetLdapDrive() const { return DriveLetterOf(ldapProduct); }
char ConfigObject::SetLdapDrive(char letter) { return SetDriveOf(ldapProduct, letter); }

bool ConfigObject::IsNetscapeSelected() const { return netscapeProduct->IsPlaced(); }
bool ConfigObject::SelectNetscape(bool on) { return SelectProduct(netscapeProduct, on); }
char ConfigObject::GetNetscapeDrive() const { return DriveLetterOf(netscapeProduct); }
char ConfigObject::SetNetscapeDrive(char letter) { return SetDriveOf(netscapeProduct, letter); }

bool ConfigObject::IsDuqSelected() const { return duqProduct->IsPlaced(); }
bool ConfigObject::SelectDuq(bool on) { return SelectProduct(duqProduct, on); }
char ConfigObject::GetDuqDrive() const { return DriveLetterOf(duqProduct); }
char ConfigObject::SetDuqDrive(char letter) { return SetDriveOf(duqProduct, letter); }
// This product has drive accessors but no select pair beside them; SelectDefaultProducts() sets
// its selection through ApplyDefaultSelection().
char ConfigObject::GetKeltDrive() const { return DriveLetterOf(keltProduct); }
char ConfigObject::SetKeltDrive(char letter) { return SetDriveOf(keltProduct, letter); }

bool ConfigObject::IsHobrSelected() const { return hobrProduct->IsPlaced(); }
bool ConfigObject::SelectHobr(bool on) { return SelectProduct(hobrProduct, on); }
char ConfigObject::GetHobrDrive() const { return DriveLetterOf(hobrProduct); }
char ConfigObject::SetHobrDrive(char letter) { return SetDriveOf(hobrProduct, letter); }

bool ConfigObject::IsPezSelected() const { return pezProduct->IsPlaced(); }
bool ConfigObject::SelectPez(bool on) { return SelectProduct(pezProduct, on); }
char ConfigObject::GetPezDrive() const { return DriveLetterOf(pezProduct); }
char ConfigObject::SetPezDrive(char letter) { return SetDriveOf(pezProduct, letter); }

bool ConfigObject::IsBooksSelected() const { return booksProduct->IsPlaced(); }
bool ConfigObject::SelectBooks(bool on) { return SelectProduct(booksProduct, on); }
char ConfigObject::GetBooksDrive() const { return DriveLetterOf(booksProduct); }
char ConfigObject::SetBooksDrive(char letter) { return SetDriveOf(booksProduct, letter); }

bool ConfigObject::IsNwSelected() const { return nwProduct->IsPlaced(); }
bool ConfigObject::SelectNw(bool on) { return SelectProduct(nwProduct, on); }
char ConfigObject::GetNwDrive() const { return DriveLetterOf(nwProduct); }
char ConfigObject::SetNwDrive(char letter) { return SetDriveOf(nwProduct, letter); }

bool ConfigObject::IsQapl386Selected() const { return qapl386Product->IsPlaced(); }
// Also called by the constructor, before the wizard exists, so it must not come to depend on
// `wizard`.
bool ConfigObject::SelectQapl386(bool on) { return SelectProduct(qapl386Product, on); }
char ConfigObject::GetQapl386Drive() const { return DriveLetterOf(qapl386Product); }
char ConfigObject::SetQapl386Drive(char letter) { return SetDriveOf(qapl386Product, letter); }

bool ConfigObject::IsBowkSelected() const { return bowkProduct->IsPlaced(); }
bool ConfigObject::SelectBowk(bool on) { return SelectProduct(bowkProduct, on); }
char ConfigObject::GetBowkDrive() const { return DriveLetterOf(bowkProduct); }
char ConfigObject::SetBowkDrive(char letter) { return SetDriveOf(bowkProduct, letter); }

bool ConfigObject::IsGxtSelected() const { return gxtProduct->IsPlaced(); }
bool ConfigObject::SelectGxt(bool on) { return SelectProduct(gxtProduct, on); }
char ConfigObject::GetGxtDrive() const { return DriveLetterOf(gxtProduct); }
char ConfigObject::SetGxtDrive(char letter) { return SetDriveOf(gxtProduct, letter); }

bool ConfigObject::IsYarbSelected() const { return yarbProduct->IsPlaced(); }
bool ConfigObject::SelectYarb(bool on) { return SelectProduct(yarbProduct, on); }
char ConfigObject::GetYarbDrive() const { return DriveLetterOf(yarbProduct); }
char ConfigObject::SetYarbDrive(char letter) { return SetDriveOf(yarbProduct, letter); }

bool ConfigObject::IsExtraProductBSelected() const { return extraProductB->IsPlaced(); }
// Extra products B and C can be switched on and off here but have no drive accessors. The result
// is still the placed state, which can differ from `on`.
bool ConfigObject::SelectExtraProductB(bool on) { return SelectProduct(extraProductB, on); }

bool ConfigObject::IsExtraProductCSelected() const { return extraProductC->IsPlaced(); }
bool ConfigObject::SelectExtraProductC(bool on) { return SelectProduct(extraProductC, on); }
