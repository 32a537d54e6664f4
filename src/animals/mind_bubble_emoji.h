/*
 * Numbers the conversation pictures from 0 without gaps, so a value can be cast straight to a list
 * position.
 */
#pragma once
// The conversation emoji; also the index into MindBubble::communicateIcons.
namespace Pelkin {

enum class MindBubbleEmoji {
  Apple = 0, Ball = 1, Bug = 2, Cactus = 3, Cake = 4, Celebrate = 5, Drops = 6, Happy = 7,
  Heart = 8, Love = 9, OpenMouth = 10, Sleep = 11, Smile = 12, WideSmile = 13, Painting = 14, Pig = 15,
  Umbrealla = 16, Apple_2 = 17, Basket = 18, Bed2 = 19, Cannon = 20, Coin = 21, Egg = 22, Picture = 23,
  Rocket = 24, Sleep2 = 25, Star = 26, Trampoline = 27, Trophy = 28, Trophy2 = 29, Poop = 30, Gift = 31,
};
// One above the last value, Gift = 31; raise it when appending.
constexpr int kMindBubbleEmojiCount = 32;

}  // namespace Pelkin
