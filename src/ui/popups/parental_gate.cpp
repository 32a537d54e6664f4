/*
 * Builds a modal sum question with a keypad in code and runs a stored callback only when the typed
 * digits match the sum. A request replaces the gate that is up, then builds a new one under its
 * own root object. Key presses collect in one string, the last digit triggers the check, and a
 * wrong answer starts a countdown that the per-frame update runs down before clearing the entry.
 * The remaining pause decides whether keys are accepted and what the message and colours show, so
 * it is set before the display is refreshed. Every ending goes through the same closing step,
 * which gives up the shared instance before the callback runs.
 */
#include "src/ui/popups/parental_gate.h"

#include <cmath>
#include <tuple>
#include <utility>

#include "engine/core/construction.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/backend.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "src/core/audio/sound_controller.h"
#include "src/ui/popups/back_key_close.h"

namespace Pelkin {
namespace {
// Every text the gate shows, in one place for the language tables.
namespace GateTexts {
constexpr const char* kTitle = "Grown-ups only / 请家长操作";
constexpr const char* kPrompt = "Type the answer / 请输入答案";
std::string WrongAnswer(int seconds) {
  return "Not right. Try again in " + std::to_string(seconds) + " s\n答案不对，" + std::to_string(seconds) + " 秒后再试";
}
}  // namespace GateTexts

constexpr eng::Color kInk = eng::Color::Hex(0x5a3a2a);
constexpr eng::Color kWrongInk = eng::Color::Hex(0xc0392b);
constexpr eng::Vec2 kCentre{0.5f, 0.5f};
// The delete key takes the index after the digits 0 to 9, so one loop builds all eleven keys and
// the same number indexes keys_.
constexpr int kDeleteKey = 10;
// The question and the entry on the panel's left, the keypad on its right.
constexpr float kLeftColumnX = -270;
constexpr eng::Vec2 kKeypadCentre{300, 30};
constexpr eng::Vec2 kKeySize{130, 110};
constexpr eng::Vec2 kKeyPitch{140, 118};

eng::TextStyle Style(float size, eng::Color color = kInk) {
  eng::TextStyle s;
  s.size = size;
  s.bold = true;
  s.color = color;
  s.outline = eng::Color::White();
  s.outlineWidth = 3;
  return s;
}

// A sum a young child cannot work out and cannot hit by tapping one key over and over: three
// digits, never all the same.
std::pair<int, int> DrawQuestion() {
  while (true) {
    // The sum lies between 100 + 11 = 111 and at most 799 + 99 = 898, so it fills exactly the
    // kDigits slots. Wider ranges could give a fourth digit that can't be typed.
    const int a = eng::Random::RangeInt(100, 799);
    const int b = eng::Random::RangeInt(11, 99);
    // Three equal digits are exactly the multiples of 111 in this range: 123 + 99 = 222 is drawn
    // again, 123 + 98 = 221 is kept.
    if ((a + b) % 111 != 0) return {a, b};
  }
}
}  // namespace

void ParentalGate::Ask(std::string what, std::function<void()> onPassed) {
  // The old gate is finished as not passed before the new one exists, so its callback is dropped
  // and instance_ is free for the replacement.
  if (ParentalGate* open = instance_.Get()) open->Finish(false);
  ParentalGate* gate = nullptr;
  {
    eng::Construction scope;
    eng::GameObject* root = eng::ui::CreateCanvas("ParentalGate", kSortingOrder);
    eng::GameObject::DontDestroyOnLoad(root);
    gate = root->AddComponent<ParentalGate>();
    gate->what_ = std::move(what);
    gate->onPassed_ = std::move(onPassed);
    gate->Build();
  }
  instance_ = gate;
  eng::Log::Info("Parental gate shown for " + gate->what_);
}

void ParentalGate::OpenUrl(const std::string& url, std::string what) {
  // An address that would be refused anyway asks nobody: refused (and logged) at once.
  if (!eng::Backend::IsWebAddress(url)) {
    eng::Backend::OpenUrl(url);
    return;
  }
  // The address is captured by value because the answer comes long after this call has returned.
  Ask(std::move(what), [url] { eng::Backend::OpenUrl(url); });
}

void ParentalGate::Build() {
  // The question must be drawn before the panel is built, since its text is written once below and
  // not refreshed later.
  std::tie(first, second) = DrawQuestion();

  eng::GameObject* root = &gameObject();
  eng::GameObject* dimmer = eng::ui::CreateFullScreenImage(root, eng::Color::Black().WithAlpha(0.6f));
  dimmer->name = "Dimmer";
  dimmer->GetComponent<eng::Image>()->raycastTarget = true;  // nothing below takes touches
  eng::Image* panel = eng::ui::CreateImage(root, "Panel", "art/ui/panel.svg", kCentre, {0, 0}, {1200, 700});
  eng::GameObject* p = &panel->gameObject();
  eng::ui::CreateImage(p, "Icon", "art/ui/parental_gate.svg", kCentre, {kLeftColumnX, -240}, {110, 110})
      ->raycastTarget = false;
  eng::ui::CreateText(p, "Title", GateTexts::kTitle, Style(46), kCentre, {kLeftColumnX, -150}, {640, 70})
      ->raycastTarget = false;
  eng::ui::CreateText(p, "Question", std::to_string(first) + " + " + std::to_string(second) + " = ?", Style(84),
                      kCentre, {kLeftColumnX, -40}, {640, 120})
      ->raycastTarget = false;

  // A fully transparent image that only groups the slots and takes no touches.
  eng::Image* entry = eng::ui::CreateImage(p, "Entry", "", kCentre, {kLeftColumnX, 100}, {360, 120});
  entry->color = eng::Color::White().WithAlpha(0);
  entry->raycastTarget = false;
  for (int i = 0; i < kDigits; ++i) {
    // The middle slot sits at the centre: i = 0, 1, 2 gives x = -120, 0, 120.
    eng::Image* slot = eng::ui::CreateImage(&entry->gameObject(), "Slot" + std::to_string(i), "art/ui/entry_slot.svg",
                                            kCentre, {120.0f * static_cast<float>(i - 1), 0}, {100, 116});
    slot->raycastTarget = false;
    digits_[static_cast<size_t>(i)] =
        eng::ui::CreateText(&slot->gameObject(), "Digit", "", Style(76), kCentre, {0, -2}, {100, 110});
    digits_[static_cast<size_t>(i)]->raycastTarget = false;
  }
  eng::TextStyle messageStyle = Style(34);
  messageStyle.wrap = true;
  message_ = eng::ui::CreateText(p, "Message", GateTexts::kPrompt, messageStyle, kCentre, {kLeftColumnX, 235},
                                 {640, 100});
  message_->raycastTarget = false;

  BuildKeypad(p);
  // The listeners hold a Ref instead of a bare pointer, so a press arriving after the gate is gone
  // finds null and does nothing.
  eng::Ref<ParentalGate> self(this);
  eng::Button* close = eng::ui::CreateButton(p, "Close", "art/ui/button_close.svg", kCentre, {565, -315}, {100, 100});
  close->onClick.AddListener([self] {
    if (ParentalGate* g = self.Get()) g->Close();
  });
  // The back key closes the gate as its close button does, before it reaches the scene below.
  gameObject().AddComponent<BackKeyClose>()->closeButton = close;
}

void ParentalGate::BuildKeypad(eng::GameObject* panel) {
  eng::Image* pad = eng::ui::CreateImage(panel, "Keypad", "", kCentre, kKeypadCentre,
                                         {3 * kKeyPitch.x, 4 * kKeyPitch.y});
  pad->color = eng::Color::White().WithAlpha(0);
  pad->raycastTarget = false;
  // A phone's layout: 1 2 3 / 4 5 6 / 7 8 9 / delete 0.
  auto place = [](int column, int row) {
    // Centres three columns and four rows on the pad, with y growing downwards: column 0, row 2
    // gives (-140, 59).
    return eng::Vec2{kKeyPitch.x * static_cast<float>(column - 1), kKeyPitch.y * (static_cast<float>(row) - 1.5f)};
  };
  eng::Ref<ParentalGate> self(this);
  for (int key = 0; key <= kDeleteKey; ++key) {
    const bool del = key == kDeleteKey;
    // Keys 1 to 9 fill the rows from the left: key 6 gives column 5 % 3 = 2 and row 5 / 3 = 1.
    // Zero is placed by hand in the middle of the last row, since the formula doesn't hold for it.
    const eng::Vec2 pos = del ? place(0, 3) : key == 0 ? place(1, 3) : place((key - 1) % 3, (key - 1) / 3);
    eng::Button* b = eng::ui::CreateButton(&pad->gameObject(), del ? std::string("KeyDelete") : "Key" + std::to_string(key),
                                           "art/ui/key.svg", kCentre, pos, kKeySize);
    if (del)
      eng::ui::CreateImage(&b->gameObject(), "Icon", "art/ui/icon_delete.svg", kCentre, {0, -4}, {72, 48})
          ->raycastTarget = false;
    else
      eng::ui::CreateText(&b->gameObject(), "Label", std::to_string(key), Style(64), kCentre, {0, -6}, {120, 100})
          ->raycastTarget = false;
    b->onClick.AddListener([self, key] {
      ParentalGate* g = self.Get();
      if (!g) return;
      if (key == kDeleteKey)
        g->DeleteDigit();
      else
        g->PressDigit(key);
    });
    keys_[static_cast<size_t>(key)] = b;
  }
}

void ParentalGate::PressDigit(int digit) {
  // Input is also refused here while paused, so a direct call can't get past the lock that
  // SetKeysLocked puts on the buttons.
  if (paused() || digit < 0 || digit > 9 || static_cast<int>(typed.size()) >= kDigits) return;
  SoundController::Play(Sounds::ButtonClick);
  typed += static_cast<char>('0' + digit);
  Refresh();
  // The check comes last, after the third digit is drawn, because it may finish the gate.
  if (static_cast<int>(typed.size()) == kDigits) CheckAnswer();
}

void ParentalGate::DeleteDigit() {
  if (paused() || typed.empty()) return;
  SoundController::Play(Sounds::ButtonClick);
  typed.pop_back();
  Refresh();
}

void ParentalGate::CheckAnswer() {
  // Comparing as text is exact because the sum has no leading zero: "045" never equals an answer.
  if (typed == std::to_string(answer())) {
    Finish(true);
    return;
  }
  SoundController::Play(Sounds::ButtonExit);
  // The count lasts for the whole life of the gate; neither the pause nor a deleted digit resets
  // it. The third wrong answer closes the gate at once, without a pause.
  ++wrongAnswers;
  if (wrongAnswers >= kMaxTries) {
    eng::Log::Info("Parental gate: " + std::to_string(kMaxTries) + " wrong answers, " + what_ + " not opened");
    Finish(false);
    return;
  }
  eng::Log::Info("Parental gate: wrong answer, keys locked for " +
                 std::to_string(static_cast<int>(kWrongPauseSeconds)) + " s");
  // Must be set before Refresh, which reads paused() to pick the wrong-answer text and colour.
  pauseLeft = kWrongPauseSeconds;
  SetKeysLocked(true);
  Refresh();
}

void ParentalGate::Update() {
  if (!paused()) return;
  pauseLeft -= eng::Time::deltaTime;
  if (pauseLeft <= 0) {
    pauseLeft = 0;
    // The wrong digits stay visible in the warning colour during the pause and are cleared only
    // when it ends, leaving the entry empty for the next try.
    typed.clear();
    SetKeysLocked(false);
  }
  // Runs on each paused frame to count the seconds down, and on the frame the pause ends to bring
  // back the prompt and the normal ink.
  Refresh();
}

void ParentalGate::SetKeysLocked(bool locked) {
  for (const auto& key : keys_)
    if (eng::Button* b = key.Get()) b->interactable = !locked;
}

void ParentalGate::Refresh() {
  for (int i = 0; i < kDigits; ++i)
    if (eng::Text* t = digits_[static_cast<size_t>(i)].Get()) {
      t->text = i < static_cast<int>(typed.size()) ? std::string(1, typed[static_cast<size_t>(i)]) : "";
      t->style.color = paused() ? kWrongInk : kInk;
    }
  if (eng::Text* m = message_.Get()) {
    // Rounding up keeps the countdown from showing 0 while the keys are still locked: 4.2 s left
    // reads 5, 0.3 s reads 1.
    m->text = paused() ? GateTexts::WrongAnswer(static_cast<int>(std::ceil(pauseLeft))) : GateTexts::kPrompt;
    m->style.color = paused() ? kWrongInk : kInk;
  }
}

void ParentalGate::Close() {
  SoundController::Play(Sounds::ButtonExit);
  eng::Log::Info("Parental gate closed, " + what_ + " not opened");
  Finish(false);
}

void ParentalGate::Finish(bool passed) {
  if (passed) SoundController::Play(Sounds::ButtonClick);
  // The callback is moved into a local so that it outlives the gate's fields, and the member is
  // emptied so that a second call can't run it again.
  std::function<void()> onPassed = std::move(onPassed_);
  onPassed_ = nullptr;
  // Cleared before the callback runs, so a callback that asks for another gate doesn't find this
  // one and finish it again.
  if (instance_.Get() == this) instance_.Reset();
  eng::GameObject::Destroy(&gameObject());
  if (passed && onPassed) onPassed();
}

void ParentalGate::DescribeFields(eng::FieldSink& out) const {
  out.Add("first", first);
  out.Add("second", second);
  out.Add("typed", typed);
  out.Add("wrongAnswers", wrongAnswers);
  out.Add("pauseLeft", pauseLeft);
  out.Add("what", what_);
}

void ParentalGate::OnDestroy() {
  // Covers a gate destroyed without Finish. The comparison keeps an old gate's destruction from
  // clearing a newer gate that has already taken its place.
  if (instance_.Get() == this) instance_.Reset();
}

ParentalGate* ParentalGate::Find() { return instance_.Get(); }

void ParentalGate::ResetForTests() {
  if (ParentalGate* g = instance_.Get()) {
    // The callback is dropped without being run, and no sound is played.
    g->onPassed_ = nullptr;
    eng::GameObject::Destroy(&g->gameObject());
  }
  instance_.Reset();
}

}  // namespace Pelkin
