/*
 * Lists what can be spawned as rows of buttons and puts the chosen one in the room. Create builds
 * the hidden panel once, and each Open has Fill rebuild entries_ and the rows from Entries. A row
 * carries only its index into entries_, so the two must stay in the same order while the rows
 * exist. Spawn closes the panel and hands the entry to World, except that grown animals go through
 * SpawnAdult; SpawnByName takes the same path without a row.
 */
#include "src/ui/dev/dev_spawn_panel.h"

#include <string>

#include "engine/core/construction.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "src/animals/animal_behaviour.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"
#include "src/ui/popups/back_key_close.h"

namespace Pelkin {
namespace {
// Rows repeat every 122 units, so the viewport, 780 high, shows six whole rows and part of a
// seventh.
constexpr float kRowHeight = 110, kRowGap = 12, kListWidth = 600, kListHeight = 900;
constexpr eng::Color kInk = eng::Color::Hex(0x5a3a2a);

}  // namespace

// The order is eggs, adults, toys, beds, then the matching machine. An entry whose template does
// not exist is left out, so a position in the result says nothing about the kind; read that from
// the SpawnData. Without a World the default template names are used.
std::vector<SpawnData> DevSpawnPanel::Entries(const std::string& eggTemplate) {
  std::vector<SpawnData> out;
  // Starts at 1, so the animal type with value 0 is not offered.
  for (int k = 1; k < kAnimalTypeCount; ++k) {
    SpawnData d;
    d.spawnType = SpawnType::Animal;
    d.animalType = static_cast<AnimalTypes>(k);
    d.templateName = eggTemplate;
    d.name = "Egg: " + std::string(AnimalTypeName(d.animalType));
    if (eng::Templates::Exists(d.templateName)) out.push_back(d);
  }
  const std::string adultTemplate = World::instance ? World::instance->templateAnimal : RoomDefaults::kTemplateAnimal;
  for (int k = 1; k < kAnimalTypeCount; ++k) {
    SpawnData d;
    d.spawnType = SpawnType::Animal;
    d.animalType = static_cast<AnimalTypes>(k);
    d.templateName = adultTemplate;
    d.name = "Adult: " + std::string(AnimalTypeName(d.animalType));
    if (eng::Templates::Exists(d.templateName)) out.push_back(d);
  }
  const World* w = World::instance;
  const std::vector<std::string> toyTemplates = w ? w->templatesToys : World::ToyTemplateNames();
  const std::vector<std::string> bedTemplates = w ? w->templatesBeds : World::BedTemplateNames();
  // The toy's value is also its index into the template list, so that list must be in ToyType
  // order: 4 gives toyTemplates[4] and the name "Toy: Slide". A shorter list just ends the loop
  // early.
  for (int t = 0; t < kToyTypeCount && t < static_cast<int>(toyTemplates.size()); ++t) {
    SpawnData d;
    d.spawnType = SpawnType::Toy;
    d.toyType = static_cast<ToyType>(t);
    d.templateName = toyTemplates[static_cast<size_t>(t)];
    d.name = "Toy: " + std::string(ToyTypeName(d.toyType));
    if (eng::Templates::Exists(d.templateName)) out.push_back(d);
  }
  for (int b = 0; b < World::kBedKinds && b < static_cast<int>(bedTemplates.size()); ++b) {
    SpawnData d;
    d.spawnType = SpawnType::Bed;
    d.bedType = b;
    d.templateName = bedTemplates[static_cast<size_t>(b)];
    d.name = "Bed " + std::to_string(b);
    if (eng::Templates::Exists(d.templateName)) out.push_back(d);
  }
  SpawnData machine;
  machine.spawnType = SpawnType::MatchingMachine;
  machine.templateName = w ? w->templateMatchingMachine : RoomDefaults::kTemplateMatchingMachine;
  machine.name = "MatchingMachine";
  if (eng::Templates::Exists(machine.templateName)) out.push_back(machine);
  return out;
}

// Builds everything once and leaves the list empty for Fill. The listeners on the panel's own
// buttons hold an eng::Ref and test it before use, so they do not rely on the panel outliving
// them.
DevSpawnPanel* DevSpawnPanel::Create(eng::GameObject* canvas, eng::GameObject* buttons) {
  eng::Construction scope;
  eng::GameObject* root = eng::ui::CreateFullScreenImage(canvas, eng::Color(0, 0, 0, 0.35f));
  root->name = "DevSpawnPanel";
  root->GetComponent<eng::Image>()->raycastTarget = true;  // the room below takes no touches
  auto* panel = root->AddComponent<DevSpawnPanel>();

  eng::Image* frame = eng::ui::CreateImage(root, "Frame", "art/ui/panel_list.svg", {0.5f, 0.5f}, {0, 0},
                                           {kListWidth, kListHeight});
  eng::Image* viewport = eng::ui::CreateImage(&frame->gameObject(), "Viewport", "", {0.5f, 0.5f}, {0, 20},
                                              {kListWidth - 40, kListHeight - 120});
  // Invisible through its zero alpha, yet still there to catch the drags.
  viewport->color = eng::Color(1, 1, 1, 0);
  viewport->raycastTarget = true;  // drags anywhere in the list scroll it
  viewport->gameObject().AddComponent<eng::RectMask>();
  eng::GameObject* content = eng::GameObject::Create("Content", &viewport->gameObject());
  auto* contentRect = content->AddComponent<eng::RectTransform>();
  // Anchor and pivot share the top edge, so the content grows downwards when Fill sets its height.
  contentRect->anchorMin = contentRect->anchorMax = {0.5f, 0};
  contentRect->pivot = {0.5f, 0};
  auto* scroll = viewport->gameObject().AddComponent<eng::ScrollRect>();
  scroll->horizontal = false;
  scroll->content = contentRect;
  panel->content_ = content;

  eng::Button* close = eng::ui::CreateButton(&frame->gameObject(), "Close", "art/ui/button_close.svg", {1, 0},
                                             {-30, 30}, {90, 90});
  eng::Ref<DevSpawnPanel> self(panel);
  close->onClick.AddListener([self] {
    if (DevSpawnPanel* p = self.Get()) p->Close();
  });
  root->AddComponent<BackKeyClose>()->closeButton = close;
  root->SetActive(false);

  // Sits under buttons and not under the panel's root, so hiding the panel does not hide the
  // button that opens it.
  eng::Button* open = eng::ui::CreateButton(buttons, "DevSpawnButton", "art/ui/button_round.svg", {1, 0}, {-100, 260},
                                            {140, 140});
  eng::TextStyle plus;
  plus.size = 90;
  plus.bold = true;
  plus.color = kInk;
  eng::ui::CreateText(&open->gameObject(), "Label", "+", plus, {0.5f, 0.5f}, {0, -6}, {120, 120})->raycastTarget = false;
  open->onClick.AddListener([] {
    if (World* w = World::instance) w->ShopFake();
  });
  return panel;
}

void DevSpawnPanel::Toggle() {
  if (gameObject().activeSelf()) Close();
  else Open();
}

// The rows are filled in before the panel is shown. The popupActive flag set here is cleared by
// Close, so hiding the object in another way would leave it set.
void DevSpawnPanel::Open() {
  SoundController::Play(Sounds::ButtonClick);
  Fill();
  gameObject().SetActive(true);
  if (World::instance) World::instance->popupActive = true;
}

void DevSpawnPanel::Close() {
  SoundController::Play(Sounds::ButtonExit);
  gameObject().SetActive(false);
  if (World::instance) World::instance->popupActive = false;
}

// An index past the end is ignored. The panel closes before the animal checks, so it also closes
// when a second animal of a kind is refused.
void DevSpawnPanel::Spawn(size_t index) {
  if (index >= entries_.size()) return;
  // A copy, so what follows does not depend on entries_ staying as it is.
  const SpawnData data = entries_[index];
  Close();
  World* w = World::instance;
  if (!w) return;
  // Eggs and adults share SpawnType::Animal; only the template name tells them apart.
  if (data.spawnType == SpawnType::Animal && data.templateName == w->templateAnimal) {
    SpawnAdult(data.animalType);
    return;
  }
  // Each kind lives here once: a second egg would take over the kind's "Number" key and the
  // first one would be lost at the next restore.
  if (data.spawnType == SpawnType::Animal && RefuseSecond(data.animalType)) return;
  w->SpawnObject(data);
}

// Needs the full entry name, such as "Toy: Slide", and rebuilds entries_ first, so it works before
// the panel was ever opened. True means the name was found; Spawn may still refuse the animal.
bool DevSpawnPanel::SpawnByName(const std::string& name) {
  entries_ = Entries(World::instance ? World::instance->templateAnimalBaby : RoomDefaults::kTemplateAnimalBaby);
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) {
      Spawn(i);
      return true;
    }
  return false;
}

// Also false when there is no World, so a caller that goes on to use one has to test for it
// itself.
bool DevSpawnPanel::RefuseSecond(AnimalTypes kind) {
  const World* w = World::instance;
  if (!w || !w->AnimalExists(kind)) return false;
  eng::Log::Info("Dev spawn: a " + std::string(AnimalTypeName(kind)) +
                 " is already in the room; each kind lives here once");
  return true;
}

// The saved number and life stage are written before the animal is created, and a refused kind
// returns before any key is touched.
void DevSpawnPanel::SpawnAdult(AnimalTypes kind) {
  World* w = World::instance;
  if (!w) return;
  if (RefuseSecond(kind)) return;
  const std::string name(AnimalTypeName(kind));
  // A new animal of the kind, as the creating paths number it, stored as grown up.
  const int id = w->animalId;
  // The id was read first, so the animal gets the current number and the next one gets a new one.
  w->AdvanceAnimalId();
  SavedData::SetInt(name + "Number", id);
  SavedData::SetInt(name, static_cast<int>(AnimalLifeTypes::Adult));
  // Level with the camera, or at x = 0 when there is none; the height then follows from the depth.
  const float x = w->gameCamera ? w->gameCamera->transform().position().x : 0;
  constexpr float kDepth = 1.5f;
  w->CreateGrownAnimal(kind, AnimalLifeTypes::Adult, {x, w->GetYFromZ(kDepth), kDepth});
  // A grown-up in the room opens the games, as growing up does.
  SavedData::SetInt("GamesUnlocked", 1);
  if (w->uiGames) w->uiGames->SetActive(true);
}

// Replaces both the rows and entries_, so rows left from an earlier opening cannot point at the
// wrong entry.
void DevSpawnPanel::Fill() {
  eng::GameObject* content = content_.Get();
  if (!content) return;
  for (const auto& c : content->children()) eng::GameObject::Destroy(c.get());
  entries_ = Entries(World::instance ? World::instance->templateAnimalBaby : RoomDefaults::kTemplateAnimalBaby);

  eng::Construction scope;
  // One step of 122 for each entry, the last gap included: 20 entries make 2440. The scroll view
  // needs the full height to reach the last row.
  const float height = static_cast<float>(entries_.size()) * (kRowHeight + kRowGap);
  eng::RectTransform::Of(*content)->sizeDelta = {kListWidth - 60, height};
  eng::TextStyle style;
  style.size = 40;
  style.bold = true;
  style.color = kInk;
  eng::Ref<DevSpawnPanel> self(this);
  for (size_t i = 0; i < entries_.size(); ++i) {
    // Rows hang from the top of the content (screen y grows downwards), first entry first.
    const float y = static_cast<float>(i) * (kRowHeight + kRowGap) + kRowHeight / 2;
    // The first row is placed at y = 55 and the second at 177.
    eng::Button* row = eng::ui::CreateButton(content, "Row" + std::to_string(i), "art/ui/list_row.svg", {0.5f, 0},
                                             {0, y}, {kListWidth - 80, kRowHeight});
    eng::ui::CreateText(&row->gameObject(), "Label", entries_[i].name, style, {0.5f, 0.5f}, {0, 0},
                        {kListWidth - 120, kRowHeight})
        ->raycastTarget = false;
    // The index is captured by value, since the loop variable is gone by the time the row is
    // pressed.
    row->onClick.AddListener([self, i] {
      if (DevSpawnPanel* p = self.Get()) p->Spawn(i);
    });
  }
}

}  // namespace Pelkin
