#pragma once
// A numbered family of level flags (`open3`, `th12`, `use21`): 1-based, all false at creation.
#include <stdexcept>
#include <string>
#include <vector>

namespace framework {

class Flags {
 public:
  explicit Flags(int last = 0) : bits_(static_cast<std::size_t>(last < 0 ? 1 : last + 1), false) {}

  // A number outside 1..last() throws, which aborts the handler and is reported: a typo in a
  // flag number is an authoring fault, never a write past the end.
  std::vector<bool>::reference operator[](int n) { return bits_[index(n)]; }
  bool operator[](int n) const { return bits_[index(n)]; }
  int last() const { return static_cast<int>(bits_.size()) - 1; }
  bool all(std::initializer_list<int> ns) const {
    for (int n : ns)
      if (!(*this)[n]) return false;
    return true;
  }
  std::vector<bool>& bits() { return bits_; }  // for the member table

 private:
  std::size_t index(int n) const {
    if (n < 1 || n > last())
      throw std::out_of_range("flag number " + std::to_string(n) + " outside 1.." + std::to_string(last()));
    return static_cast<std::size_t>(n);
  }
  std::vector<bool> bits_;
};

}  // namespace framework
