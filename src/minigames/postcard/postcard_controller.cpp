/*
 * Runs the postcard minigame as two screens held in `state`: HatSelectionStart shows the shop, and
 * SelectHat pays for a hat and moves on to GameplayStart. While decorating, Update first turns
 * touches into stamp drags, taps and bar scrolling, then eases the bar towards its target. The
 * activeStickers list is shared by nearly all of this: its order decides which stamp is hit first,
 * which is drawn in front and how RenderHat composes the picture. Send publishes a preview, and
 * SendTo stores the hat under the recipient's name, gives up ownership and leaves through the
 * shell.
 */
#include "src/minigames/postcard/postcard_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/smooth_damp.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/render/draw.h"
#include "engine/render/pixel_compose.h"
#include "engine/render/png_file.h"
#include "engine/render/svg_raster.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/animals/animal_hat.h"
#include "src/animals/animal_types.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/events/game_signals.h"
#include "src/core/events/minigame_result.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/coins_bar.h"
#include "src/core/world/world.h"
#include "src/minigames/postcard/postcard_stamp.h"
#include "src/minigames/shell/minigame_shell.h"
#include "src/services/analytics/ad_services.h"
#include "src/services/analytics/analytics_wrapper.h"
#include "src/services/analytics/google_analytics.h"
#include "src/ui/popups/popup_controller.h"
#include "src/ui/tweens/lerp_scale.h"
#include "src/ui/tweens/lerp_state.h"

namespace Pelkin {
namespace {

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one spanning
// x 0 to 10 and one starting at x 10 give 10 < 10, which is false.
bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void SetActive(const eng::Ref<eng::GameObject>& ref, bool on) {
  if (eng::GameObject* o = ref.Get()) o->SetActive(on);
}

// Switches the component's whole game object, not the component alone. A Ref to a GameObject still
// takes the function above, because a plain function wins over an equally good template.
template <class T>
void SetActive(const eng::Ref<T>& ref, bool on) {
  if (T* c = ref.Get()) c->gameObject().SetActive(on);
}

}  // namespace

void PostcardController::DescribeFields(eng::FieldSink& out) const {
  out.Add("state", static_cast<int64_t>(state));
  out.Add("selectedHat", selectedHat);
  out.Add("activeStickers", static_cast<int64_t>(activeStickers.size()));
  out.Add("stickerTouches", static_cast<int64_t>(stickerTouches.size()));
  out.Add("stickersPos", stickersPos);
  out.Add("animalID", std::string_view(animalID));
}

void PostcardController::Awake() {
  instance = this;
  // The callback holds a bare `this`, so OnDestroy has to reset the connection before the
  // component goes. Each landed coin refreshes the hats, since it may make another one affordable.
  coinsLanded_ = Signals::coinsLanded.Subscribe([this](const CoinsLanded&) { InitHats(); });
  activeStickers.clear();
  SetActive(inputBlock, false);
}

void PostcardController::OnDestroy() {
  // Cleared only while it still points here, so a controller that woke up later keeps its
  // registration.
  if (instance == this) instance = nullptr;
  coinsLanded_.Reset();
}

void PostcardController::Start() {
  GoogleAnalytics::TrackPageview("Postcard");
  for (size_t k = 0; k < btnsPets.size(); ++k) {
    eng::Button* b = btnsPets[k].Get();
    if (!b) continue;
    // The kind's name doubles as its key in the saved data. A kind with no entry reads as -1, so
    // its button stays disabled.
    const std::string name(AnimalTypeName(static_cast<AnimalTypes>(k + 1)));
    // A kind that lives in the room as a baby or an adult; eggs and newborns cannot wear hats.
    b->interactable = SavedData::GetInt(name, -1) > 1;
    // The listener captures a Ref and checks it, so a click that comes after the controller is
    // gone does nothing.
    eng::Ref<PostcardController> self = this;
    const int index = static_cast<int>(k);
    b->onClick.AddListener([self, name, index] {
      if (PostcardController* p = self.Get()) p->SendTo(name, index);
    });
  }
  HatSelectionStart();
}

// --- Hats ----------------------------------------------------------------------------------------

void PostcardController::HatSelectionStart() {
  // The objects are destroyed before the list is cleared, because the list is how the controller
  // reaches them. Unfinished bar touches are dropped as well, so none carries over into the next
  // decoration.
  for (const auto& ref : activeStickers)
    if (PostcardStamp* s = ref.Get()) eng::GameObject::Destroy(&s->gameObject());
  activeStickers.clear();
  stickerTouches.clear();
  // The bar is loaded before InitHats runs, because InitHats prefers the bar's value to the saved
  // one when it judges what is affordable.
  if (CoinsBar* bar = coinsBar.Get()) bar->SetValue(SavedData::GetInt("Coins", 0));
  InitHats();
  state = PostcardGameState::HatSelection;
  SetActive(hatSelectObj, true);
  SetActive(coinsBar, true);
  SetActive(gamePlayObj, false);
  SetActive(backButton, false);
  SetActive(homeButton, true);
  ShowSendTo(false);
}

void PostcardController::InitHats() {
  const int balance = coinsBar ? coinsBar->value : SavedData::GetInt("Coins", 0);
  for (Hat& hat : hatList) {
    // Free hats have no price to show and nothing to afford, so they neither get a label nor
    // pulse.
    if (hat.priceCoins <= 0) continue;
    const bool bought = IsBought(hat.type);
    if (eng::Text* t = hat.price.Get()) t->text = bought ? hat.boughtLabel : std::to_string(hat.priceCoins);
    LerpScale* pulse = hat.lerpScale.Get();
    if (!pulse) continue;
    if (bought || balance >= hat.priceCoins) {
      // A pulse that is already running is left alone, otherwise every landed coin would restart
      // it. With a balance of 50, a bought hat pulses at any price, while an unbought one at 100
      // has its pulse ended.
      if (pulse->lerpState != LerpState::Lerp) pulse->StartCustomLerp(LerpState::Lerp, 2.5f, 0, 0.1f, 1);
    } else if (pulse->lerpState == LerpState::Lerp) {
      pulse->EndLerp();
    }
  }
}

void PostcardController::SelectHat(int type) {
  auto it = std::find_if(hatList.begin(), hatList.end(), [type](const Hat& h) { return h.type == type; });
  // The state check keeps a second press from paying again: the first successful choice has
  // already moved the game to Gameplay.
  if (it == hatList.end() || state != PostcardGameState::HatSelection) return;
  CoinsBar* bar = coinsBar.Get();
  const int balance = bar ? bar->value : SavedData::GetInt("Coins", 0);
  const bool bought = IsBought(type);
  // Ownership is tested before the balance, so a hat bought earlier can be chosen again with no
  // coins. A refusal changes neither the balance nor the state.
  if (!bought && balance < it->priceCoins) {
    SoundController::Play(Sounds::NotEnough);
    if (bar) bar->CoinsNotEnough();
    SoundController::Play(Sounds::ButtonClick);
    return;
  }
  if (!bought && it->priceCoins != 0) {
    // Without a coins bar the saved balance is written directly: 120 coins and a price of 100
    // leave 20.
    if (bar) bar->RemoveCoins(it->priceCoins);
    else SavedData::SetInt("Coins", balance - it->priceCoins);
    SavedData::SetInt(BoughtKey(type), 1);
    SoundController::Play(Sounds::Buy);
  }
  SoundController::Play(Sounds::ButtonClick);
  // This is the position in hatList, not the hat's type. The stored purchase goes by type, which
  // is why SendTo looks the type up again through the list.
  selectedHat = static_cast<int>(it - hatList.begin());
  if (eng::Image* img = displayHat.Get()) img->sprite = it->sprite;
  GameplayStart();
}

bool PostcardController::IsBought(int type) { return SavedData::GetInt(BoughtKey(type), 0) == 1; }

void PostcardController::GameplayStart() {
  state = PostcardGameState::Gameplay;
  SetActive(hatSelectObj, false);
  SetActive(gamePlayObj, true);
  SetActive(coinsBar, false);
  SetActive(backButton, true);
  SetActive(goStickers, true);
  SetActive(btnSend, true);
  // The speed is cleared along with both positions, or the smoothing would carry on with the
  // motion left from the last visit.
  stickersPos = stickersTargetPos = stickersVelocity = 0;
}

void PostcardController::BackButtonClick() {
  SoundController::Play(Sounds::ButtonClick);
  HatSelectionStart();  // the decoration goes; the hat stays bought
}

// --- Stamps --------------------------------------------------------------------------------------

eng::Rect PostcardController::HatRect() const {
  if (const eng::Image* img = displayHat.Get()) return eng::RectTransform::ScreenRectOf(img->gameObject());
  return {};
}

// Scales the picture so that its longer side equals stickerSize and its proportions stay: 200 x
// 100 with a stickerSize of 150 becomes 150 x 75. An index out of range or a picture without a
// size gives a square.
eng::Vec2 PostcardController::StampSize(int index) const {
  if (index < 0 || index >= static_cast<int>(stickerSprites.size())) return {stickerSize, stickerSize};
  const eng::Vec2 native = eng::Draw::NativeSize(stickerSprites[static_cast<size_t>(index)]);
  const float longer = std::max(native.x, native.y);
  return longer > 0 ? native * (stickerSize / longer) : eng::Vec2{stickerSize, stickerSize};
}

PostcardStamp* PostcardController::TapStamp(int index) { return CreateStamp(index, FreePlaceOnHat(StampSize(index))); }

// Returns null, with nothing created, when the holder is missing or the index is out of range, so
// callers must check before they use the result.
PostcardStamp* PostcardController::CreateStamp(int index, eng::Vec2 screen) {
  eng::GameObject* holder = stickersHolder.Get();
  if (!holder || index < 0 || index >= static_cast<int>(stickerSprites.size())) return nullptr;
  eng::GameObject* obj = eng::GameObject::Create("Stamp" + std::to_string(activeStickers.size()), holder);
  auto* rt = obj->AddComponent<eng::RectTransform>();
  rt->SetAnchors({0, 0});
  auto* img = obj->AddComponent<eng::Image>();
  img->sprite = stickerSprites[static_cast<size_t>(index)];
  // Stamps are found by UpdateTouches through their screen rectangles, so their pictures need not
  // take raycasts.
  img->raycastTarget = false;
  auto* stamp = obj->AddComponent<PostcardStamp>();
  stamp->sprite = img->sprite;
  stamp->size = StampSize(index);
  rt->sizeDelta = stamp->size;
  stamp->MoveTo(screen);
  activeStickers.emplace_back(stamp);
  // The stamp is already last in the list; this call gives it its depth and puts its object in
  // front of its siblings.
  SortStamps(stamp);
  SoundController::Play(Sounds::ButtonClick);
  return stamp;
}

// Keeps list order, sibling order and forceZ in agreement. With a null stamp it only drops dead
// references and renumbers.
void PostcardController::SortStamps(PostcardStamp* stamp) {
  // Dead references have to go first, because the numbering loop below dereferences each entry
  // unchecked.
  std::erase_if(activeStickers, [](const eng::Ref<PostcardStamp>& r) { return !r.Get(); });
  if (stamp) {
    auto it = std::find_if(activeStickers.begin(), activeStickers.end(),
                           [stamp](const eng::Ref<PostcardStamp>& r) { return r.Get() == stamp; });
    if (it != activeStickers.end()) activeStickers.erase(it);
    activeStickers.emplace_back(stamp);
    stamp->gameObject().SetAsLastSibling();
  }
  // Later entries get a lower value: three stamps are numbered -0.01, -0.02 and -0.03 from back to
  // front.
  for (size_t n = 0; n < activeStickers.size(); ++n) activeStickers[n]->forceZ = -0.01f * static_cast<float>(n + 1);
}

// Decides whether a dropped stamp may stay. Other stamps count by their whole rectangles, the hat
// by its solid pixels, so a stamp over a transparent corner of the hat picture does not hold.
bool PostcardController::StampOverlapsSomething(const PostcardStamp& stamp) const {
  const eng::Rect r = stamp.ScreenRect();
  for (const auto& ref : activeStickers) {
    const PostcardStamp* other = ref.Get();
    if (other && other != &stamp && Overlap(r, other->ScreenRect())) return true;
  }
  // The hat's outline: any solid pixel of the hat picture under the stamp.
  const eng::Rect hat = HatRect();
  if (!Overlap(r, hat) || selectedHat < 0 || hat.w < 1 || hat.h < 1) return false;
  const eng::PixelImage& mask = HatMask();
  if (mask.Empty()) return true;  // logged; the whole rectangle counts as the hat
  // Turns the shared area into mask pixels, clamped to the mask. With the hat at x 100 and a stamp
  // from 80 to 230, the columns run from 0 (clamped from -20) up to 130.
  const int x0 = std::max(0, static_cast<int>(r.x - hat.x)), x1 = std::min(mask.width, static_cast<int>(r.x + r.w - hat.x));
  const int y0 = std::max(0, static_cast<int>(r.y - hat.y)), y1 = std::min(mask.height, static_cast<int>(r.y + r.h - hat.y));
  // Every second pixel in each direction is enough here and costs a quarter of the full scan. The
  // first one with alpha above 128 settles it.
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2)
      if (mask.At(x, y)[3] > 128) return true;
  return false;
}

const eng::PixelImage& PostcardController::HatMask() const {
  const eng::Rect hat = HatRect();
  // Rasterizing happens once per chosen hat, at the size it has on the first request. A failure is
  // remembered too, as an empty image, so it is not tried again until another hat is chosen.
  if (hatMaskFor_ != selectedHat) {
    std::optional<eng::PixelImage> mask;
    if (selectedHat >= 0 && hat.w >= 1 && hat.h >= 1)
      mask = eng::SvgRaster::Rasterize(hatList[static_cast<size_t>(selectedHat)].sprite, static_cast<int>(hat.w),
                                       static_cast<int>(hat.h));
    hatMask_ = mask ? std::move(*mask) : eng::PixelImage();
    hatMaskFor_ = selectedHat;
  }
  return hatMask_;
}

bool PostcardController::OnHat(eng::Vec2 screen) const {
  const eng::Rect hat = HatRect();
  // Testing the rectangle first keeps the subtraction below from giving negative mask coordinates.
  if (!hat.Contains(screen)) return false;
  const eng::PixelImage& mask = HatMask();
  if (mask.Empty()) return true;
  const int x = static_cast<int>(screen.x - hat.x), y = static_cast<int>(screen.y - hat.y);
  return mask.Contains(x, y) && mask.At(x, y)[3] > 128;
}

eng::Vec2 PostcardController::FreePlaceOnHat(eng::Vec2 stampSize) const {
  const eng::Rect hat = HatRect();
  const eng::Vec2 middle = hat.Center();
  std::vector<eng::Vec2> taken;
  for (const auto& ref : activeStickers)
    if (const PostcardStamp* s = ref.Get()) taken.push_back(s->Center());
  // The first stamp takes the middle without a look at the mask. The middle is also the answer
  // when no grid point lies on the hat.
  if (taken.empty()) return middle;
  // Candidate centres on a grid over the hat, the whole stamp inside its rectangle, the centre on
  // the hat itself; the one farthest from every stamp wins (the nearer the middle, on a tie).
  constexpr int kSteps = 9;
  eng::Vec2 best = middle;
  float bestScore = -1e9f;
  for (int i = 0; i < kSteps; ++i)
    for (int j = 0; j < kSteps; ++j) {
      // The grid has 9 x 9 points. For a hat 640 wide and a stamp 150 wide, the centres run from
      // 75 to 565 from the hat's left edge, 61.25 apart.
      const eng::Vec2 at{hat.x + stampSize.x * 0.5f + (hat.w - stampSize.x) * static_cast<float>(i) / (kSteps - 1),
                         hat.y + stampSize.y * 0.5f + (hat.h - stampSize.y) * static_cast<float>(j) / (kSteps - 1)};
      if (!OnHat(at)) continue;
      float nearest = 1e9f;
      for (eng::Vec2 t : taken) nearest = std::min(nearest, std::hypot(at.x - t.x, at.y - t.y));
      // The pull to the middle is a twentieth of the distance, so it also settles near ties: 200
      // from the nearest stamp but 100 off the middle scores 195 and loses to 196 scored at the
      // middle itself.
      const float score = nearest - 0.05f * std::hypot(at.x - middle.x, at.y - middle.y);
      if (score > bestScore) {
        bestScore = score;
        best = at;
      }
    }
  return best;
}

void PostcardController::ReleaseStamp(PostcardStamp& stamp) {
  // The stamp is let go of before the test, so one that stays can be picked up again by any
  // finger.
  stamp.state = PostcardStamp::State::NONE;
  stamp.fingerId = -1;
  if (StampOverlapsSomething(stamp)) return;
  // It leaves the list before its object is destroyed, so later passes over the stamps do not meet
  // it.
  std::erase_if(activeStickers, [&stamp](const eng::Ref<PostcardStamp>& r) { return r.Get() == &stamp; });
  SoundController::Play(Sounds::DecorateRemoveItem);
  eng::GameObject::Destroy(&stamp.gameObject());
}

bool PostcardController::AnyFingerBusy() const {
  if (!stickerTouches.empty()) return true;
  for (const auto& ref : activeStickers)
    if (const PostcardStamp* s = ref.Get(); s && s->state == PostcardStamp::State::DRAG) return true;
  return false;
}

// --- Touches -------------------------------------------------------------------------------------

void PostcardController::UpdateTouches() {
  const bool blocked = inputBlock && inputBlock->activeSelf();
  // This gates new touches and taps only. Drags already under way continue below even when it is
  // false, so their stamps are still released when the finger lifts.
  const bool decorating = state == PostcardGameState::Gameplay && !(goSendTo && goSendTo->activeSelf()) && !blocked;
  for (const eng::Touch& t : eng::Input::touches()) {
    const int f = t.fingerId;
    PostcardStamp* dragged = nullptr;
    for (const auto& ref : activeStickers)
      if (PostcardStamp* s = ref.Get(); s && s->state == PostcardStamp::State::DRAG && s->fingerId == f) dragged = s;
    const bool ended = t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled;

    if (t.phase == eng::TouchPhase::Began) {
      if (!decorating) continue;
      // The frontmost free stamp under the finger.
      for (auto it = activeStickers.rbegin(); it != activeStickers.rend(); ++it) {
        PostcardStamp* s = it->Get();
        // A stamp held by another finger is skipped, which keeps each stamp with a single owner;
        // the search goes on to the one behind it.
        if (!s || s->state == PostcardStamp::State::DRAG || !s->ScreenRect().Contains(t.position)) continue;
        s->state = PostcardStamp::State::DRAG;
        s->fingerId = f;
        // Keeps the grip point: with the centre at (500, 300) and the finger at (480, 310) the
        // offset is (20, -10), so the stamp does not jump to the finger on the first move.
        s->touchOffset = s->Center() - t.position;
        // SortStamps erases from and appends to the list being walked, which invalidates the
        // iterator, so the loop must end right after it.
        SortStamps(s);
        dragged = s;
        break;
      }
      if (dragged) continue;
      eng::GameObject* bar = goStickers.Get();
      if (!bar || !bar->activeInHierarchy() || !eng::RectTransform::ScreenRectOf(*bar).Contains(t.position)) continue;
      StickerTouch st;
      for (size_t i = 0; i < stickerButtons.size(); ++i)
        if (eng::GameObject* b = stickerButtons[i].Get(); b && eng::RectTransform::ScreenRectOf(*b).Contains(t.position))
          st.sticker = static_cast<int>(i);
      // A touch on the bar between the stickers has no sticker to tap or pull, so it scrolls from
      // the start.
      st.scrolling = st.sticker < 0;
      stickerTouches[f] = st;
      continue;
    }

    if (dragged) {
      if (ended) ReleaseStamp(*dragged);
      else dragged->MoveTo(t.position + dragged->touchOffset);
      continue;
    }
    auto it = stickerTouches.find(f);
    if (it == stickerTouches.end()) continue;
    StickerTouch& st = it->second;
    // Adds up the distance travelled, not the displacement: 25 pixels right and 25 back make 50,
    // which is past kMaxDiff and no longer a tap.
    st.diffX += std::fabs(t.deltaPosition.x);
    st.diffY += std::fabs(t.deltaPosition.y);
    if (ended) {
      // A canceled touch places nothing, and neither does one that ends while decorating is off.
      // Its entry is removed all the same.
      if (t.phase == eng::TouchPhase::Ended && decorating && !st.scrolling && st.diffX < kMaxDiff && st.diffY < kMaxDiff)
        TapStamp(st.sticker);  // a tap: on a free place of the hat
      stickerTouches.erase(it);
      continue;
    }
    // A pull needs the vertical travel to pass kMaxDiff while the horizontal one is still below
    // it. If both pass in the same frame, the touch becomes a scroll.
    if (!st.scrolling && st.diffY > kMaxDiff && st.diffX < kMaxDiff) {
      // Pulled out of the bar: the new stamp follows this finger from here.
      if (PostcardStamp* s = CreateStamp(st.sticker, t.position)) {
        s->state = PostcardStamp::State::DRAG;
        s->fingerId = f;
        s->touchOffset = {0, 0};
      }
      // From the next frame the finger is recognised by the stamp it drags, so its bar entry must
      // go, or Send would still see the bar as touched.
      stickerTouches.erase(it);
      continue;
    }
    // Scrolling is never switched off again for this touch, so a finger that has begun to scroll
    // cannot pull out or tap a sticker.
    if (st.diffX >= kMaxDiff) st.scrolling = true;
    // A finger moving 30 to the left (delta -30) raises the target by 30. stickersMaxPos must not
    // be below 0, because std::clamp needs its bounds in order.
    if (st.scrolling) stickersTargetPos = std::clamp(stickersTargetPos - t.deltaPosition.x, 0.0f, stickersMaxPos);
  }
  // Fingers that went away without an end (the list was reset) must not stay attached.
  std::erase_if(stickerTouches, [](const auto& kv) { return eng::Input::Find(kv.first) == nullptr; });
  for (const auto& ref : activeStickers)
    if (PostcardStamp* s = ref.Get(); s && s->state == PostcardStamp::State::DRAG && !eng::Input::Find(s->fingerId))
      ReleaseStamp(*s);
}

void PostcardController::UpdateScroll() {
  // Mouse wheel over the bar scrolls it too.
  if (eng::GameObject* bar = goStickers.Get(); bar && bar->activeInHierarchy())
    for (const eng::WheelScroll& w : eng::Input::scrolls())
      if (eng::RectTransform::ScreenRectOf(*bar).Contains(w.position))
        stickersTargetPos = std::clamp(stickersTargetPos - (w.delta.y + w.delta.x) * 80, 0.0f, stickersMaxPos);
  // Input moves only the target; the shown position follows it here, with its speed kept in
  // stickersVelocity from frame to frame. The content is then shifted the opposite way, so a
  // position of 120 puts it at x -120.
  stickersPos = eng::SmoothDamp(stickersPos, stickersTargetPos, stickersVelocity, kStickersSmoothTime);
  if (eng::GameObject* content = stickersContent.Get())
    if (auto* rt = eng::RectTransform::Of(*content)) rt->anchoredPosition.x = -stickersPos;
}

void PostcardController::Update() {
  // Once goBack is set on the shell, touches and scrolling stop, so the decoration no longer
  // changes on the way out.
  if (MinigameShell* sh = shell.Get(); sh && sh->goBack) return;
  UpdateTouches();
  UpdateScroll();
}

// --- Sending and leaving -------------------------------------------------------------------------

void PostcardController::ShowSendTo(bool show) {
  // Hiding the panel does not bring the other buttons back; HatSelectionStart and GameplayStart
  // switch on the ones they need.
  SetActive(goSendTo, show);
  if (show) {
    SetActive(backButton, false);
    SetActive(homeButton, false);
    SetActive(goStickers, false);
    SetActive(btnSend, false);
  }
}

void PostcardController::Send() {
  if (state != PostcardGameState::Gameplay) return;
  // Any entry at all means a finger is on the bar, so the first one is logged and sending is
  // refused. Stamps being dragged refuse it in the same way below, so a half-placed stamp never
  // gets into the picture.
  for (const auto& [finger, st] : stickerTouches) {
    const eng::GameObject* b = st.sticker >= 0 ? stickerButtons[static_cast<size_t>(st.sticker)].Get() : nullptr;
    eng::Log::Info("_sticker " + (b ? b->name : std::string("bar")) + " has touch _canSend = false");
    return;
  }
  for (const auto& ref : activeStickers)
    if (const PostcardStamp* s = ref.Get(); s && s->state == PostcardStamp::State::DRAG) {
      eng::Log::Info("_stamp " + s->gameObject().name + " has touch _canSend = false");
      return;
    }
  SoundController::Play(Sounds::ButtonClick);
  // The preview comes from the same function as the saved file, and the panel blocks new touches,
  // so the player sees what will be sent.
  eng::Draw::SetPixels(kPreviewPixels, RenderHat());
  ShowSendTo(true);
}

void PostcardController::SendTo(const std::string& id, int index) {
  // Set before SaveHat, which builds the file path from it.
  animalID = id;
  SetActive(goSendTo, false);
  SoundController::Play(Sounds::ButtonClick);
  // The room is told to dress the kind only when its hat was really written.
  if (SaveHat()) {
    // The recipient buttons list the kinds in AnimalTypes order without None (0): button k is kind k + 1.
    ReportHatSent(static_cast<AnimalTypes>(index + 1));
    // Runs only after a successful write, so a failed save leaves the hat bought. The game is left
    // in both cases.
    if (selectedHat >= 0) SavedData::SetInt(BoughtKey(hatList[static_cast<size_t>(selectedHat)].type), 0);  // given away
  }
  if (MinigameShell* sh = shell.Get()) sh->Leave();
}

eng::PixelImage PostcardController::RenderHat() const {
  // The save image is imageWidth x imageHeight at one pixel per reference pixel, centred on the
  // hat; its centre quarter each way is exactly the hat's rectangle, so only that is composed.
  const int w = imageWidth / 4, h = imageHeight / 4;
  // With the default 2560 x 1920 this is 640 x 480.
  eng::PixelImage out(w, h);
  const eng::Rect hat = HatRect();
  // The screen point that becomes the image's top left corner, chosen so that the hat is centred.
  // A hat 600 wide at x 100 in a 640 wide image gives ox = 80, so it is drawn from x 20.
  const float ox = hat.x + (hat.w - static_cast<float>(w)) * 0.5f, oy = hat.y + (hat.h - static_cast<float>(h)) * 0.5f;
  if (selectedHat >= 0)
    if (auto img = eng::SvgRaster::Rasterize(hatList[static_cast<size_t>(selectedHat)].sprite, static_cast<int>(hat.w),
                                             static_cast<int>(hat.h)))
      eng::PixelCompose::Over(out, *img, static_cast<int>(std::lround(hat.x - ox)), static_cast<int>(std::lround(hat.y - oy)));
  // Going through the list from back to front makes later stamps cover earlier ones, as on screen.
  // A stamp whose picture cannot be rasterized is left out and the rest still go in.
  for (const auto& ref : activeStickers) {
    const PostcardStamp* s = ref.Get();
    if (!s) continue;
    const eng::Rect r = s->ScreenRect();
    if (auto img = eng::SvgRaster::Rasterize(s->sprite, std::max(1, static_cast<int>(std::lround(r.w))),
                                             std::max(1, static_cast<int>(std::lround(r.h)))))
      eng::PixelCompose::Over(out, *img, static_cast<int>(std::lround(r.x - ox)), static_cast<int>(std::lround(r.y - oy)));
  }
  return out;
}

// Composes the picture afresh instead of reading the preview back. True means the file was
// written; an empty animalID fails before anything is rendered.
bool PostcardController::SaveHat() {
  if (animalID.empty()) return false;
  const std::string path = AnimalHat::FilePath(animalID);
  std::string why;
  if (!eng::PngFile::Write(path, RenderHat(), &why)) {
    eng::Log::Error("Postcard: the hat was not saved to " + path + ": " + why);
    return false;
  }
  eng::Log::Info("Saved hat for " + animalID);
  return true;
}

void PostcardController::Back() {
  SoundController::Play(Sounds::ButtonClick);
  // No callback is passed, and Leave is called straight after the request. A paid hat stays
  // bought, since only SendTo clears its key.
  AdServices::ShowAd("forced", nullptr);
  if (MinigameShell* sh = shell.Get()) sh->Leave();
}

// --- The coins popup -----------------------------------------------------------------------------

void PostcardController::OpenWatchAdGetCoinsPopUp() {
  PopupController* popup = watchAdGetCoinsPopup.Get();
  if (!popup) {
    eng::GameObject* canvas = shell ? shell->canvas.Get() : nullptr;
    eng::GameObject* obj = eng::Templates::Create("PopupWatchAdGetCoins", {0, 0, 0}, canvas);
    popup = obj ? obj->GetComponent<PopupController>() : nullptr;
    // Returning here leaves inputBlock off, so a popup that could not be created does not lock the
    // game.
    if (!popup) return;
    popup->postcardGame = this;
    // Kept for reuse: closing only hides the popup, and the next opening takes the branch below.
    watchAdGetCoinsPopup = popup;
  } else {
    popup->gameObject().SetActive(true);
  }
  SoundController::Play(Sounds::ButtonClick);
  SetActive(inputBlock, true);
  AnalyticsWrapper::TrackEventOnce("ClickedAddCoins", "Clicked Add Coins", "", GoogleAnalytics::NO_VALUE);
}

void PostcardController::CloseWatchAddPopUp() {
  PopupController* popup = watchAdGetCoinsPopup.Get();
  if (popup) {
    popup->gameObject().SetActive(false);
    popup->ResetScale();
  }
  // Lifted even when the popup no longer exists, because UpdateTouches accepts no new touches
  // while the block is active.
  SetActive(inputBlock, false);
}

}  // namespace Pelkin
