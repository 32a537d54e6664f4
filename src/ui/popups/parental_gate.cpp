#include "src/ui/popups/parental_gate.h"

#include <algorithm>
#include <utility>

#include "engine/core/construction.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/backend.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/platform/strings.h"
#include "src/core/audio/sound_controller.h"
#include "src/ui/popups/back_key_close.h"

namespace Pelkin {
namespace {
constexpr eng::Color kInk = eng::Color::Hex(0x5a3a2a);
constexpr eng::Vec2 kCentre{0.5f, 0.5f};

eng::TextStyle Style(float size) {
  eng::TextStyle s;
  s.size = size;
  s.bold = true;
  s.color = kInk;
  s.outline = eng::Color::White();
  s.outlineWidth = 3;
  return s;
}
}  // namespace

void ParentalGate::Ask(std::string what, std::function<void()> onPassed) {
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
  Ask(std::move(what), [url] { eng::Backend::OpenUrl(url); });
}

void ParentalGate::Build() {
  // Two two-digit numbers: a sum a young child cannot work out, an adult at a glance. Up to 43 + 43,
  // so every answer, right or wrong, has two digits.
  first = eng::Random::RangeInt(11, 43);
  second = eng::Random::RangeInt(11, 43);
  const int sum = first + second;
  // Wrong answers near the right one (so the size of a number gives nothing away), all different.
  std::array<int, kAnswers> values{sum, 0, 0, 0};
  for (int i = 1; i < kAnswers; ++i) {
    int v = 0;
    do {
      v = sum + eng::Random::RangeInt(-12, 12);
    } while (std::find(values.begin(), values.begin() + i, v) != values.begin() + i);
    values[static_cast<size_t>(i)] = v;
  }
  rightIndex = eng::Random::RangeInt(0, kAnswers - 1);
  std::swap(values[0], values[static_cast<size_t>(rightIndex)]);
  answers = values;

  eng::GameObject* root = &gameObject();
  eng::GameObject* dimmer = eng::ui::CreateFullScreenImage(root, eng::Color::Black().WithAlpha(0.6f));
  dimmer->name = "Dimmer";
  dimmer->GetComponent<eng::Image>()->raycastTarget = true;  // nothing below takes touches
  eng::Image* panel = eng::ui::CreateImage(root, "Panel", "art/ui/panel.svg", kCentre, {0, 0}, {1200, 700});
  eng::GameObject* p = &panel->gameObject();
  eng::ui::CreateImage(p, "Icon", "art/ui/parental_gate.svg", kCentre, {0, -250}, {130, 130})->raycastTarget = false;
  eng::ui::CreateText(p, "Title", eng::Tr("gate.title"), Style(52), kCentre, {0, -150}, {1000, 80})
      ->raycastTarget = false;
  eng::ui::CreateText(p, "Question", std::to_string(first) + " + " + std::to_string(second) + " = ?", Style(84),
                      kCentre, {0, -30}, {800, 120})
      ->raycastTarget = false;
  eng::Ref<ParentalGate> self(this);
  int wrong = 0;
  for (int i = 0; i < kAnswers; ++i) {
    const std::string name = i == rightIndex ? std::string("AnswerRight") : "AnswerWrong" + std::to_string(++wrong);
    eng::Button* b = eng::ui::CreateButton(p, name, "art/ui/button_wide.svg", kCentre, {-405.0f + 270.0f * i, 150},
                                           {240, 120});
    eng::ui::CreateText(&b->gameObject(), "Label", std::to_string(answers[static_cast<size_t>(i)]), Style(64), kCentre,
                        {0, -2}, {220, 100})
        ->raycastTarget = false;
    b->onClick.AddListener([self, i] {
      if (ParentalGate* g = self.Get()) g->Choose(i);
    });
  }
  eng::Button* close = eng::ui::CreateButton(p, "Close", "art/ui/button_close.svg", kCentre, {565, -315}, {100, 100});
  close->onClick.AddListener([self] {
    if (ParentalGate* g = self.Get()) g->Close();
  });
  // The back key closes the gate as its close button does, before it reaches the scene below.
  gameObject().AddComponent<BackKeyClose>()->closeButton = close;
}

void ParentalGate::Choose(int index) {
  const bool right = index == rightIndex;
  SoundController::Play(right ? Sounds::ButtonClick : Sounds::ButtonExit);
  if (!right) eng::Log::Info("Parental gate: wrong answer, " + what_ + " not opened");
  Finish(right);
}

void ParentalGate::Close() {
  SoundController::Play(Sounds::ButtonExit);
  eng::Log::Info("Parental gate closed, " + what_ + " not opened");
  Finish(false);
}

void ParentalGate::Finish(bool passed) {
  std::function<void()> onPassed = std::move(onPassed_);
  onPassed_ = nullptr;
  if (instance_.Get() == this) instance_.Reset();
  eng::GameObject::Destroy(&gameObject());
  if (passed && onPassed) onPassed();
}

void ParentalGate::DescribeFields(eng::FieldSink& out) const {
  out.Add("first", first);
  out.Add("second", second);
  out.Add("rightIndex", rightIndex);
  out.Add("what", what_);
}

void ParentalGate::OnDestroy() {
  if (instance_.Get() == this) instance_.Reset();
}

ParentalGate* ParentalGate::Find() { return instance_.Get(); }

void ParentalGate::ResetForTests() {
  if (ParentalGate* g = instance_.Get()) {
    g->onPassed_ = nullptr;
    eng::GameObject::Destroy(&g->gameObject());
  }
  instance_.Reset();
}

}  // namespace Pelkin
