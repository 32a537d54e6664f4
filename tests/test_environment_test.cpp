// Under CTest every test gets the whole environment tests/CMakeLists.txt lists, not only its first
// variable: without it the audio and leak settings are missing and a plain `ctest` fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

TEST(TestEnvironmentTest, EveryVariableOfTheTestEnvironmentReachesTheTest) {
  if (Env("PELKIN_TEST_ENVIRONMENT").empty()) GTEST_SKIP() << "run outside CTest";
  EXPECT_EQ(Env("SDL_VIDEODRIVER"), "dummy");
  EXPECT_EQ(Env("ALSOFT_DRIVERS"), "null");
  EXPECT_EQ(Env("SDL_AUDIODRIVER"), "dummy");
  EXPECT_NE(Env("LSAN_OPTIONS").find("lsan.supp"), std::string::npos) << Env("LSAN_OPTIONS");
}

}  // namespace
