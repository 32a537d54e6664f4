#include "src/toys/toy_base.h"

#include <string>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"

namespace Pelkin {

void ToyBase::DescribeFields(eng::FieldSink& out) const { out.Add("toy_type", ToyTypeName(toy_type)); }

std::optional<ToyType> ToyBase::TypeOf(const eng::GameObject& obj) {
  if (const ToyBase* toy = obj.GetComponent<ToyBase>()) return toy->toy_type;
  return std::nullopt;
}

}  // namespace Pelkin
