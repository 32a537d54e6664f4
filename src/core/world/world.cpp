/*
 * Runs the room scene's flow: entering from the menu, leaving for it, switching to a mini-game and
 * erasing the player's data. Controls such as StartGame, Back and LaunchGame mostly just set a
 * flag or a scene number; Update reads these each frame, runs the black fade and acts once the
 * screen is dark. The static flags outlive a scene load, so Start can tell a return from a
 * mini-game, which rebuilds the room at once, from a visit to the menu. GameStarted then restores
 * the stored contents before adding gifts or a first egg, and GameStopped saves, empties the room
 * and reloads the scene.
 */
#include "src/core/world/world.h"
#include "src/machine/popup_matching_scheme.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/culture.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/core/wall_clock.h"
#include "engine/physics/physics.h"
#include "engine/platform/backend.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/input.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "engine/platform/strings.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/animal_hat.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/audio/sound_settings.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/coins_bar.h"
#include "src/core/world/room_layout.h"
#include "src/core/world/saveable.h"
#include "src/core/world/scale_by_z.h"
#include "src/core/world/scenes.h"
#include "src/minigames/drawing/coloring_data.h"
#include "src/minigames/shell/games_manager.h"
#include "src/partner/dialog_mgr.h"
#include "src/partner/my_ads_manager.h"
#include "src/partner/panel_ad_controller.h"
#include "src/partner/partner_settings.h"
#include "src/services/analytics/analytics_wrapper.h"
#include "src/services/analytics/google_analytics.h"
#include "src/services/analytics/privacy_consent.h"
#include "src/shop/new_item_notification.h"
#include "src/shop/painting.h"
#include "src/shop/shop_controller.h"
#include "src/ui/popups/back_key_close.h"
#include "src/ui/popups/parental_gate.h"
#include "src/ui/trophies/trophies.h"

namespace Pelkin {
namespace {
// Kept in the preferences and not in SavedData, so ClearData has to reset it separately from the
// store.
constexpr const char* kConsentKey = "PrivacyConsent";
}  // namespace

void World::ResetStatics() {
  instance = nullptr;
  inGame = gameStarted = tutorialMode = false;
  firstRun = true;
  // Both names are references into pendingMinigameResult, so this clears the shared result itself;
  // -1 means nothing is pending.
  newPainting = recipientAnimal = -1;
  uiContainer.Reset();
  uiCam.Reset();
  coinsBar.Reset();
}

void World::DescribeFields(eng::FieldSink& out) const {
  out.Add("inGame", inGame);
  out.Add("gameStarted", gameStarted);
  out.Add("tutorialMode", tutorialMode);
  out.Add("fade", fade);
  out.Add("playScene", playScene);
  out.Add("goBack", goBack);
  out.Add("popupActive", popupActive);
  out.Add("decorateMode", decorateMode);
  out.Add("matchingMachineUnlocked", matchingMachineUnlocked);
  out.Add("animalId", animalId);
  out.Add("animals", static_cast<int64_t>(animals.size()));
  out.Add("babyAnimals", static_cast<int64_t>(babyAnimals.size()));
  out.Add("milkBottleOffered", milkBottleOffered);
}

// --- Lifecycle -------------------------------------------------------------------------------

void World::Awake() {
  // The statics outlive the scene that set them, so each new room controller points them at its
  // own objects.
  instance = this;
  // The scene opens black and Update fades it in; the overlay is painted now so that no clear
  // frame shows first.
  fade = 1;
  SetFadeOpacity(false);
  uiContainer = _uiContainer;
  uiCam = _uiCam;
  coinsBar = _coinsBar;
}

void World::Start() {
  // Static, so the session event goes out once per process and not at each return to the room.
  if (firstRun) {
    GoogleAnalytics::TrackEvent("Game Session", std::to_string(SavedData::session_num), "", GoogleAnalytics::NO_VALUE);
    firstRun = false;
  }
  if (uiMenu) uiMenu->SetActive(true);
  // Has to come before GameStarted: restored adults take their skeletons from this pool as they
  // initialise.
  BuildSkeletonPool();

  // Still true after a mini-game, because the switch to one leaves it set; the room is then
  // rebuilt without passing through the menu. After Back it is false and the menu shows.
  if (inGame) {
    gameStarted = true;
    GameStarted();
  } else {
    ShowPanelAd(!SavedData::first_run);
    GoogleAnalytics::TrackPageview("Start");
  }
  // The counter is static and would keep growing over scene loads: after 1000 nudges an object
  // would already be pushed back by 0.1.
  ScaleByZ::offs = 0;
  eng::Time::targetFrameRate = 60;

  // The toggles report to ToggleMusic/ToggleSFX, which stay silent while skipSound is set.
  if (auto* t = toggleMusic.Get()) t->SetIsOn(SoundSettings::MusicOn());
  if (auto* t = toggleSFX.Get()) t->SetIsOn(SoundSettings::SFXOn());
  matchingMachineUnlocked = SavedData::GetInt("MatchingMachineUnlocked", 0) == 1;
  if (auto* t = m_ToggleAbout.Get()) {
    auto state = MyAdsManager::GetAdState("400");
    // An empty answer hides the consent box, and StartGame does not insist on a hidden one.
    t->gameObject().SetActive(!state.empty() && state[0] == "1");
    // Consent once given is not asked for again at each visit or launch.
    t->SetIsOn(eng::Preferences::GetInt(kConsentKey, 0) == 1);
  }
  // Cleared last: from here on a toggle change comes from the player and makes its click.
  skipSound = false;
}

void World::OnDestroy() {
  // A newer controller may already have put itself here in its Awake; that one must stay.
  if (instance == this) instance = nullptr;
}

void World::OnApplicationQuit() {
  // Written before the save so that the save includes it.
  SavedData::SetInt64("appExitTime", GetTime());
  SavedData::SaveDurable();
}

// --- Every frame -----------------------------------------------------------------------------

void World::Update() {
  const float dt = eng::Time::deltaTime;
  if (eng::Input::KeyPressed(eng::Key::Back)) OnBackKey();
  if (inGame) {
    saveTimeTimer -= dt;
    if (saveTimeTimer <= 0) {
      // Set to 1 rather than increased by 1, so one long frame leads to a single stamp and not to
      // several in a row.
      saveTimeTimer = 1;
      StampLastTime();
    }
  } else if (auto* play = transformPlayButton.Get()) {
    // Swings the scale between 0.9 and 1.1, one full pulse taking 2π / 4, about 1.6 seconds.
    float s = 1 + 0.1f * std::sin(4 * static_cast<float>(eng::Time::time));
    play->transform().SetLocalScale({s, s, s});
  }

  // Matching-machine unlock: kinds None..boar without an animal; None never has one.
  int missing = 0;
  for (int k = 0; k <= static_cast<int>(AnimalTypes::boar); ++k)
    if (!AnimalExists(static_cast<AnimalTypes>(k))) ++missing;
  // Owning the machine is having unlocked it, whatever the store's unlock key says: no second gift.
  if (!matchingMachineUnlocked && (machine || (missing > 0 && animals.size() > 1))) {
    // The test runs every frame, so the flag is set at once; otherwise each frame would add
    // another gift. It takes two entries in `animals`, where eggs and newborns do not count. The
    // gift is placed at x = 0.
    matchingMachineUnlocked = true;
    SavedData::SetInt("MatchingMachineUnlocked", 1);
    if (!machine) CreateGift(GiftboxType::MatchingMachine, true, {0, 0, 0});
  }

  if (auto* food = uiFoodBox.Get()) food->SetActive(!animals.empty());

  // One transition runs at a time, in this order of precedence: leaving for the menu, switching
  // scene, fading in, entering the room. The fading-out branches repeat each frame until FadeOut
  // reports black.
  if (goBack) {
    if (FadeOut()) {
      // Cleared before GameStopped reloads the scene, since the next Start reads it to choose the
      // menu.
      inGame = false;
      goBack = false;
      gameStarted = false;
      GameStopped();
    }
  } else if (playScene > 0) {
    if (FadeOut()) {
      // inGame is left true here, which brings the player back into the room and not to the menu.
      eng::SceneManager::LoadScene(playScene);
      // The stored key runs opposite to the flag: 0 means the first-play mode is still to be
      // finished, 1 that it is over. The first switch to a mini-game ends it.
      if (SavedData::GetInt("tutorialMode", 0) == 0) {
        tutorialMode = false;
        SavedData::SetInt("tutorialMode", 1);
      }
    }
  } else if (inGame || !gameStarted) {
    // Takes half a second from black and may end slightly below 0; SetFadeOpacity clamps the
    // colour, and OnBackKey accepts any value of 0 or less as finished.
    if (fade > 0) fade -= 2 * dt;
    SetFadeOpacity(false);
  } else if (FadeOut()) {
    // The room is built within the same scene while the screen is black; with inGame set, the next
    // frame starts fading in.
    inGame = true;
    gameStarted = false;
    GameStarted();
  }
}

// Moves by 2 per second from wherever the fade stands, so about 30 frames at 60 per second from
// clear to black. The value is not capped, so it remains at 1 or more if called again.
bool World::FadeOut() {
  fade += 2 * eng::Time::deltaTime;
  SetFadeOpacity(true);
  return fade >= 1;
}

// Only paints the value. The callers advance `fade` themselves, so transitions still complete when
// there is no overlay image.
void World::SetFadeOpacity(bool leaving) {
  if (auto* img = imgFade.Get()) {
    img->color = eng::Color(0, 0, 0, eng::Clamp01(fade));
    // Fading out, the view is on its way out and takes no more touches. Fading in, what shows
    // through is what the finger gets: a button seen is a button pressed.
    img->raycastTarget = leaving && fade > 0;
  }
}

// Local time as text, unlike GetTime, which counts UTC seconds; the two cannot be compared
// directly.
void World::StampLastTime() {
  SavedData::SetString("LastTime", eng::Culture::FormatGeneral(eng::WallClock::NowLocal()));
}

int64_t World::GetTime() { return eng::WallClock::NowUnixSeconds(); }

void World::AdvanceAnimalId() {
  // Incrementing a signed int past its limit would be undefined behaviour.
  if (animalId < std::numeric_limits<int>::max()) ++animalId;
  SavedData::SetInt("AnimalId", animalId);
}

// --- Controls --------------------------------------------------------------------------------

void World::StartGame() {
  // A consent box hidden by the partner switch asks for nothing: it could never be ticked.
  if (auto* about = m_ToggleAbout.Get(); about && about->gameObject().activeSelf() && !about->isOn()) {
    // Returns before any flag is set, so the menu stays as it was and Play can be pressed again.
    DialogMgr::ShowDialog(eng::Tr("menu.consent_required"));
    return;
  }
  // Consent is recorded before the events and reports further down are sent.
  PrivacyConsent::Give();
  if (SavedData::GetInt("tutorialMode", 0) == 0) tutorialMode = true;
  // Only starts the fade; Update calls GameStarted once the screen is black.
  gameStarted = true;
  SoundController::Play(Sounds::ButtonClick);
  AnalyticsWrapper::TrackEventOnce("ClickedPlay", "Clicked Play", "", GoogleAnalytics::NO_VALUE);
  MyAdsManager::ShowInsertAd(MyAdID::PlayPressed, 2);
  MyAdsManager::ReportData("开始养成", "", "", "", "");
}

void World::OnBackKey() {
  // The device's back key (Escape) closes the topmost open panel or popup first (the games list,
  // the shop, an offer, the privacy policy, the developer list), then puts the objects down in
  // decoration mode; only then does it leave the room.
  if (BackKeyClose::CloseTopmost()) return;
  // DecorateMode toggles, so calling it here leaves the mode. Below, a fade above 0 makes the key
  // do nothing, so a room still fading in is not left.
  if (decorateMode && inGame) {
    DecorateMode();
  } else if (inGame && !goBack && fade <= 0) {
    Back();
  }
}

void World::Back() {
  if (!inGame) return;
  // Update does the leaving after the fade; until then the room keeps running.
  goBack = true;
  SoundController::Play(Sounds::ButtonExit);
  MyAdsManager::ShowInsertAd(MyAdID::LeavingRoom, 0.5f);
}

void World::GamesOpen() {
  GoogleAnalytics::TrackPageview("Games List");
  if (auto* list = uiGamesList.Get()) list->SetActive(true);
  if (GamesManager* games = GamesManager::instance) games->ActivateGameList();
  DeactivateNoDecorateGroup();
  SoundController::Play(Sounds::ButtonClick);
}

void World::GamesClose() {
  if (auto* list = uiGamesList.Get()) list->SetActive(false);
  ActivateNoDecorateGroup();
  popupActive = false;
}

// Any scene number above 0 makes Update fade out and load it. `gameName` forms a store key, such
// as "Drawing_isPlayed", so changing it would lose the stored mark; the two labels go only to the
// reports, which is why Drawing can be labelled "Coloring".
void World::LaunchGame(Scenes scene, const char* gameName, const char* label, const char* partnerLabel) {
  playScene = static_cast<int>(scene);
  SavedData::SetInt(std::string(gameName) + "_isPlayed", 1);
  SoundController::Play(Sounds::ButtonClick);
  AnalyticsWrapper::TrackEventOnce("PlayedGame", "Played Game", label, GoogleAnalytics::NO_VALUE);
  MyAdsManager::ReportData(partnerLabel, "", "", "", "");
}

void World::PlayJumperV2() {
  LaunchGame(Scenes::Jumper, "Jumper", "Jumper", "跳一跳");
}
void World::PlayDrawing() {
  LaunchGame(Scenes::Drawing, "Drawing", "Coloring", "画一画");
}
void World::PlayBasketball() {
  LaunchGame(Scenes::Basketball, "Basketball", "Basketball", "宠物大灌篮");
}
void World::PlayPostcard() {
  LaunchGame(Scenes::PostCard, "Postcard", "Postcard", "diy帽子");
}

void World::ToggleMusic() {
  if (!skipSound) SoundController::Play(Sounds::ButtonClick);
  // Also runs when Start sets the toggle, then writing back the value just read. A missing toggle
  // counts as off.
  SoundSettings::SetMusic(toggleMusic && toggleMusic->isOn());
}

void World::ToggleSFX() {
  if (!skipSound) SoundController::Play(Sounds::ButtonClick);
  SoundSettings::SetSFX(toggleSFX && toggleSFX->isOn());
}

void World::ToggleAbout() {
  if (!skipSound) SoundController::Play(Sounds::ButtonClick);
  eng::Preferences::SetInt(kConsentKey, m_ToggleAbout && m_ToggleAbout->isOn() ? 1 : 0);
  eng::Preferences::Save(false);
}

void World::Youtube() {
  SoundController::Play(Sounds::ButtonClick);
  const std::string& url = PartnerSettings::Get().videoChannelUrl;
  if (url.empty()) {
    eng::Log::Warning("Video channel address is not set");
    return;
  }
  ParentalGate::OpenUrl(url, "the video channel");
}

void World::ClearData() {
  SavedData::Clear();
  eng::Preferences::SetInt(kConsentKey, 0);
  eng::Preferences::Save(false);
  if (auto* t = m_ToggleAbout.Get()) {
    // SetIsOn reports to ToggleAbout, which would click. The earlier value is put back instead of
    // false, so a caller that had already silenced the toggles keeps them silent.
    const bool quiet = skipSound;
    skipSound = true;
    t->SetIsOn(false);
    skipSound = quiet;
  }
  // In a folder that cannot be written the store and consent are still reset, but the picture and
  // hat files stay.
  if (!eng::DataFolder::Writable()) return;
  // The colouring pictures: at least the four the erase always covered, and every authored one.
  const int pictures = std::max(4, static_cast<int>(ColoringData::Get().pictures.size()));
  // With 2 authored pictures this covers Picture0 to Picture3, with 6 it covers Picture0 to
  // Picture5.
  for (int n = 0; n < pictures; ++n) {
    std::string path = eng::DataFolder::Path() + "/Picture" + std::to_string(n) + ".png";
    if (eng::Files::Exists(path)) eng::Files::Remove(path);
  }
  // The hats: left behind, a new game's animal of the kind would wear the old one.
  for (int k = 1; k < kAnimalTypeCount; ++k) {
    // Kinds are counted from 1 because 0 is None, which has no animal to wear a hat.
    const std::string path = AnimalHat::FilePath(AnimalTypeName(static_cast<AnimalTypes>(k)));
    if (eng::Files::Exists(path)) eng::Files::Remove(path);
  }
}

// --- Room start and end ----------------------------------------------------------------------

void World::GameStarted() {
  // The camera's place is read before the scrolls below can move it; a first egg appears at this
  // x.
  eng::Camera* cam = gameCamera.Get();
  const float camX = cam ? cam->transform().position().x : 0;
  const float eggY = GetYFromZ(2.5f);

  ShowPanelAd(false);
  if (uiMenu) uiMenu->SetActive(false);
  if (uiGame) uiGame->SetActive(true);
  // The shelf is filled first, as the scroll to the newest trophy reads its list.
  if (Trophies* shelf = trophies.Get()) shelf->InitTrophies();
  if (SavedData::GetInt("scrollToTrophy", 0) == 1) {
    // The level is a count and the list starts at 0: level 3 shows index 2, and level 0 gives -1,
    // which scrolls nowhere.
    const int newest = SavedData::GetInt("trophieLevel", 0) - 1;
    Trophies* shelf = trophies.Get();
    if (shelf && newest >= 0 && newest < static_cast<int>(shelf->trophies.size()))
      if (eng::GameObject* t = shelf->trophies[newest].Get()) {
        const float x = t->transform().position().x;
        MoveCameraTo(x);
        eng::ParticleEmitter::Spawn(templateStarExplode, {x, 3.4f, 6});
      }
    // Cleared even when no trophy was found, so the request is used up by one visit.
    SavedData::SetInt("scrollToTrophy", 0);
    SoundController::Play(Sounds::BoxOpen);
  }
  for (const auto& ref : paintings)
    if (Painting* p = ref.Get()) p->InitPainting();
  GoogleAnalytics::TrackPageview("Room");
  LoadData();
  // Follows LoadData because adding a gift saves the whole gift list, which must hold the stored
  // boxes by then.
  TryCreateCoinRewardGift();
  if (newPainting >= 0) {
    // Back from the colouring game: the camera shows the new painting.
    for (const auto& ref : paintings)
      if (const Painting* p = ref.Get(); p && p->pictureIndex == newPainting && !p->willDestroy) {
        const float x = p->transform().position().x;
        MoveCameraTo(x);
        eng::ParticleEmitter::Spawn(templateStarExplode, {x, 3.4f, 6});
        break;
      }
    // Clears the pending result whether or not a painting matched, so the next entry does not
    // scroll again.
    newPainting = -1;
    SoundController::Play(Sounds::BoxOpen);
  }

  if (babyAnimals.empty() && animals.empty()) {
    eng::GameObject* egg = eng::Templates::Create(templateAnimalBaby, {camX, eggY, 2.5f}, gameParent.Get());
    if (egg) {
      // Taken only once the egg object exists, because it advances and stores the id; a failed
      // creation uses none up.
      const AnimalData data = NewEggRecord(AnimalTypes::cat);
      if (auto* baby = egg->GetComponent<AnimalBabyBehaviour>()) baby->SetRecord(data);
    }
  }
  ActivateNoDecorateGroup();
}

void World::GameStopped() {
  // Saved while the room is still whole, before its objects are destroyed.
  SavedData::SaveDurable();
  decorateMode = false;
  if (uiDecorate) uiDecorate->SetActive(false);
  if (uiNoDecorate) uiNoDecorate->SetActive(true);
  // Decoration mode hides the live room, so it is shown again in case that mode was on.
  if (gameParent) gameParent->SetActive(true);
  for (eng::GameObject* parent : {gameParent.Get(), decorateParent.Get()})
    if (parent)
      for (const auto& child : parent->children()) eng::GameObject::Destroy(child.get());
  if (uiMenu) uiMenu->SetActive(true);
  if (uiGame) uiGame->SetActive(false);
  ShowPanelAd(!SavedData::first_run);
  // The fresh controller finds inGame false and opens on the menu.
  eng::SceneManager::LoadScene(static_cast<int>(Scenes::Game));
}

void World::ShowPanelAd(bool show) {
  if (auto* ad = panelAd.Get()) show ? ad->Show() : ad->Hide();
}

void World::ActivateNoDecorateGroup() {
  if (ShopController* shop = ShopController::instance) shop->CanPurchaseNewEgg();
  if (GamesManager* games = GamesManager::instance) games->TryShowNotification();
}

void World::DeactivateNoDecorateGroup() {
  // A food box or bottle still held by a finger is sent home before the panel or mode that follows
  // takes over.
  ResetDraggableItems();
  if (ShopController* shop = ShopController::instance)
    if (NewItemNotification* badge = shop->notification.Get()) badge->Hide();
  if (GamesManager* games = GamesManager::instance) games->HideNotification();
}

// --- Queries ---------------------------------------------------------------------------------

float World::GetYFromZ(float z) const {
  // Cast at x = 0 for every caller, so the floor must be level from side to side. Triggers are
  // ignored, or an invisible zone could pass for the floor. A floor following RoomLayout's default
  // plane gives -1.6 + 0.64 × 2.5 = 0 at z = 2.5, so a result of 0 does not by itself mean a miss.
  if (auto hit = eng::Physics::Raycast({0, 10, z}, {0, -1, 0}, 100, groundMask, eng::QueryTriggers::Ignore))
    return hit->point.y;
  return 0;
}

// Update calls this for each kind in every frame, so it should stay cheap. References whose object
// is gone are skipped, and an egg counts as its kind existing.
bool World::AnimalExists(AnimalTypes type) const {
  for (const auto& a : animals)
    if (auto* b = a.Get(); b && b->data.type == type) return true;
  for (const auto& a : babyAnimals)
    if (auto* b = a.Get(); b && b->data.type == type) return true;
  return false;
}

}  // namespace Pelkin
