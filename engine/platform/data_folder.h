#pragma once
// The private data folder: everything the game writes lives here (store, preferences, pictures).
// The application picks the path (--data-dir, or the platform's per-user folder) and calls Init once
// before anything reads or writes. When the folder cannot be written the game still runs and keeps
// its data in memory; Writable() tells the writers to skip the disk.
#include <string>
#include <string_view>

namespace eng {

class DataFolder {
 public:
  // Creates the folder and its parents if missing and proves it writable by creating and removing a
  // probe file. On failure logs one line and returns false; Path() is still the given path, so files
  // already there can be read.
  static bool Init(const std::string& path);

  // Empty until Init.
  static const std::string& Path();
  static bool Writable();

  // Path() joined with a file name by the platform's rules (one separator between them). Before Init
  // this is the bare name, so writers check Writable() and readers a non-empty Path() first.
  static std::string Join(std::string_view fileName);
};

}  // namespace eng
