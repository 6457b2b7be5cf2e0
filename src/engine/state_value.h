#pragma once
#include <cstdio>
#include <string>
#include <variant>

// A state of a state machine: a string as a rule, a number for the few users that count states.
class StateValue {
 public:
  StateValue() : v_(std::string("none")) {}
  StateValue(const char* s) : v_(std::string(s)) {}
  StateValue(std::string s) : v_(std::move(s)) {}
  StateValue(int n) : v_(double(n)) {}
  StateValue(double n) : v_(n) {}

  bool isString() const { return std::holds_alternative<std::string>(v_); }
  const std::string& str() const {
    static const std::string empty;
    return isString() ? std::get<std::string>(v_) : empty;
  }
  double num() const { return isString() ? 0.0 : std::get<double>(v_); }
  std::string text() const {
    if (isString()) return str();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", num());
    return buf;
  }

  bool operator==(const StateValue& o) const { return v_ == o.v_; }
  bool operator!=(const StateValue& o) const { return !(v_ == o.v_); }
  bool operator==(const char* s) const { return isString() && str() == s; }

 private:
  std::variant<std::string, double> v_;
};
