#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One configurable parameter of a NIF file: the section of that name and what its lines
// say. Its current value is not kept here but in the owner's keyword list; only a NIF
// without an owner keeps one, in `defaultValue`.
struct NifParameter {
  // What normalising a node's keywords reads comes first, within two cache lines.
  std::string keyword;              // the PROTOCOL.INI keyword the section describes
  std::string type;
  std::int32_t isVirtual = 0;
  std::int32_t strLength = 0;
  std::int32_t displayGiven = 0;
  std::string display;
  std::string defaultValue = " ";
  std::string range;                // "low-high", or two blanks when a set was read
  std::string set;                  // allowed values separated by ", "
  std::string step;
  std::string scope = " ";
  std::string help;
};

// The NIF declares one value for every binding of the driver: its scope, trimmed, is
// "global" in any case.
bool HasGlobalScope(const NifParameter& parameter);

// The parameters of one NIF file in the order of their sections. The bindings of one driver
// hold the same parameters: a list made from another shares its parameters until it changes
// one, which it first copies, so that no list ever sees another's change and a large model
// holds each driver's parameters once. A parameter stays at the same address until it is
// removed or, while shared, changed.
class NifParameterList {
 public:
  NifParameterList() = default;
  ~NifParameterList() = default;
  NifParameterList(const NifParameterList&) = delete;
  NifParameterList& operator=(const NifParameterList&) = delete;

  // Links the parameter after the last one; the cursor is left on it.
  bool Append(std::unique_ptr<NifParameter> parameter);
  // Holds the parameters of `other` in its order, shared, and its cursor.
  void ShareFrom(const NifParameterList& other);
  // Removes and frees parameter i; false when i is not below the count. The cursor is
  // cleared in every case.
  bool RemoveAt(int index);
  void RemoveAll();

  // Parameter i, cursor left on it; null when i is not below the count; a negative i
  // gives the first parameter.
  const NifParameter* GetAt(int index);
  const NifParameter* GetAt(int index) const;
  // The same, to be changed: this list's own copy of it.
  NifParameter* EditAt(int index);
  const NifParameter* Last() const;

  const NifParameter* First();
  const NifParameter* Next();
  const NifParameter* Current() const;

  int Count() const { return static_cast<int>(items_.size()); }
  int CursorIndex() const { return cursor_; }
  bool IsEmpty() const { return items_.empty(); }

 private:
  std::vector<std::shared_ptr<NifParameter>> items_;
  int cursor_ = -1;
};
