#pragma once
// The label lookup on one language table: what a key's field ends up holding.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace shell {

// A language table decoded once: its lines as characters, each cut at its first "|", and for the
// usual key shape ("IDS_TR_<KEY>=", one "=" at its end) the answer of every such key, so a lookup
// is one hash look-up instead of decoding and scanning the whole table.
class LabelTable {
 public:
  explicit LabelTable(std::string_view bytes);

  // Scans the lines (UTF-8, the byte-order mark dropped, split at LF) for `key`. Each line, cut
  // at its first "|", offers the text behind its first key-length characters; the first line that
  // begins with the key (and holds it only once) gives the answer, otherwise the offer of the last
  // line stands. Characters are counted on the decoded text, never in bytes.
  std::string lookup(std::string_view key) const;

 private:
  std::vector<std::u32string> parts_;                        // every line up to its first "|"
  std::unordered_map<std::u32string, std::string> answers_;  // "…=" key to its text
};

// The same lookup as a plain scan of a table decoded for this call alone.
std::string lookupText(std::string_view table, std::string_view key);

// The decoded form of a table whose bytes live for the whole run (the embedded tables): decoded
// on the first lookup and kept, keyed by where the bytes are.
const LabelTable& decodedTable(std::string_view staticBytes);

}  // namespace shell
