/*
 * Runs a colouring screen: opens a picture, paints on it by touch and writes the result as a PNG
 * on the way out. OpenPicture rasterizes the parts and the line art, sets up the canvas and
 * restores saved paint; Update then turns touches into fills and strokes and uploads the paint
 * when the canvas is dirty. Tool and colour choices are only fields that painting reads. Done
 * composes the picture on the main thread, hands it to a worker and leaves through the shell,
 * whose load is held until FinishSave has collected the worker's result.
 */
#include "src/minigames/drawing/coloring_controller.h"

#include <chrono>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/background_task.h"
#include "engine/platform/backend.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/input.h"
#include "engine/render/draw.h"
#include "engine/render/png_file.h"
#include "engine/render/svg_raster.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/events/minigame_result.h"
#include "src/minigames/drawing/coloring_data.h"
#include "src/minigames/drawing/coloring_palette.h"
#include "src/minigames/shell/minigame_shell.h"
#include "src/services/analytics/google_analytics.h"

namespace Pelkin {

void ColoringController::DescribeFields(eng::FieldSink& out) const {
  out.Add("pictureIndex", pictureIndex);
  out.Add("isGamePlay", isGamePlay);
  out.Add("isBucket", isBucket);
  out.Add("isEraser", isEraser);
  out.Add("drawColor", eng::Vec3{drawColor.r, drawColor.g, drawColor.b});
  out.Add("strokes", static_cast<int64_t>(strokes.size()));
  out.Add("loopSound", loopSource != nullptr);
}

void ColoringController::Awake() {
  instance = this;
  isGamePlay = false;
}

void ColoringController::OnDestroy() {
  // The sound goes first, then a pending save is waited for, so its result is still logged and
  // reported while this component exists.
  StopLoopSound();
  FinishSaveBlocking();
  // Another controller may have taken the slot in its own Awake; its pointer must survive this
  // one's end.
  if (instance == this) instance = nullptr;
}

void ColoringController::Start() {
  Brush();  // silent: skipSound is still set
  skipSound = false;
  GoogleAnalytics::TrackPageview("Coloring");
  const int initial = ColoringData::Get().initialColor;
  for (const auto& ref : swatches)
    if (ColoringPalette* s = ref.Get(); s && s->index == initial) ChooseColor(*s, false);
}

// --- Screens and tools ---------------------------------------------------------------------------

void ColoringController::OpenPicture(int index) {
  // The index and the parts are checked before any state changes, so a refused picture leaves the
  // canvas, pictureIndex and screens as they were.
  const auto& pictures = ColoringData::Get().pictures;
  if (index < 0 || index >= static_cast<int>(pictures.size())) {
    eng::Log::Warning("Colouring: there is no picture " + std::to_string(index));
    return;
  }
  SoundController::Play(Sounds::ButtonClick);
  const ColoringPictureRecord& pic = pictures[static_cast<size_t>(index)];
  std::optional<eng::PixelImage> parts = eng::SvgRaster::Rasterize(pic.parts, pic.width, pic.height);
  if (!parts) {
    eng::Log::Error("Colouring: the parts of picture '" + pic.name + "' cannot be read; it stays closed");
    return;
  }
  std::optional<eng::PixelImage> lines = eng::SvgRaster::Rasterize(pic.lines, pic.width, pic.height);
  pictureIndex = index;
  // Init wipes the paint to white and must come before LoadSavedPaint, which also needs
  // pictureIndex for the path and lines_ to take the ink back out.
  canvas.Init(*parts, pic.partCount);
  // Without its line art (logged) the picture is still painted and saved, as plain parts.
  lines_ = lines ? PaintCanvas::LinesFromWhite(*lines, kInk) : eng::PixelImage(pic.width, pic.height);
  eng::Draw::SetPixels(kLinesPixels, lines_);
  LoadSavedPaint();
  // Cleared after the restore: loaded paint does not count as an edit, so leaving at once writes
  // nothing.
  edited = false;
  lastPart = PaintCanvas::kNoPart;
  strokes.clear();
  eng::Draw::SetPixels(kPaintPixels, canvas.paint());
  // The paint was uploaded on the line before, so the flag raised by Init or the restore needs no
  // second upload in Update.
  canvas.dirty = false;
  if (eng::Image* img = lineArtImage.Get()) img->sprite = kLinesPixels;
  if (eng::GameObject* g = uiGame.Get()) g->SetActive(true);
  if (eng::GameObject* s = uiSelection.Get()) s->SetActive(false);
  isGamePlay = true;
}

// No saved file is the normal first opening and is not logged. An unreadable or wrongly sized file
// leaves the white paint from Init.
void ColoringController::LoadSavedPaint() {
  const std::string path = PicturePath();
  if (!eng::Files::Exists(path)) return;
  std::string why;
  std::optional<eng::PixelImage> saved = eng::PngFile::Read(path, &why);
  if (!saved) {
    eng::Log::Warning("Colouring: the saved picture " + path + " cannot be read (" + why + "); it opens blank");
    return;
  }
  if (!canvas.RestoreFrom(*saved, lines_))
    eng::Log::Warning("Colouring: the saved picture " + path + " is " + std::to_string(saved->width) + " x " +
                      std::to_string(saved->height) + ", not the picture's size; it opens blank");
}

// The brush is the state with both flags off; callers never pass both as true. The chosen tool's
// button is made non-interactable, so only the other two can be tapped.
void ColoringController::SetTool(bool bucket, bool eraser) {
  isBucket = bucket;
  isEraser = eraser;
  const bool brush = !bucket && !eraser;
  if (eng::GameObject* g = goBrush.Get()) g->SetActive(brush);
  if (eng::GameObject* g = goBucket.Get()) g->SetActive(bucket);
  if (eng::GameObject* g = goEraser.Get()) g->SetActive(eraser);
  if (eng::Button* b = btnBrush.Get()) b->interactable = !brush;
  if (eng::Button* b = btnBucket.Get()) b->interactable = !bucket;
  if (eng::Button* b = btnEraser.Get()) b->interactable = !eraser;
  StopLoopSound();  // the next stroke starts the loop of the new tool
}

void ColoringController::Brush() {
  if (!skipSound) SoundController::Play(Sounds::ButtonClick);
  SetTool(false, false);
}

void ColoringController::Bucket() {
  SoundController::Play(Sounds::ButtonClick);
  SetTool(true, false);
}

void ColoringController::Eraser() {
  SoundController::Play(Sounds::ButtonClick);
  SetTool(false, true);
}

// The colour is taken even if the mark or a rectangle is missing. Paint reads drawColor for each
// segment, so a brush stroke already under way goes on in the new colour.
void ColoringController::ChooseColor(ColoringPalette& swatch, bool withSound) {
  drawColor = swatch.color;
  if (eng::GameObject* mark = paletteMark.Get()) {
    auto* markRt = eng::RectTransform::Of(*mark);
    auto* swatchRt = eng::RectTransform::Of(swatch.gameObject());
    if (markRt && swatchRt) markRt->anchoredPosition = swatchRt->anchoredPosition;
  }
  if (withSound) SoundController::Play(Sounds::ButtonClick);
}

void ColoringController::Clear() {
  SoundController::Play(Sounds::ButtonClick);
  canvas.Clear();
  edited = true;
}

// --- Painting --------------------------------------------------------------------------------------

eng::Vec2 ColoringController::ToPicture(eng::Vec2 screen) const {
  const eng::Image* img = paintImage.Get();
  if (!img || canvas.width() <= 0) return {-1, -1};
  const eng::Rect r = eng::RectTransform::ScreenRectOf(img->gameObject());
  if (r.w <= 0 || r.h <= 0) return {-1, -1};
  return {(screen.x - r.x) * canvas.width() / r.w, (screen.y - r.y) * canvas.height() / r.h};
}

void ColoringController::Paint(Stroke& s, eng::Vec2 p, bool first) {
  // Erasing is painting in white, the colour of blank paper, and it keeps to the stroke's part
  // just as the brush does.
  const eng::Color c = isEraser ? eng::Color::White() : drawColor;
  // The dot where the finger is, and from the last position a bar as wide as the brush: however
  // far the finger went in one frame, the line is unbroken.
  canvas.Stroke(s.part, first ? p : s.last, p, drawSize, c);
  s.last = p;
  edited = true;
}

void ColoringController::Update() {
  FinishSave();  // a written picture is told about at once, during the fade
  MinigameShell* sh = shell.Get();
  if (sh && sh->goBack) {
    StopLoopSound();
    return;
  }
  if (!isGamePlay) return;
  // All fingers share one loop sound: any finger moving inside keeps it playing, and the fastest
  // sets its pitch.
  bool anyMoving = false;
  float speed = 0;
  for (const eng::Touch& t : eng::Input::touches()) {
    const eng::Vec2 p = ToPicture(t.position);
    const bool inside = p.x >= 0 && p.y >= 0 && p.x < canvas.width() && p.y < canvas.height();
    if (t.phase == eng::TouchPhase::Began) {
      if (!inside) continue;  // fingers that start on the palette or the tools do not paint
      const int part = canvas.PartAt(static_cast<int>(p.x), static_cast<int>(p.y));
      // Remembered for every tool, so a later stroke that starts on a gap between parts goes into
      // the part touched last.
      if (part != PaintCanvas::kNoPart) lastPart = part;
      if (isBucket) {
        if (part != PaintCanvas::kNoPart) {
          canvas.Fill(part, drawColor);
          edited = true;
          SoundController::Play(Sounds::PaintBucket);
        }
        // No stroke is recorded for a bucket tap, so dragging the same finger afterwards finds no
        // entry and paints nothing.
        continue;
      }
      Stroke& s = strokes[t.fingerId];
      s.part = lastPart;
      Paint(s, p, true);
      continue;
    }
    auto it = strokes.find(t.fingerId);
    // Fingers that went down outside the picture have no entry and stay ignored even when they
    // slide onto it.
    if (it == strokes.end()) continue;
    if (t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled) {
      strokes.erase(it);
      continue;
    }
    Stroke& s = it->second;
    const float moved = std::hypot(p.x - s.last.x, p.y - s.last.y);
    // s.last stays where it was on a skipped frame, so slow movement adds up: at 0.6 pixels a
    // frame the first frame is skipped and the second, 1.2 from s.last, draws.
    if (isBucket || moved <= 1) continue;  // holding still: nothing drawn, the loop stops
    Paint(s, p, false);
    // A stroke may run off the picture and come back; the canvas clips it to its part, and only
    // the sound depends on being inside.
    if (inside) {
      anyMoving = true;
      speed = std::max(speed, moved);
    }
  }
  UpdateLoopSound(anyMoving, speed);
  if (canvas.dirty) {
    eng::Draw::SetPixels(kPaintPixels, canvas.paint());
    canvas.dirty = false;
  }
}

// Called each frame of play. The loop starts with the first movement and stops on the first frame
// without any; changing between brush and eraser restarts it with the other sound.
void ColoringController::UpdateLoopSound(bool moving, float speed) {
  if (!moving) {
    StopLoopSound();
    return;
  }
  SoundController* sc = SoundController::instance;
  if (!sc) return;
  if (loopSource && loopIsErase != isEraser) StopLoopSound();
  if (!loopSource) {
    loopIsErase = isEraser;
    loopSource = sc->PlayLoopSound(isEraser ? Sounds::EraseLoop : Sounds::DrawLoop, false, 0, 0.1f);
  }
  // Pitch rises with speed: one more for every 100 picture pixels a frame.
  if (loopSource) loopSource->pitch = speed / 100 + 1;
}

// Goes by loopIsErase, not isEraser: SetTool has already changed isEraser when it calls this, and
// the sound to stop is the one that was started.
void ColoringController::StopLoopSound() {
  if (!loopSource) return;
  loopSource = nullptr;
  if (SoundController* sc = SoundController::instance)
    sc->StopLoopSound(loopIsErase ? Sounds::EraseLoop : Sounds::DrawLoop);
}

// --- Saving and leaving ----------------------------------------------------------------------------

std::string ColoringController::PicturePath() const {
  return eng::DataFolder::Join("Picture" + std::to_string(pictureIndex) + ".png");
}

eng::PixelImage ColoringController::RenderPicture() {
  // Before a picture is open there is no paint to compose, so the image is empty.
  if (pictureIndex < 0) return {};
  return canvas.Compose(lines_);
}

// False means that no write was started, because no picture is open or an earlier result has not
// been collected yet. One save at a time keeps saving_ from being replaced while it is pending.
bool ColoringController::SavePicture() {
  if (pictureIndex < 0 || Saving()) return false;
  // Composed here; encoded and written (atomically, by PngFile) on a worker that touches nothing else.
  saving_ = eng::RunInBackground([image = RenderPicture(), path = PicturePath()] {
    SaveResult r;
    r.ok = eng::PngFile::Write(path, image, &r.why);
    return r;
  });
  return true;
}

// Polled from Update and from the shell's load hold; whichever sees the result first handles it,
// and the other then finds no save pending and gets true.
bool ColoringController::FinishSave() {
  if (!saving_.valid()) return true;
  // A zero wait only asks whether the worker is finished, so the frame is not blocked.
  if (saving_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  // get() empties the future, which makes Saving() false and keeps the result from being reported
  // twice.
  const SaveResult r = saving_.get();
  if (r.ok) {
    eng::Log::Info("Saved image " + ColoringData::Get().pictures[static_cast<size_t>(pictureIndex)].name);
    ReportPaintingFinished(pictureIndex);
  } else {
    eng::Log::Error("Colouring: the picture was not saved to " + PicturePath() + ": " + r.why);
  }
  return true;
}

void ColoringController::FinishSaveBlocking() {
  if (!saving_.valid()) return;
  saving_.wait();
  FinishSave();
}

void ColoringController::Done() {
  // Once the shell is going back, another tap must not start a second save or leave again.
  if (!isGamePlay || (shell && shell->goBack)) return;
  if (SavePicture() && shell) {
    // The hold keeps a Ref, not a raw pointer, because the shell may call it after this component
    // is gone; it then returns false and the load goes on.
    eng::Ref<ColoringController> self = this;
    shell->holdLoad = [self] {
      ColoringController* c = self.Get();
      if (!c) return false;
      // Headless frames run on a set clock, faster than the writer's real time: waiting for it
      // keeps a scripted or tested run the same on every machine.
      if (eng::Backend::Headless()) {
        c->FinishSaveBlocking();
        return false;
      }
      // True keeps the load waiting. A failed write also ends the wait, since FinishSave logs it
      // and returns true.
      return !c->FinishSave();
    };
  }
  if (eng::GameObject* g = uiGame.Get()) g->SetActive(false);
  Back();
}

void ColoringController::BackSelection() {
  // Done makes its own checks for an open picture and a shell already leaving, so the edited case
  // needs none here.
  if (edited) {
    Done();
    return;
  }
  if (!isGamePlay || (shell && shell->goBack)) return;
  if (eng::GameObject* g = uiGame.Get()) g->SetActive(false);
  Back();
}

void ColoringController::Back() {
  SoundController::Play(Sounds::ButtonClick);
  // Strokes are dropped and the loop is silenced before Leave, so nothing of the painting carries
  // on into the fade.
  strokes.clear();
  StopLoopSound();
  if (MinigameShell* sh = shell.Get()) sh->Leave();
}

}  // namespace Pelkin
