/*
 * Keeps one live root component and drives the services through it. Awake claims the instance
 * pointer and initialises the services, Update ticks them each frame, and quitting saves the
 * store. Every later step checks the pointer, so a duplicate does none of this work.
 */
#include "src/core/world/pelkin.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/platform_info.h"
#include "src/core/audio/sound_settings.h"
#include "src/core/store/saved_data.h"
#include "src/services/analytics/ad_services.h"
#include "src/services/analytics/google_analytics.h"
#include "src/services/config/ab_testing.h"
#include "src/services/config/app_config.h"
#include "src/services/config/application_info.h"

namespace Pelkin {

void Pelkin::Awake() {
  if (instance) {
    eng::GameObject::Destroy(this);
    return;
  }
  if (eng::GameObject* overlay = gameObject().Find("AdOverlay")) {
    overlay_ = overlay;
    overlay->SetActive(false);
  }
  instance = this;
  eng::GameObject::DontDestroyOnLoad(&gameObject());
  eng::Log::Info("Application.identifier: " + std::string(ApplicationInfo::kIdentifier) +
                 ", platform: " + eng::PlatformInfo::Name());
  // Comes before the sound settings, which are applied from stored values.
  SavedData::Init();
  // The player's sound settings hold from this first frame on, the intro jingle included.
  SoundSettings::ApplyStored();
  AppConfig::Init();
  ABTesting::Init();
  AdServices::Init();
  GoogleAnalytics::Init();
  frameRate_ = FrameRateTracker{};
  GoogleAnalytics::TrackEvent("Version", ApplicationInfo::kVersion, "", GoogleAnalytics::NO_VALUE);
  GoogleAnalytics::TrackPageview("Loader");
}

void Pelkin::Update() {
  if (instance != this) return;
  SavedData::Tick();
  AppConfig::Tick();
  ABTesting::Tick();
  AdServices::Tick();
  GoogleAnalytics::Tick();
  frameRate_.Tick(eng::Time::deltaTime);
  // The ad state decides every frame, so an overlay set through SetOverlay elsewhere lasts only
  // until the next Update.
  SetOverlay(AdServices::state == AdServices::STATE_SHOWING_AD);
}

void Pelkin::SetOverlay(bool active) {
  if (auto* o = overlay_.Get(); o && o->activeSelf() != active) o->SetActive(active);
}

void Pelkin::OnApplicationQuit() {
  if (instance == this) SavedData::SaveDurable();
}

void Pelkin::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the live instance.
  if (instance == this) instance = nullptr;
}

}  // namespace Pelkin
