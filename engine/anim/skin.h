#pragma once
// A named set of attachments, looked up by slot index and attachment name. Skeleton data holds the
// authored skins; a skeleton holds its own copy of the skin it shows, so attachments added at run
// time (a hat picture, a mixed preview skin) change that one skeleton only.
//
// Pointers returned by GetAttachment stay valid for the skin's lifetime: adding an attachment under
// a name the slot already has replaces it in place.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/attachment.h"

namespace eng {

class Skin {
 public:
  explicit Skin(std::string name = {});
  Skin(const Skin& other);
  Skin& operator=(const Skin& other);
  Skin(Skin&&) noexcept = default;
  Skin& operator=(Skin&&) noexcept = default;
  ~Skin();

  const std::string& name() const { return name_; }

  // Adds the attachment under `name` on slot `slotIndex`, or replaces the one of that name.
  // False for a negative slot index or an empty name.
  bool AddAttachment(int slotIndex, std::string_view name, const Attachment& attachment);
  // Null when the skin has no such attachment.
  const Attachment* GetAttachment(int slotIndex, std::string_view name) const;

  struct Entry {
    std::string name;
    Attachment attachment;
  };
  // The attachments of one slot, in the order they were added (empty past the last slot).
  const std::vector<std::unique_ptr<Entry>>& Attachments(int slotIndex) const;
  // Changes with every AddAttachment, so holders of resolved pointers know to look again.
  uint32_t revision() const { return revision_; }

 private:
  std::string name_;
  std::vector<std::vector<std::unique_ptr<Entry>>> slots_;  // by slot index
  uint32_t revision_ = 0;
};

}  // namespace eng
