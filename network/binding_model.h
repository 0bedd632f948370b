#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "network/adapter_node.h"
#include "network/binding_model_environment.h"
#include "network/protocol_ini_image.h"
#include "network/string_list.h"

// Result of the PROTOCOL.INI read kept in the model: no read made yet.
inline constexpr std::int32_t kProtocolIniNotRead = -1;

// The configured network adapters, each with its protocols grouped by logical adapter
// number, as built from the PROTOCOL.INI image and edited by the dialogs. Adapter i,
// group j of adapter i and protocol k of that group are 0-based positions; removing a
// node shifts the positions after it. Every query by position gives a neutral value (empty
// text, 0, -1, null, false) for a missing item and changes nothing.
class BindingModel {
 public:
  // An empty model over an empty image, outside any configuration (the transport counts
  // as not being configured) until Connect.
  BindingModel();
  ~BindingModel();
  BindingModel(const BindingModel&) = delete;
  BindingModel& operator=(const BindingModel&) = delete;

  // The image the model is built from and the configuration it asks; both must outlive
  // the model's use of them.
  void Connect(ProtocolIniImage& image, BindingModelEnvironment& environment);
  ProtocolIniImage& image() const { return *image_; }

  // --- Structure ----------------------------------------------------------------------

  // Drops every adapter and builds the model again from the image when the installed
  // transport is being configured or this is a prepared installation. The removed-section
  // lists, the read status and the tuning flag stay.
  void Reload();

  // Appends an empty adapter; its index.
  int AddAdapter();
  // Appends a group numbered n to adapter i; false when adapter i is missing.
  bool AddGroup(int i, std::int32_t n);
  // Appends an empty protocol to group j of adapter i; false when the group is missing.
  bool AddProtocol(int i, int j);
  // Index of adapter i's first group numbered n; -1 when none.
  int FindGroupByNumber(int i, std::int32_t n) const;
  bool HasGroupWithNumber(int i, std::int32_t n) const;

  int GetAdapterCount() const { return static_cast<int>(adapters_.size()); }
  int GetGroupCount(int i) const;
  int GetProtocolCount(int i, int j) const;

  AdapterNode* GetAdapter(int i) const;
  LogicalAdapterGroup* GetGroup(int i, int j) const;
  ProtocolNode* GetProtocol(int i, int j, int k) const;

  // Counts set by appending empty nodes or removing from the end.
  void SetAdapterCount(int count);
  void SetGroupCount(int i, int count);
  void SetProtocolCount(int i, int j, int count);
  void RemoveLastAdapter();
  void RemoveLastGroup(int i);
  void RemoveLastProtocol(int i, int j);

  // --- Node fields --------------------------------------------------------------------

  std::string GetAdapterNifName(int i) const;
  const std::string& GetAdapterTitle(int i) const;
  std::string GetAdapterSectionName(int i) const;
  void SetAdapterSectionName(int i, const std::string& name);
  NifFile* GetAdapterNif(int i) const;
  std::int32_t GetAdapterNetworkType(int i) const;
  void SetAdapterNetworkType(int i, std::int32_t type);
  std::string GetAdapterSpareText(int i) const;
  void SetAdapterSpareText(int i, const std::string& text);
  const void* GetAdapterSpareRef(int i) const;
  void SetAdapterSpareRef(int i, const void* ref);

  // -1 when the group is missing.
  std::int32_t GetLogicalAdapterNumber(int i, int j) const;
  void SetLogicalAdapterNumber(int i, int j, std::int32_t n);
  std::string GetGroupSpareText(int i, int j) const;
  void SetGroupSpareText(int i, int j, const std::string& text);
  std::int32_t GetGroupSpareValue(int i, int j) const;
  void SetGroupSpareValue(int i, int j, std::int32_t value);

  std::string GetProtocolNifName(int i, int j, int k) const;
  const std::string& GetProtocolTitle(int i, int j, int k) const;
  std::string GetProtocolSectionName(int i, int j, int k) const;
  void SetProtocolSectionName(int i, int j, int k, const std::string& name);
  NifFile* GetProtocolNif(int i, int j, int k) const;
  std::string GetProtocolSpareText(int i, int j, int k) const;
  void SetProtocolSpareText(int i, int j, int k, const std::string& text);
  const void* GetProtocolSpareRef(int i, int j, int k) const;
  void SetProtocolSpareRef(int i, int j, int k, const void* ref);

  // --- Keywords (keys found ignoring case) --------------------------------------------

  bool GetAdapterKeyword(int i, std::string_view key, std::string& value) const;
  // Replaces the value of a present key; false when it is absent.
  bool SetAdapterKeyword(int i, std::string_view key, const std::string& value);
  // Appends an absent key; false when it is present.
  bool AddAdapterKeyword(int i, const std::string& key, const std::string& value);
  // Step over adapter i's keywords with the keyword list's own cursor.
  bool GetFirstAdapterKeyword(int i, std::string& key, std::string& value);
  bool GetNextAdapterKeyword(int i, std::string& key, std::string& value);

  bool GetProtocolKeyword(int i, int j, int k, std::string_view key, std::string& value) const;
  // This binding only; false when the key is absent.
  bool SetProtocolKeywordValue(int i, int j, int k, std::string_view key, const std::string& value);
  bool AddProtocolKeyword(int i, int j, int k, const std::string& key, const std::string& value);
  // This binding and every other binding of the same section that has the key; false
  // when this binding lacks it.
  bool SetProtocolKeyword(int i, int j, int k, std::string_view key, const std::string& value);
  // As GetProtocolKeyword, with whether the keyword has one value for all bindings (its
  // NIF scope is "global", or it is the driver name).
  bool GetProtocolKeywordWithScope(int i, int j, int k, std::string_view key, std::string& value,
                                   bool& single) const;
  bool GetFirstProtocolKeyword(int i, int j, int k, std::string& key, std::string& value, bool& single);
  bool GetNextProtocolKeyword(int i, int j, int k, std::string& key, std::string& value, bool& single);
  bool GetFirstProtocolKeyword(int i, int j, int k, std::string& key, std::string& value);
  bool GetNextProtocolKeyword(int i, int j, int k, std::string& key, std::string& value);

  // Sets the key in every binding other than `node` whose section name equals node's
  // exactly and that has the key.
  void SetKeywordInOtherBindings(const ProtocolNode& node, std::string_view key, const std::string& value);

  // --- Tests of the product rules (NIF names compared ignoring case) ------------------

  bool HasProtocol(std::string_view nifName) const;
  bool AdapterHasProtocol(int i, std::string_view nifName) const;
  bool HasProtocolAtNumber(std::int32_t n, std::string_view nifName) const;
  // A NetBIOS protocol is one whose NIF driver file holds "NETBIOS.MUR".
  bool HasNetbiosProtocol() const;
  bool AdapterHasNetbiosProtocol(int i) const;
  bool HasNetbiosAtNumber(std::int32_t n) const;
  // True for a NetBIOS protocol; the name is its NIF driver name (such as NETBEUI$).
  bool GetNetbiosDriverName(int i, int j, int k, std::string& name) const;

  // --- Edits --------------------------------------------------------------------------

  // Removes the protocol, and its group when that becomes empty.
  void RemoveProtocol(int i, int j, int k);
  void RemoveAdapter(int i);
  // Binds a copy of protocol (i, j, k) to adapter a at logical adapter number n (adding
  // the group when needed); the caller removes the source. The result of the last keyword
  // copied; false when the source has no keyword or a node is missing.
  bool CopyProtocol(int i, int j, int k, int a, std::int32_t n);

  // --- Drivers ------------------------------------------------------------------------

  // Records the NIF name; when it is a real name, loads the NIF, names the section and
  // fills the keywords from the existing PROTOCOL.INI section or from the NIF. False when
  // adapter i is missing.
  bool SetAdapterNif(int i, const std::string& nifName);
  bool SetProtocolNif(int i, int j, int k, const std::string& nifName);
  void LoadAdapterNif(const std::string& nifName, int i);
  // The section name for adapter i: its NIF name made a section name, numbered after the
  // other adapters of the same driver (ABC_nif2), whose driver name gets the number too
  // (ABC2$) unless the driver takes one adapter only.
  std::string MakeUniqueAdapterSectionName(AdapterNode& adapter, int i);
  // Every keyword of the section into adapter i, replacing values of present keys.
  bool CopySectionKeywordsToAdapter(const ProtocolIniSection& section, int i);

  // Fills the (empty) model from the image.
  void Build();

  // Brings the model into the form the transport section is written in: sections the
  // model does not hold carried as nodes without a driver or listed as removed, keyword
  // values in the form of their NIF types.
  void PrepareForResponseFile();

  // --- Removed sections, read status, tuning ------------------------------------------

  // "SECTION NIFNAME" entries of adapter sections the model no longer holds.
  StringList& removedAdapterSections() { return removedAdapterSections_; }
  const StringList& removedAdapterSections() const { return removedAdapterSections_; }
  StringList& removedProtocolSections() { return removedProtocolSections_; }
  const StringList& removedProtocolSections() const { return removedProtocolSections_; }
  // Entry n; empty when n is not below the count.
  std::string GetRemovedAdapterSection(int n) const;
  std::string GetRemovedProtocolSection(int n) const;

  // -1 no read made, 0 read, 536 open failure, 537 rejected keyword.
  std::int32_t GetProtocolIniStatus() const { return protocolIniStatus_; }
  void SetProtocolIniStatus(std::int32_t status) { protocolIniStatus_ = status; }

  // Fits the NetBIOS drivers' resources to their bindings (network/netbios_tuning.h); 1.
  int TuneNetbiosResources();
  // Set by the NetBIOS tuning when it changed a value.
  bool IsTuningChanged() const { return tuningChanged_ != 0; }
  void SetTuningChanged() { tuningChanged_ = 1; }
  void ClearTuningChanged() { tuningChanged_ = 0; }

 private:
  bool TransportConfigured() const;
  bool RedirectedInstall() const;
  void LoadNifInto(const std::string& nifName, NifFile& nif);
  // LoadNifInto for a protocol whose node has just taken the driver; the builder reads
  // each protocol NIF once and gives the later bindings copies.
  void LoadProtocolNif(const std::string& nifName, ProtocolNode& protocol);
  // The image's adapter section that the builder turned into adapter i.
  const ProtocolIniSection* AdapterSectionAtPosition(int i) const;
  bool IsListedInMakerSection(std::string_view sectionName) const;
  void CopyBoundSectionKeywords(ProtocolNode& protocol, const ProtocolIniSection& section, std::int32_t n);
  void CleanUpProtocolKeywords(ProtocolNode& protocol);
  std::unique_ptr<ProtocolNode> NewProtocol();
  // Every binding, adapter by adapter and group by group.
  std::vector<ProtocolNode*> AllProtocols() const;

  StringList removedAdapterSections_;
  StringList removedProtocolSections_;
  std::vector<std::unique_ptr<AdapterNode>> adapters_;
  std::int32_t protocolIniStatus_ = kProtocolIniNotRead;
  std::int32_t tuningChanged_ = 0;

  // What the builder keeps while it fills the model, so that each binding it adds costs
  // the same however many the model holds already; null outside Build.
  struct BuildIndex;
  BuildIndex* buildIndex_ = nullptr;

  std::unique_ptr<ProtocolIniImage> ownImage_;
  ProtocolIniImage* image_ = nullptr;
  BindingModelEnvironment* environment_ = nullptr;
};

// Fills the model from its image (see BindingModel::Build).
void BuildBindingModel(BindingModel& model);
