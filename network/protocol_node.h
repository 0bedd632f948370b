#pragma once

#include <string>
#include <string_view>

#include "network/keyword_list.h"
#include "network/nif_file.h"

class BindingModel;

// One binding of a protocol driver to an adapter at one logical adapter number. A driver
// bound several times stands once per binding; the bindings of one driver share the
// section name. The embedded NIF points back here, so a node never moves: the model holds
// it by pointer.
class ProtocolNode {
 public:
  ProtocolNode() = default;
  ProtocolNode(const ProtocolNode&) = delete;
  ProtocolNode& operator=(const ProtocolNode&) = delete;

  // The keyword has one value for all bindings of the driver: the first NIF parameter
  // whose name the key matches is of global scope, or, with no such parameter, the key is
  // the driver name.
  bool IsSingleValued(std::string_view key) const;

  std::string nifName;       // such as "NETBEUI.NIF"; " " for a section without a driver
  std::string title;         // from the NIF's title
  std::string sectionName;   // its PROTOCOL.INI section
  std::string spareText;
  KeywordList keywords;      // the section's keyword = value pairs for this binding
  NifFile nif{this};
  const void* spareRef = nullptr;
  // The model that holds this binding (null for a node outside any model), so that a
  // value meant for every binding of the driver can reach the others.
  BindingModel* model = nullptr;
};
