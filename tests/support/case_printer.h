#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// A printer for the plain structs that parameterised tests take as cases, so a test's name
// and its failures show the case's fields ({ "Yarb", 3, true }) instead of its bytes. A test
// file brings it into the namespace of its case structs with `using testsupport::PrintTo;`,
// where gtest finds it.
namespace testsupport {

namespace detail {

// Converts to anything, to count the fields an aggregate takes.
struct AnyField {
  template <class T>
  operator T() const;
};

template <class T, class... Fields>
constexpr std::size_t FieldCount() {
  if constexpr (requires { T{Fields{}..., AnyField{}}; }) {
    return FieldCount<T, Fields..., AnyField>();
  } else {
    return sizeof...(Fields);
  }
}

// A struct with a printer of its own keeps it. One with an array among its fields is not
// counted right, and needs a printer of its own.
template <class T>
concept CaseStruct = std::is_aggregate_v<T> && std::is_class_v<T> && !requires { std::tuple_size<T>::value; } &&
                     !requires(std::ostream& out, const T& value) { out << value; } && FieldCount<T>() > 0 &&
                     FieldCount<T>() <= 12;

template <class T>
void PrintField(const T& value, std::ostream* out);

template <class... T>
void PrintFields(std::ostream* out, const T&... fields) {
  *out << "{ ";
  std::size_t n = 0;
  ((*out << (n++ == 0 ? "" : ", "), PrintField(fields, out)), ...);
  *out << " }";
}

template <class T>
void PrintCase(const T& value, std::ostream* out) {
  constexpr std::size_t count = FieldCount<T>();
  if constexpr (count == 1) {
    const auto& [a] = value;
    PrintFields(out, a);
  } else if constexpr (count == 2) {
    const auto& [a, b] = value;
    PrintFields(out, a, b);
  } else if constexpr (count == 3) {
    const auto& [a, b, c] = value;
    PrintFields(out, a, b, c);
  } else if constexpr (count == 4) {
    const auto& [a, b, c, d] = value;
    PrintFields(out, a, b, c, d);
  } else if constexpr (count == 5) {
    const auto& [a, b, c, d, e] = value;
    PrintFields(out, a, b, c, d, e);
  } else if constexpr (count == 6) {
    const auto& [a, b, c, d, e, f] = value;
    PrintFields(out, a, b, c, d, e, f);
  } else if constexpr (count == 7) {
    const auto& [a, b, c, d, e, f, g] = value;
    PrintFields(out, a, b, c, d, e, f, g);
  } else if constexpr (count == 8) {
    const auto& [a, b, c, d, e, f, g, h] = value;
    PrintFields(out, a, b, c, d, e, f, g, h);
  } else if constexpr (count == 9) {
    const auto& [a, b, c, d, e, f, g, h, i] = value;
    PrintFields(out, a, b, c, d, e, f, g, h, i);
  } else if constexpr (count == 10) {
    const auto& [a, b, c, d, e, f, g, h, i, j] = value;
    PrintFields(out, a, b, c, d, e, f, g, h, i, j);
  } else if constexpr (count == 11) {
    const auto& [a, b, c, d, e, f, g, h, i, j, k] = value;
    PrintFields(out, a, b, c, d, e, f, g, h, i, j, k);
  } else {
    const auto& [a, b, c, d, e, f, g, h, i, j, k, l] = value;
    PrintFields(out, a, b, c, d, e, f, g, h, i, j, k, l);
  }
}

// A long text is cut, so that a case stays one readable line.
inline void PrintText(std::string_view text, std::ostream* out) {
  constexpr std::size_t kLongest = 40;
  std::string shown(text.substr(0, kLongest));
  *out << ::testing::PrintToString(shown);
  if (text.size() > kLongest) *out << "...";
}

template <class T>
void PrintField(const T& value, std::ostream* out) {
  if constexpr (CaseStruct<T>) {
    PrintCase(value, out);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    if constexpr (std::is_pointer_v<T>) {
      if (value == nullptr) {
        *out << "null";
        return;
      }
    }
    PrintText(std::string_view(value), out);
  } else if constexpr (std::is_member_pointer_v<T> ||
                       (std::is_pointer_v<T> && std::is_function_v<std::remove_pointer_t<T>>)) {
    *out << "...";  // an operation
  } else if constexpr (std::is_enum_v<T>) {
    *out << static_cast<long long>(value);
  } else if constexpr (requires { *out << value; } || requires { value.begin(); } ||
                       requires { std::tuple_size<T>::value; } || requires { value.has_value(); }) {
    *out << ::testing::PrintToString(value);
  } else {
    *out << "...";  // a function, or another value without a text
  }
}

}  // namespace detail

template <class T>
  requires detail::CaseStruct<T>
void PrintTo(const T& value, std::ostream* out) {
  detail::PrintCase(value, out);
}

}  // namespace testsupport
