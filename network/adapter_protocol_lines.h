#pragma once

#include <string>
#include <vector>

class BindingModel;

// One line of the adapter and protocol list: an adapter's title, or a protocol's logical
// adapter number, " - " and its title, with the position in the model it stands for.
struct AdapterProtocolLine {
  std::string text;
  int adapter = -1;
  int group = -1;      // -1 on an adapter line
  int protocol = -1;   // -1 on an adapter line

  bool IsAdapterLine() const { return group < 0; }
};

// The lines of the adapter and protocol list in the order the page shows them: each
// adapter with a title, then the protocols of its groups in order. Adapters without a
// title (PROTOCOL.INI sections carried without a driver) and their protocols are not
// shown; a group without protocols gives no line. A snapshot: build it again after the
// model changes.
class AdapterProtocolLines {
 public:
  explicit AdapterProtocolLines(const BindingModel& model);

  int Count() const { return static_cast<int>(lines_.size()); }
  // Null when the line does not exist. The line lives as long as these lines do, so it is
  // not to be had from a snapshot that ends with the expression.
  const AdapterProtocolLine* At(int line) const&;
  const AdapterProtocolLine* At(int line) const&& = delete;
  // The line of adapter i, or of protocol (i, j, k); -1 when it is not shown.
  int LineOfAdapter(int i) const;
  int LineOfProtocol(int i, int j, int k) const;

  std::vector<AdapterProtocolLine>::const_iterator begin() const { return lines_.begin(); }
  std::vector<AdapterProtocolLine>::const_iterator end() const { return lines_.end(); }

 private:
  std::vector<AdapterProtocolLine> lines_;
};
