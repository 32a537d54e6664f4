/*
 * Holds one poseable instance of shared skeleton data: its own bones and slots, in the data's
 * order so that indices match. Posing changes local bone values; UpdateWorldTransform must run
 * afterwards, before world values are read. Slots keep an attachment name and a pointer resolved
 * from it through the skeleton's own skin copy, then the default skin, so a change of skin has to
 * resolve every slot again.
 */
#include "engine/anim/skeleton.h"

#include <cmath>

namespace eng {

void Bone::SetToSetupPose() {
  x = data->x;
  y = data->y;
  rotation = data->rotation;
  scaleX = data->scaleX;
  scaleY = data->scaleY;
}

// (a, c) is the bone's x axis in world space and (b, d) its y axis; the angle is that of the x
// axis.
float Bone::WorldRotation() const { return std::atan2(c, a) * kRad2Deg; }
// The length of an axis is never negative, so a mirrored bone still reports a positive scale.
float Bone::WorldScaleX() const { return std::sqrt(a * a + c * c); }
float Bone::WorldScaleY() const { return std::sqrt(b * b + d * d); }

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  bones_.resize(data_->bones.size());
  for (size_t i = 0; i < bones_.size(); ++i) {
    bones_[i].data = &data_->bones[i];
    bones_[i].parent = data_->bones[i].parent;
  }
  slots_.resize(data_->slots.size());
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].data = &data_->slots[i];
    slots_[i].bone = data_->slots[i].bone;
  }
  // Comes after the links above, since the setup pose reads each data pointer and the world pass
  // each parent index.
  SetToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
  int i = data_->FindBone(name);
  return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
  int i = data_->FindSlot(name);
  return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

void Skeleton::UpdateWorldTransform() {
  if (skin_ && skin_->revision() != skinRevision_) ResolveAll();  // attachments added since
  for (Bone& bone : bones_) {
    float r = bone.rotation * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    // Local matrix: rotate(r) * scale(sx, sy).
    float la = cs * bone.scaleX, lb = -sn * bone.scaleY, lc = sn * bone.scaleX, ld = cs * bone.scaleY;
    if (bone.parent < 0) {
      // A root takes the skeleton's position and scale in place of a parent: x 10, scaleX -1 and
      // bone.x 2 give worldX 8, mirrored about the skeleton's origin.
      bone.a = scaleX * la;
      bone.b = scaleX * lb;
      bone.c = scaleY * lc;
      bone.d = scaleY * ld;
      bone.worldX = x + scaleX * bone.x;
      bone.worldY = y + scaleY * bone.y;
    } else {
      const Bone& p = bones_[static_cast<size_t>(bone.parent)];  // parents come first
      bone.a = p.a * la + p.b * lc;
      bone.b = p.a * lb + p.b * ld;
      bone.c = p.c * la + p.d * lc;
      bone.d = p.c * lb + p.d * ld;
      // The origin goes through the parent's matrix alone, so a bone's own rotation and scale do
      // not move it.
      bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
      bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
    }
  }
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (Bone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
  for (Slot& s : slots_) {
    s.color = s.data->color;
    SetAttachment(s, s.data->attachment);
  }
}

bool Skeleton::SetSkin(std::string_view name) {
  const Skin* s = data_->FindSkin(name);
  if (!s) {
    data_->LogOnce("has no skin '" + std::string(name) + "'");
    return false;
  }
  // The default skin needs no copy, because lookups fall back to it when no skin is set.
  if (s == &data_->defaultSkin) {
    skin_.reset();
    ResolveAll();
  } else {
    SetSkin(*s);
  }
  return true;
}

void Skeleton::SetSkin(const Skin& skin) {
  if (skin_.get() == &skin) return;
  // The skeleton owns this copy, so later changes to the caller's skin do not reach it.
  skin_ = std::make_unique<Skin>(skin);
  ResolveAll();
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view name) {
  Slot* s = FindSlot(slot);
  if (!s) {
    data_->LogOnce("has no slot '" + std::string(slot) + "'");
    return false;
  }
  // Checked before the slot is touched, so an unknown name leaves it as it was. An empty name is
  // valid and clears the slot.
  if (!name.empty() && !GetAttachment(data_->FindSlot(slot), name)) {
    data_->LogOnce("has no attachment '" + std::string(name) + "' for slot '" + std::string(slot) + "' in skin '" +
                   (skin_ ? skin_->name() : data_->defaultSkin.name()) + "'");
    return false;
  }
  SetAttachment(*s, name);
  return true;
}

void Skeleton::SetAttachment(Slot& slot, std::string_view name) {
  // A matching name with a null pointer is looked up again.
  if (slot.attachmentName == name && (slot.attachment || name.empty())) return;
  slot.attachmentName.assign(name);  // keeps its capacity: no allocation once warmed up
  Resolve(slot);
}

const Attachment* Skeleton::GetAttachment(int slotIndex, std::string_view name) const {
  if (const Attachment* a = skin_ ? skin_->GetAttachment(slotIndex, name) : nullptr) return a;
  return data_->defaultSkin.GetAttachment(slotIndex, name);
}

// Looks in the named skin alone, without falling back to the default one.
const Attachment* Skeleton::GetAttachment(std::string_view skin, std::string_view slot, std::string_view name) const {
  const Skin* s = data_->FindSkin(skin);
  return s ? s->GetAttachment(data_->FindSlot(slot), name) : nullptr;
}

void Skeleton::Resolve(Slot& slot) const {
  slot.attachment = slot.attachmentName.empty()
                        ? nullptr
                        : GetAttachment(static_cast<int>(&slot - slots_.data()), slot.attachmentName);
}

void Skeleton::ResolveAll() {
  skinRevision_ = skin_ ? skin_->revision() : 0;
  for (Slot& s : slots_) Resolve(s);
}

}  // namespace eng
