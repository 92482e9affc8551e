// The label slots: a label clip hands in a key through its entry point, and the shell writes
// the label's text into the field that the slot names on the screen now shown. And the language
// box of the title screen, whose pick switches the table and is saved at once.
#include "shell/languages.hpp"
#include "shell/lookup.hpp"
#include "shell/mainclass.hpp"
#include "shell/names.hpp"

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

void Mainclass::locText(const rt::ClipPtr& field, const std::string& text, int, bool,
                        const std::string&, bool) {
  if (field) field->text = text;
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

// Every filled slot, in slot order, from the table of the current language. A slot whose field
// is not on this screen (a label that handed in its key just as its screen was left) is skipped.
// The tables are decoded once, on their first lookup: each hand-in reruns every slot.
void Mainclass::getLanguage() {
  if (strloc < 1 || strloc > kLanguages)
    return runtime().trace("shell: no language table " + std::to_string(strloc) +
                           "; the labels keep their texts");
  const LabelTable& table = decodedTable(byteAarray[static_cast<std::size_t>(strloc)]);
  for (int s = 1; s <= kLabelSlots; ++s) {
    const auto& key = getstring[static_cast<std::size_t>(s)];
    if (!key) continue;
    const std::vector<std::string> paths = slotFields(s);
    if (paths.empty()) continue;
    const std::string text = table.lookup(*key);
    for (const std::string& path : paths) {
      rt::ClipPtr field;
      if (path.rfind("bgClip.", 0) == 0)
        field = bgClip_ ? bgClip_->findPath(path.substr(7)) : nullptr;
      else
        field = findPath(path);
      if (field)
        locText(field, text, 20, true, "caseUp");
      else
        runtime().trace("shell: label slot " + std::to_string(s) + " has no field " + path +
                        " here");
    }
  }
}

// ---- the language box ----

// The frame of the flag clip that shows a language: the frame carrying its flag label.
int Mainclass::flagFrame(int language) const {
  const auto& flag = kLanguageList[static_cast<std::size_t>(language)].flag;
  if (const rt::Symbol* doc = symbol())
    for (const rt::Placement& p : doc->children)
      if (p.name == "combobox" && p.symbol)
        for (const rt::Placement& f : p.symbol->children)
          if (f.name == "flag" && f.symbol)
            if (int n = f.symbol->frameOfLabel(flag); n > 0) return n;
  return language;
}

void Mainclass::startfunloc() {
  auto box = child("combobox");
  auto list = child("langbox");
  box->child("txt")->text = std::string(kLanguageList[1].name);
  box->child("flag")->gotoAndStop(kLanguageList[1].flag);
  if (loc1) {
    box->child("txt")->text = *loc1;
    if (loc2) box->child("flag")->gotoAndStop(*loc2);
  }
  list->visible = false;
  box->buttonMode = true;
  for (const auto& c : {box, list}) {
    c->on(rt::EventType::Over, rt::ListenerKey(this, "over_fun"),
          [this](rt::Event&) { over_fun(); });
    c->on(rt::EventType::Out, rt::ListenerKey(this, "out_fun"), [this](rt::Event&) { out_fun(); });
  }
  for (int i = 1; i <= kLanguages; ++i) {
    const Language& lang = kLanguageList[static_cast<std::size_t>(i)];
    auto entry = list->child("lb" + std::to_string(i));
    entry->child("txt")->text = std::string(lang.name);
    entry->child("flag")->gotoAndStop(lang.flag);
    entry->on(rt::EventType::MouseDown, rt::ListenerKey(this, "click_fun"),
              [this](rt::Event& e) { click_fun(e); });
  }
}

void Mainclass::over_fun() {
  if (auto list = find("langbox")) list->visible = true;
}

void Mainclass::out_fun() {
  if (auto list = find("langbox")) list->visible = false;
}

// Only a press on an entry's name picks: its flag and its background change nothing.
void Mainclass::click_fun(rt::Event& e) {
  rt::ClipPtr entry = e.currentTarget;
  if (!entry) return;
  auto txt = entry->find("txt");
  if (!txt || e.target != txt) return;
  auto n = numberAfter(entry->name(), "lb", 1, kLanguages);
  if (!n) return;
  strloc = *n;
  loc1 = txt->text;
  auto flag = entry->find("flag");
  loc2 = flag ? flag->currentFrame() : flagFrame(*n);
  auto box = child("combobox");
  box->child("txt")->text = *loc1;
  box->child("flag")->gotoAndStop(*loc2);
  getLanguage();
  loadcook();
  child("langbox")->visible = false;
}

void Mainclass::loadcook() {
  if (!sharedObj) return;
  sharedObj->set("strloc", rt::Value(static_cast<std::int64_t>(strloc)));
  if (loc1) sharedObj->set("loc1", rt::Value(*loc1));
  if (loc2) sharedObj->set("loc2", rt::Value(static_cast<std::int64_t>(*loc2)));
  sharedObj->flush();
}

// The box shows the stored name and flag as they are, even where they name another language
// than the labels speak: the player chose them. Only a value the box cannot show gives way, to
// the name or the flag of the language the labels come from.
void Mainclass::checkLanguageRecord() {
  if (!sharedObj) return;
  const Language& spoken = kLanguageList[static_cast<std::size_t>(strloc)];
  if (sharedObj->has("loc1")) {
    rt::Value t = sharedObj->get("loc1");
    if (auto s = std::get_if<std::string>(&t)) {
      loc1 = *s;
    } else {
      loc1 = std::string(spoken.name);
      runtime().trace("save record: 'loc1' holds " + rt::formatValue(t) +
                      ", not a text; showing '" + *loc1 + "'");
    }
  }
  if (sharedObj->has("loc2")) {
    long long v = 0;
    if (storedWhole("loc2", 1, kLanguages, v)) {
      loc2 = static_cast<int>(v);
    } else {
      loc2 = flagFrame(strloc);
      runtime().trace("save record: showing flag frame " + std::to_string(*loc2) + " for 'loc2'");
    }
  }
}

}  // namespace shell
