#include "src/services/config/application_info.h"

#include "engine/platform/platform_info.h"

namespace Pelkin {

// Asks the engine for the name on each call; nothing is cached here.
std::string ApplicationInfo::Platform() { return eng::PlatformInfo::Name(); }

// The comparison is exact and case-sensitive.
bool ApplicationInfo::IsIPhonePlatform() { return Platform() == "iOS"; }

}  // namespace Pelkin
