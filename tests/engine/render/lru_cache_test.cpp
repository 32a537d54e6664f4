/*
 * Tests a cache that holds values within two budgets, a number of entries and a number of bytes,
 * and drops the least recently used first. Values that leave the cache pass through Release, which
 * records their ids in g_released, so the tests can check what was evicted and in which order.
 */
#include "engine/render/lru_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

struct Blob {
  int id = 0;
  // The cache's byte total follows this field: three entries of 10 give 30.
  size_t bytes = 0;
};
std::vector<int> g_released;
void Release(Blob& b) { g_released.push_back(b.id); }

class LruCacheTest : public ::testing::Test {
 protected:
  // The record is global and outlives each cache, so it is emptied before every test.
  void SetUp() override { g_released.clear(); }
};

TEST_F(LruCacheTest, EvictsTheLeastRecentlyUsedOverTheCountBudget) {
  LruCache<int, Blob> cache(3, 1000, Release);
  for (int k = 1; k <= 3; ++k) cache.Insert(k, {k, 10});
  ASSERT_NE(cache.Find(1), nullptr);  // 1 is now the most recently used; 2 the least
  cache.Insert(4, {4, 10});
  EXPECT_EQ(g_released, std::vector<int>{2});
  EXPECT_FALSE(cache.Contains(2));
  EXPECT_TRUE(cache.Contains(1));
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(cache.bytes(), 30u);
}

TEST_F(LruCacheTest, EvictsUntilTheBytesFitButNeverTheEntryJustMade) {
  LruCache<int, Blob> cache(10, 100, Release);
  cache.Insert(1, {1, 40});
  cache.Insert(2, {2, 40});
  cache.Insert(3, {3, 50});  // 130 bytes: the oldest goes
  EXPECT_EQ(g_released, std::vector<int>{1});
  EXPECT_EQ(cache.bytes(), 90u);
  Blob* big = cache.Insert(4, {4, 500});  // alone over budget, yet kept: it is about to be drawn
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->id, 4);
  // With 500 bytes added, dropping 2 and then 3 still leaves the cache over its budget of 100.
  // Eviction stops there because only the new entry remains.
  EXPECT_EQ(g_released, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.bytes(), 500u);
}

TEST_F(LruCacheTest, ReplacingAKeyReleasesTheOldValueAndClearReleasesAll) {
  LruCache<std::string, Blob> cache(10, 1000, Release);
  cache.Insert("a", {1, 10});
  cache.Insert("a", {2, 20});
  cache.Insert("b", {3, 30});
  EXPECT_EQ(g_released, std::vector<int>{1});
  EXPECT_EQ(cache.Find("a")->id, 2);
  // The replaced value's 10 bytes are taken off the total: 20 + 30 = 50, not 60.
  EXPECT_EQ(cache.bytes(), 50u);
  cache.Clear();
  EXPECT_EQ(g_released.size(), 3u);
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.bytes(), 0u);
  EXPECT_EQ(cache.Find("b"), nullptr);
}

}  // namespace
}  // namespace eng
