/*
 * Converts values to text and console words back to values. Formatting goes by the type the
 * variant holds; parsing goes by the type of an existing value and guesses only without a usable
 * one. A round trip can change the type: the real 4 prints as "4", which a guess reads as an
 * integer.
 */
#include "runtime/value.hpp"

#include <charconv>
#include <cmath>

#include "runtime/clip.hpp"

namespace rt {

// The shortest form of any double fits in 64 characters. The shorter notation wins, so 100000
// gives "1e+05".
std::string formatNumber(double v) {
  if (v == 0) return "0";  // also -0
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::string formatValue(const Value& v) {
  struct {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return formatNumber(d); }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(const std::shared_ptr<Clip>& c) const { return c ? c->path() : "none"; }
  } visitor;
  return std::visit(visitor, v);
}

namespace {
// The whole word must be used up: "12a" fails, as does a number beyond 64 bits.
bool parseInt(const std::string& w, std::int64_t& out) {
  auto res = std::from_chars(w.data(), w.data() + w.size(), out);
  return res.ec == std::errc() && res.ptr == w.data() + w.size();
}
// from_chars also accepts "inf" and "nan"; the finite test rejects them.
bool parseReal(const std::string& w, double& out) {
  auto res = std::from_chars(w.data(), w.data() + w.size(), out);
  return res.ec == std::errc() && res.ptr == w.data() + w.size() && std::isfinite(out);
}
}  // namespace

// A word that does not fit the wanted type, such as "2.5" for an integer, gives the same empty
// value as "none".
Value parseValueLike(const std::string& word, const Value& like) {
  std::int64_t i = 0;
  double d = 0;
  if (word == "none") return std::monostate{};
  if (std::holds_alternative<bool>(like)) {
    if (word == "true" || word == "1") return true;
    if (word == "false" || word == "0") return false;
    return std::monostate{};
  }
  if (std::holds_alternative<std::int64_t>(like)) {
    if (parseInt(word, i)) return i;
    return std::monostate{};
  }
  if (std::holds_alternative<double>(like)) {
    if (parseReal(word, d)) return d;
    return std::monostate{};
  }
  if (std::holds_alternative<std::string>(like)) return word;
  // Reached when `like` is empty or a clip. Integers go before reals, or "4" would become a real.
  if (word == "true") return true;
  if (word == "false") return false;
  if (parseInt(word, i)) return i;
  if (parseReal(word, d)) return d;
  return word;
}

}  // namespace rt
