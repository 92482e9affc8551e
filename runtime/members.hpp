#pragma once
// A table of named members that a clip class exposes to the console and the monkey.
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/value.hpp"

namespace rt {

class MemberTable {
 public:
  struct Entry {
    std::function<Value()> get;
    std::function<void(const Value&)> set;  // may be empty: read-only
  };

  void add(std::string name, std::function<Value()> get, std::function<void(const Value&)> set = {});

  // Typed shortcuts that bind a field by reference; the field must outlive the table.
  void boolean(std::string name, bool& field);
  // An integer field takes only the values from `lo` to `hi`; any other is ignored, never cut.
  void integer(std::string name, int& field, int lo = std::numeric_limits<int>::min(),
               int hi = std::numeric_limits<int>::max());
  void real(std::string name, double& field);
  void text(std::string name, std::string& field);
  void clip(std::string name, std::shared_ptr<Clip>& field);
  // A 1-based family: prefix + index, for i in 1..size-1 (slot 0 is unused).
  void booleans(const std::string& prefix, std::vector<bool>& family);
  void integers(const std::string& prefix, std::vector<int>& family);

  const Entry* find(const std::string& name) const;
  const std::map<std::string, Entry>& all() const { return entries_; }

 private:
  std::map<std::string, Entry> entries_;
};

}  // namespace rt
