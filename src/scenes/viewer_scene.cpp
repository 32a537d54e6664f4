// The animal viewer, for people who make art and animations: a base, a combine and a mixed animal
// (CustomAnimal) on the left, one animated animal (AnimationPreview) on the right, with buttons to
// step through every skin and animation, mix slots, loop, change speed and replay. A button
// switches to the bubble board: a mind bubble for every state icon and every emoji.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/render/camera.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "src/animals/animal_viewer.h"
#include "src/animals/animation_preview.h"
#include "src/animals/custom_animal.h"
#include "src/animals/mind_bubble.h"
#include "src/core/world/room_layout.h"
#include "src/scenes/game_scenes.h"
#include "src/ui/tweens/pressable.h"
#include "src/scenes/text_styles.h"

namespace Pelkin {
namespace {
constexpr const char* kSkeleton = "skeletons/animal.json";
constexpr float kOrthographicSize = 3.2f;

// The bubble board, away from the animals: the camera moves there. Row 0 holds the state icons,
// the rows below the emoji. Sizes are world units.
constexpr float kBoardX = 40;
constexpr float kBoardTop = 3.8f;  // centre of row 0
constexpr int kBoardColumns = 8;
constexpr float kBoardColumnPitch = 1.35f, kBoardRowPitch = 0.98f;
// Where a bubble's cloud centre sits from its origin (the tail), at bubble scale 1; the
// "MindBubble" template draws it there.
constexpr eng::Vec2 kCloudCentre{0.245f, 0.283f};
constexpr float kCloudHalfHeight = 0.333f;

eng::TextStyle Style(float size) {
  eng::TextStyle s;
  s.size = size;
  s.bold = true;
  s.color = kInk;
  return s;
}

eng::SkeletonAnimation* Animal(const char* name, eng::Vec3 at, float scale, const char* skin) {
  eng::GameObject* o = eng::GameObject::Create(name);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalScale({scale, scale, scale});
  auto* s = o->AddComponent<eng::SkeletonAnimation>();
  s->skeletonData = kSkeleton;
  s->initialSkin = skin;
  return s;
}

// A bubble of the board with its cloud centred on `cell` and a name label under it. It shows at
// the size the template's bubbles have on screen in the room, whose camera sees more of the world
// than this one.
MindBubble* BoardBubble(eng::GameObject* board, eng::Vec2 cell, AnimalViewer& viewer) {
  eng::GameObject* o = eng::Templates::Create("MindBubble", {0, 0, 0}, board);
  auto* bubble = o ? o->GetComponent<MindBubble>() : nullptr;
  if (!bubble) return nullptr;
  bubble->maxScale *= kOrthographicSize / RoomLayout::Get().orthographicSize;
  const float scale = bubble->maxScale;
  o->transform().SetLocalPosition({cell.x - kCloudCentre.x * scale, cell.y - kCloudCentre.y * scale, 0});
  eng::GameObject* labelObj = eng::GameObject::Create("Label", board);
  labelObj->transform().SetLocalPosition({cell.x, cell.y - kCloudHalfHeight * scale - 0.1f, 0});
  auto* label = labelObj->AddComponent<eng::TextRenderer>();
  label->style.size = 0.15f;
  label->style.bold = true;
  label->style.color = kInk;
  viewer.bubbleLabels.emplace_back(label);
  return bubble;
}

// Every state icon, then every emoji, row by row.
void BuildBubbleBoard(AnimalViewer& viewer) {
  eng::GameObject* board = eng::GameObject::Create("BubbleBoard");
  board->transform().SetLocalPosition({kBoardX, 0, 0});
  auto cellOf = [](int index, int inRow, int row) {
    const float x = (static_cast<float>(index) - static_cast<float>(inRow - 1) / 2) * kBoardColumnPitch;
    return eng::Vec2{x, kBoardTop - static_cast<float>(row) * kBoardRowPitch};
  };
  for (int i = 0; i < kMindBubbleStateCount; ++i)
    if (MindBubble* b = BoardBubble(board, cellOf(i, kMindBubbleStateCount, 0), viewer))
      viewer.stateBubbles.emplace_back(b);
  for (int i = 0; i < kMindBubbleEmojiCount; ++i) {
    const int row = i / kBoardColumns, inRow = std::min(kBoardColumns, kMindBubbleEmojiCount - row * kBoardColumns);
    if (MindBubble* b = BoardBubble(board, cellOf(i % kBoardColumns, inRow, row + 1), viewer))
      viewer.emojiBubbles.emplace_back(b);
  }
  viewer.boardX = kBoardX;
}

// A button with a text; returns the text.
template <class F>
eng::Text* Control(eng::GameObject* canvas, const char* name, const char* label, eng::Vec2 anchor, eng::Vec2 pos,
                   F onClick) {
  eng::Button* b = eng::ui::CreateButton(canvas, name, "art/ui/button_wide.svg", anchor, pos, {250, 84});
  eng::Text* t = eng::ui::CreateText(&b->gameObject(), "Label", label, Style(30), {0.5f, 0.5f}, {0, 0}, {230, 70});
  t->raycastTarget = false;
  b->onClick.AddListener(onClick);
  return t;
}

eng::Text* Label(eng::GameObject* canvas, const char* name, eng::Vec2 anchor, eng::Vec2 pos) {
  eng::Text* t = eng::ui::CreateText(canvas, name, "", Style(36), anchor, pos, {700, 60});
  t->raycastTarget = false;
  return t;
}
}  // namespace

void BuildViewerScene() {
  eng::GameObject* camObj = eng::GameObject::Create("ViewerCamera");
  camObj->tag = "MainCamera";
  camObj->transform().SetLocalPosition({0, 1.2f, -10});
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->orthographicSize = kOrthographicSize;
  cam->backgroundColor = eng::Color::Hex(0xdcefd6);
  eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();

  // Skin mixing: the donors hold the skins being mixed and stay out of view.
  eng::GameObject* tool = eng::GameObject::Create("CustomAnimal");
  auto* mix = tool->AddComponent<CustomAnimal>();
  mix->baseAnimal = Animal("BaseAnimal", {-4.7f, 0.5f, 0}, 0.75f, "cat");
  mix->combineAnimal = Animal("CombineAnimal", {-2.5f, 0.5f, 0}, 0.75f, "unicorn");
  mix->skeletonAnimation = Animal("MixedAnimal", {-0.3f, 0.5f, 0}, 0.75f, "bear");
  mix->donorA = Animal("DonorA", {100, 0, 0}, 1, "cat");
  mix->donorB = Animal("DonorB", {104, 0, 0}, 1, "unicorn");

  // The animated animal.
  eng::SkeletonAnimation* animated = Animal("AnimatedAnimal", {3.4f, 0.3f, 0}, 1.4f, "bunny");
  auto* preview = animated->gameObject().AddComponent<AnimationPreview>();
  preview->loop = true;
  auto* viewer = eng::GameObject::Create("AnimalViewer")->AddComponent<AnimalViewer>();
  viewer->preview = preview;
  viewer->skeleton = animated;
  viewer->camera = cam;
  viewer->animalsX = camObj->transform().localPosition().x;
  BuildBubbleBoard(*viewer);

  eng::GameObject* canvas = eng::ui::CreateCanvas("UI", 0);
  mix->baseAnimalText = Label(canvas, "BaseLabel", {0, 0}, {380, 50});
  mix->combineAnimalText = Label(canvas, "CombineLabel", {0, 0}, {380, 110});
  viewer->animationLabel = Label(canvas, "AnimationLabel", {1, 0}, {-420, 50});
  viewer->skinLabel = Label(canvas, "SkinLabel", {1, 0}, {-420, 110});
  viewer->speedLabel = Label(canvas, "SpeedLabel", {1, 0}, {-420, 170});

  eng::Ref<CustomAnimal> m(mix);
  eng::Ref<AnimalViewer> v(viewer);
  auto withMix = [m](void (CustomAnimal::*op)()) {
    return [m, op] {
      if (CustomAnimal* c = m.Get()) (c->*op)();
    };
  };
  Control(canvas, "NextBase", "Next base", {0, 1}, {150, -150}, withMix(&CustomAnimal::NextBaseAnimal));
  Control(canvas, "NextCombine", "Next combine", {0, 1}, {420, -150}, withMix(&CustomAnimal::NextCombineAnimal));
  Control(canvas, "Combine", "Combine", {0, 1}, {150, -55}, withMix(&CustomAnimal::Combine));
  Control(canvas, "ResetMix", "Reset", {0, 1}, {420, -55}, withMix(&CustomAnimal::Reset));
  Control(canvas, "ChangeBase", "Random", {0, 1}, {690, -55}, withMix(&CustomAnimal::ChangeBaseAnimal));

  // Slots taken from the combine animal when ticked.
  const char* slots[] = {"head", "ear_back", "ear_front", "body", "tail", "horn", "mane", "wing_front"};
  for (int i = 0; i < 8; ++i) {
    eng::Vec2 pos{70.0f + 130.0f * static_cast<float>(i % 4), 200.0f + 110.0f * static_cast<float>(i / 4)};
    eng::Toggle* t = eng::ui::CreateToggle(canvas, slots[i], "art/ui/tickbox_off.svg", "art/ui/tickbox_on.svg",
                                           {0, 0}, {pos.x, pos.y}, {64, 64});
    eng::ui::CreateText(&t->gameObject(), "Label", slots[i], Style(20), {0.5f, 1}, {0, 22}, {120, 30})
        ->raycastTarget = false;
    mix->slotFilterToggle.emplace_back(t);
  }

  auto withViewer = [v](auto op) {
    return [v, op] {
      if (AnimalViewer* a = v.Get()) op(*a);
    };
  };
  Control(canvas, "PrevAnimation", "< Anim", {1, 1}, {-690, -55}, withViewer([](AnimalViewer& a) { a.NextAnimation(-1); }));
  Control(canvas, "NextAnimation", "Anim >", {1, 1}, {-420, -55}, withViewer([](AnimalViewer& a) { a.NextAnimation(1); }));
  Control(canvas, "Replay", "Replay", {1, 1}, {-150, -55}, withViewer([](AnimalViewer& a) { a.Replay(); }));
  Control(canvas, "PrevSkin", "< Skin", {1, 1}, {-690, -150}, withViewer([](AnimalViewer& a) { a.NextSkin(-1); }));
  Control(canvas, "NextSkin", "Skin >", {1, 1}, {-420, -150}, withViewer([](AnimalViewer& a) { a.NextSkin(1); }));
  Control(canvas, "Loop", "Loop / once", {1, 1}, {-150, -150}, withViewer([](AnimalViewer& a) { a.ToggleLoop(); }));
  Control(canvas, "Slower", "Slower", {1, 1}, {-960, -150}, withViewer([](AnimalViewer& a) { a.ChangeSpeed(0.5f); }));
  Control(canvas, "Faster", "Faster", {1, 1}, {-960, -55}, withViewer([](AnimalViewer& a) { a.ChangeSpeed(2); }));
  MakeAllPressable(*canvas);

  // The switch between the animals and the bubble board, on a canvas of its own that stays.
  viewer->animalControls = canvas;
  eng::GameObject* switchCanvas = eng::ui::CreateCanvas("BoardUI", 1);
  viewer->bubblesButtonLabel = Control(switchCanvas, "Bubbles", "Bubbles", {0, 1}, {690, -150},
                                       withViewer([](AnimalViewer& a) { a.ShowBubbles(!a.showingBubbles); }));
  MakeAllPressable(*switchCanvas);
}

}  // namespace Pelkin
