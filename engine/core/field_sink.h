#pragma once
// Where a component writes its main fields for the state dump and for tests that read objects.
#include <cstdint>
#include <string_view>

#include "engine/core/math.h"

namespace eng {

class FieldSink {
 public:
  virtual ~FieldSink() = default;
  virtual void Add(std::string_view name, double value) = 0;
  virtual void Add(std::string_view name, int64_t value) = 0;
  virtual void Add(std::string_view name, bool value) = 0;
  virtual void Add(std::string_view name, std::string_view value) = 0;
  virtual void Add(std::string_view name, Vec3 value) = 0;
  void Add(std::string_view name, float value) { Add(name, static_cast<double>(value)); }
  void Add(std::string_view name, int value) { Add(name, static_cast<int64_t>(value)); }
  void Add(std::string_view name, const char* value) { Add(name, std::string_view(value)); }
};

}  // namespace eng
