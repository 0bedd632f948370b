#pragma once

#include <exception>
#include <string>
#include <vector>

// The class library's exception: a text and the places it passed through, the first
// being where it was raised.
namespace platform {

struct ErrorLocation {
  std::string fileName;
  std::string functionName;
  unsigned long lineNumber = 0;
};

class LibraryError : public std::exception {
 public:
  explicit LibraryError(std::string text) : text_(std::move(text)) {}
  LibraryError(std::string text, ErrorLocation where) : text_(std::move(text)) {
    locations_.push_back(std::move(where));
  }

  const char* what() const noexcept override { return text_.c_str(); }
  const std::string& text() const { return text_; }
  const std::vector<ErrorLocation>& locations() const { return locations_; }
  void AddLocation(ErrorLocation where) { locations_.push_back(std::move(where)); }

 private:
  std::string text_;
  std::vector<ErrorLocation> locations_;
};

// Raises a LibraryError recording the caller's file, function and line.
#define VELMORAD_THROW(text) \
  throw ::platform::LibraryError((text), ::platform::ErrorLocation{__FILE__, __func__, __LINE__})

}  // namespace platform
