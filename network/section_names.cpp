/*
 * Converts between section names and NIF file names and picks values out of comma lists by plain
 * text work, without reading files or keeping state.
 */
#include "network/section_names.h"

#include "network/case_insensitive.h"
#include "platform/text.h"

bool HasNifMark(std::string_view sectionName) { return ContainsIgnoringCase(sectionName, "_NIF"); }

std::string SectionNameForNif(std::string_view nifName) {
  std::string name = platform::ReplaceChar(nifName, '.', '_');
  // The search needs the underscores made above: "ABC.NIF2" is by now "ABC_NIF2", so keeping at +
  // 1 characters and adding the ending gives "ABC_nif".
  std::size_t at = platform::FindIgnoringCase(name, "_NIF");
  if (at != std::string::npos) name = name.substr(0, at + 1) + "nif";
  return name;
}

std::string AdapterNifNameForSection(std::string_view sectionName) {
  std::string name = platform::ToUpper(sectionName);
  std::size_t at = name.find("_NIF");
  // The four characters are the mark itself, so "ABC_NIF2" loses its number here, while
  // ProtocolNifNameForSection keeps it.
  if (at != std::string::npos) name.resize(at + 4);
  return platform::ReplaceChar(name, '_', '.');
}

std::string ProtocolNifNameForSection(std::string_view sectionName) {
  return platform::ToUpper(platform::ReplaceChar(sectionName, '_', '.'));
}

std::string CommaListElement(std::string_view list, int n) {
  std::size_t start = 0;
  // For "a,b,c" and n = 1 this leaves start at 2, giving "b".
  for (int comma = 0; comma < n; ++comma) {
    std::size_t at = list.find(',', start);
    if (at == std::string_view::npos) return std::string();
    start = at + 1;
  }
  std::size_t end = list.find(',', start);
  return std::string(list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

int CommaCount(std::string_view text) { return static_cast<int>(platform::CountChar(text, ',')); }

bool IsFilled(std::string_view text) { return !platform::IsWhiteSpace(text) && platform::IsPrintable(text); }

std::string BlankPairedQuotes(std::string_view value) {
  std::size_t quotes = platform::CountChar(value, '"');
  if (quotes == 0 || quotes % 2 != 0) return std::string(value);
  return platform::Strip(platform::ReplaceChar(value, '"', ' '));
}
