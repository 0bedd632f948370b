#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

class DiskRequirement;
class DriveInfo;

// Why a product cannot be installed: the bits of ProductBase::reasonBits.
enum ProductReason : unsigned {
  kReasonNoDrive = 1,        // no drive can take it
  kReasonExcluded = 2,       // another product rules it out
  kReasonLevelConflict = 4,  // the installed level refuses it
};

// Messages of the no-drive reason and of a newer installed level.
inline constexpr unsigned kMsgNoDriveForProduct = 32172;
inline constexpr unsigned kMsgFixedDriveFull = 32173;         // "%Drive"
inline constexpr unsigned kMsgDirectoryOnEveryDrive = 32174;  // "%Directory"
inline constexpr unsigned kMsgInstalledLevelNewer = 32301;

// Every installable product: its title and levels, whether it is installed and selected,
// the drive it goes to with the space it needs there, the reasons it cannot be installed
// and the header of its section in VELMORAD.CFG. Every product registers itself in
// productRegistry on construction and leaves it on destruction. Products are never copied.
class ProductBase {
 public:
  // The drive is not kept: a product gets its drive only through SetDrive. The product
  // owns its requirement for its whole life.
  ProductBase(std::string title, DriveInfo* drive, std::unique_ptr<DiskRequirement> requirement,
              std::string cdLevel, std::string levelIds);
  virtual ~ProductBase();
  ProductBase(const ProductBase&) = delete;
  ProductBase& operator=(const ProductBase&) = delete;

  // The nine product operations, in their fixed order.
  virtual bool SetDrive(DriveInfo* drive);
  // 1-based position of the first occurrence of text in levelIds, 0 when absent.
  virtual int MatchesLevelId(const std::string& text) const;
  // record: the level-file record (up to 416 bytes; missing bytes count as 0).
  virtual void ApplyInstalledLevel(const std::string& record);
  virtual void ReadExistingConfiguration();
  virtual void Select(bool on, bool interactive);
  virtual bool IsInstalled();
  // bits is one of the ProductReason values.
  virtual void MarkUnavailable(unsigned bits, const std::string& text, bool interactive);
  virtual void MarkUnavailableById(unsigned bits, unsigned messageId, bool interactive);
  virtual void WriteSection(std::ostream& out);

  // Selected with its space reserved on a chosen drive: the only "selected" that counts.
  bool IsPlaced() const;

  void SaveState();
  void RestoreState();
  void DiscardSavedState();
  void ClearReasonBits(unsigned bits);

  DriveInfo* FindDefaultDrive() const;
  bool AssignDefaultDrive();
  bool ReserveOnDrive();
  void ReleaseDrive();
  void ShowUnavailableMessage();
  bool ExplainNoDrive(bool interactive);
  bool Validate(bool interactive);
  void ApplyDefaultSelection(bool interactive);

  const std::string& GetTitle() const { return title; }
  const std::string& GetCdLevel() const { return cdLevel; }
  const std::string& GetInstalledLevel() const { return installedLevel; }
  const std::string& GetLevelIds() const { return levelIds; }
  const std::string& GetUnavailableText() const { return unavailableText; }
  unsigned GetReasonBits() const { return reasonBits; }
  DiskRequirement* GetRequirement() const { return requirement.get(); }
  // The selected flag alone; a product counts as selected only when IsPlaced.
  bool GetSelectedFlag() const { return selected != 0; }
  DriveInfo* GetTargetDrive() const { return targetDrive; }
  DriveInfo* GetSavedDrive() const { return savedDrive; }
  bool IsMessageShown() const { return messageShown != 0; }
  // So that a refused product check box can show the reason again on the next try.
  void ClearMessageShown() { messageShown = 0; }
  // The 416-byte copy of the last level record applied (zeros before any).
  const std::string& GetInstalledRecord() const { return installedRecord; }
  // Marks the products whose pages the configuration wizard shows.
  int GetWizardPage() const { return wizardPage; }
  void SetWizardPage(int flag) { wizardPage = flag; }

  // Installed level against CD level as text: an empty level is lower than any other.
  bool IsInstalledLevelBelowCd() const { return installedLevel.compare(cdLevel) < 0; }

 protected:
  // The installed-level rule after the drive and level are known: a newer level makes
  // the product unavailable, an older one takes VQDASD.INI's figure off the requirement,
  // the same one takes the whole requirement off.
  void ApplyLevelToRequirement();

  int wizardPage = 0;
  std::string title;
  std::string cdLevel;
  std::string installedLevel;
  std::string unavailableText;
  unsigned reasonBits = 0;
  std::unique_ptr<DiskRequirement> requirement;
  int installed = 0;
  int savedSelected = 0;
  int selected = 0;
  int messageShown = 0;
  DriveInfo* targetDrive = nullptr;
  DriveInfo* savedDrive = nullptr;
  std::string levelIds;
  std::string installedRecord;
};

// A requirement of the usual kind: any usable drive that holds none of the directories.
std::unique_ptr<DiskRequirement> MakeProductRequirement(std::uint64_t bytes, std::string directories);

// The level text of a level record: the high half of byte 300, ".", the low halves of bytes
// 300 and 301, ".", the low half of byte 409, each as a decimal number; bytes 300, 301 and
// 409 of 0x45, 0x00 and 0x01 give "4.50.1". Bytes missing from a short record count as 0.
std::string DecodeInstalledLevel(const std::string& record);
