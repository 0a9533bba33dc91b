// The design catalogue as the scenes read it.
#include "game/DesignCatalogue.h"

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/render/Assets.h"
#include "tests/TempDataFolder.h"

using namespace plat;

// A scene built before the asset folder was set read no catalogue, and every later scene of the
// process went on without designs.
TEST(DesignCatalogue, IsReadAgainFromAnotherAssetFolder) {
  const TempDataFolder empty;  // a folder with no catalogue in it
  const std::filesystem::path before =
      Assets::Directory();  // NOLINT(performance-unnecessary-copy-initialization): the folder changes below
  Debug::SetEcho(false);
  Assets::SetDirectory(empty.path);
  EXPECT_TRUE(Cobalune::Pottery::Designs().families.empty());
  Assets::SetDirectory(POTTERY_ASSETS);
  EXPECT_EQ(Cobalune::Pottery::Designs().families.size(), 5u);
  Assets::SetDirectory(before);
  Debug::SetEcho(true);
}
