// The colouring game's scene: the picture choice, then the picture with the tools on the left,
// the palette on the right, Done at the bottom right and home at the top left.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/platform/strings.h"
#include "src/minigames/drawing/coloring_controller.h"
#include "src/minigames/drawing/coloring_data.h"
#include "src/minigames/drawing/coloring_palette.h"
#include "src/minigames/shell/minigame_shell.h"
#include "src/scenes/game_scenes.h"
#include "src/scenes/minigame_frame.h"
#include "src/ui/back_key_click.h"

namespace Pelkin {
namespace {

// Builds the widgets of the colouring game and hands them to one ColoringController, which carries
// the state shared by both steps. BuildDrawingScene makes the frame and controller first, since
// BuildSelection and BuildGame store their panels, images and buttons in its fields. The two
// panels are siblings on the same canvas, and the game panel is left inactive at the end of its
// build, so the scene opens on the picture choice. Clicks travel back through listeners that hold
// a Ref to the controller and do nothing once it resolves to null.
constexpr eng::Vec2 kPicturePos{-40, 20};  // from the screen centre
constexpr eng::Vec2 kPictureSize{1000, 750};

void BuildSelection(ColoringController& c, eng::GameObject* canvas) {
  eng::GameObject* sel = eng::GameObject::Create("uiSelection", canvas);
  sel->AddComponent<eng::RectTransform>()->Stretch();
  c.uiSelection = sel;
  eng::ui::CreateText(sel, "Title", eng::Tr("drawing.pick_picture"), MinigameTextStyle(72), {0.5f, 0}, {0, 110}, {1000, 110})
      ->raycastTarget = false;
  const auto& pictures = ColoringData::Get().pictures;
  // Lays out at most four pictures in a 2 by 2 grid; further entries in the data get no button.
  // With 460 by 345 buttons, columns at -270 and 270 leave a gap of 80, and rows at -130 and 245
  // leave 30. Index 3 lands at (270, 245).
  for (size_t i = 0; i < pictures.size() && i < 4; ++i) {
    const eng::Vec2 pos{(static_cast<float>(i % 2) - 0.5f) * 540, i < 2 ? -130.0f : 245.0f};
    eng::Button* b = MinigameButton(sel, ("PictureButton" + std::to_string(i)).c_str(), "", {0.5f, 0.5f}, pos, 0);
    eng::RectTransform::Of(b->gameObject())->sizeDelta = {460, 345};
    b->gameObject().GetComponent<eng::Image>()->cornerRadius = 30;
    eng::ui::CreateImage(&b->gameObject(), "LineArt", pictures[i].lines, {0.5f, 0.5f}, {0, 0}, {420, 315})
        ->raycastTarget = false;
    // Copied into the listener by value, because the loop variable is gone by the time a click
    // comes.
    const int index = static_cast<int>(i);
    eng::Ref<ColoringController> ref = &c;
    b->onClick.AddListener([ref, index] {
      if (ColoringController* cc = ref.Get()) cc->OpenPicture(index);
    });
  }
}

// Makes one tool button in the left column, its click bound to the controller method `op`. With a
// non-null `mark` it also makes a ring, 15 units wider than the button on each side, and stores it
// there for the controller. Passing null, as the clear button does, gives a plain button without a
// ring.
eng::Button* Tool(eng::GameObject* parent, ColoringController& c, const char* name, const char* sprite, float y,
                  void (ColoringController::*op)(), eng::Ref<eng::GameObject>* mark) {
  if (mark) {
    eng::Image* ring = eng::ui::CreateImage(parent, std::string(name) + "Mark", "art/minigames/tool_mark.svg",
                                            {0, 0.5f}, {170, y}, {190, 190});
    ring->raycastTarget = false;
    *mark = &ring->gameObject();
  }
  eng::Button* b = MinigameButton(parent, name, sprite, {0, 0.5f}, {170, y}, 160);
  eng::Ref<ColoringController> ref = &c;
  b->onClick.AddListener([ref, op] {
    if (ColoringController* cc = ref.Get()) (cc->*op)();
  });
  return b;
}

void BuildGame(ColoringController& c, eng::GameObject* canvas) {
  eng::GameObject* game = eng::GameObject::Create("uiGame", canvas);
  game->AddComponent<eng::RectTransform>()->Stretch();
  c.uiGame = game;
  // The frame shows 20 units beyond the picture on each side.
  eng::ui::CreateImage(game, "PictureFrame", "", {0.5f, 0.5f}, kPicturePos, kPictureSize + eng::Vec2{40, 40})->color =
      eng::Color::Hex(0xf6d7b0);
  eng::Image* paint =
      eng::ui::CreateImage(game, "Picture", ColoringController::kPaintPixels, {0.5f, 0.5f}, kPicturePos, kPictureSize);
  paint->raycastTarget = false;
  c.paintImage = paint;
  // Shares position and size with the paint image, so outlines and colours line up; change both
  // together.
  eng::Image* lines = eng::ui::CreateImage(game, "LineArt", "", {0.5f, 0.5f}, kPicturePos, kPictureSize);
  lines->raycastTarget = false;
  c.lineArtImage = lines;

  c.btnBrush =
      Tool(game, c, "BrushButton", "art/minigames/tool_brush.svg", -300, &ColoringController::Brush, &c.goBrush);
  c.btnBucket =
      Tool(game, c, "BucketButton", "art/minigames/tool_bucket.svg", -100, &ColoringController::Bucket, &c.goBucket);
  c.btnEraser =
      Tool(game, c, "EraserButton", "art/minigames/tool_eraser.svg", 100, &ColoringController::Eraser, &c.goEraser);
  Tool(game, c, "ClearButton", "art/minigames/tool_clear.svg", 300, &ColoringController::Clear, nullptr);
  eng::Button* done = MinigameButton(game, "DoneButton", "art/minigames/button_done.svg", {1, 1}, {-110, -110}, 170);
  eng::Ref<ColoringController> ref = &c;
  done->onClick.AddListener([ref] {
    if (ColoringController* cc = ref.Get()) cc->Done();
  });

  // Palette: two columns of swatches to the right of the picture.
  const ColoringData& data = ColoringData::Get();
  eng::GameObject* palette = eng::GameObject::Create("Palette", game);
  auto* prt = palette->AddComponent<eng::RectTransform>();
  prt->SetAnchors({1, 0.5f});
  prt->anchoredPosition = {-250, -100};
  prt->sizeDelta = {260, 900};
  for (size_t i = 0; i < data.palette.size(); ++i) {
    // Even indices go left and odd ones right, and the integer division gives the row. Swatch 5 is
    // at x 62 in row 2, so y is -385 + 220 = -165. Eight rows, or 16 swatches, fit the panel's
    // height of 900.
    const eng::Vec2 pos{i % 2 == 0 ? -62.0f : 62.0f, -385.0f + 110.0f * static_cast<float>(i / 2)};
    eng::Button* b = eng::ui::CreateButton(palette, "Swatch" + std::to_string(i), "art/minigames/swatch.svg",
                                           {0.5f, 0.5f}, pos, {104, 104});
    auto* swatch = b->gameObject().AddComponent<ColoringPalette>();
    // Matches the swatch's place in both the palette data and `c.swatches`, as all three are
    // filled in the same order.
    swatch->index = static_cast<int>(i);
    swatch->color = ColoringData::ParseColor(data.palette[i]);
    swatch->btn = b;
    b->gameObject().GetComponent<eng::Image>()->color = swatch->color;
    c.swatches.emplace_back(swatch);
  }
  eng::Image* mark =
      eng::ui::CreateImage(palette, "PaletteMark", "art/minigames/palette_mark.svg", {0.5f, 0.5f}, {0, 0}, {126, 126});
  mark->raycastTarget = false;
  c.paletteMark = &mark->gameObject();
  game->SetActive(false);
}

}  // namespace

void BuildDrawingScene() {
  MinigameFrame f = BuildMinigameFrame("ColoringController", eng::Color::Hex(0xcdeefd));
  auto* c = f.root->AddComponent<ColoringController>();
  c->shell = f.shell;
  c->drawSize = ColoringData::Get().drawSize;
  BuildSelection(*c, f.canvas);
  BuildGame(*c, f.canvas);
  // Child of the canvas, not of a panel, so it stays available in both steps.
  eng::Button* home = MinigameButton(f.canvas, "HomeButton", "art/minigames/button_home.svg", {0, 0}, {100, 100}, 140);
  eng::Ref<ColoringController> ref = c;
  home->onClick.AddListener([ref] {
    ColoringController* cc = ref.Get();
    if (!cc) return;
    // Read at click time, so one button serves both steps: from a picture it returns to the
    // choice, and from the choice it calls Back.
    if (cc->isGamePlay)
      cc->BackSelection();
    else
      cc->Back();
  });
  home->gameObject().AddComponent<BackKeyClick>();
}

}  // namespace Pelkin
