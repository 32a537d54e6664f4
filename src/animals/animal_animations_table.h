#pragma once
// Which animation of the animal skeleton each name of AnimalAnimationsList plays, on which track,
// and the random pools behaviours pick from: assets/animals/animations.json, read once.
#include <string>
#include <string_view>
#include <vector>

namespace Pelkin {

struct AnimalAnimationsTable {
  struct Entry {
    std::string name;  // the AnimalAnimationsList field ("WalkLeft")
    std::string ref;   // the animation in the skeleton data
    int track = 0;     // AnimationTrack
    template <class V>
    void Visit(V& v) {
      v.Field("name", name);
      v.Field("ref", ref);
      v.Field("track", track);
    }
  };
  struct Pools {
    std::vector<std::string> actionClickEmotions, actionOnCollisionEmotions, actionCommunicationEmotions,
        directionRightAnim, directionLeftAnim, directionRightResponse, directionLeftResponse;
    template <class V>
    void Visit(V& v) {
      v.List("actionClickEmotions", actionClickEmotions);
      v.List("actionOnCollisionEmotions", actionOnCollisionEmotions);
      v.List("actionCommunicationEmotions", actionCommunicationEmotions);
      v.List("directionRightAnim", directionRightAnim);
      v.List("directionLeftAnim", directionLeftAnim);
      v.List("directionRightResponse", directionRightResponse);
      v.List("directionLeftResponse", directionLeftResponse);
    }
  };

  std::vector<Entry> animations;
  Pools pools;
  template <class V>
  void Visit(V& v) {
    v.List("animations", animations);
    v.Object("pools", pools);
  }

  static constexpr const char* kAsset = "animals/animations.json";
  // Loaded on first use. A missing or malformed file is logged and gives an empty table: animals
  // then stand in their setup pose rather than the game stopping.
  static const AnimalAnimationsTable& Get();
  // Parses a document; false with the reason in *error.
  static bool Parse(std::string_view json, AnimalAnimationsTable& out, std::string* error);

  const Entry* Find(std::string_view name) const;
};

}  // namespace Pelkin
