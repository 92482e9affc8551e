/*
 * Turns plain fields into named get/set pairs, so that code holding only a name can read or write
 * them as a Value. The typed shortcuts wrap a reference to the field in closures and hand them to
 * add, which stores them in the one map that find searches. A setter given a Value of another
 * type, or an integer out of range, leaves the field as it was and reports nothing.
 */
#include "runtime/members.hpp"

#include "runtime/clip.hpp"

namespace rt {

void MemberTable::add(std::string name, std::function<Value()> get, std::function<void(const Value&)> set) {
  // A second add under the same name replaces the first entry.
  entries_[std::move(name)] = Entry{std::move(get), std::move(set)};
}

void MemberTable::boolean(std::string name, bool& f) {
  add(std::move(name), [&f] { return Value(f); },
      [&f](const Value& v) {
        if (auto b = std::get_if<bool>(&v)) f = *b;
      });
}

void MemberTable::integer(std::string name, int& f, int lo, int hi) {
  add(std::move(name), [&f] { return Value(static_cast<std::int64_t>(f)); },
      [&f, lo, hi](const Value& v) {
        if (auto i = std::get_if<std::int64_t>(&v); i && *i >= lo && *i <= hi) f = static_cast<int>(*i);
      });
}

void MemberTable::real(std::string name, double& f) {
  add(std::move(name), [&f] { return Value(f); },
      [&f](const Value& v) {
        if (auto d = std::get_if<double>(&v)) f = *d;
        // A whole number is accepted too: 3 becomes 3.0.
        if (auto i = std::get_if<std::int64_t>(&v)) f = static_cast<double>(*i);
      });
}

void MemberTable::text(std::string name, std::string& f) {
  add(std::move(name), [&f] { return Value(f); },
      [&f](const Value& v) {
        if (auto s = std::get_if<std::string>(&v)) f = *s;
      });
}

void MemberTable::clip(std::string name, std::shared_ptr<Clip>& f) {
  // No setter is passed, so the entry is read-only.
  add(std::move(name), [&f] { return f ? Value(f) : Value(); });
}

void MemberTable::booleans(const std::string& prefix, std::vector<bool>& family) {
  // The names are fixed by the size at this call: four slots with prefix "hit" give hit1 to hit3,
  // and an empty vector gives none.
  for (std::size_t i = 1; i < family.size(); ++i) {
    add(prefix + std::to_string(i), [&family, i] { return Value(static_cast<bool>(family[i])); },
        [&family, i](const Value& v) {
          if (auto b = std::get_if<bool>(&v)) family[i] = *b;
        });
  }
}

void MemberTable::integers(const std::string& prefix, std::vector<int>& family) {
  for (std::size_t i = 1; i < family.size(); ++i) {
    add(prefix + std::to_string(i), [&family, i] { return Value(static_cast<std::int64_t>(family[i])); },
        [&family, i](const Value& v) {
          auto n = std::get_if<std::int64_t>(&v);
          if (n && *n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max())
            family[i] = static_cast<int>(*n);
        });
  }
}

const MemberTable::Entry* MemberTable::find(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace rt
