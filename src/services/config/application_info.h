#pragma once
// The application's identity as the stores and the maker's services know it, and the platform it
// runs on.
#include <string>
#include <string_view>

namespace Pelkin {

class ApplicationInfo {
 public:
  static constexpr std::string_view kIdentifier = "com.pelkin.app.pets.free";
  static constexpr std::string_view kVersion = "1.0.0";

  // The system's platform name ("Linux", "Android", "iOS", ...).
  static std::string Platform();
  // True on iPhone and iPad.
  static bool IsIPhonePlatform();
};

}  // namespace Pelkin
