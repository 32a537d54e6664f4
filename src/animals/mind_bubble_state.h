#pragma once
// What a mind bubble shows; also the index into MindBubble::icons.
namespace Pelkin {

enum class MindBubbleState { BabyEat = 0, AdultEat = 1, Poop = 2, Growup = 3, Love = 4, Heart = 5, Happy = 6 };
constexpr int kMindBubbleStateCount = 7;

}  // namespace Pelkin
