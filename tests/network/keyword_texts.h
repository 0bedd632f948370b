#pragma once

#include <string>
#include <vector>

#include "network/keyword_list.h"

// A keyword list as "key=value" texts in its order, so that one assertion shows it whole.
inline std::vector<std::string> KeywordTexts(const KeywordList& list) {
  std::vector<std::string> texts;
  for (const KeywordEntry& entry : list) texts.push_back(entry.key() + "=" + entry.value());
  return texts;
}
