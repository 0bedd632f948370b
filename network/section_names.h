#pragma once

#include <string>
#include <string_view>

// The naming rules that tie PROTOCOL.INI section names to NIF file names, and the reading
// of the comma lists that hold one value per logical adapter number.

// A section named for its NIF holds "_NIF" in any case (ABC_nif, ABC_NIF2).
bool HasNifMark(std::string_view sectionName);
// "ABC.NIF" gives "ABC_nif": dots become underscores, and after the first "_NIF" (any
// case) the name ends in "nif".
std::string SectionNameForNif(std::string_view nifName);
// "ABC_nif2" gives "ABC.NIF": upper-cased, cut after the first "_NIF", underscores become
// dots.
std::string AdapterNifNameForSection(std::string_view sectionName);
// "NETBEUI_nif" gives "NETBEUI.NIF": upper-cased, underscores become dots.
std::string ProtocolNifNameForSection(std::string_view sectionName);

// Element n of a comma list: the text after its n-th comma up to the next one (before the
// first comma for n = 0); empty when the list has fewer than n commas.
std::string CommaListElement(std::string_view list, int n);
int CommaCount(std::string_view text);

// Not empty, not only white space, and every character printable.
bool IsFilled(std::string_view text);
// A value with a positive, even number of double quotes has them turned into blanks and is
// trimmed; any other value is returned as it is.
std::string BlankPairedQuotes(std::string_view value);
