// The room's passive decor on the back wall (the ornament shelf, the four paintings that show the
// player's drawings, the wall decorations that appear only where the room is wide enough for
// them), and the places of the toys that gift boxes bring.
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "src/core/world/world.h"
#include "src/scenes/game_scenes.h"
#include "src/shop/decoration.h"
#include "src/shop/items_display.h"
#include "src/shop/painting.h"
#include "src/shop/shop_offer.h"

namespace Pelkin {
namespace {
// In front of the back wall (z 7), behind everything standing on the floor.
constexpr float kWallZ = 6;

eng::SpriteRenderer* Sprite(eng::GameObject* o, const std::string& art, eng::Vec2 size, eng::Vec2 pivot, int order) {
  auto* sr = o->AddComponent<eng::SpriteRenderer>();
  sr->sprite = art;
  sr->size = size;
  sr->pivot = pivot;
  sr->sortingOrder = order;
  return sr;
}

// Left of the room's centre: a board with eight ornaments, always there (plain decoration; the
// toy gifts bring toys, BuildGiftToyPlaces).
void BuildShelf() {
  constexpr float kX = -7, kBoardY = 3.2f, kStep = 0.78f;
  const char* kItems[] = {"teddy", "books", "plant", "car", "duck", "rocket", "globe", "robot"};
  constexpr int kCount = 8;
  eng::GameObject* root = eng::GameObject::Create("Shelf");
  for (int i = 0; i < kCount; ++i) {
    const float x = kX + kStep * (static_cast<float>(i) - (kCount - 1) / 2.0f);
    eng::GameObject* board = eng::GameObject::Create("ShelfBoard" + std::to_string(i), root);
    board->transform().SetLocalPosition({x, kBoardY - 0.2f, kWallZ + 0.05f});
    Sprite(board, "art/trophies/shelf_board.svg", {kStep + 0.02f, 0.45f}, {0.5f, 0.5f}, -16);
    eng::GameObject* item = eng::GameObject::Create(std::string("ShelfItem_") + kItems[i], root);
    item->transform().SetLocalPosition({x, kBoardY, kWallZ + 0.04f});
    Sprite(item, std::string("art/shelf/") + kItems[i] + ".svg", {0.7f, 0}, {0.5f, 0}, -15);
  }
}

// The toys gift boxes bring, one empty place marker each ("GiftToyPlace_" + toy) at its authored
// place on the floor, in the catalogue's reveal order (display order is the same).
void BuildGiftToyPlaces() {
  eng::GameObject* root = eng::GameObject::Create("ItemsDisplay");
  auto* display = root->AddComponent<ItemsDisplay>();
  for (const ToyOffer& t : ShopCatalogue::Get().toys) {
    eng::GameObject* place = eng::GameObject::Create("GiftToyPlace_" + t.toy, root);
    place->transform().SetLocalPosition({t.x, 0, t.z});
    display->gameObjects.emplace_back(place);
    display->sortedObjects.emplace_back(place);
    display->sortedToys.push_back(t.Type());
  }
  display->HideAll();
}

void BuildPaintings() {
  constexpr float kXs[] = {-2.2f, 2.2f, 6.4f, -11.6f};
  constexpr float kY = 4.8f, kScale = 0.25f;  // a 1024 x 768 drawing hangs 2.56 x 1.92 units
  for (int i = 0; i < 4; ++i) {
    eng::GameObject* root = eng::GameObject::Create("Painting" + std::to_string(i));
    root->transform().SetLocalPosition({kXs[i], kY, kWallZ});
    eng::GameObject* frame = eng::GameObject::Create("Frame", root);
    frame->transform().SetLocalPosition({0, 0, 0.01f});
    eng::SpriteRenderer* frameArt = Sprite(frame, "art/room/painting_frame.svg", {3, 2.4f}, {0.5f, 0.5f}, -16);
    eng::GameObject* picture = eng::GameObject::Create("Picture", root);
    eng::SpriteRenderer* pictureArt = Sprite(picture, "", {1, 1}, {0.5f, 0.5f}, -15);
    auto* painting = root->AddComponent<Painting>();
    painting->pictureIndex = i;
    painting->scale = kScale;
    painting->rend = pictureArt;
    painting->frame = frameArt;
  }
}

// Each stands where it fits only once the room has grown past it (half widths in world units).
void BuildDecorations() {
  struct Piece {
    const char* name;
    const char* art;
    float x, y, halfWidth, height;
  };
  const Piece kDecor[] = {
      {"DecorGarland", "art/room/decor_garland.svg", 0, 7.0f, 3.2f, 1.2f},
      {"DecorClock", "art/room/decor_clock.svg", 9.4f, 4.6f, 0.9f, 2.2f},  // below the coin bar and the top buttons
      {"DecorWindow", "art/room/decor_window.svg", -15.5f, 5.0f, 1.6f, 3.0f},
      {"DecorLamp", "art/room/decor_lamp.svg", 16.5f, 6.2f, 0.8f, 1.8f},
      {"DecorPicture", "art/room/decor_picture.svg", -20, 5.2f, 1.4f, 2.4f},
  };
  for (const Piece& d : kDecor) {
    eng::GameObject* o = eng::GameObject::Create(d.name);
    o->transform().SetLocalPosition({d.x, d.y, kWallZ + 0.02f});
    Sprite(o, d.art, {0, d.height}, {0.5f, 0.5f}, -18);
    o->AddComponent<Decoration>()->width = d.halfWidth;
  }
}
}  // namespace

void BuildRoomDecor(World&) {
  BuildShelf();
  BuildGiftToyPlaces();
  BuildPaintings();
  BuildDecorations();
}

}  // namespace Pelkin
