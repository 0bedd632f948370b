#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One configurable parameter of a NIF file: the section of that name and what its lines
// say. Its current value is not kept here but in the owner's keyword list; only a NIF
// without an owner keeps one, in `defaultValue`.
struct NifParameter {
  std::string keyword;              // the PROTOCOL.INI keyword the section describes
  std::string display;
  std::string type;
  std::string defaultValue = " ";
  std::string range;                // "low-high", or two blanks when a set was read
  std::string set;                  // allowed values separated by ", "
  std::string step;
  std::string scope = " ";
  std::string help;
  std::int32_t strLength = 0;
  std::int32_t displayGiven = 0;
  std::int32_t isVirtual = 0;
};

// The NIF declares one value for every binding of the driver: its scope, trimmed, is
// "global" in any case.
bool HasGlobalScope(const NifParameter& parameter);

// The parameters of one NIF file in the order of their sections. The list owns them; a
// parameter stays at the same address until it is removed.
class NifParameterList {
 public:
  NifParameterList() = default;
  ~NifParameterList() = default;
  NifParameterList(const NifParameterList&) = delete;
  NifParameterList& operator=(const NifParameterList&) = delete;

  // Links the parameter after the last one; the cursor is left on it.
  bool Append(std::unique_ptr<NifParameter> parameter);
  // Removes and frees parameter i; false when i is not below the count. The cursor is
  // cleared in every case.
  bool RemoveAt(int index);
  void RemoveAll();

  // Parameter i, cursor left on it; null when i is not below the count; a negative i
  // gives the first parameter.
  NifParameter* GetAt(int index);
  const NifParameter* GetAt(int index) const;
  NifParameter* Last();

  NifParameter* First();
  NifParameter* Next();
  NifParameter* Current();

  int Count() const { return static_cast<int>(items_.size()); }
  int CursorIndex() const { return cursor_; }
  bool IsEmpty() const { return items_.empty(); }

 private:
  std::vector<std::unique_ptr<NifParameter>> items_;
  int cursor_ = -1;
};
