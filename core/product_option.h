#pragma once

#include <cstdint>
#include <string>

class ProductBase;

// The option's messages when it cannot be switched on: no drive can take the product with
// it ("%Product"), or only another drive could ("%Product", "%Drive").
inline constexpr unsigned kMsgOptionNoDrive = 32172;
inline constexpr unsigned kMsgOptionOtherDrive = 32173;

// An optional feature of a product with a disk need of its own: switched on, its bytes are
// part of the owner's requirement (and the owner is placed again with the larger size);
// switched off, they are taken out again. A refusal keeps its message until the next try.
class ProductOption {
 public:
  ProductOption(ProductBase* owner, std::string name, std::uint64_t bytes, bool reserved);
  virtual ~ProductOption();
  ProductOption(const ProductOption&) = delete;
  ProductOption& operator=(const ProductOption&) = delete;

  // Switches the option on; false (with the message) when the owner cannot take the bytes.
  virtual bool Reserve();
  void Release();
  // On: Reserve and its result; off: Release, then true.
  bool SetSelected(bool on);

  // Around the server options dialog: remember, go back to, or keep the state.
  void SaveState();
  void RestoreState();
  void CommitState();

  // Shows the refusal (when there is one) in a message box of the background window.
  void ShowMessage();

  ProductBase* GetOwner() const { return owner; }
  const std::string& GetName() const { return name; }
  std::uint64_t GetBytes() const { return bytes; }
  bool IsReserved() const { return reserved; }
  bool GetSavedReserved() const { return savedReserved; }
  const std::string& GetMessage() const { return message; }
  bool IsMessageShown() const { return messageShown; }

 protected:
  ProductBase* owner;
  std::string name;
  std::uint64_t bytes;
  bool reserved;
  bool savedReserved = false;
  std::string message;
  bool messageShown = false;
};
