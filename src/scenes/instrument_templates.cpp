// Templates of the instruments, "ToyXylophone" and "ToyDrums". Each is
//   Toy<Name> (its component, a ToyXylophone)
//     Visuals (ScaleByZ; the finger area over bars and figure: BoxCollider2D, Touchable of type
//              Toy, HoverFeedback)
//       Picture (frame or stand); Seat (behind the notes); Note0..NoteN (InstrumentNote with its
//       picture, LerpScale and finger area on the IgnoreRaycast layer, in front of the seat);
//       PlayingFigure (FakeAnimal, its skeleton and finger circle) with its Hat
//       DropArea (BoxCollider2D and Collideable: an animal let go over it sits down; off while seated)
//     Body (the 3D box animals walk into, with its CollisionDetector)
// Note clips: sounds/instruments/<xylophone|drums>_<n>.wav, made by tools/sound_gen.
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/layers.h"
#include "engine/render/sprite_renderer.h"
#include "src/animals/fake_animal.h"
#include "src/core/world/scale_by_z.h"
#include "src/input/collideable.h"
#include "src/input/collision_detector.h"
#include "src/input/hover_feedback.h"
#include "src/input/touchable.h"
#include "src/scenes/game_scenes.h"
#include "src/scenes/toy_template_parts.h"
#include "src/toys/instrument_note.h"
#include "src/toys/toy_xylophone.h"
#include "src/ui/tweens/lerp_scale.h"

namespace Pelkin {
namespace {

constexpr float kSeatZ = 0.01f;    // the figure sits behind the notes
constexpr float kNoteZ = -0.01f;

struct NoteLayout {
  eng::Vec2 at, size;  // centre and picture size, world units
  unsigned colour;
};

eng::GameObject* BuildInstrument(ToyXylophone* toy, eng::GameObject* root, const char* frameArt,
                                 eng::Vec2 frameSize, const char* noteArt, const char* clipName,
                                 const std::vector<NoteLayout>& layout) {
  toy->jumpHeight = 1.2f;
  toy->freezeRotation = true;
  toy->timeInToy = 5;
  eng::GameObject* v = eng::GameObject::Create("Visuals", root);
  v->AddComponent<ScaleByZ>();
  // Over the frame and the notes only: the figure above has a finger circle of its own.
  auto* area = ToyArea(v, {frameSize.x + 0.2f, 1.4f}, {0, 0.7f});
  auto* touchable = v->AddComponent<Touchable>();
  touchable->type = TouchableTypes::Toy;
  touchable->handler = toy;
  touchable->myCollider = area;
  toy->hoverFeedback = v->AddComponent<HoverFeedback>();
  ToyPicture(v, "Picture", frameArt, frameSize, {0, 0, 0}, {0.5f, 0});
  eng::GameObject* seat = eng::GameObject::Create("Seat", v);
  seat->transform().SetLocalPosition({0, 0.45f, kSeatZ});
  toy->toySnapPosition = seat;
  for (size_t i = 0; i < layout.size(); ++i) {
    const NoteLayout& n = layout[i];
    eng::GameObject* o = eng::GameObject::Create("Note" + std::to_string(i), v);
    o->layer = eng::Layers::IgnoreRaycast;
    o->transform().SetLocalPosition({n.at.x, n.at.y, kNoteZ - 0.001f * static_cast<float>(i % 2)});
    auto* sr = o->AddComponent<eng::SpriteRenderer>();
    sr->sprite = noteArt;
    sr->size = n.size;
    sr->color = eng::Color::Hex(n.colour);
    auto* note = o->AddComponent<InstrumentNote>();
    note->myCollider = ToyArea(o, n.size, {0, 0});
    note->clipNote = eng::AudioClip::Load("sounds/instruments/" + std::string(clipName) + "_" + std::to_string(i + 1) + ".wav");
    auto* bounce = o->AddComponent<LerpScale>();
    bounce->scaleIncrease = 0.12f;
    bounce->pulsateSpeed = 12;
    note->lerpScale = bounce;
    toy->notes.emplace_back(note);
  }
  // The playing figure, on the seat, with the finger circle over its head and body.
  eng::GameObject* fig = eng::GameObject::Create("PlayingFigure", v);
  fig->transform().SetLocalPosition(seat->transform().localPosition());
  auto* fake = fig->AddComponent<FakeAnimal>();
  eng::GameObject* skel = eng::GameObject::Create("Skeleton", fig);
  auto* sa = skel->AddComponent<eng::SkeletonAnimation>();
  sa->skeletonData = "skeletons/animal.json";
  fake->skeletonObj = sa;
  auto* circle = fig->AddComponent<eng::CircleCollider2D>();
  circle->SetOffset({0, 1.05f});
  circle->SetRadius(0.45f);
  circle->SetTrigger(true);
  fake->myCollider = circle;
  auto* figTouch = fig->AddComponent<Touchable>();
  figTouch->type = TouchableTypes::Toy;
  figTouch->handler = toy;
  figTouch->myCollider = circle;
  toy->fakeAnimal = fake;
  eng::GameObject* hat = ToyPicture(fig, "Hat", "art/toys/hat_default.svg", {0.7f, 0.58f}, {0, 1.25f, -0.02f}, {0.5f, 0});
  toy->hat = hat;
  // At rest nobody plays: the figure shows only while an animal sits at the instrument (a copy made
  // of this template for decoration mode looks like the instrument at rest).
  fig->SetActive(false);
  eng::GameObject* drop = eng::GameObject::Create("DropArea", v);
  auto* dropArea = ToyArea(drop, {frameSize.x, 1.8f}, {0, 0.9f});
  auto* collideable = drop->AddComponent<Collideable>();
  collideable->myCollider = dropArea;
  collideable->toy = toy;
  toy->touchArea = dropArea;
  ToyBody(toy, root, "Body", {frameSize.x * 0.9f, 0.9f, 0.45f});
  return root;
}

}  // namespace

void RegisterInstrumentTemplates() {
  eng::Templates::Register("ToyXylophone", [](eng::GameObject* parent) {
    eng::GameObject* root = eng::GameObject::Create("ToyXylophone", parent);
    auto* toy = root->AddComponent<ToyXylophone>();
    // Ten bars, long to short, a rainbow of pastels.
    static const unsigned kColours[] = {0xf7a8b8, 0xf9c09a, 0xfbe08a, 0xc8e89a, 0xa8d8c0,
                                        0x8fd3e8, 0xa8b8f0, 0xc8a8e8, 0xf0b0d8, 0xf7a8b8};
    std::vector<NoteLayout> bars;
    for (int i = 0; i < 10; ++i) {
      const float h = 0.95f - 0.04f * static_cast<float>(i);
      bars.push_back({{-1.35f + 0.3f * static_cast<float>(i), 0.62f}, {0.27f, h}, kColours[i]});
    }
    return BuildInstrument(toy, root, "art/toys/xylophone_frame.svg", {3.4f, 1.2f}, "art/toys/xylophone_bar.svg",
                           "xylophone", bars);
  });
  eng::Templates::Register("ToyDrums", [](eng::GameObject* parent) {
    eng::GameObject* root = eng::GameObject::Create("ToyDrums", parent);
    auto* toy = root->AddComponent<ToyDrums>();
    const std::vector<NoteLayout> drums = {{{-1.1f, 0.75f}, {1.1f, 1.0f}, 0xf7a8b8},
                                           {{0, 0.7f}, {0.95f, 0.87f}, 0xfbe08a},
                                           {{1.1f, 0.75f}, {0.85f, 0.78f}, 0x8fd3e8}};
    return BuildInstrument(toy, root, "art/toys/drum_stand.svg", {3.4f, 0.9f}, "art/toys/drum.svg", "drums", drums);
  });
}

}  // namespace Pelkin
