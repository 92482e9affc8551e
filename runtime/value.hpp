#pragma once
// Values that the console and the trace print: members, properties and save-store entries.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace rt {

class Clip;

// An absent value prints as "none".
using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string, std::shared_ptr<Clip>>;

// Integers in decimal, reals in their shortest round-trip form ("4", "0.58"), texts as they are.
std::string formatNumber(double v);
std::string formatValue(const Value& v);

// Parses a console word into the value type of `like` (or guesses the type when `like` is empty).
Value parseValueLike(const std::string& word, const Value& like);

}  // namespace rt
