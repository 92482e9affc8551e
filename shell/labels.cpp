// The label slots: a label clip hands in a key through its entry point, and the shell writes
// the label's text into the field that the slot names on the screen now shown.
#include "shell/mainclass.hpp"

namespace shell {

void Mainclass::referstring() {
  for (int s = 1; s <= kLabelSlots; ++s)
    if (s < 3 || s > 5) getstring[static_cast<std::size_t>(s)].reset();
}

void Mainclass::locText(int slot, const std::string& key) {
  if (slot < 1 || slot > kLabelSlots)
    return runtime().trace("shell: no label slot " + std::to_string(slot));
  getstring[static_cast<std::size_t>(slot)] = key;
  getLanguage();
}

// The fields of a slot on the current screen (none for slot 15, nor for 14 off the score page).
std::vector<std::string> Mainclass::slotFields(int slot) const {
  const std::string screen = currentLabel();
  const bool game = screen == "addlevel", escape = screen == "escapepage",
             score = screen == "scorepage";
  auto button = [](int n, const char* part) {
    return "coml.comlevel.levl" + std::to_string(n) + "." + part + ".txt";
  };
  switch (slot) {
    case 1:
      return {game ? "optionsPanel.levelSelectBtn.txt" : "play_btn.txt"};
    case 2:
      return {"more_btn.txt"};
    case 3:
      return {"gamesClose_mc.aru.txt"};
    case 4:
      return {"gamesClose_mc.yes_btn.txt"};
    case 5:
      return {"gamesClose_mc.no_btn.txt"};
    case 6:
      return {"lve.txt"};
    case 7:
      return {game ? "optionsPanel.menuBtn.txt" : button(1, "level")};
    case 8:
      return {game ? "optionsPanel.walk_mc.txt" : button(2, "level")};
    case 9:
      return {game ? "optionsPanel.sound.txt" : button(3, "level")};
    case 10:
      return {escape ? "well.txt" : score ? "overall.txt" : button(4, "level")};
    case 11:
      return {escape ? "rate_mc.txt" : score ? "gamesc.txt" : button(5, "level")};
    case 12:
      return {escape ? "nextbtnn.txt" : score ? "backbtnn.txt" : button(6, "level")};
    case 13:
      return {score ? "newlevel_mc.txt" : button(7, "level")};
    case 14:
      return score ? std::vector<std::string>{"Again_btn.txt"} : std::vector<std::string>{};
    case 16:
      return {button(6, "comi"), button(7, "comi")};
    case 17:
      return {"options.txt"};
    case 18:
      return {"bgClip.levelCompleted.txt"};
    default:
      return {};
  }
}

// Until the language tables are read, a filled slot shows its key.
void Mainclass::getLanguage() {
  for (int s = 1; s <= kLabelSlots; ++s) {
    const auto& key = getstring[static_cast<std::size_t>(s)];
    if (!key) continue;
    for (const std::string& path : slotFields(s)) {
      rt::ClipPtr field;
      if (path.rfind("bgClip.", 0) == 0)
        field = bgClip_ ? bgClip_->findPath(path.substr(7)) : nullptr;
      else
        field = findPath(path);
      if (field)
        field->text = *key;
      else
        runtime().trace("shell: label slot " + std::to_string(s) + " has no field " + path +
                        " here");
    }
  }
}

}  // namespace shell
