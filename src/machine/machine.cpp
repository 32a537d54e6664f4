#include "src/machine/machine.h"

#include "engine/core/field_sink.h"

namespace Pelkin {

void Machine::DescribeFields(eng::FieldSink& out) const { out.Add("working", working); }

}  // namespace Pelkin
