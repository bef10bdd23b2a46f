#pragma once
// Errors travel as data so that nothing throws across the library boundary: a step either
// yields its value or the message the user will see.

#include <string>
#include <utility>
#include <variant>

namespace morvanta::mvtasm {

struct Failure {
  std::string message;
};

template <typename T>
class Parsed {
 public:
  Parsed(T value) : state_(std::move(value)) {}
  Parsed(Failure failure) : state_(std::move(failure)) {}

  bool ok() const { return std::holds_alternative<T>(state_); }
  const T& value() const { return std::get<T>(state_); }
  T& value() { return std::get<T>(state_); }
  const std::string& error() const { return std::get<Failure>(state_).message; }

 private:
  std::variant<T, Failure> state_;
};

}  // namespace morvanta::mvtasm
