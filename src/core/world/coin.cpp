/*
 * Reports a flying coin's start time, amount and starting point for inspection.
 */
#include "src/core/world/coin.h"

#include "engine/core/field_sink.h"

namespace Pelkin {

void Coin::DescribeFields(eng::FieldSink& out) const {
  out.Add("time", time);
  out.Add("amount", amount);
  out.Add("origin", origin);
}

}  // namespace Pelkin
