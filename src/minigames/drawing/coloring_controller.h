#pragma once
// The colouring game: pick a picture (it opens with its saved painting, to go on colouring), paint
// its parts with a brush, a fill bucket or an eraser in a colour from the palette, and Done writes
// the picture as "/Picture" + index + ".png" for the room's painting. Paint lives in a PaintCanvas per open picture, shown as a picture made at run
// time ("pixels:ColoringPaint") under the line art. Each finger paints its own stroke into the
// part it went down on; a fast finger leaves a continuous bar from its last position.
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/pixel_image.h"
#include "src/minigames/drawing/paint_canvas.h"

namespace eng {
class AudioSource;
class Button;
class GameObject;
class Image;
}  // namespace eng

namespace Pelkin {

class ColoringPalette;
class MinigameShell;

class ColoringController : public eng::Component {
 public:
  const char* TypeName() const override { return "ColoringController"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static inline ColoringController* instance = nullptr;
  static constexpr const char* kPaintPixels = "pixels:ColoringPaint";
  static constexpr const char* kLinesPixels = "pixels:ColoringLines";
  static constexpr eng::Color kInk = eng::Color::Hex(0x5a3a2a);  // the line art's colour

  // Screens and the open picture.
  eng::Ref<eng::GameObject> uiSelection, uiGame;
  eng::Ref<eng::Image> paintImage, lineArtImage;  // the same rectangle; line art on top
  int pictureIndex = -1;
  bool isGamePlay = false;
  PaintCanvas canvas;

  // Palette and tools.
  std::vector<eng::Ref<ColoringPalette>> swatches;
  eng::Ref<eng::GameObject> paletteMark;
  eng::Color drawColor = eng::Color::White();
  float drawSize = 36;  // brush width, picture pixels
  bool isBucket = false, isEraser = false;
  eng::Ref<eng::GameObject> goBrush, goBucket, goEraser;
  eng::Ref<eng::Button> btnBrush, btnBucket, btnEraser;
  bool skipSound = true;

  eng::Ref<MinigameShell> shell;

  // The stroke each finger is painting (by finger id).
  struct Stroke {
    int part = PaintCanvas::kNoPart;
    eng::Vec2 last;
    bool moving = false;  // moved more than a pixel this frame, inside the picture
  };
  std::map<int, Stroke> strokes;
  int lastPart = PaintCanvas::kNoPart;  // a stroke begun off every part paints into this one
  eng::AudioSource* loopSource = nullptr;
  bool loopIsErase = false;

  void OpenPicture(int index);
  void Brush();
  void Bucket();
  void Eraser();
  void Clear();
  // Writes the PNG, then leaves for the room. The room is told about the painting only when the
  // file was written.
  void Done();
  // The way back while a picture is open: a picture painted on is saved as by Done, so leaving
  // never loses a drawing; one left as it was opened writes nothing (nothing to lose, nothing overwritten).
  void BackSelection();
  // Painted on (a stroke, a fill or Clear) since it was opened.
  bool edited = false;
  // Leaves without saving (from the selection screen, where nothing is open).
  void Back();
  void ChooseColor(ColoringPalette& swatch, bool withSound);
  // The picture as saved now (paint and line art); empty before a picture is open.
  eng::PixelImage RenderPicture();
  // Starts writing RenderPicture to "/Picture" + index + ".png" on a worker thread, off the frame;
  // the room is loaded only once it is done. False (logged) when nothing can be saved.
  bool SavePicture();
  // A save is still being written.
  bool Saving() const { return saving_.valid(); }
  // Finishes a written save on the main thread: the log line and telling the room. True once no
  // save is pending.
  bool FinishSave();
  // Waits for a pending save and finishes it (the scene is going away).
  void FinishSaveBlocking();
  // Screen point (reference pixels) to picture pixels.
  eng::Vec2 ToPicture(eng::Vec2 screen) const;
  std::string PicturePath() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetTool(bool bucket, bool eraser);
  // The picture's saved painting, if there is one, into the canvas (a picture opens as it was left).
  void LoadSavedPaint();
  void Paint(Stroke& s, eng::Vec2 p, bool first);
  void UpdateLoopSound(bool moving, float speed);
  void StopLoopSound();
  eng::PixelImage lines_;  // line art at the picture's size, on clear
  struct SaveResult {
    bool ok = false;
    std::string why;
  };
  std::future<SaveResult> saving_;
};

}  // namespace Pelkin
