/*
 * Checks that a Ref reads through to a living object, turns empty once that object is destroyed,
 * and ends the process with a message telling a dead target from a handle never set.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/object.h"

namespace eng {
namespace {

struct Probe : Object {
  int value = 7;
};

TEST(RefTest, ReadsThroughWhileAliveAndEmptyAfterDestruction) {
  auto probe = std::make_unique<Probe>();
  Ref<Probe> ref(probe.get());
  EXPECT_EQ(ref->value, 7);
  EXPECT_EQ(&*ref, probe.get());
  probe.reset();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
}

// A dead or empty handle must stop with its type named, not crash on a null pointer.
TEST(RefDeathTest, DereferenceOfDeadOrEmptyHandleNamesTheType) {
  // This style starts the test binary afresh for each death check instead of only forking, so the
  // lines above it run again in the child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Ref<Probe> dead;
  {
    Probe probe;
    dead = Ref<Probe>(&probe);
  }
  Ref<Probe> empty;
  EXPECT_DEATH((void)dead->value,
               "Ref<eng::\\(anonymous namespace\\)::Probe>: dereferenced after its object was destroyed; "
               "check Get\\(\\) first");
  EXPECT_DEATH((void)(*dead).value, "Ref<.*Probe>: dereferenced after its object was destroyed");
  EXPECT_DEATH((void)empty->value, "Ref<.*Probe>: dereferenced while empty; check Get\\(\\) first");
}

}  // namespace
}  // namespace eng
