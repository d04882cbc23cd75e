// vexaloria_icon OUTDIR APPID: writes OUTDIR/hicolor/NxN/apps/APPID.png for the desktop's icon
// sizes 16 to 512, drawn from the flagship bus model of the game.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "IconPainter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngEncoder.h"
#include "game/scenes/BusModels.h"

namespace {
// Builds the bus model once, then paints, encodes and writes it separately for each size in this
// table. The first failure ends the run and leaves the sizes already written in place. The exit
// code is 2 for a wrong argument count and 1 for a missing mesh or a failed step.
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
constexpr int kIconBus = 0;  // the yellow mini bus every company starts with
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vexaloria_icon OUTDIR APPID\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::string appId = argv[2];
  vx::Runtime runtime;
  vx::GameObject* root = vx::GameObject::Create("IconStage");
  vx::GameObject* bus = game::BuildBusModel(kIconBus, *root);
  // A null bus ends up as a null renderer, so the one check below covers both.
  const vx::MeshRenderer* renderer = bus ? bus->GetComponent<vx::MeshRenderer>() : nullptr;
  if (!renderer || !renderer->mesh) {
    std::fprintf(stderr, "vexaloria_icon: the bus model has no mesh\n");
    return 1;
  }
  for (int size : kSizes) {
    const auto pixels = tools::PaintIcon(*renderer, size);
    std::string png;
    if (!vx::EncodePng(pixels.data(), size, size, &png)) {
      std::fprintf(stderr, "vexaloria_icon: cannot encode %d px\n", size);
      return 1;
    }
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    // With size 48 and APPID "demo" this is OUTDIR/hicolor/48x48/apps/demo.png. The folders must
    // exist first, because ofstream creates none.
    const std::filesystem::path file = out / "hicolor" / dim / "apps" / (appId + ".png");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary);
    stream << png;
    if (!stream) {
      std::fprintf(stderr, "vexaloria_icon: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
