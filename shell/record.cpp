// Play timers, scores and the save record "Derev".
#include <climits>
#include <cmath>
#include <utility>

#include "shell/mainclass.hpp"
#include "shell/scoring.hpp"

namespace shell {

namespace {
bool validSlot(int n) {
  return n >= 1 && n <= Mainclass::kSlots;
}
}  // namespace

// A new timer always replaces the slot's old one, so a slot never has two timers counting.
void Mainclass::startPlayTimer(int n) {
  if (!validSlot(n)) return runtime().trace("shell: no play timer slot " + std::to_string(n));
  auto i = static_cast<std::size_t>(n);
  runtime().clear(tId[i]);
  // The count is not reset here, so a restarted slot goes on from the seconds it already holds.
  tId[i] = runtime().setInterval(runtime().shellOwner(), 1000, [this, n] { timerFunc(n); });
  inPlay_[i] = true;
}

void Mainclass::stopPlayTimer(int n) {
  if (!validSlot(n)) return;
  auto i = static_cast<std::size_t>(n);
  runtime().clear(tId[i]);
  inPlay_[i] = false;
}

int Mainclass::timeCount(int n) const {
  return validSlot(n) ? timeCount_[static_cast<std::size_t>(n)] : 0;
}
int Mainclass::gameScore(int n) const {
  return validSlot(n) ? gameScore_[static_cast<std::size_t>(n)] : 0;
}

// Indexes without a check, relying on startPlayTimer() having refused invalid slots.
void Mainclass::timerFunc(int n) {
  auto i = static_cast<std::size_t>(n);
  int& c = timeCount_[i];
  if (c < INT_MAX) ++c;
  // A count of 75 gives "01:15", split into "01" and "15".
  std::string t = timeText(c);
  auto colon = t.find(':');
  minN[i] = t.substr(0, colon);
  secN[i] = t.substr(colon + 1);
}

void Mainclass::scoreFunc(int n) {
  if (n < 1 || n > kLevels) return runtime().trace("shell: no score of level " + std::to_string(n));
  // The timer stops before the score is taken, so the count behind the score cannot move on. A
  // count of 40 scores 125000.
  stopPlayTimer(n);
  auto i = static_cast<std::size_t>(n);
  gameScore_[i] = scoreFor(timeCount_[i]);
}

// A stored whole number within lo..hi; anything else in the store is traced and not taken.
bool Mainclass::storedWhole(const std::string& key, long long lo, long long hi,
                            long long& out) const {
  // A missing store or key is an ordinary case and returns false without a trace.
  if (!sharedObj || !sharedObj->has(key)) return false;
  rt::Value v = sharedObj->get(key);
  bool ok = false;
  if (auto i = std::get_if<std::int64_t>(&v)) {
    ok = *i >= lo && *i <= hi;
    // Written even when the number is out of range, so callers may use `out` only after a true
    // result.
    out = *i;
  } else if (auto d = std::get_if<double>(&v)) {
    // Doubles have to be accepted because incFunc() stores selectCnt as one. The finite and range
    // tests come before the cast, which is undefined for values that do not fit.
    ok = std::isfinite(*d) && *d == std::floor(*d) && *d >= static_cast<double>(lo) &&
         *d <= static_cast<double>(hi);
    if (ok) out = static_cast<long long>(*d);
  }
  if (!ok)
    runtime().trace("save record: '" + key + "' holds " + rt::formatValue(v) +
                    ", not a whole number " + std::to_string(lo) + " to " + std::to_string(hi) +
                    "; not taken");
  return ok;
}

void Mainclass::readRecord() {
  long long v = 0;
  if (storedWhole("strloc", 1, kLanguages, v)) strloc = static_cast<int>(v);
  checkLanguageRecord();
  if (storedWhole("selectCnt", 1, kSlots, v)) selectCnt = static_cast<double>(v);
  final_refresh();
}

void Mainclass::final_refresh() {
  long long v = 0;
  for (int n = 1; n <= kSlots; ++n) {
    auto i = static_cast<std::size_t>(n);
    if (storedWhole("gameScore" + std::to_string(n), 0, INT_MAX, v))
      gameScore_[i] = static_cast<int>(v);
  }
  for (int n = 1; n <= kSlots; ++n) {
    auto i = static_cast<std::size_t>(n);
    if (storedWhole("timeCount" + std::to_string(n), 0, INT_MAX, v))
      timeCount_[i] = static_cast<int>(v);
  }
}

// The first score and time of every slot enter the store and stay; the count of open level
// buttons only grows.
void Mainclass::incFunc() {
  long long v = 0;
  if (selectCnt < kSlots) {
    // The stored count is taken first, then raised if needed: after level 4 with 4 buttons open, 4
    // < 5 makes it 5. The cap keeps a lev of 7 from giving 8.
    if (storedWhole("selectCnt", 1, kSlots, v)) selectCnt = static_cast<double>(v);
    if (selectCnt < lev + 1) selectCnt = std::min(lev + 1, kSlots);
    if (sharedObj) sharedObj->set("selectCnt", rt::Value(selectCnt));
  }
  for (auto* family : {&gameScore_, &timeCount_}) {
    const char* key = family == &gameScore_ ? "gameScore" : "timeCount";
    for (int n = 1; n <= kSlots; ++n) {
      int& f = (*family)[static_cast<std::size_t>(n)];
      // A zero is left out of the store; once written it would count as the slot's first value and
      // win over later ones.
      if (f <= 0) continue;
      std::string k = key + std::to_string(n);
      // A number already stored replaces the one in memory, so a replay does not change the
      // record.
      if (storedWhole(k, 0, INT_MAX, v)) f = static_cast<int>(v);
      if (sharedObj) sharedObj->set(k, rt::Value(static_cast<std::int64_t>(f)));
    }
  }
  if (sharedObj) sharedObj->flush();
}

// Holds one callback at a time; a new one replaces the last.
void Mainclass::keepReachedEnd(std::function<void()> record) {
  reachedEnd_ = std::move(record);
}

void Mainclass::totalScrCalculation() {
  // Five int values cannot overflow a long long, so the sums are exact and are capped only when
  // stored as int.
  long long score = 0, time = 0;
  for (int n = 1; n <= kLevels; ++n) {
    score += gameScore_[static_cast<std::size_t>(n)];
    time += timeCount_[static_cast<std::size_t>(n)];
  }
  overallScore = static_cast<int>(std::min<long long>(score, INT_MAX));
  overallTime = static_cast<int>(std::min<long long>(time, INT_MAX));
  // A total of 3725 seconds gives "62:05", so mint is "62" and sec is "05".
  std::string t = timeText(overallTime);
  auto colon = t.find(':');
  mint = t.substr(0, colon);
  sec = t.substr(colon + 1);
}

}  // namespace shell
