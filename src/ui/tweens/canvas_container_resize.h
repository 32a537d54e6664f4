#pragma once
// Fits a list container to its items once: on its first frame its height becomes the spread of the
// children's anchored y positions (the largest minus the smallest, both counted from 0) of
// `contentTransform`; its width stays. `_updated` is then true.
#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace Pelkin {

class CanvasContainerResize : public eng::Component {
 public:
  const char* TypeName() const override { return "CanvasContainerResize"; }
  void DescribeFields(eng::FieldSink& out) const override { out.Add("_updated", _updated); }
  void Update() override;

  eng::Ref<eng::RectTransform> contentTransform;
  bool _updated = false;
};

}  // namespace Pelkin
