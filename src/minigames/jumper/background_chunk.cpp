/*
 * Places the background layers and colours the sky from the camera's total altitude, not its
 * current height, so both carry on smoothly when the world is shifted back down. Each LateUpdate
 * derives positions and colours afresh from the game controller, with nothing accumulated between
 * frames. Without a controller or camera they keep their last values.
 */
#include "src/minigames/jumper/background_chunk.h"

#include <cmath>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "src/minigames/jumper/jumper_controller_v2.h"
#include "src/minigames/jumper/jumper_tunables.h"

namespace Pelkin {
namespace {

// The camera's height and the altitude it stands for (what the world shifts have taken away).
bool CameraAltitude(float& cameraY, float& altitude, float* orthoSize = nullptr) {
  JumperControllerV2* game = JumperControllerV2::instance;
  if (!game || !game->gameCamera) return false;
  cameraY = game->gameCamera->gameObject().transform().localPosition().y;
  // With a reposition distance of 100, two shifts and the camera at 5, the altitude is 205.
  altitude = cameraY + game->repositionDistance * static_cast<float>(game->chunkIndex);
  if (orthoSize) *orthoSize = game->gameCamera->orthographicSize;
  return true;
}

}  // namespace

void BackgroundChunk::LateUpdate() {
  float camY = 0, altitude = 0;
  if (!CameraAltitude(camY, altitude)) return;
  for (BackgroundLayer& layer : layers) {
    // A distance of 1 gives no lag, so the layer stays with the camera; 0 gives the full lag, so
    // it stands still in the world.
    const float moved = (altitude - layer.baseY) * (1 - layer.distance);  // how far the layer lags behind
    for (size_t k = 0; k < layer.tiles.size(); ++k) {
      eng::GameObject* tile = layer.tiles[k].Get();
      if (!tile) continue;
      float y = camY - moved;  // the first tile's centre
      if (layer.repeat) {
        // With height 10 and moved 23 the offset is 3, putting tiles 0 and 1 at 8 below and 2
        // above the camera. After each full height the tiles jump back by one, unseen if they look
        // alike.
        const float offset = std::fmod(moved, layer.height);
        y = camY - offset + layer.height * (static_cast<float>(k) - 0.5f);
      }
      tile->transform().SetLocalPosition({0, y, layer.distanceFromCam});
    }
  }
}

void SkyGradient::DescribeFields(eng::FieldSink& out) const {
  out.Add("topColor", eng::Vec3{topColor.r, topColor.g, topColor.b});
  out.Add("bottomColor", eng::Vec3{bottomColor.r, bottomColor.g, bottomColor.b});
}

void SkyGradient::LateUpdate() {
  float camY = 0, altitude = 0, o = 5;
  if (!CameraAltitude(camY, altitude, &o)) return;
  const JumperTunables& t = JumperTunables::Get();
  // The sky is sampled equally far below and above the camera, scaled by its orthographic size.
  bottomColor = t.SkyAt(skyGradientMultiplier * (altitude - skyHeightMultiplier * o));
  topColor = t.SkyAt(skyGradientMultiplier * (altitude + skyHeightMultiplier * o));
}

void SkyGradient::DrawWorld(const eng::Camera&) {
  constexpr int kBands = 24;
  constexpr float kW = 1920, kH = 1080;
  for (int i = 0; i < kBands; ++i) {
    const float f = (static_cast<float>(i) + 0.5f) / kBands;  // 0 at the top
    const eng::Color c{eng::Lerp(topColor.r, bottomColor.r, f), eng::Lerp(topColor.g, bottomColor.g, f),
                       eng::Lerp(topColor.b, bottomColor.b, f), 1};
    // Each band is 1080 / 24 = 45 high plus 1, so neighbours overlap and leave no gap.
    eng::Draw::FillRect({0, kH * i / kBands, kW, kH / kBands + 1}, c);
  }
}

}  // namespace Pelkin
