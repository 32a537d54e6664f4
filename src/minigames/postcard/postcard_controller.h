#pragma once
// The hat-decorating game. The player buys one of six hats with coins (a bought hat stays bought
// until it is sent), drags stickers from a scrolling bar onto it (tap a sticker: it lands on a free
// place of the hat; pull it up: it follows the finger; stamps on the hat can be moved and come to the front when touched; one dropped off the
// hat and off every other stamp goes away), then sends it to one of the kinds living in the room.
// The decorated hat is written as "/Hat" + kind name + ".png", (imageWidth / 4) x
// (imageHeight / 4) pixels from the centre of the save image, and the room dresses that kind.
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/pixel_image.h"
#include "src/core/events/signal.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace Pelkin {

class CoinsBar;
class LerpScale;
class MinigameShell;
class PopupController;
class PostcardStamp;

enum class PostcardGameState { HatSelection = 0, Gameplay = 1 };

class PostcardController : public eng::Component {
 public:
  const char* TypeName() const override { return "PostcardController"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static inline PostcardController* instance = nullptr;
  static constexpr float kMaxDiff = 40;  // screen pixels: a tap moves less, a pull more
  static constexpr float kStickersSmoothTime = 0.2f;
  static constexpr const char* kPreviewPixels = "pixels:PostcardPreview";

  struct Hat {
    int type = 0;
    std::string sprite;
    int priceCoins = 0;
    std::string boughtLabel;  // shown instead of the price while it is bought and not sent
    eng::Ref<eng::Text> price;
    eng::Ref<eng::Button> buyButton;
    eng::Ref<LerpScale> lerpScale;
  };
  std::vector<Hat> hatList;
  int selectedHat = -1;

  // Screens and buttons.
  eng::Ref<eng::GameObject> hatSelectObj, gamePlayObj, goStickers, goSendTo, inputBlock;
  eng::Ref<eng::Image> displayHat, preview;
  eng::Ref<eng::Button> btnSend, homeButton, backButton;
  std::vector<eng::Ref<eng::Button>> btnsPets;  // button k sends to AnimalTypes k + 1
  PostcardGameState state = PostcardGameState::HatSelection;

  // Stickers: the bar's buttons (by sticker index), the scrolled content, and the stamps.
  std::vector<std::string> stickerSprites;
  std::vector<eng::Ref<eng::GameObject>> stickerButtons;
  eng::Ref<eng::GameObject> stickersContent, stickersHolder;
  std::vector<eng::Ref<PostcardStamp>> activeStickers;  // back to front
  float stickersPos = 0, stickersTargetPos = 0, stickersVelocity = 0, stickersMaxPos = 0;
  float stickerSize = 150;

  // A finger on a sticker button, deciding between a tap, a pull and a scroll.
  struct StickerTouch {
    int sticker = -1;
    float diffX = 0, diffY = 0;
    bool scrolling = false;
  };
  std::map<int, StickerTouch> stickerTouches;

  eng::Ref<MinigameShell> shell;
  eng::Ref<PopupController> watchAdGetCoinsPopup;
  eng::Ref<CoinsBar> coinsBar;
  int imageWidth = 2560, imageHeight = 1920;
  std::string animalID;  // kind name of the recipient

  void SelectHat(int type);
  // A paid hat stays bought (stored) until it is sent, however the game is left in between.
  static std::string BoughtKey(int type) { return "PostcardHat" + std::to_string(type + 1) + "Bought"; }
  static bool IsBought(int type);
  // Where a tapped sticker goes: a free place on the hat (the middle for the first), as far from
  // the stamps already there as the hat allows.
  eng::Vec2 FreePlaceOnHat(eng::Vec2 stampSize) const;
  void HatSelectionStart();
  void GameplayStart();
  // Marks the hats the balance affords (also when a coin lands).
  void InitHats();
  void Send();
  void SendTo(const std::string& id, int index);
  void BackButtonClick();
  void Back();
  void OpenWatchAdGetCoinsPopUp();
  void CloseWatchAddPopUp();
  // A stamp of sticker `index` centred at a screen point, at the front.
  PostcardStamp* CreateStamp(int index, eng::Vec2 screen);
  // A tapped sticker's stamp, on a free place of the hat.
  PostcardStamp* TapStamp(int index);
  eng::Vec2 StampSize(int index) const;  // reference pixels
  // Moves the stamp to the front and renumbers the depths.
  void SortStamps(PostcardStamp* stamp);
  // The decorated hat as saved: the hat with its stamps, (imageWidth / 4) x (imageHeight / 4).
  eng::PixelImage RenderHat() const;
  bool SaveHat();
  bool AnyFingerBusy() const;
  eng::Rect HatRect() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Connection coinsLanded_;  // the hats' price pulses follow the balance
  void UpdateTouches();
  void UpdateScroll();
  void ReleaseStamp(PostcardStamp& stamp);
  bool StampOverlapsSomething(const PostcardStamp& stamp) const;
  void ShowSendTo(bool show);
  // The chosen hat at its shown size, for the drop test and the free places; empty when unreadable.
  const eng::PixelImage& HatMask() const;
  bool OnHat(eng::Vec2 screen) const;  // a solid pixel of the hat there
  mutable eng::PixelImage hatMask_;
  mutable int hatMaskFor_ = -1;
};

}  // namespace Pelkin
