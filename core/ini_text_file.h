#pragma once

#include <string>

// A plain-text configuration file held whole, edited a line at a time, so that comments,
// spacing and keys no step reads stay as they are. Positions count characters of the text
// from 1; 0 means none.
class IniTextFile {
 public:
  explicit IniTextFile(std::string fileName);
  // Never writes the file: changes reach it only through Save or Flush.
  virtual ~IniTextFile();

  // Reads the file up to its end-of-file character; false, with nothing changed, when it
  // cannot be read.
  bool Load();

  // The key's value in the section (an empty section name: the whole text), or the default
  // when the section or the key is missing; empty when the key's line has no "=".
  void GetValue(std::string& out, const std::string& section, const std::string& key,
                const std::string& defaultValue);
  std::string GetValue(const std::string& section, const std::string& key, const std::string& defaultValue);

  // Replaces the key's value, or adds the key (and the section) when missing. An empty value
  // leaves an existing key as it is.
  void SetValue(const std::string& section, const std::string& key, const std::string& value);

  void AddSection(const std::string& name);
  void ReplaceValue(const std::string& value);

  virtual bool FindSection(const std::string& name);
  virtual bool FindKey(const std::string& key);
  virtual void InsertKey(const std::string& key, const std::string& value);

  bool IsInComment(int position) const;

  // Writes the file when it was changed, after a numbered backup copy of the old file; a
  // backup that cannot be made does not stop the save. False when the write failed: the
  // file is then left as it was. The trace log says what failed.
  bool Save();
  // Copies the file to the next numbered backup; false when the copy could not be made.
  // A file that does not exist yet needs no backup.
  bool Backup();
  void Clear();
  // Save, then Clear; Save's result.
  bool Flush();

  const std::string& GetFileName() const { return fileName; }
  const std::string& GetText() const { return text; }
  bool IsLoaded() const { return loaded; }
  bool IsModified() const { return modified; }
  int GetSectionStart() const { return sectionStart; }
  int GetSectionEnd() const { return sectionEnd; }
  int GetValueStart() const { return valueStart; }
  int GetValueEnd() const { return valueEnd; }

 protected:
  // 1-based position of the upper-cased key as a whole word, searched from `from` (1-based;
  // 0 or 1: the start) in the upper-cased text; 0 when absent.
  int FindWholeWord(const std::string& key, int from) const;
  // Position of the next "[" after sectionStart, two back: the last character of the line
  // before the next section; the end of the text when none follows.
  int ComputeSectionEnd() const;
  // 0-based index of the character after the line end that follows `index` (0-based), or
  // the text's length when that line is the last.
  std::size_t AfterLineEnd(std::size_t index) const;
  int Length() const { return static_cast<int>(text.size()); }

  std::string fileName;
  bool loaded = false;
  bool modified = false;
  std::string text;
  int sectionStart = 0;
  int sectionEnd = 0;
  int valueStart = 0;
  int valueEnd = 0;
};

// NET.CFG: section names at the left margin, indented keywords followed by their value
// after blanks, without "=".
class NetCfgFile : public IniTextFile {
 public:
  // The given drive's NET.CFG; a letter that is not A to Z names no file.
  explicit NetCfgFile(char driveLetter);

  bool FindSection(const std::string& name) override;
  bool FindKey(const std::string& key) override;
  void InsertKey(const std::string& key, const std::string& value) override;
};
