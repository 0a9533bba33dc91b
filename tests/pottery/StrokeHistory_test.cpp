/*
 * Checks that pottery edits can be undone and redone as whole steps. Each test edits the pot's
 * mesh data directly, bracketing the edit with Begin and End or announcing it with Record, then
 * calls Undo or Redo on the generator and reads the radii, height or ring count back from it.
 * Expected values of 0.1 are those of the untouched pot.
 */
#include "pottery/StrokeHistory.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"

using namespace plat;
using namespace Cobalune::Pottery;

namespace {

struct History : ::testing::Test {
  World world;
  PotteryGenerator* pot = nullptr;
  StrokeHistory history;

  void SetUp() override {
    GameObject& o = world.CreateGameObject("pot");
    o.AddComponent<MeshFilter>();
    o.AddComponent<MeshRenderer>();
    pot = &o.AddComponent<PotteryGenerator>();
  }
  std::vector<float>& radii() { return *pot->meshData.Radius(); }
  // One stroke: ring `ring` set to `r`.
  void Stroke(int ring, float r) {
    // Begin must see the radii before the edit and End after it, since a stroke that leaves them
    // equal counts as no step.
    history.Begin(pot->meshData);
    radii()[size_t(ring)] = r;
    history.End(pot->meshData);
  }
};

}  // namespace

TEST_F(History, UndoAndRedoWalkBackAndForthThroughStrokes) {
  Stroke(3, 0.5f);
  Stroke(4, 0.6f);
  ASSERT_EQ(history.undoCount(), 2u);
  EXPECT_TRUE(history.Undo(*pot));
  EXPECT_FLOAT_EQ(radii()[4], 0.1f);
  EXPECT_FLOAT_EQ(radii()[3], 0.5f);
  EXPECT_TRUE(history.Undo(*pot));
  EXPECT_FLOAT_EQ(radii()[3], 0.1f);
  EXPECT_FALSE(history.Undo(*pot)) << "nothing older";
  EXPECT_TRUE(history.Redo(*pot));
  EXPECT_TRUE(history.Redo(*pot));
  EXPECT_FLOAT_EQ(radii()[3], 0.5f);
  EXPECT_FLOAT_EQ(radii()[4], 0.6f);
  EXPECT_FALSE(history.Redo(*pot));
  // A new stroke after an undo drops what could have been redone.
  history.Undo(*pot);
  Stroke(5, 0.7f);
  EXPECT_FALSE(history.CanRedo());
}

TEST_F(History, APressThatChangesNothingIsNoStepAndNoStepIsTakenMidStroke) {
  history.Begin(pot->meshData);
  EXPECT_FALSE(history.End(pot->meshData));
  EXPECT_FALSE(history.CanUndo());
  Stroke(2, 0.4f);
  // Left open on purpose: the stroke above could be undone, so only the unfinished one makes Undo
  // refuse.
  history.Begin(pot->meshData);
  EXPECT_FALSE(history.Undo(*pot)) << "a stroke is under way";
  EXPECT_FLOAT_EQ(radii()[2], 0.4f);
}

TEST_F(History, SpacingAndRingCountComeBackWithTheRadii) {
  history.Begin(pot->meshData);
  radii()[0] = 0.3f;
  pot->SetHeight(0.17f);
  history.End(pot->meshData);
  history.Begin(pot->meshData);
  pot->SetHeightSegments(8);  // a different pot altogether
  history.End(pot->meshData);
  ASSERT_TRUE(history.Undo(*pot));
  EXPECT_EQ(pot->HeightSegments(), 20);
  EXPECT_FLOAT_EQ(radii()[0], 0.3f);
  EXPECT_FLOAT_EQ(pot->Height(), 0.17f);
  ASSERT_TRUE(history.Undo(*pot));
  EXPECT_FLOAT_EQ(radii()[0], 0.1f);
  EXPECT_FLOAT_EQ(pot->Height(), 0.1f);
  ASSERT_TRUE(history.Redo(*pot));
  ASSERT_TRUE(history.Redo(*pot));
  EXPECT_EQ(pot->HeightSegments(), 8);
}

TEST_F(History, KeepsAtLeastFiftyStrokesAndDropsTheOldestPastItsCapacity) {
  static_assert(StrokeHistory::kCapacity >= 50);
  const int strokes = int(StrokeHistory::kCapacity) + 5;
  // Every stroke sets a new radius, so each one is a step. Stroke 6 is the oldest kept, and
  // undoing it restores what stroke 5 left: 0.1 + 0.05 = 0.15.
  for (int i = 1; i <= strokes; ++i) Stroke(0, 0.1f + 0.01f * float(i));
  int undone = 0;
  while (history.Undo(*pot)) ++undone;
  EXPECT_EQ(undone, int(StrokeHistory::kCapacity));
  EXPECT_FLOAT_EQ(radii()[0], 0.1f + 0.01f * 5) << "the five oldest were dropped";
}

TEST_F(History, ARecordedChangeIsUndoneLikeAStroke) {
  Stroke(1, 0.9f);
  // Record comes before the edit and needs no End; called afterwards, it would capture 0.1 instead
  // of 0.9.
  history.Record(pot->meshData);  // a reset, say
  radii()[1] = 0.1f;
  ASSERT_TRUE(history.Undo(*pot));
  EXPECT_FLOAT_EQ(radii()[1], 0.9f);
}
