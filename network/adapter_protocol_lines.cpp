/*
 * Flattens the model's adapter tree into list lines and finds lines again by position. The lines
 * keep the model's indices, not its logical numbers: a group at index 0 numbered 2 shows "2 - "
 * and the protocol's title, with group 0.
 */
#include "network/adapter_protocol_lines.h"

#include "network/binding_model.h"
#include "platform/text.h"

AdapterProtocolLines::AdapterProtocolLines(const BindingModel& model) {
  for (int i = 0; i < model.GetAdapterCount(); ++i) {
    const std::string& title = model.GetAdapterTitle(i);
    if (platform::IsWhiteSpace(title)) continue;
    lines_.push_back({title, i, -1, -1});
    for (int j = 0; j < model.GetGroupCount(i); ++j) {
      std::string number = std::to_string(model.GetLogicalAdapterNumber(i, j));
      for (int k = 0; k < model.GetProtocolCount(i, j); ++k) {
        lines_.push_back({number + " - " + model.GetProtocolTitle(i, j, k), i, j, k});
      }
    }
  }
}

const AdapterProtocolLine* AdapterProtocolLines::At(int line) const& {
  if (line < 0 || line >= Count()) return nullptr;
  return &lines_[static_cast<std::size_t>(line)];
}

int AdapterProtocolLines::LineOfAdapter(int i) const {
  for (int line = 0; line < Count(); ++line) {
    const AdapterProtocolLine& entry = lines_[static_cast<std::size_t>(line)];
    if (entry.adapter == i && entry.IsAdapterLine()) return line;
  }
  return -1;
}

int AdapterProtocolLines::LineOfProtocol(int i, int j, int k) const {
  // Adapter lines hold -1 for group and protocol, so valid indices cannot match one. A position
  // the snapshot left out runs through to -1.
  for (int line = 0; line < Count(); ++line) {
    const AdapterProtocolLine& entry = lines_[static_cast<std::size_t>(line)];
    if (entry.adapter == i && entry.group == j && entry.protocol == k) return line;
  }
  return -1;
}
