#pragma once
// The document object: the seven screens of the game, the play timers and scores, the save
// record, the label slots, the music, the ads, the rate prompt and the exit confirmation.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/runtime.hpp"
#include "shell/config.hpp"
#include "shell/face.hpp"

namespace shell {

class Mainclass : public rt::Clip, public Shell {
 public:
  static constexpr int kSlots = 7;  // timer and score slots; 1 to 5 are the levels
  static constexpr int kLevels = 5;
  static constexpr int kLabelSlots = 18;  // entry points locText1 … locText18
  static constexpr int kLanguages = 22;

  void construct() override;
  void describe(rt::MemberTable& m) override;

  // Shell
  rt::ClipPtr bgClip() const override { return bgClip_; }
  rt::ClipPtr ophide() const override;
  rt::ClipPtr options() const override;
  void startPlayTimer(int n) override;
  void stopPlayTimer(int n) override;
  int timeCount(int n) const override;
  int gameScore(int n) const override;
  void interAdFun() override;
  void scoreFunc(int n) override;
  void incFunc() override;
  void keepReachedEnd(std::function<void()> record) override;
  void gotoScreen(const std::string& label) override;
  void locText(int slot, const std::string& key) override;
  using Shell::locText;
  // Writes `text` into `field` as it is: the size, the flags and the case mode change nothing.
  void locText(const rt::ClipPtr& field, const std::string& text, int size = 3, bool embed = true,
               const std::string& caseMode = "caseNo", bool wrap = true);

 private:
  // Screens (frame scripts) and their moves
  void arrive();
  void stageSetup();
  void titleScreen();
  void levelStrip();
  void gameScreen();
  void congratulationPage();
  void scorePage();
  void playfun();
  void nextfunction();
  void prevlevelfun();
  void slideToPage(int page);
  void showArrowsFor(int page);
  void levelSelected(rt::Event& e);
  void againfunc();
  rt::Handle screenAfter(double ms, std::function<void()> fn);

  // Game screen and options panel
  void startFunc();
  void leaveLevel();
  void optionsFunc();
  void closeOptionsPanel();
  void menuFunc();
  void optionsLevSel();
  void muteFunc();
  void walkFun();
  void hideStopPanel();

  // Timers, scores and the save record
  void timerFunc(int n);
  void readRecord();
  void final_refresh();
  void totalScrCalculation();
  bool storedWhole(const std::string& key, long long lo, long long hi, long long& out) const;

  // Label slots and the language box
  void referstring();
  void getLanguage();
  std::vector<std::string> slotFields(int slot) const;
  void startfunloc();
  void over_fun();
  void out_fun();
  void click_fun(rt::Event& e);
  void loadcook();
  int flagFrame(int language) const;
  void checkLanguageRecord();

  // More-games panel
  void wireMoreGames();
  void decorefun();

  // Ads, prompt, device events
  void mainAdCallFun();
  void adCallFun();
  void startIdleTick();
  void onActivate();
  void onDeactivate();
  void handleActivate();
  void rateFun();
  void rateCallFun();
  void removeEventFun();
  void handleKeys(rt::Event& e);
  void yesFunclose1();
  void noFunclose1();
  void playMusic();
  void stopAllSound();

  // Fields, at their values at creation
  int lev = 2;
  double selectCnt = 4;
  bool selvar = false;
  std::vector<bool> hfj = std::vector<bool>(4, false);  // hfj1 … hfj3
  bool pauseSoundVar = false, soundVar = false;
  rt::ClipPtr bgClip_;
  std::vector<rt::Handle> tId = std::vector<rt::Handle>(kSlots + 1, 0);
  std::vector<int> timeCount_ = std::vector<int>(kSlots + 1, 0);
  std::vector<int> gameScore_ = std::vector<int>(kSlots + 1, 0);
  int overallScore = 0, overallTime = 0;
  std::optional<std::string> mint, sec;
  // minN, secN: slot N's count as minutes and seconds texts, kept by its tick, shown nowhere
  std::vector<std::optional<std::string>> minN =
      std::vector<std::optional<std::string>>(kSlots + 1);
  std::vector<std::optional<std::string>> secN =
      std::vector<std::optional<std::string>>(kSlots + 1);
  std::shared_ptr<rt::Store> sharedObj;
  int strloc = 1;
  std::optional<std::string> loc1;
  std::optional<int> loc2;
  std::vector<std::string_view> byteAarray = std::vector<std::string_view>(kLanguages + 1);
  std::vector<std::optional<std::string>> getstring =
      std::vector<std::optional<std::string>>(kLabelSlots + 1);
  rt::Handle adId = 0;
  int adCnt = 0;
  bool adDisplay = false, adTimer = false, adCallVar = false;
  static constexpr const char* bgmObj = "bgSound";

  // Bookkeeping of this implementation
  Config config_;
  bool stageReady_ = false;
  rt::OwnerPtr levelOwner_;  // owns everything the current level scheduled
  int levelSlot_ = 0;        // the slot of the level in bgClip while it is on the game screen
  std::array<bool, kSlots + 1> inPlay_{};  // the level of a slot has started and not yet ended
  std::vector<rt::Handle> screenDelays_;   // delays that belong to the screen now shown
  rt::Handle fadeTween_ = 0;               // the exit confirmation's fade after "no"
  std::function<void()> reachedEnd_;       // records the end the current level reached, once
};

}  // namespace shell
