#pragma once
// The room controller: owns the menu and in-game views, the black fade overlay, the switches to
// other scenes, the "LastTime" stamp used for offline time, the matching-machine unlock and the
// first-play flag. One per room scene, reached through `instance`; its statics survive scene loads.
#include <string>
#include <string_view>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"
#include "src/core/events/minigame_result.h"
#include "src/core/world/gift_list.h"
#include "src/core/world/room_defaults.h"
#include "src/core/world/giftbox_type.h"
#include "src/core/world/trash_list.h"
#include "src/shop/shop_item_data.h"
#include "src/ui/popups/popups.h"

namespace eng {
class Camera;
class Skeleton;
class Image;
class Toggle;
}  // namespace eng

namespace Pelkin {

class AnimalBabyBehaviour;
class AnimalBehaviour;
class AnimationCurvesHolder;
class CameraMovement;
class ItemMilkBottle;
class Collideable;
class Decoratable;
class DevSpawnPanel;
class Decoration;
class Painting;
class Machine;
class PopupMatchingScheme;
class PelkTouch;
class PopupController;
class PanelAdController;
class Touchable;
class Trophies;
class ToyBall;
struct SpawnData;
struct AnimalData;
enum class AnimalTypes;
enum class Scenes;
enum class AnimalLifeTypes;

class World : public eng::Component {
 public:
  const char* TypeName() const override { return "World"; }
  void DescribeFields(eng::FieldSink& out) const override;

  // Survive scene changes.
  static inline World* instance = nullptr;
  static inline bool inGame = false;        // the room (not the menu) is showing
  static inline bool gameStarted = false;   // play was pressed, the fade into the room runs
  static inline bool tutorialMode = false;  // first-play mode
  static inline bool firstRun = true;       // the room scene has not started in this process
  // The pending mini-game result, read and cleared (-1) by the room on arrival.
  static inline int& newPainting = pendingMinigameResult.newPainting;
  static inline int& recipientAnimal = pendingMinigameResult.recipientAnimal;
  static constexpr int toyCount = 19;  // toy gifts a gift box can bring, by "ToyGiftIndex"
  static inline bool devTools = false;  // the developer spawn list is offered in the room
  static inline eng::Ref<eng::GameObject> uiContainer, uiCam, coinsBar;
  // Back to the state of a fresh process (a relaunch in tests).
  static void ResetStatics();

  // Scene flow.
  float fade = 1;           // opacity of imgFade; not clamped above 1
  int playScene = -1;       // scene to switch to; 0 or less: none
  bool goBack = false;
  float saveTimeTimer = 1;  // seconds to the next "LastTime" stamp
  bool skipSound = true;    // silences the sound toggles while they are initialised
  bool matchingMachineUnlocked = false;
  bool popupActive = false;  // a popup or the games list is open; touches are ignored
  bool decorateMode = false;
  // Skeleton pool: one ready instance per kind, built from skeletonDataToLoad when the room
  // starts; each adult that initialises takes the next one (NextSkeleton). Never handed back.
  std::vector<std::shared_ptr<eng::Skeleton>> skeletons;
  int skeletonIndex = 0;
  std::string skeletonDataToLoad = RoomDefaults::kSkeletonData;

  // Scene references (set by the room scene builder).
  eng::Ref<eng::GameObject> uiMenu, uiGame, uiGamesList, uiDecorate, uiNoDecorate, uiFoodBox, uiGames;
  eng::Ref<eng::GameObject> transformPlayButton;
  eng::Ref<eng::Toggle> toggleMusic, toggleSFX, m_ToggleAbout;
  eng::Ref<PanelAdController> panelAd;
  eng::Ref<eng::Camera> gameCamera;
  eng::Ref<eng::GameObject> gameParent, decorateParent;
  eng::Ref<eng::Image> imgFade;
  eng::Ref<eng::GameObject> _uiContainer, _uiCam, _coinsBar;
  std::string templateAnimalBaby = RoomDefaults::kTemplateAnimalBaby;  // egg and newborn template
  std::string templateAnimal = RoomDefaults::kTemplateAnimal;          // adult template
  static constexpr int kBedKinds = 12;
  std::vector<std::string> templatesBeds = BedTemplateNames();  // by bed index 0 to kBedKinds - 1

  // Room contents.
  std::vector<eng::Ref<AnimalBehaviour>> animals;           // Baby and Adult, in order of arrival
  std::vector<eng::Ref<AnimalBabyBehaviour>> babyAnimals;  // every egg or newborn alive
  std::vector<eng::Ref<AnimalBabyBehaviour>> newborns;     // eggs and newborns that have started
  std::vector<eng::Ref<AnimalBabyBehaviour>> newbornsHatched;  // in stage Newborn: the bottle is offered
  bool milkBottleOffered = false;  // the bottle is offered while a hatched newborn exists
  eng::Ref<ItemMilkBottle> milkBottle;  // the milk bottle of the in-game view (uiFoodBox is the food box)
  std::vector<float> timersEggHatch;  // seconds an egg takes to hatch, by the animal's id
  std::vector<eng::Ref<eng::GameObject>> toys, beds;       // spawned, in order of spawning
  eng::Ref<eng::GameObject> machine;                       // the matching machine once present
  eng::Ref<PopupMatchingScheme> machineSchemePopup;        // every combination, opened at the machine
  eng::Ref<DevSpawnPanel> spawnList;  // the spawn list's panel (only with --dev)
  int animalId = 0;
  // Moves animalId on to the next id and stores "AnimalId"; it stays at the int limit once there.
  void AdvanceAnimalId();

  // Room geometry: the room spans x from -roomWidthLeft to +roomWidthRight.
  float roomWidthLeft = RoomDefaults::kRoomWidthLeft, roomWidthRight = RoomDefaults::kRoomWidthRight;
  eng::Ref<eng::GameObject> leftWall, rightWall;
  eng::LayerMask groundMask = RoomDefaults::kGroundMask;  // layers hit by the floor-height ray
  eng::Ref<CameraMovement> camMovement;
  std::vector<float> eggPositions;  // x of new eggs, in order of preference
  eng::Ref<AnimationCurvesHolder> animationCurves;  // the room's authored curves
  eng::Ref<Trophies> trophies;                      // the basketball trophy shelf
  eng::Ref<ToyBall> ball;                           // the room's ball, once one has started

  // Popups: templates by Popups value ("Popup" + kind name), created under `canvas`.
  std::vector<std::string> templatesPopup = PopupTemplateNames();
  eng::Ref<eng::GameObject> canvas;             // the user-interface canvas
  eng::Ref<PopupController> privacyPolicy;      // the privacy-policy popup (a scene object)
  eng::Ref<eng::GameObject> selectedShop;       // the shop panel (uiShop)
  eng::Ref<eng::GameObject> shopButton;         // opens the shop; carries its new-item badge
  // The shop's offers, one per ShopItem in value order, from the authored catalogue.
  std::vector<ShopItemData> shopItems;

  // Decoration mode: the movable objects (registered when they start), the wall decorations and
  // the paintings of the room.
  std::vector<eng::Ref<Decoratable>> decoratables;
  std::vector<eng::Ref<Decoration>> decorations;
  std::vector<eng::Ref<Painting>> paintings;

  // Coins, gift boxes and trash. Each change of a list is followed by saving that list.
  static constexpr int COIN_REWARD_AFTER_TIME = 3600;  // seconds of absence for the coin gift
  std::string templateCoin = "CoinFly";          // flying coin image (user interface)
  std::string templateGiftCoins = "Giftbox";     // gift box of every kind
  std::vector<std::string> templatesTrash;       // by trash type (TrashKind)
  std::string templateStarExplode = RoomDefaults::kStarExplodeFx;
  std::string poofFX = RoomDefaults::kPoofFx;      // where trash disappears
  std::string templateMatchingMachine = RoomDefaults::kTemplateMatchingMachine;
  std::vector<std::string> templatesToys = ToyTemplateNames();  // by ToyType
  std::string toyInteractFX = RoomDefaults::kToyInteractFx;  // shown above a rider that is tapped
  std::string templateSwing = "ToySwing";                    // every room has one (no ToyType of its own)
  // Where a toy whose stored place cannot be read stands, and the swing's first place.
  static constexpr eng::Vec3 kDefaultToyPosition{0, 0, 0.5f};
  static constexpr eng::Vec3 kSwingPosition{-8, 0, 2.6f};
  // A toy stands at most this far from the room's middle: twice the half-width of a room with
  // nothing in it. A toy is never dragged past it, so a stored place beyond it is not the player's.
  static constexpr float kMaxToyX = 40;
  std::string template88Coins = "Panel88Coins";  // the 88-coin offer panel
  TrashList listTrash;
  GiftList listGifts;
  eng::Ref<eng::GameObject> ClothesRack;        // the rack object once the toys exist
  eng::Ref<eng::GameObject> Cions88;            // the 88-coin offer panel once created
  eng::Ref<eng::GameObject> m_DoubleAdReward;   // the partner's double-reward panel
  eng::Ref<eng::GameObject> game;               // parent of the offer panel

  // Places a new gift box of `type` on the floor near the camera (or at customPos.x), records it
  // and saves the gift list. An ItemLevel gift whose shelf item does not exist is not created.
  eng::GameObject* CreateGift(GiftboxType type, bool isCustomPos = false, eng::Vec3 customPos = {});
  void SaveTrash();
  void SaveGifts();
  // Creates trash of `type` at (x, floor, z) under gameParent, records it and saves the trash
  // list. Null (logged) for a type without a template.
  eng::GameObject* SpawnTrash(int type, float x, float z);
  // The clothes rack's coin piece, landing on the floor in front of `from` (the rack), a little
  // to either side, inside the walls.
  eng::GameObject* CreateCoinInstance(eng::Vec3 from);
  // Forgets the record of a trash piece or gift box that is going away, then saves that list.
  void RemoveTrash(const eng::GameObject* trash);
  void RemoveGift(const eng::GameObject* box);
  // The 88-coin offer: Open88Cions puts its panel up; OnCoin88Click plays the rewarded video and,
  // when it was watched, pays 88 coins and shows the double-reward panel.
  void OnCoin88Click();
  void Open88Cions();
  // Coins from an offer, flying to the bar from the room controller's position.
  void PayOfferCoins(int amount);
  // The shop re-evaluates what the player can afford after a gain.
  void CheckForItemsToBuy();
  // The shelf display's item of `level` (x, z); false when there is none.
  bool GetShelfItemXZ(int level, eng::Vec2& xz) const;

  // Instantiates the popup of that kind under the canvas (its layout, not its world position,
  // places it) and hands it the machine when one is given. Null (logged) for an unknown kind.
  eng::GameObject* CreatePopup(Popups popup, Machine* machine = nullptr);
  void PrivacyPolicy();
  void ClosePrivacyPolicy();
  void ClickAbout();    // the About button: partner command "911"
  void ClickVozeDor();  // the featured-page button: partner command "902"
  // Opens and closes the shop panel.
  void Shop();
  void ShopClose();

  // An adult is being dragged by a finger (hover and drop tests look at it). With several
  // fingers each carrying one, they stay set until the last is let go; draggingAnimal then names
  // one that is still carried.
  bool isDraggingAnimal = false;
  eng::Ref<AnimalBehaviour> draggingAnimal;
  // Every Baby or Adult a finger carries now, in order of arrival (empty unless isDraggingAnimal).
  std::vector<AnimalBehaviour*> DraggedAnimals() const;
  // The finger carrying `animal` has let go: the flags now name another carried animal, if any.
  void AnimalDragEnded(const AnimalBehaviour& animal);

  // Release rules: the finger that dragged `animal` has just let go (the animal is in GetBackUp,
  // the dragging flags still set). A free machine pod, a toy or a bed with a free seat under the
  // finger takes the animal; anywhere else it just falls.
  static void OnAnimalRelease(AnimalBehaviour& animal, const PelkTouch& touch);
  // The object of a 2D collider under (pos.x, pos.y), or null. Where several overlap, a drop
  // target (a Collideable or a machine pod) wins over what stands in front of it, such as an
  // animal asleep on the bed; otherwise the first in the engine's order. `obj` is not used.
  static eng::GameObject* GetCollisionObject(eng::GameObject* obj, eng::Vec3 pos);
  // Hands the animal to the drop area's toy, or to its bed's first free seat; false when neither
  // takes it (no area, or a bed with every seat taken).
  static bool TryEquipItemNew(Collideable* c, AnimalBehaviour& animal);
  // The same through a Touchable whose handler is a toy (type Toy) or a bed (type Bed).
  static void TryEquipItemOld(Touchable* t, AnimalBehaviour& animal);

  // Menu and in-game controls.
  void StartGame();
  void StartGameSave() { gameStarted = true; }
  void Back();
  void OnBackKey();
  void GamesOpen();
  void GamesClose();
  void PlayJumperV2();
  void PlayDrawing();
  void PlayBasketball();
  void PlayPostcard();
  void PlayJumper() {}
  void PlaySequence() {}
  void MoreGames() {}
  void ToggleMusic();
  void ToggleSFX();
  // The privacy consent box, value changed: the answer is kept in the preference "PrivacyConsent"
  // (1 given) beside the sound settings, until the data is erased.
  void ToggleAbout();
  void Youtube();
  void ClearData();

  // Whole seconds since 1970-01-01 00:00:00 UTC (fraction dropped), in 64 bits: past 2038 too.
  static int64_t GetTime();
  // Advances the fade to black by one frame; true once it is complete.
  bool FadeOut();

  // Positions in the store: key + "x" and key + "z", two decimals in the device culture; the
  // height is never stored. SavePosition writes only a coordinate whose text changed. GetPosition
  // gives (x, 0, z), a missing coordinate reading as 0; one that is not a finite number reads as 0
  // and one out of range as its nearer bound (|x| <= kMaxCoordinate, z within FloorDepthRange),
  // each with a log line.
  static constexpr float kMaxCoordinate = 1000;
  static void SavePosition(std::string_view key, eng::Vec3 pos);
  static eng::Vec3 GetPosition(std::string_view key);
  // Depths the floor covers: from the bottom edge of the view to the back wall.
  static eng::Vec2 FloorDepthRange();
  static float ClampToFloorDepth(float z);
  // How far a side wall's picture reaches into the room from the wall object (each wall object
  // stands 1 inside the room's end).
  static constexpr float kSideWallReach = 0.5f;
  // The x range of the back wall left visible between the side walls' inner edges.
  eng::Vec2 BackWallSpan() const;
  // x brought within `inset` of the room's ends (the walls stand 1 inside them).
  float ClampIntoRoom(float x, float inset) const;

  // Floor height at depth z: one ray straight down at (0, 10, z) against groundMask; 0 on a miss.
  float GetYFromZ(float z) const;
  // The room's extent to each side (both positive), from what stands at its ends (the shelf, the
  // trophies, paintings, gifts, the clothes rack and the machine); at least 8.
  eng::Vec2 GetRoomWidth() const;
  eng::Vec2 GetPaintingsMinMax() const;
  eng::Vec2 GetClothingRackMinMax() const;
  eng::Vec2 GetGiftsMinMax() const;
  // The x range of the matching machine with its pods; (0, 0) without one.
  eng::Vec2 GetMachineMinMax() const;
  // The smallest and largest x of the toys standing in the room, each starting from 0.
  eng::Vec2 GetToysMinMax() const;
  // Puts up every owned toy (its ToyType key is 1) that does not stand in the room yet, at its
  // stored place, as the restore does; returns the last one put up (null when none).
  eng::GameObject* PlaceOwnedToys();
  // A toy's stored place under `key`, or `fallback` (logged, and stored) when it cannot be read.
  static eng::Vec3 StoredToyPosition(const std::string& key, eng::Vec3 fallback);
  // Sizes the room 4 units beyond its contents and moves the side walls to its ends.
  void ExtendRoom();
  // ExtendRoom, then widens the room further so x stands 4 units inside it.
  void ExtendRoomWidth(float x);
  // Places a newly bought object; null (nothing changed) when its template is missing or a
  // second machine is asked for.
  eng::GameObject* SpawnObject(const SpawnData& data);
  // The record of a new egg of `kind` with the next id: stores kind + "Number" = the id and the
  // advanced "AnimalId". Every way an egg enters the room (first start, purchase, machine) takes it.
  AnimalData NewEggRecord(AnimalTypes kind);
  // x for a new egg: the first egg position where nothing stands (no egg, newborn, gift box, toy,
  // bed or machine), else the free floor nearest the room's middle.
  float GetEggXPos() const;
  // The x nearest `preferred`, inside the walls or within `reach` of the middle, where an object
  // `halfWidth` to either side stands clear of every standing object but `except` (their drawn
  // parts, by their 2D areas); `preferred` itself (kept inside the walls) when there is none.
  float FreeFloorX(float preferred, float halfWidth, const eng::GameObject* except = nullptr, float reach = 0) const;
  // The nearest place to `p` where a body of `radius` standing (or held) there stays between the
  // side walls and the front and back bounds, and not below the floor; `halfWidth`, when larger,
  // keeps a picture that wide clear of the walls.
  eng::Vec3 ClampIntoRoom(eng::Vec3 p, float radius, float halfWidth = 0) const;
  // Moves a restored or spawned animal sideways, the shortest way, until its body overlaps no
  // other object's body (a bed, a toy, the machine, another animal; the room's bounds do not
  // count), so it does not start inside one and get taken by it. Logged when it moves.
  void MoveClearOfBodies(AnimalBehaviour& animal) const;
  // Next walking target (x, z) of an adult.
  static eng::Vec2 newDestinationForAnimal(const AnimalBehaviour* animal);
  static eng::Vec2 newDestinationWithClearPath(const AnimalBehaviour* animal);
  // The object's x is within the main camera's view (bounds included).
  static bool ObjIsInCameraArea(const eng::GameObject& obj);
  // The straight line from start to end at t, lifted by 4·height·t·(1 − t).
  static eng::Vec3 Parabola(eng::Vec3 start, eng::Vec3 end, float height, float t);
  // Moves the room camera to x, clamped to the room.
  void MoveCameraTo(float x);
  // Enters or leaves decoration mode. Entering hides the live room and puts an inert copy of every
  // movable object (toy, bed, machine) under decorateParent; leaving moves the real objects to
  // where their copies stand, stores their positions at once and destroys the copies.
  void DecorateMode();
  // One copy of `templateName` at `original`'s position, for dragging in decoration mode.
  eng::GameObject* SpawnDecorateObject(const std::string& templateName, eng::GameObject& original);
  // The spawn list: builds its panel and open button (one button per spawnable entry) under the
  // canvas and the button row; ShopFake shows or hides it. No coins are involved.
  void InitShopFake(eng::GameObject* canvas, eng::GameObject* buttons);
  void ShopFake();
  // Catalogue queries; they scan the lists in order. Kinds are matched by kind name.
  bool AnimalExists(AnimalTypes type) const;
  // The Baby or Adult whose record has this id, or null.
  AnimalBehaviour* FindAnimalByID(int id) const;
  // The stage of the kind: an egg or newborn's stage wins over an adult's; Null when none exists.
  AnimalLifeTypes GetAnimalLifeType(std::string_view skin) const;
  // The first animal of the kind is an Adult (eggs, newborns and Babies are not).
  bool IsSkinActive(std::string_view skin) const;
  // Registers a Baby or Adult with the room's controller and lets the shop, the games list and the
  // machine react to it. Called by the restore and by a newborn that grows up.
  static void AddNewAnimal(AnimalBehaviour* animal);
  // Offers the milk bottle while newbornsHatched is not empty and withdraws it otherwise. Called
  // when a newborn hatches, becomes hungry or grows up.
  void ActivateMilkBottleUI();
  // Switches the tap area (its Touchable's collider) of every egg and newborn.
  void SetBabyCollidersActive(bool active);
  // Cancels a drag of the food box or the milk bottle: the item glides home.
  void ResetDraggableItems();
  // Creates a Baby- or Adult-stage animal of `kind` at `pos` under gameParent, builds it and adds
  // it to the room, with its position saved under the kind's name. Null (logged) without a template.
  AnimalBehaviour* CreateGrownAnimal(AnimalTypes kind, AnimalLifeTypes stage, eng::Vec3 pos);
  // Builds the skeleton pool (18 instances) from skeletonDataToLoad; a missing or malformed file
  // is logged by the loader and gives placeholder skeletons.
  void BuildSkeletonPool();
  // The pool's next instance. Past the end (more adults initialised than kinds) it logs and makes
  // a fresh one from the same data rather than failing.
  std::shared_ptr<eng::Skeleton> NextSkeleton();
  void ActivateNoDecorateGroup();
  void DeactivateNoDecorateGroup();
  // Rebuilds the room from the store: trash, gifts, counters, coins, animals, the clothes rack,
  // toys, beds, the machine, then the trash of the absence; stamps "LastTime" last.
  void LoadData();
  // The restore of the owned beds ("Bed" + i is 1), at their stored places under gameParent, into
  // `beds`; each bed puts back its sleepers when it starts. Called by LoadData after the animals.
  void LoadBeds();
  // The template names the room registers its beds and toys under: "Bed" + index, "Toy" + toy name.
  static std::vector<std::string> BedTemplateNames();
  static std::vector<std::string> ToyTemplateNames();
  void TryCreateCoinRewardGift();
  // Hides the clothes rack unless it is owned; grants its gift once when some animal has a hat.
  void TryInitClothesRack();
  void InitClothesRackGift();
  // Most trash the absence may leave for this many animals (babies and adults).
  static int OfflineTrashCap(int animalCount);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void GameStarted();
  void GameStopped();
  void LaunchGame(Scenes scene, const char* gameName, const char* label, const char* partnerLabel);
  // `leaving`: fading out to black, when the overlay keeps touches off the view that goes.
  void SetFadeOpacity(bool leaving);
  // Restore of the stored trash and gift lists; malformed records are skipped with a log line.
  void LoadTrash();
  void LoadGifts();
  void LoadAnimals();
  void LoadToys();
  void LoadSwing();
  void LoadMachine();
  // One trash piece per animal for every five minutes since "LastTime", up to OfflineTrashCap;
  // pieces already lying in the room count against it.
  void AddTrashFromAbsence();
  // Stored trash beyond the walls (x within 1 of the room's ends) is moved just inside them.
  void MoveTrashIntoRoom();
  void ShowPanelAd(bool show);
  void StampLastTime();
};

}  // namespace Pelkin
