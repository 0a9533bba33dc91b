#pragma once
// Undo and redo of shaping strokes. A stroke is one press to its release; Begin keeps the pot's
// profile as the press found it, and End makes it one step back when the stroke changed the
// profile. Undo and Redo put back whole profiles (ring and column counts, spacing, radii)
// through the generator's properties, so they work whatever changed in between.
//
//   history.Begin(pot.meshData);   ...shaping...   history.End(pot.meshData);
//   if (history.CanUndo()) history.Undo(pot);
#include <cstddef>
#include <vector>

#include "pottery/PotteryGenerator.h"

namespace Cobalune::Pottery {

// A pot's profile, by value.
struct ProfileSnapshot {
  int faces = 0;
  int rings = 0;
  float spacing = 0;
  std::vector<float> radii;

  // Copies the profile in, keeping this snapshot's storage where it fits.
  void Capture(const MeshData& profile);
  bool Matches(const MeshData& profile) const;
  // Makes the generator's profile this one.
  void Restore(PotteryGenerator& pot) const;
};

class StrokeHistory {
 public:
  // Steps kept each way; the oldest goes first.
  static constexpr size_t kCapacity = 64;

  void Begin(const MeshData& profile);
  // True when the stroke changed the profile and was kept as a step.
  bool End(const MeshData& profile);
  bool strokeOpen() const { return open_; }

  // Keeps the profile as a step of its own, for a change made at once (a reset).
  void Record(const MeshData& before);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  size_t undoCount() const { return undo_.size(); }
  // Each puts back the profile of the step and keeps the current one for the other way.
  // False, changing nothing, when there is no step that way or a stroke is open.
  bool Undo(PotteryGenerator& pot);
  bool Redo(PotteryGenerator& pot);
  void Clear();

 private:
  static bool Step(std::vector<ProfileSnapshot>& from, std::vector<ProfileSnapshot>& to, PotteryGenerator& pot);
  static void Push(std::vector<ProfileSnapshot>& stack, ProfileSnapshot&& snapshot);

  ProfileSnapshot pending_;
  bool open_ = false;
  std::vector<ProfileSnapshot> undo_, redo_;  // most recent last
};

}  // namespace Cobalune::Pottery
