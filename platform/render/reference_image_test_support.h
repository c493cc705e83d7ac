#pragma once
// For tests only: a rendered picture against its reference PNG, which was
// rendered by this code and checked by eye. After a deliberate change of the
// picture, refresh the reference by running the test with
// LUMP_UPDATE_REFERENCE_IMAGES=1, and look at the new file before committing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/image.h"

namespace lump::testing {

// A failing picture is kept as NAME_actual.png in the temporary folder.
inline std::string KeepForInspection(const Image& image, const std::string& reference) {
  const std::string kept =
      ::testing::TempDir() + "/" + std::filesystem::path(reference).stem().string() + "_actual.png";
  WritePng(image, kept);
  return kept;
}

inline void ExpectMatchesReference(const Image& image, const std::string& reference) {
  if (std::getenv("LUMP_UPDATE_REFERENCE_IMAGES")) WritePng(image, reference);
  ImageDifference d = CompareImages(image, ReadPng(reference), 8);
  EXPECT_LE(d.fractionOverTolerance, 0.001)
      << d.fractionOverTolerance * 100 << "% of pixels differ by more than 8 (largest difference "
      << d.maxChannelDelta << "); this run's image is kept as "
      << KeepForInspection(image, reference);
}

}  // namespace lump::testing
