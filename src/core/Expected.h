#pragma once
// How core and the device layer say that something could not be had: a
// function that can fail returns Expected, the value or the reason it could
// not be had, in the words the operator is told (the shape of C++23's
// std::expected with a reason as its error). Neither layer throws for a
// failure the operator or a device can cause.

#include <string>
#include <utility>
#include <variant>

namespace tessaline {

// Why a result could not be had; becomes any Expected.
struct Failure {
  std::string Reason;
};

template <typename T>
class Expected {
 public:
  // Implicit both: `return value;` and `return Failure{why};` read as what they are.
  Expected(T value) : held_(std::in_place_index<0>, std::move(value)) {}
  Expected(Failure failure) : held_(std::in_place_index<1>, std::move(failure.Reason)) {}

  explicit operator bool() const { return held_.index() == 0; }
  const T& operator*() const { return std::get<0>(held_); }
  const T* operator->() const { return &std::get<0>(held_); }
  T ValueOr(T otherwise) const { return *this ? **this : std::move(otherwise); }
  // Only after a failure.
  const std::string& Reason() const { return std::get<1>(held_); }

 private:
  std::variant<T, std::string> held_;
};

// A check: done, or the reason it could not be.
template <>
class Expected<void> {
 public:
  Expected() = default;
  Expected(Failure failure) : reason_(std::move(failure.Reason)), failed_(true) {}

  explicit operator bool() const { return !failed_; }
  // Only after a failure.
  const std::string& Reason() const { return reason_; }

 private:
  std::string reason_;
  bool failed_ = false;
};

}  // namespace tessaline
