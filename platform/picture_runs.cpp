/*
 * Decodes a picture stored as runs of one colour. The header, both sides and the sum of the run
 * lengths must agree, and any mismatch gives nullopt instead of a partial picture.
 */
#include "platform/picture_runs.h"

#include <cstring>

namespace {
std::uint32_t ReadU32(const std::uint8_t* at) {
  // The top byte is widened to unsigned first: as a plain int, a value of 128 or more shifted by
  // 24 would reach the sign bit.
  return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}
}  // namespace

std::optional<RunPicture> ReadRunPicture(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kHeader = 12, kRun = 8;
  if (bytes.size() < kHeader || std::memcmp(bytes.data(), "RUNS", 4) != 0 ||
      (bytes.size() - kHeader) % kRun != 0)
    return std::nullopt;
  const std::uint32_t width = ReadU32(&bytes[4]), height = ReadU32(&bytes[8]);
  if (width == 0 || height == 0 || width > kLargestPictureSide || height > kLargestPictureSide)
    return std::nullopt;
  RunPicture picture{static_cast<int>(width), static_cast<int>(height), {}};
  picture.runs.reserve((bytes.size() - kHeader) / kRun);
  // Pixels not yet covered. A 3 × 2 picture starts at 6: runs of 4 and 2 end at 0 and pass, 4 and
  // 3 fail at the second.
  std::uint64_t left = static_cast<std::uint64_t>(width) * height;
  for (std::size_t at = kHeader; at < bytes.size(); at += kRun) {
    const std::uint32_t length = ReadU32(&bytes[at]);
    if (length == 0 || length > left) return std::nullopt;
    left -= length;
    picture.runs.push_back({length, bytes[at + 4], bytes[at + 5], bytes[at + 6], bytes[at + 7]});
  }
  if (left != 0) return std::nullopt;
  return picture;
}
