#pragma once
// One posed instance of skeleton data: bones with local and world transforms, slots with their
// current attachment and colour, and the skin it shows. Skeleton space has y up and world units;
// the skeleton's own x, y and scale place it there (a negative scaleX mirrors it).
//
// Animations pose bones and slots (AnimationState::Apply); UpdateWorldTransform then walks the
// parent chain. Nothing here allocates per frame once the skin and attachments are set.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton_data.h"

namespace eng {

struct Bone {
  const BoneData* data = nullptr;
  int parent = -1;
  // Local pose, relative to the parent (the setup pose is data's values).
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  // World (skeleton-space) transform from the last UpdateWorldTransform: p' = [a b; c d] p + (worldX, worldY).
  float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

  void SetToSetupPose();
  Vec2 LocalToWorld(Vec2 local) const {
    return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY};
  }
  // Direction of the bone's x axis in skeleton space, degrees counter-clockwise.
  float WorldRotation() const;
  float WorldScaleX() const;
  float WorldScaleY() const;
};

struct Slot {
  const SlotData* data = nullptr;
  int bone = 0;
  Color color = Color::White();
  // The attachment name shown ("" for none) and what it resolves to in the skin, or the default
  // skin; null when neither has it (the slot then draws nothing).
  std::string attachmentName;
  const Attachment* attachment = nullptr;
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }
  Bone* FindBone(std::string_view name);
  Slot* FindSlot(std::string_view name);
  int FindSlotIndex(std::string_view name) const { return data_->FindSlot(name); }

  // Placement of the root bones in skeleton space; a negative scaleX mirrors the skeleton.
  float x = 0, y = 0, scaleX = 1, scaleY = 1;
  // Multiplies every slot's colour when drawn (fading a whole skeleton).
  Color color = Color::White();
  bool flipX() const { return scaleX < 0; }
  void SetFlipX(bool flip) { scaleX = flip ? -std::fabs(scaleX) : std::fabs(scaleX); }

  void UpdateWorldTransform();

  void SetToSetupPose();
  void SetBonesToSetupPose();
  // Setup colours and setup attachments (looked up in the current skin).
  void SetSlotsToSetupPose();

  // Shows the named skin of the data ("default": only the default skin). Each slot keeps the
  // attachment name it shows and takes that attachment from the new skin (reset the slots to the
  // setup pose for the skin's own choice). The skeleton gets a fresh copy of the data's skin, also
  // when it already shows that name: attachments added to the old copy go with it. An unknown name
  // is logged once and changes nothing.
  bool SetSkin(std::string_view name);
  // Shows a copy of `skin` (a skin made at run time).
  void SetSkin(const Skin& skin);
  // The skin this skeleton shows (its own copy: AddAttachment on it changes this skeleton only);
  // null while only the default skin is shown.
  Skin* skin() { return skin_.get(); }
  const Skin* skin() const { return skin_.get(); }

  // Shows attachment `name` on the slot ("" hides it). An unknown slot, or a name neither the
  // skin nor the default skin has, is logged once and changes nothing.
  bool SetAttachment(std::string_view slot, std::string_view name);
  void SetAttachment(Slot& slot, std::string_view name);
  // The attachment the skeleton would show under `name` on the slot: its skin, then the default.
  const Attachment* GetAttachment(int slotIndex, std::string_view name) const;
  // An attachment of the data's named skin ("default" included), without fallback.
  const Attachment* GetAttachment(std::string_view skin, std::string_view slot, std::string_view name) const;

 private:
  void Resolve(Slot& slot) const;
  void ResolveAll();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::unique_ptr<Skin> skin_;
  uint32_t skinRevision_ = 0;  // of skin_ when the slots were last resolved
};

}  // namespace eng
