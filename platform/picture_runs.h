#pragma once
// The Windows program's own bitmaps: a picture as runs of one colour, made at build time
// (tools/picture_runs.py), so that the window needs no image codec to show its first frame.
// Little-endian: "RUNS", width and height (u32 each), then each run as its length (u32) and its
// colour as blue, green, red and alpha bytes, row by row from the top.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct PixelRun {
  std::uint32_t length = 0;
  std::uint8_t blue = 0, green = 0, red = 0, alpha = 0;
  bool operator==(const PixelRun&) const = default;
};

struct RunPicture {
  int width = 0, height = 0;
  std::vector<PixelRun> runs;  // their lengths add up to width × height
};

// The picture the bytes hold; nothing where they are not a whole picture of at most
// kLargestPictureSide pixels a side.
constexpr int kLargestPictureSide = 8192;
std::optional<RunPicture> ReadRunPicture(std::span<const std::uint8_t> bytes);
