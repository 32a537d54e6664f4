/*
 * Defines the base destructor, which also destroys the controller held in actions.
 */
#include "src/animals/animation_list_base.h"

namespace Pelkin {

AnimationListBase::~AnimationListBase() = default;

}  // namespace Pelkin
