// Writes the binary seeds of the picture targets: small PNGs and GIFs made in code, so the
// repository holds no binary art. scripts/fuzz runs it into the fuzz build:
//   fuzz_seeds build-fuzz/seeds      # makes seeds/png/*, seeds/gif/* and seeds/gif_frames/*
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/Files.h"
#include "platform/storage/Png.h"
#include "tests/shell/PromoTestFiles.h"  // the GIF writer the promotion tests use

namespace {

namespace fs = std::filesystem;

plat::Image Gradient(int width, int height, int channels) {
  plat::Image image{width, height, channels, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < channels; ++c) image.pixels.push_back(uint8_t((x * 37 + y * 11 + c * 90) & 0xFF));
    }
  }
  return image;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> PngSeeds() {
  return {{"rgb-3x2", plat::EncodePng(Gradient(3, 2, 3))},
          {"rgba-4x4", plat::EncodePng(Gradient(4, 4, 4))},
          {"rgba-17x1", plat::EncodePng(Gradient(17, 1, 4))},
          {"solid-8x8", promotest::SolidPng(8, 8, {200, 120, 40, 255})}};
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> GifSeeds() {
  using promotest::FullFrame;
  using promotest::TestGifFrame;
  const std::vector<plat::Color32> palette = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  // Frames that cover part of the screen, with each disposal method.
  const TestGifFrame corner{1, 1, 2, 2, 5, 2, {2, 3, 3, 2}};
  const TestGifFrame restore{0, 2, 4, 2, 5, 3, std::vector<uint8_t>(8, 1)};
  return {{"one-frame", promotest::WriteGif(4, 4, palette, {FullFrame(4, 4, 0, 10)})},
          {"two-colours", promotest::TwoColourGif({255, 0, 0, 255}, {0, 0, 255, 255})},
          {"disposals", promotest::WriteGif(4, 4, palette, {FullFrame(4, 4, 0, 10, 1), corner, restore, FullFrame(4, 4, 3, 0, 0)})}};
}

// The GIF seeds behind the two bytes that choose the view's largest texture side (2 and 300).
std::vector<std::pair<std::string, std::vector<uint8_t>>> GifFrameSeeds() {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
  for (const uint8_t side : {uint8_t(2), uint8_t(44)}) {
    for (auto [name, bytes] : GifSeeds()) {
      bytes.insert(bytes.begin(), {side, uint8_t(side == 2 ? 0 : 1)});
      seeds.emplace_back(name + "-" + std::to_string(side), std::move(bytes));
    }
  }
  return seeds;
}

bool WriteAll(const fs::path& folder, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& seeds) {
  for (const auto& [name, bytes] : seeds) {
    std::string error;
    if (!plat::Files::WriteBytesAtomic(folder / name, bytes, &error)) {
      std::fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path root = argv[1];
  return WriteAll(root / "png", PngSeeds()) && WriteAll(root / "gif", GifSeeds()) && WriteAll(root / "gif_frames", GifFrameSeeds())
             ? 0
             : 1;
}
