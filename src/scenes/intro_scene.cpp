// The intro scene: the root component, the owl intro and the loader's progress bar.
#include "engine/anim/keyframe_animator.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "src/services/analytics/analytics_wrapper.h"
#include "src/core/audio/intro_sound_controller.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/scenes/loader.h"
#include "src/core/world/pelkin.h"
#include "src/scenes/game_scenes.h"

namespace Pelkin {
namespace {
constexpr float kPixelsPerUnit = 108;  // 1080 reference pixels over the camera's 10 units

// One layer of the owl. The name becomes the child object's name, by which BuildOwl finds the
// closed eyes, so renaming a part means changing the lookup too.
struct OwlPart {
  const char* name;
  const char* sprite;
  float pivotX, pivotY;  // in the owl's 600x600 frame, y down
};

// Back to front; every part shares one frame and turns about its own pivot.
constexpr OwlPart kOwlParts[] = {
    {"Tufts", "art/intro/owl_head_tufts.svg", 300, 200}, {"Body", "art/intro/owl_body.svg", 300, 512},
    {"WingLeft", "art/intro/owl_wing_left.svg", 190, 272}, {"WingRight", "art/intro/owl_wing_right.svg", 410, 272},
    {"EyesOpen", "art/intro/owl_eyes_open.svg", 300, 282}, {"EyesClosed", "art/intro/owl_eyes_closed.svg", 300, 282},
    {"Beak", "art/intro/owl_beak.svg", 300, 296},
};

// Makes one sprite object. The position is local to the parent, and with a null parent the object
// stands at the top of the scene. The pivot is a fraction of the sprite with y up.
eng::GameObject* Sprite(eng::GameObject* parent, const char* name, const char* sprite, eng::Vec3 pos, eng::Vec2 size,
                        eng::Vec2 pivot, int order) {
  eng::GameObject* o = eng::GameObject::Create(name, parent);
  o->transform().SetLocalPosition(pos);
  auto* sr = o->AddComponent<eng::SpriteRenderer>();
  sr->sprite = sprite;
  sr->size = size;
  sr->pivot = pivot;
  sr->sortingOrder = order;
  return o;
}

eng::KeyframeAnimator* BuildOwl() {
  // At 108 pixels per unit the picture is 17.78 by 10 units, as high as the camera's view. Sorting
  // order 0 puts it behind the owl, whose parts start at 1.
  Sprite(nullptr, "IntroBackground", "art/intro/intro_background.svg", {0, 0, 10}, {1920 / kPixelsPerUnit, 10},
         {0.5f, 0.5f}, 0);
  eng::GameObject* owl = eng::GameObject::Create("Owl");
  const float frame = 600 / kPixelsPerUnit;
  int order = 1;
  for (const OwlPart& p : kOwlParts) {
    // Moves the part to its pivot, measured from the centre of the frame and with y turned up.
    // WingLeft (190, 272) goes to (-110 / 108, 28 / 108), about (-1.02, 0.26).
    eng::Vec3 at{(p.pivotX - 300) / kPixelsPerUnit, (300 - p.pivotY) / kPixelsPerUnit, 0};
    // The sprite's own pivot cancels that shift, so all the frames still coincide while each part
    // turns about its joint. WingLeft's is (190 / 600, 1 - 272 / 600), about (0.32, 0.55). The
    // order rises with the table, so the table's sequence is the drawing sequence.
    Sprite(owl, p.name, p.sprite, at, {frame, frame}, {p.pivotX / 600, 1 - p.pivotY / 600}, order++);
  }
  // Both pairs of eyes share the pivot (300, 282), so one can replace the other in place; the owl
  // starts with its eyes open.
  owl->Find("EyesClosed")->SetActive(false);
  auto* anim = owl->AddComponent<eng::KeyframeAnimator>();
  anim->controller = eng::LoadController("anim/intro_owl.json");
  return anim;
}

// Builds the bar on a canvas of its own and gives the loader both the bar and its holder.
void BuildLoaderBar(Loader& loader) {
  eng::GameObject* canvas = eng::ui::CreateCanvas("LoaderCanvas", 10);
  eng::Image* holder = eng::ui::CreateImage(canvas, "ProgressBarHolder", "art/ui/progress_frame.svg", {0.5f, 0.9f},
                                            {0, 0}, {900, 70});
  holder->raycastTarget = false;
  // At 880 by 50 in a 900 by 70 frame, the fill leaves a rim of 10 on each side.
  eng::Image* fill = eng::ui::CreateImage(&holder->gameObject(), "Fill", "art/ui/progress_fill.svg", {0.5f, 0.5f},
                                          {0, 0}, {880, 50});
  fill->fillMethod = eng::Image::FillMethod::Horizontal;
  fill->raycastTarget = false;
  eng::TextStyle style;
  style.size = 36;
  style.bold = true;
  style.color = eng::Color::Hex(0x5a3a2a);
  style.outline = eng::Color::White();
  style.outlineWidth = 3;
  eng::Text* label = eng::ui::CreateText(&holder->gameObject(), "Percent", "0%", style, {0.5f, 0.5f}, {0, 0}, {300, 60});
  label->raycastTarget = false;
  auto* bar = holder->gameObject().AddComponent<eng::ProgressBar>();
  bar->fill = fill;
  bar->label = label;
  loader.progressBarHolder = &holder->gameObject();
  loader.progressBar = bar;
}
}  // namespace

// Builds in order of need: the owl comes before the sound hook and the loader, which both use its
// animator. Objects made without `root` as parent are separate from the persistent part.
void BuildIntroScene() {
  // The root component survives every scene change; the event system and the ad overlay go with it.
  eng::GameObject* root = eng::GameObject::Create("Pelkin");
  root->AddComponent<Pelkin>();
  root->AddComponent<AnalyticsWrapper>();
  root->AddComponent<eng::EventSystem>();
  // Order 900 against the loader canvas's 10 puts the overlay in front of the progress bar.
  eng::GameObject* overlayCanvas = eng::ui::CreateCanvas("AdOverlay", 900, root);
  eng::GameObject* dim = eng::ui::CreateFullScreenImage(overlayCanvas, eng::Color(0, 0, 0, 0.6f));
  dim->name = "Dim";
  if (auto* img = dim->GetComponent<eng::Image>()) img->raycastTarget = true;  // blocks the game during an ad

  eng::GameObject* camObj = eng::GameObject::Create("IntroCamera");
  camObj->tag = "MainCamera";
  camObj->transform().SetLocalPosition({0, 0, -10});
  auto* cam = camObj->AddComponent<eng::Camera>();
  // This is half the visible height, so the view is 10 units high. kPixelsPerUnit rests on that
  // figure, and the two must change together.
  cam->orthographicSize = 5;
  cam->backgroundColor = eng::Color::Hex(0x1d1b3a);

  eng::GameObject::Create("SoundController")->AddComponent<SoundController>();

  eng::KeyframeAnimator* owl = BuildOwl();
  auto* jingle = eng::GameObject::Create("IntroSound")->AddComponent<IntroSoundController>();
  eng::Ref<IntroSoundController> jingleRef(jingle);
  // The jingle is started by an event in the owl's animation, which keeps sound and movement
  // together. Events with other names are ignored, as is one that arrives when the sound object is
  // gone.
  owl->onEvent = [jingleRef](const std::string& name) {
    if (IntroSoundController* j = jingleRef.Get(); j && name == "intro_sound") j->PlayIntroSound();
  };
  auto* loader = eng::GameObject::Create("Loader")->AddComponent<Loader>();
  // The loader receives the same animator that raises the sound event, and its progress bar
  // follows before this function returns.
  loader->animator = owl;
  BuildLoaderBar(*loader);
}

}  // namespace Pelkin
