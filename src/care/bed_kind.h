#pragma once
// The authored look and numbers of each bed kind (assets/care/beds.json), read once at start-up:
// its pictures and size, its seats with their countdowns, the jump onto it, its drop area and the
// body animals walk into. Positions are world units from the bed's foot point (x across, y up),
// before the bed shrinks with depth.
#include <string>
#include <vector>

namespace Pelkin {

struct BedKind {
  struct Seat {
    float x = 0, y = 0.4f;            // where the sleeper's feet rest
    float timerX = 0, timerY = 2.3f;  // centre of the seat's countdown

    template <class V>
    void Visit(V& v) {
      v.Field("x", x);
      v.Field("y", y);
      v.Field("timerX", timerX);
      v.Field("timerY", timerY);
    }
  };

  std::string name;                   // what the bed is, for whoever edits the file
  std::string art;                    // picture behind the sleepers
  std::string front;                  // picture in front of them (a basket's rim, a blanket); "" for none
  float width = 2.6f, height = 1.3f;  // both pictures, world units; the foot point is bottom centre
  float jumpHeight = 1;
  float dropWidth = 2.6f, dropHeight = 1.3f, dropY = 0.65f;     // the 2D drop area, centred at (0, dropY)
  float bodyWidth = 2.2f, bodyHeight = 0.5f, bodyDepth = 0.5f;  // the 3D box, standing on the floor
  std::vector<Seat> seats;

  template <class V>
  void Visit(V& v) {
    v.Field("name", name);
    v.Field("art", art);
    v.Field("front", front);
    v.Field("width", width);
    v.Field("height", height);
    v.Field("jumpHeight", jumpHeight);
    v.Field("dropWidth", dropWidth);
    v.Field("dropHeight", dropHeight);
    v.Field("dropY", dropY);
    v.Field("bodyWidth", bodyWidth);
    v.Field("bodyHeight", bodyHeight);
    v.Field("bodyDepth", bodyDepth);
    v.List("seats", seats);
  }

  static constexpr int kCount = 12;
  // Kinds 0 to 11, loaded on first use. A missing or malformed file, or a missing kind, is logged
  // and stands in as a plain one-seat bed; a kind without seats gets one.
  static const std::vector<BedKind>& All();
};

}  // namespace Pelkin
