#pragma once
// A painting on the room's wall that shows one of the player's drawings from the colouring game:
// the file "Picture" + pictureIndex + ".png" in the data folder, drawn `scale` x its pixel size / 100
// world units (shrunk to fit the size the colouring game writes that picture at), in a frame fitted
// around it. A drawing that is missing, truncated, not a PNG or more than twice the written size
// either way (refused from its header, before decoding) leaves no painting: it is marked
// willDestroy, logged and removed.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class SpriteRenderer;
}

namespace Pelkin {

class Painting : public eng::Component {
 public:
  const char* TypeName() const override { return "Painting"; }
  void DescribeFields(eng::FieldSink& out) const override;

  eng::Ref<eng::SpriteRenderer> rend;   // the drawing (a child, scaled to the picture)
  eng::Ref<eng::SpriteRenderer> frame;  // drawn around it; optional
  int pictureIndex = 0;
  float scale = 1;
  bool willDestroy = false;
  int giftIndex = 0;  // not used by the logic
  float frameBorder = 0.25f;  // world units of frame around the drawing

  // The drawing's file path in the data folder.
  std::string PicturePath() const;
  // The name the decoded drawing is drawn under ("pixels:Picture0").
  std::string PixelsName() const;
  // Loads and shows the drawing; widens the room to take the painting in.
  void InitPainting();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Pelkin
