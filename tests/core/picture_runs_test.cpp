/*
 * Builds run-length pictures in memory and checks that ReadRunPicture returns the size and the
 * coloured runs of a whole picture, and an empty result for malformed bytes.
 */
#include "platform/picture_runs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {
// "RUNS", width, height, then (length, blue, green, red, alpha) per run, little-endian.
std::vector<std::uint8_t> Picture(std::uint32_t width, std::uint32_t height,
                                  const std::vector<std::uint32_t>& lengths) {
  std::vector<std::uint8_t> bytes = {'R', 'U', 'N', 'S'};
  const auto u32 = [&bytes](std::uint32_t value) {
    // Lowest byte first: 3 becomes 3, 0, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back((value >> shift) & 0xFF);
  };
  u32(width);
  u32(height);
  std::uint8_t colour = 1;
  for (std::uint32_t length : lengths) {
    u32(length);
    // The value counts on across runs, 1 to 4 and then 5 to 8, so a swapped channel or run shows.
    for (int channel = 0; channel < 4; ++channel) bytes.push_back(colour++);
  }
  return bytes;
}
}  // namespace

TEST(RunPicture, ReadsEachRunWithItsColour) {
  // 3 × 2 pixels: a run of 4 over the row's end, then 2.
  const auto picture = ReadRunPicture(Picture(3, 2, {4, 2}));
  // Stops here on an empty result, which the lines below would dereference.
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 3);
  EXPECT_EQ(picture->height, 2);
  EXPECT_EQ(picture->runs, (std::vector<PixelRun>{{4, 1, 2, 3, 4}, {2, 5, 6, 7, 8}}));
}

TEST(RunPicture, BytesThatAreNoWholePictureAreNone) {
  std::vector<std::uint8_t> cut = Picture(3, 2, {4, 2});
  // The second run loses its alpha byte.
  cut.pop_back();
  std::vector<std::uint8_t> otherMagic = Picture(1, 1, {1});
  otherMagic[0] = 'P';
  // Several cases are wrong in one point alone: the lengths 0 and 1 do add up to the one pixel of
  // a 1 × 1 picture, so the total cannot give the empty run away.
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"a header only, no pixels", Picture(1, 1, {})},
      {"a run cut short", cut},
      {"another format", otherMagic},
      {"fewer pixels than the size", Picture(3, 2, {4, 1})},
      {"more pixels than the size", Picture(3, 2, {4, 3})},
      {"a run beyond the size", Picture(2, 2, {0xFFFFFFFF})},
      {"an empty run", Picture(1, 1, {0, 1})},
      {"no width", Picture(0, 5, {})},
      {"wider than the largest side",
       Picture(kLargestPictureSide + 1, 1, {kLargestPictureSide + 1})},
  };
  for (const auto& c : cases) EXPECT_FALSE(ReadRunPicture(c.bytes)) << c.what;
}
