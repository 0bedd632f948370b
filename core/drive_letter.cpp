/*
 * Checks the character before any text is built, so a letter that fails yields an empty string and
 * not a path beginning with ":".
 */
#include "core/drive_letter.h"

char AsDriveLetter(char letter) {
  if (letter >= 'a' && letter <= 'z') return static_cast<char>(letter - 'a' + 'A');
  if (letter >= 'A' && letter <= 'Z') return letter;
  return '\0';
}

std::string OnDrive(char letter, std::string_view path) {
  const char drive = AsDriveLetter(letter);
  if (drive == '\0') return {};
  std::string text(1, drive);
  text += ':';
  text += path;
  return text;
}
