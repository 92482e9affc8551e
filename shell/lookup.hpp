#pragma once
// The label lookup on one language table: what a key's field ends up holding.
#include <string>
#include <string_view>

namespace shell {

// Scans the table's lines (UTF-8, its byte-order mark dropped, split at LF) for `key`. Each
// line, cut at its first "|", offers the text behind its first key-length characters; the first
// line that begins with the key (and holds it only once) gives the answer, otherwise the offer of
// the last line stands. Characters are counted on the decoded text, never in bytes.
std::string lookupText(std::string_view table, std::string_view key);

}  // namespace shell
