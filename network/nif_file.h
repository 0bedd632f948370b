#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "network/nif_directories.h"
#include "network/nif_parameter.h"

class AdapterNode;
class ProtocolNode;
class KeywordList;

// The text that describes a damaged NIF file ("%FILE", "%LINE").
constexpr int kNifUnclosedQuoteText = 61201;

// The lines of one text, handed out one by one to the parser, which reads ahead through
// it for values that go on over several lines. It never reads past the last line.
class NifLineStream {
 public:
  explicit NifLineStream(std::vector<std::string> lines);
  bool AtEnd() const { return next_ >= lines_.size(); }
  // The next line; empty when the text has ended.
  std::string ReadLine();
  // The next line without taking it; empty when the text has ended.
  const std::string& PeekLine() const;
  // The number of the line read last, from 1.
  int LineNumber() const { return static_cast<int>(next_); }
  // Goes back to a line read before, so that lines read ahead are read again.
  void Rewind(int lineNumber);

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// A network information file as read: the title, the driver, its files and one parameter
// per section. A NIF embedded in an adapter or protocol node writes its title, driver name
// and the parameters' defaults into that node; one without an owner keeps them itself.
// An owned NIF points back at its node, so the node must not move while it lives.
class NifFile {
 public:
  NifFile();
  explicit NifFile(AdapterNode* owner);
  explicit NifFile(ProtocolNode* owner);
  ~NifFile();
  NifFile(const NifFile&) = delete;
  NifFile& operator=(const NifFile&) = delete;

  NifParameterList parameters;
  ProtocolNode* ownerProtocol = nullptr;
  AdapterNode* ownerAdapter = nullptr;
  std::string spareText;
  std::string title;
  std::string filePath;
  std::string driverName;
  std::string driverFile;             // the "name" of the file section
  std::string copyFiles;
  std::int32_t sectionSeen = 0;
  std::int32_t noBind = 0;
  std::int32_t spareValue = 0;
  // The first damage found in the file: the number of its message text and the line it
  // was found in; 0 when the file is sound. A damaged file keeps what was read from it;
  // lists of NIF files leave it out.
  std::int32_t parseErrorId = 0;
  std::int32_t parseErrorLine = 0;

  bool IsDamaged() const { return parseErrorId != 0; }
  // The damage as a sentence naming the file and the line; empty for a sound file.
  std::string DescribeDamage(const std::string& fileName) const;

  bool IsFreeStanding() const { return ownerAdapter == nullptr && ownerProtocol == nullptr; }
  // The NIF file name of the adapter or protocol that owns this NIF; empty without owner.
  std::string OwnerNifName() const;
  // The owner's keyword list; null without owner.
  KeywordList* OwnerKeywords() const;

  void AddParameterFromSection(const std::string& headerLine);
  void SetTitle(const std::string& text);
  void SetDriverName(const std::string& text);

  // Parameters by 0-based index in file order.
  NifParameter* GetParameter(int index);
  int GetParameterCount() const { return parameters.Count(); }
  void SetParameterDisplay(const std::string& text, int index);
  void SetParameterType(const std::string& text, int index);
  void SetParameterRange(const std::string& text, int index);
  void SetParameterSet(const std::string& text, int index);
  void SetParameterStep(const std::string& text, int index);
  void SetParameterScope(const std::string& text, int index);
  void SetParameterHelp(const std::string& text, int index);
  void SetParameterDefault(const std::string& text, int index);
  // The current value: the owner's keyword of the parameter's name, or `defaultValue`
  // without owner; empty when either is missing.
  std::string GetParameterValue(int index) const;
  // Sets the current value; a protocol parameter of scope "global" goes to every binding
  // of the same section.
  void SetParameterValue(const std::string& text, int index);

  // Records the first damage found in the file (a message number of the NIF texts).
  void NoteDamage(int messageId, int lineNumber);
};

// Parses the file's lines into the NIF (appending to what it holds). False when the file
// cannot be read; the NIF is then unchanged.
bool ParseNifFile(const std::string& path, NifFile& nif);
// The same over a text already in memory.
void ParseNifText(std::vector<std::string> lines, NifFile& nif);
void ParseNifLine(const std::string& line, NifFile& nif, NifLineStream& stream);

// A value with its quotes blanked and the lines of a quoted value joined by line feeds. A
// quote that is never closed is damage: the value is its own line only, and the lines
// after it are read as lines of their own.
std::string ReadNifValue(const std::string& value, NifLineStream& stream, NifFile* nif = nullptr);
// A list of allowed values, continued over lines, separated by ", ".
std::string ReadSetValue(const std::string& value, NifLineStream& stream, NifFile* nif = nullptr);
// "low-high" with both parts trimmed.
std::string NormaliseRange(const std::string& value);

// Finds an owned NIF's file on disk in the NIF directories of the running configuration
// and parses it; nothing when it is not there or the name is not a plain file name.
// False when no file was read.
bool LoadNif(const std::string& fileName, NifFile& nif);
bool LoadNif(const std::string& fileName, NifFile& nif, const NifDirectories& directories);
