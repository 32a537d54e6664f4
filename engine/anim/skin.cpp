/*
 * Keeps one list of attachments per slot index, each entry in its own heap allocation, so growing
 * a list or the slot table moves owning pointers and never the attachments callers point to. Names
 * are found by a linear scan. Copies are deep, so two skins change independently.
 */
#include "engine/anim/skin.h"

namespace eng {

Skin::Skin(std::string name) : name_(std::move(name)) {}
Skin::~Skin() = default;

Skin::Skin(const Skin& other) : name_(other.name_), revision_(other.revision_) {
  slots_.resize(other.slots_.size());
  for (size_t i = 0; i < other.slots_.size(); ++i)
    for (const auto& e : other.slots_[i]) slots_[i].push_back(std::make_unique<Entry>(*e));
}

Skin& Skin::operator=(const Skin& other) {
  if (this != &other) {
    // The deep copy is complete before this skin is touched. The move then destroys the old
    // entries, so attachment pointers taken from this skin earlier no longer hold.
    Skin copy(other);
    *this = std::move(copy);
  }
  return *this;
}

bool Skin::AddAttachment(int slotIndex, std::string_view name, const Attachment& attachment) {
  if (slotIndex < 0 || name.empty()) return false;
  auto index = static_cast<size_t>(slotIndex);
  if (index >= slots_.size()) slots_.resize(index + 1);
  ++revision_;
  for (auto& e : slots_[index])
    if (e->name == name) {
      e->attachment = attachment;
      return true;
    }
  slots_[index].push_back(std::make_unique<Entry>(Entry{std::string(name), attachment}));
  return true;
}

const Attachment* Skin::GetAttachment(int slotIndex, std::string_view name) const {
  if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= slots_.size() || name.empty()) return nullptr;
  for (const auto& e : slots_[static_cast<size_t>(slotIndex)])
    if (e->name == name) return &e->attachment;
  return nullptr;
}

const std::vector<std::unique_ptr<Skin::Entry>>& Skin::Attachments(int slotIndex) const {
  // Static, so the reference returned for an out-of-range slot outlives the call.
  static const std::vector<std::unique_ptr<Entry>> kNone;
  if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= slots_.size()) return kNone;
  return slots_[static_cast<size_t>(slotIndex)];
}

}  // namespace eng
