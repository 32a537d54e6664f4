/*
 * Runs one climb of the jumper from the first platform to the result screen. Start builds the
 * opening rows; after that a tap starts a hop, the hop asks the row generator for one more row,
 * and the landing decides whether the climb goes on. The generator's cells and gridPlatforms
 * describe the same ring of rows and share one index, ring row × width + column, so PlaceRow has
 * to keep them in step. Update drives it by jumperState: hops, touches and the camera belong to
 * GAMEPLAY, and FAILED is a short wait before WIN or GAMEOVER. The world shift comes first in a
 * frame and moves positions and row numbers together.
 */
#include "src/minigames/jumper/jumper_controller_v2.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/smooth_damp.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/core/audio/music_controller.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/coins_bar.h"
#include "src/core/world/scenes.h"
#include "src/core/world/world.h"
#include "src/minigames/jumper/jumper_effect_v2.h"
#include "src/minigames/jumper/jumper_platform_v2.h"
#include "src/minigames/jumper/jumper_tunables.h"
#include "src/minigames/shell/minigame_shell.h"
#include "src/services/analytics/google_analytics.h"

namespace Pelkin {
namespace {

constexpr float kPlatformArtWidth = 2.6f;  // world units of a whole platform
constexpr float kPlatformArtHeight = 0.9f;
constexpr float kFallFloor = -25;  // a falling animal stops being moved below this height
constexpr float kIconSpeed = 100;  // progress icon, canvas units a second

// A stored count, clamped into [lo, hi] with a log line when it lies outside.
int StoredCount(const char* key, int lo, int hi) {
  // The low bound doubles as the value for a missing key. A corrected value is returned but not
  // written back here.
  const int stored = SavedData::GetInt(key, lo);
  const int v = std::clamp(stored, lo, hi);
  if (v != stored) eng::Log::Warning(std::string("Jumper: stored \"") + key + "\" " + std::to_string(stored) + " is out of range; using " + std::to_string(v));
  return v;
}

}  // namespace

void JumperControllerV2::DescribeFields(eng::FieldSink& out) const {
  out.Add("jumperState", static_cast<int>(jumperState));
  out.Add("animalX", animalX);
  out.Add("animalY", animalY);
  out.Add("jumping", jumping);
  out.Add("jumpTime", jumpTime);
  out.Add("queuedInput", queuedInput);
  out.Add("gridIndex", rows ? rows->gridIndex() : 0);
  out.Add("gridTotalIndex", rows ? rows->gridTotalIndex() : 0);
  out.Add("checkpointIndex", checkpointIndex);
  out.Add("introducedPlatforms", introducedPlatforms);
  out.Add("chunkIndex", chunkIndex);
  out.Add("coinsCollected", coinsCollected);
  out.Add("giftCollected", giftCollected);
  out.Add("score", Score());
}

// The first rows are built before any hop and must not count: with a ring of 10 the running index
// stands at 7 after the opening, which gives 0. Hop generates its row at take-off, so the score
// rises then and not on landing.
int JumperControllerV2::Score() const { return rows ? rows->gridTotalIndex() - 7 : 0; }

void JumperControllerV2::Awake() {
  instance = this;
  if (MinigameShell* shell = MinigameShell::instance) shell->fade = 1;
}

void JumperControllerV2::OnDestroy() {
  // Another controller may already have registered itself in Awake, so the pointer is cleared only
  // while it still names this one.
  if (instance == this) instance = nullptr;
}

void JumperControllerV2::Start() {
  const JumperTunables& t = JumperTunables::Get();
  jumperState = JumperState::GAMEPLAY;
  if (MusicController* music = MusicController::instance) music->PlayJumperSoundtrack();
  GoogleAnalytics::TrackPageview("Jumper");

  gridHeight = t.gridHeight;
  jumpHeight = t.jumpHeight;
  smoothTime = t.smoothTime;
  // The shift must span exactly one ring, 10 × 6 = 60 units by default, so that a row keeps its
  // ring row when animalY drops by gridHeight.
  repositionDistance = static_cast<float>(gridHeight) * platformSpacing;
  const int kindCount = static_cast<int>(t.kinds.size());
  jumperLevel = StoredCount("MinigameLevel", 0, 1 << 20);
  // The inner max keeps the upper bound from falling below 0 with an empty kinds table; std::clamp
  // requires low ≤ high.
  introducedPlatforms = StoredCount("JumperPlatforms", 0, std::max(0, kindCount - 1));

  // The gift row of this level; after the last toy gift (or past the authored table) there is none.
  const int giftLevels = static_cast<int>(t.levelDistances.size());
  checkpointIndex = 0;
  // A checkpoint of 0 means no gift row, so an authored distance below 1 is raised to 1 to keep
  // the gift in the level.
  if (jumperLevel < World::toyCount - 2 && jumperLevel < giftLevels) checkpointIndex = std::max(1, t.levelDistances[jumperLevel]);
  if (uiProgress) uiProgress->SetActive(checkpointIndex > 0);
  if (checkpointIndex > 0 && rectGiftBox && rectProgress) {
    const float barHeight = rectProgress->sizeDelta.y;
    // The marker uses the same scale as the animal's icon in ProgressFrame, the last authored
    // distance being the full bar: a gift row of 50 with a last distance of 200 on a bar of 400
    // sits at −100. A checkpoint above 0 implies that the table has entries, so back() is valid.
    rectGiftBox->anchoredPosition.y = -barHeight * static_cast<float>(checkpointIndex) / static_cast<float>(t.levelDistances.back());
  }

  JumperRowGenerator::Settings s;
  s.gridHeight = gridHeight;
  s.kindCount = std::max(kindCount, 1);
  s.introducedPlatforms = introducedPlatforms;
  s.checkpointIndex = checkpointIndex;
  // Integer division: with 5 gift levels, levels 0 to 4 give 0 and level 12 gives 2.
  s.coinLevel = giftLevels > 0 ? jumperLevel / giftLevels : 0;
  rows = std::make_unique<JumperRowGenerator>(s);
  gridPlatforms.assign(static_cast<size_t>(gridHeight) * gridWidth, nullptr);

  // The animal starts on a platform of its own in the middle of row 0.
  JumperPlatformV2* first = CreatePlatform(0, {GridX(3), 0, 0});
  // This platform is made outside PlaceRow, so the steps PlaceRow would do are done by hand here:
  // the slot in gridPlatforms is filled and the generator's cell is marked present.
  first->isCorrectPath = true;
  first->hasAnimal = true;
  currentPlatform = first;
  gridPlatforms[static_cast<size_t>(3)] = first;
  rows->At(0, 3).present = true;
  for (const auto& row : rows->Begin()) PlaceRow(row);
  gameOverTimer = 0;
  if (animal) {
    animal->transform().SetLocalPosition({GridX(animalX), 0, 0});
    lastAnimalY_ = 0;
  }
  SetAnimation("Idle", true);
  jumperY = jumperCamOffset;
}

// Gives null for a column off the grid or an empty slot. The row is not checked, so callers pass a
// ring row, as RingRow returns it, and not a climbing row number.
JumperPlatformV2* JumperControllerV2::PlatformAt(int ringRow, int column) const {
  if (column < 0 || column >= gridWidth) return nullptr;
  return gridPlatforms[static_cast<size_t>(ringRow) * gridWidth + column].Get();
}

// Builds the object and its pieces but does not file it; the caller must store the result in its
// gridPlatforms slot, or the world shift and the clearing of old rows will miss it.
JumperPlatformV2* JumperControllerV2::CreatePlatform(int kind, eng::Vec3 at) {
  const JumperTunables& t = JumperTunables::Get();
  const JumperPlatformKind& k = t.kinds[std::clamp(kind, 0, static_cast<int>(t.kinds.size()) - 1)];
  eng::GameObject* obj = eng::GameObject::Create("Platform" + std::to_string(kind) + "_" + k.name, worldRoot.Get());
  obj->transform().SetLocalPosition(at);
  auto* platform = obj->AddComponent<JumperPlatformV2>();
  platform->kind = kind;
  platform->isFake = k.isFake;
  platform->isCollapsing = k.isCollapsing;
  platform->isTrampoline = k.isTrampoline;
  platform->collapseTime = k.collapseTime;
  // One picture, or pieces side by side that can fall apart; the top edge sits at the row height.
  const size_t n = k.art.size();
  const float pieceW = kPlatformArtWidth / static_cast<float>(n);
  for (size_t i = 0; i < n; ++i) {
    eng::GameObject* piece = eng::GameObject::Create("Piece" + std::to_string(i), obj);
    // Piece centres are spread evenly about the platform's middle: two pieces are 1.3 wide and sit
    // at x −0.65 and +0.65. Half the art height downwards puts the top edge at 0.
    piece->transform().SetLocalPosition(
        {-kPlatformArtWidth / 2 + pieceW * (static_cast<float>(i) + 0.5f), -kPlatformArtHeight / 2, 0});
    auto* sprite = piece->AddComponent<eng::SpriteRenderer>();
    sprite->sprite = k.art[i];
    sprite->size = {pieceW, kPlatformArtHeight};
    if (k.isCollapsing) {
      auto* body = piece->AddComponent<eng::Rigidbody2D>();
      // Kinematic bodies ignore gravity, so the pieces hold still although their gravity scale is
      // already set for the fall.
      body->bodyType = eng::RigidbodyType2D::Kinematic;
      body->gravityScale = 1;
      platform->brokenParts.push_back(body);
    }
  }
  return platform;
}

void JumperControllerV2::DestroyPlatform(JumperPlatformV2& p) {
  // What lies on it is not its child (the world shift moves loose things on their own).
  if (eng::GameObject* coin = p.coin.Get()) eng::GameObject::Destroy(coin);
  if (eng::GameObject* gift = p.gift.Get()) eng::GameObject::Destroy(gift);
  if (&p == currentPlatform.Get()) currentPlatform.Reset();
  eng::GameObject::Destroy(&p.gameObject());
}

void JumperControllerV2::PlaceRow(const JumperRowGenerator::Row& row) {
  for (int i = 0; i < gridWidth; ++i) {
    auto& slot = gridPlatforms[static_cast<size_t>(row.ringRow) * gridWidth + i];
    // Old platforms go first, because an occupied slot is skipped below and would keep the new
    // cell from being shown. In a ring of 10, row 10 reuses the slots of row 0.
    if (row.cleared[i]) {
      if (JumperPlatformV2* old = slot.Get()) DestroyPlatform(*old);
      slot.Reset();
    }
    const JumperCell& cell = rows->At(row.ringRow, i);
    if (!cell.present || slot) continue;
    // The height comes from the shifted index, not the running one: after one shift, running row
    // 23 has index 13 and stands at y 78, in line with the platforms already moved down.
    const eng::Vec3 at{GridX(i), platformSpacing * static_cast<float>(row.gridIndex), 0};
    JumperPlatformV2* p = CreatePlatform(cell.kind, at);
    p->isCorrectPath = cell.path;
    slot = p;
    if (cell.gift || cell.coin) {
      eng::GameObject* item = eng::GameObject::Create(cell.gift ? "GiftBox" : "Coin", worldRoot.Get());
      item->transform().SetLocalPosition({at.x, at.y + 0.5f, 0.01f});
      auto* sprite = item->AddComponent<eng::SpriteRenderer>();
      sprite->sprite = cell.gift ? "art/gifts/gift_toy_a.svg" : "art/ui/coin.svg";
      sprite->size = cell.gift ? eng::Vec2{1.6f, 1.6f} : eng::Vec2{0.8f, 0.8f};
      sprite->pivot = {0.5f, cell.gift ? 0.0f : 0.0f};
      if (cell.gift) {
        p->gift = item;
      } else {
        // Being a JumperEffectV2, the coin is on the controller's shift list while enabled, which
        // keeps it on its platform when the world moves down.
        item->AddComponent<JumperCoinV2>();
        p->coin = item;
      }
    }
  }
  // Saved as soon as the row is generated, so a newly introduced kind stays introduced however
  // this run ends; the next Start reads it back.
  if (row.introduce >= 0) SavedData::SetInt("JumperPlatforms", row.introduce);
}

void JumperControllerV2::GenerateRow() { PlaceRow(rows->Generate()); }

void JumperControllerV2::SetAnimation(const char* name, bool loop) {
  if (eng::SkeletonAnimation* s = skelAnim.Get(); s && s->valid()) s->state()->SetAnimation(0, name, loop);
}

void JumperControllerV2::Hop(int direction) {
  // Update still reads touches in the frame in which a landing fails, so the state has to be
  // checked here as well.
  if (jumperState != JumperState::GAMEPLAY || !rows) return;
  // A tap in the first half of a hop is dropped. A later one waits in queuedInput until Update
  // finds the animal standing, the frame after landing.
  if (jumping) {
    if (jumpTime > 0.5f) queuedInput = direction;  // the latest tap of a hop's second half wins
    return;
  }
  const int target = animalX + direction;
  // A refused tap changes nothing: from column 0 a tap to the left leaves the animal standing and
  // generates no row.
  if (target < 0 || target >= gridWidth) return;  // no column beyond the edge
  // The platform's countdown runs while it is stood on, so it must be told that the animal has
  // left.
  if (JumperPlatformV2* p = currentPlatform.Get()) p->hasAnimal = false;
  animalX = target;
  animalY += 1;
  jumping = true;
  jumpTime = 0;
  falling = false;
  jumpStart = animal ? animal->transform().localPosition() : eng::Vec3{};
  jumpEnd = {GridX(animalX), platformSpacing * static_cast<float>(animalY), 0};
  // The sign of the x scale sets the facing; taking the absolute value first keeps the size and
  // lets two hops the same way face the same way.
  if (animal)
    animal->transform().EditLocalScale().x =
        std::fabs(animal->transform().localScale().x) * (direction < 0 ? -1.0f : 1.0f);
  SetAnimation("InTheAir", true);
  // One new row for each accepted hop keeps the top of the tower equally far ahead of the animal.
  GenerateRow();
  SoundController::Play(eng::Random::RangeInt(0, 1) == 0 ? Sounds::JumpPlatform : Sounds::AnimalJump);
}

void JumperControllerV2::HopFrame() {
  if (!animal) return;
  // At 2 hops a second a hop lasts half a second. The cap at 1 keeps a long frame from carrying
  // the animal past jumpEnd.
  jumpTime = std::min(1.0f, jumpTime + eng::Time::deltaTime * jumpSpeed);
  const eng::Vec3 pos = World::Parabola(jumpStart, jumpEnd, jumpHeight, jumpTime);
  animal->transform().SetLocalPosition(pos);
  // The first frame that ends lower than the last marks the top of the arc; the flag makes the
  // squat play once per hop.
  if (!falling && pos.y < lastAnimalY_) {
    falling = true;
    if (eng::SkeletonAnimation* s = skelAnim.Get(); s && s->valid()) {
      s->state()->SetAnimation(0, "Squat", false);
      s->state()->AddAnimation(0, "InTheAir", true, 0);
    }
  }
  // Measured before lastAnimalY_ is overwritten, and skipped on a frame of zero length, which
  // would divide by zero. Land hands this speed to the fall.
  if (eng::Time::deltaTime > 0) lastVerticalSpeed_ = (pos.y - lastAnimalY_) / eng::Time::deltaTime;
  lastAnimalY_ = pos.y;
  if (jumpTime >= 1) Land();
}

// Settles the landing in a fixed order: nothing to stand on, gift, coin, fake platform, then a
// normal stand. It uses animal unchecked because its caller, HopFrame, has already tested it.
void JumperControllerV2::Land() {
  jumping = false;
  animal->transform().SetLocalPosition(jumpEnd);
  lastAnimalY_ = jumpEnd.y;
  JumperPlatformV2* p = PlatformAt(rows->RingRow(animalY), animalX);
  if (!p || p->broken) {
    Failed(true);
    // The fall starts with the hop's last vertical speed, so the animal drops on through the row
    // without a visible stop.
    fallVelocity = lastVerticalSpeed_;
    return;
  }
  if (eng::GameObject* gift = p->gift.Get()) {
    eng::GameObject::Destroy(gift);
    p->gift.Reset();
    SoundController::Play(Sounds::AnimalYaaYY);
    SoundController::Play(Sounds::GiftAppear);
    TakeGift();
    // PlaceRow lays either a gift or a coin on a platform, so returning here passes over no coin.
    return;
  }
  if (eng::GameObject* coin = p->coin.Get()) {
    eng::GameObject::Destroy(coin);
    p->coin.Reset();
    AddCoin();
  }
  // Tested after the coin, so a coin on a fake platform still counts before the animal falls.
  if (p->isFake) {
    DestroyPlatform(*p);
    Failed(true);
    fallVelocity = lastVerticalSpeed_;
    return;
  }
  currentPlatform = p;
  p->hasAnimal = true;
  SetAnimation("Idle", true);
  falling = false;
}

void JumperControllerV2::AddCoin() {
  coinsCollected += 1;
  SoundController::Play(Sounds::CoinPickUp);
  MinigameShell* shell = MinigameShell::instance;
  if (shell && shell->coinsBar && animal) shell->coinsBar->AddCoins(1, animal->transform().position());
}

void JumperControllerV2::TakeGift() {
  giftCollected = MinigameShell::AddGift();
  if (rectGiftBox) rectGiftBox->gameObject().SetActive(false);
  SoundController::Play(Sounds::BoxOpen);
  if (animal) {
    eng::GameObject* fx = eng::ParticleEmitter::Spawn("effects/star_burst.json", animal->transform().position() + eng::Vec3{0, 1, -0.1f},
                                                     worldRoot.Get());
    if (fx) fx->AddComponent<JumperEffectV2>();
  }
  // False ends the run without a fall: fell stays false, so ShowGameOverUI takes the winning
  // branch after the wait.
  Failed(false);
}

void JumperControllerV2::Failed(bool isFalling) {
  // The first ending stands; a second call during the wait can neither set fell nor replay the
  // sound.
  if (jumperState == JumperState::FAILED) return;
  if (backButton) backButton->SetActive(false);
  if (isFalling) {
    fell = true;
    jumping = false;
    SetAnimation("InTheAir", true);
    SoundController::Play(Sounds::JumperFallDown);
  }
  jumperState = JumperState::FAILED;
}

void JumperControllerV2::FailedFrame() {
  const float dt = eng::Time::deltaTime;
  if (fell && animal && animal->transform().localPosition().y > kFallFloor) {
    // Speed is updated before position: with gravity −8, a speed of −5 and a step of 0.1 s, the
    // speed becomes −5.8 and the animal drops 0.58.
    fallVelocity += gravity * dt;
    animal->transform().EditLocalPosition().y += fallVelocity * dt;
  }
  gameOverTimer += dt;
  if (gameOverTimer > gameOverTime && !isGameOverComplete) {
    // ShowGameOverUI moves the state on from FAILED, so these frames end with it and the animal
    // falls for about gameOverTime at most.
    isGameOverComplete = true;
    fallVelocity = 0;
    ShowGameOverUI();
  }
}

void JumperControllerV2::ShowGameOverUI() {
  if (!fell) {
    SoundController::Play(Sounds::JumperWin);
    if (MinigameShell* shell = MinigameShell::instance)
      shell->ShowResult(true, CreateRewardData(), [this] { Restart(); }, [this] { Back(); });
    jumperState = JumperState::WIN;
  } else {
    GameLost();
  }
}

void JumperControllerV2::GameLost() {
  if (MinigameShell* shell = MinigameShell::instance)
    shell->ShowResult(false, CreateRewardData(), [this] { Restart(); }, [this] { Back(); });
  jumperState = JumperState::GAMEOVER;
}

// More than a getter, since it also hands the score to RecordHighscore; call it once per run, as
// the two result branches do.
RewardData JumperControllerV2::CreateRewardData() {
  RewardData data;
  data.score = Score();
  data.highscore = MinigameShell::RecordHighscore("JumperHighscoreV2", data.score);
  data.coinsCollected = coinsCollected;
  data.giftWon = giftCollected;
  return data;
}

void JumperControllerV2::Back() {
  if (jumperState == JumperState::EXIT) return;
  SoundController::Play(Sounds::ButtonClick);
  // EXIT is set before leaving, so a second press on either result button, or one after the other,
  // does not leave twice.
  jumperState = JumperState::EXIT;
  if (MinigameShell* shell = MinigameShell::instance) shell->Leave(Scenes::Game);
}

void JumperControllerV2::Restart() {
  if (jumperState == JumperState::EXIT) return;
  jumperState = JumperState::EXIT;
  if (MinigameShell* shell = MinigameShell::instance) shell->Leave(Scenes::Jumper);
}

void JumperControllerV2::TouchInput() {
  const eng::EventSystem* events = eng::EventSystem::current();
  pressedLeft_ = pressedRight_ = false;
  for (const eng::Touch& touch : eng::Input::touches()) {
    if (touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled) continue;
    // Hops start only on a touch's first frame; a held finger merely keeps its button enlarged.
    const bool first = touch.phase == eng::TouchPhase::Began;
    if (first && !started) {
      started = true;
      if (textStartGame) textStartGame->SetActive(false);
    }
    eng::GameObject* top = events ? events->RaycastTop(touch.position) : nullptr;
    if (top && top->tag == "Right") {
      pressedRight_ = true;
      if (first) GoRight();
    } else if (top && top->tag == "Left") {
      pressedLeft_ = true;
      if (first) GoLeft();
    } else if (first && gameCamera) {
      const float x = gameCamera->ScreenToWorld(touch.position).x;
      // animalX is already the target column during a hop, so a tap is judged against where the
      // animal will land. In column 4, at x 3, a touch at 3.5 goes right and one at exactly 3 goes
      // left.
      if (x > GridX(animalX)) GoRight();
      else GoLeft();
    }
    if (jumperState != JumperState::GAMEPLAY) break;
  }
  if (btnLeft) btnLeft->transform().SetLocalScale(eng::Vec3{1, 1, 1} * (pressedLeft_ ? 1.25f : 1.0f));
  if (btnRight) btnRight->transform().SetLocalScale(eng::Vec3{1, 1, 1} * (pressedRight_ ? 1.25f : 1.0f));
}

// Moves the world down one ring once the camera's target has climbed that far. Whatever holds a
// height must move by the same amount in the same frame: a target of 61 becomes 1, and animalY 10
// becomes 0, which is the same ring row.
void JumperControllerV2::RepositionUpdate() {
  if (jumperY < repositionDistance) return;
  const eng::Vec3 down{0, -repositionDistance, 0};
  jumperY -= repositionDistance;
  if (gameCamera) gameCamera->gameObject().transform().EditLocalPosition() += down;
  if (animal) animal->transform().EditLocalPosition() += down;
  // Without this the next HopFrame would see a drop of a whole ring, take it for the descent and
  // record a huge falling speed. The hop's two end points move for the same reason, as a shift can
  // come in mid-hop.
  lastAnimalY_ += down.y;
  jumpStart += down;
  jumpEnd += down;
  for (auto& slot : gridPlatforms)
    if (JumperPlatformV2* p = slot.Get()) p->gameObject().transform().EditLocalPosition() += down;
  for (auto& r : transformsToReposition)
    if (eng::GameObject* o = r.Get()) o->transform().EditLocalPosition() += down;
  animalY -= gridHeight;
  rows->Shift();
  // Lets the backdrop recover the true altitude: 61 in chunk 0 equals 1 + 60 × 1 after the shift.
  chunkIndex += 1;
}

void JumperControllerV2::ProgressFrame() {
  if (!rectAnimal || !rectProgress || !uiProgress || !uiProgress->activeSelf()) return;
  const auto& distances = JumperTunables::Get().levelDistances;
  if (distances.empty()) return;
  const float bar = rectProgress->sizeDelta.y;
  // With a last distance of 200 and a bar of 400, a score of 50 aims at 100; scores past the last
  // distance stay at the bar's end.
  const float target = std::min(bar, static_cast<float>(Score()) / static_cast<float>(distances.back()) * bar);
  float& y = rectAnimal->anchoredPosition.y;  // down is positive on the canvas: the icon climbs towards −bar
  const float current = -y;
  const float step = kIconSpeed * eng::Time::deltaTime;
  // Moves at most one step towards the target and stops on it: at 100 units a second, a frame of
  // 0.02 s moves the icon 2 units.
  y = -(current < target ? std::min(target, current + step) : std::max(target, current - step));
}

void JumperControllerV2::FollowCamera() {
  if (!gameCamera || !animal) return;
  // The target only rises here, so the camera does not sink with the second half of a hop; the
  // world shift is what lowers it.
  jumperY = std::max(jumperY, animal->transform().localPosition().y + jumperCamOffset);
  eng::Transform& cam = gameCamera->gameObject().transform();
  cam.SetLocalPosition(eng::SmoothDamp(cam.localPosition(), eng::Vec3{0, jumperY, -6}, cameraVelocity, smoothTime));
}

void JumperControllerV2::Update() {
  if (!rows) return;
  RepositionUpdate();
  MinigameShell* shell = MinigameShell::instance;
  if (jumperState == JumperState::FAILED) FailedFrame();
  // Tested again rather than with else, because FailedFrame may just have changed the state.
  if (jumperState != JumperState::GAMEPLAY) return;
  ProgressFrame();
  if (jumping) HopFrame();
  else if (queuedInput != 0) {
    const int dir = queuedInput;
    queuedInput = 0;
    Hop(dir);
  }
  if (!shell || !shell->goBack) TouchInput();
  if (textScore) textScore->text = std::to_string(std::max(0, Score()));
  // The hop above may have ended the run in this same frame; the camera then stays put and does
  // not follow the fall.
  if (jumperState == JumperState::GAMEPLAY) FollowCamera();
}

}  // namespace Pelkin
