#pragma once

#include <cstdint>
#include <optional>
#include <initializer_list>
#include <string>
#include <utility>

namespace platform {
class Window;
}

// The value of a text made only of decimal digits (leading zeros allowed); none for an
// empty text, any other character or a number too large for 64 bits.
std::optional<std::uint64_t> DigitsValue(const std::string& text);

// A text of decimal digits whose value lies from `low` to `high`.
bool DigitsWithin(const std::string& text, std::uint64_t low, std::uint64_t high);

// Whether the binding model holds at least one network adapter.
bool HasNetworkAdapter();

// A message of the resource library in a box owned by `owner`, titled by the text
// `titleId` (0: no title).
void ShowPageMessage(platform::Window& owner, unsigned messageId, unsigned titleId = 0);

// After a refusal's message, the focus goes to the control the refusal is about (0: none,
// and the focus stays where it was).
void FocusRefusedControl(platform::Window& page, int controlId);

// A reminder of the configuration window: the message with each key replaced by its text,
// between two line ends, in a box owned by the window.
void ShowTreeReminder(unsigned messageId, std::initializer_list<std::pair<const char*, unsigned>> keyTexts);
