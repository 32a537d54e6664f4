#pragma once
// While a Construction scope is open, new objects and components do not wake: builders set
// their fields first. When the outermost scope closes, everything touched inside wakes (Awake,
// OnEnable) in creation order. Scene builders and templates run inside one.

namespace eng {

class Construction {
 public:
  Construction();
  ~Construction();
  Construction(const Construction&) = delete;
  Construction& operator=(const Construction&) = delete;
  static bool Open();
};

}  // namespace eng
