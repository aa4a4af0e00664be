// The one shape in which the core's operations answer: a value, or a failure with the
// message to show. Long operations report progress through a callback that may cancel them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>

#include "app/progress.h"

namespace qvx {

// Why an operation did not do what was asked.
enum class Problem {
  Usage,          // the request itself is malformed (a front end's mistake or a typing error)
  Input,          // the data, a file or a name given do not allow it
  NothingToPlot,  // the evaluation left no point
  Cancelled,      // the progress callback asked to stop; nothing changed
};

// Which part of a request a failure is about, so that a front end can point at its field
// (the command line names its option). `None` when the failure is about the whole request.
enum class Subject {
  None,
  File,
  HeaderLine,
  Sheet,
  Range,
  Expression,
  Roles,
  Select,
  SpiderList,
  Elements,
  Threshold,
  SymbolList,
  ColorList,
  Mixing,
  References,
  Grid,
  Limits,
  Triangle,
  Delete,
  ClassFilter,
  Regression,
  RegressionLimits,
  Line,
  Police,
  PoliceField,
  Target,
};

struct Failure {
  Problem problem = Problem::Input;
  std::string message;  // UTF-8, ready to show; empty when a message has said it already
  Subject subject = Subject::None;
};

struct Done {};

// A value or a failure. Reading the value of a failure (or the failure of a value) is a
// programming error and throws std::bad_variant_access.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}            // NOLINT(google-explicit-constructor)
  Result(Failure failure) : state_(std::move(failure)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return std::get<0>(state_); }
  T& value() & { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const T* operator->() const { return &value(); }
  const Failure& failure() const { return std::get<1>(state_); }

 private:
  std::variant<T, Failure> state_;
};

using Status = Result<Done>;

inline Failure Fail(Problem problem, std::string message, Subject subject = Subject::None) {
  return Failure{problem, std::move(message), subject};
}

// A long operation of the workflow takes a Progress (app/progress.h); a cancel leaves everything
// as it was.

inline Failure Cancelled() {
  return Fail(Problem::Cancelled, "Cancelled");
}

}  // namespace qvx
