/*
 * Keeps whole profiles on two stacks, one for each direction. A stroke's starting profile waits in
 * pending_ until End compares it with the finished one; Undo and Redo share Step, which takes one
 * snapshot off its stack and puts the present profile onto the other. A new step empties redo_,
 * since the profiles there follow from a state that has been left.
 */
#include "pottery/StrokeHistory.h"

#include <algorithm>
#include <utility>

namespace Cobalune::Pottery {

void ProfileSnapshot::Capture(const MeshData& profile) {
  faces = profile.Faces();
  rings = profile.HeightSegments();
  spacing = profile.Height();
  if (const RadiusList& list = profile.Radius()) {
    radii.assign(list->begin(), list->end());
  } else {
    radii.clear();
  }
}

bool ProfileSnapshot::Matches(const MeshData& profile) const {
  const RadiusList& list = profile.Radius();
  return faces == profile.Faces() && rings == profile.HeightSegments() && spacing == profile.Height() && list && *list == radii;
}

void ProfileSnapshot::Restore(PotteryGenerator& pot) const {
  pot.SetFaces(faces);
  pot.SetHeightSegments(rings);  // a new ring count starts a fresh list of radii
  pot.SetHeight(spacing);
  // Looked up after the counts are set, as a new ring count replaces the list; the size check
  // keeps the copy within it.
  const RadiusList& list = pot.meshData.Radius();
  if (list && list->size() == radii.size()) std::copy(radii.begin(), radii.end(), list->begin());
}

void StrokeHistory::Begin(const MeshData& profile) {
  pending_.Capture(profile);
  open_ = true;
}

bool StrokeHistory::End(const MeshData& profile) {
  if (!open_) return false;
  open_ = false;
  if (pending_.Matches(profile)) return false;  // a press that changed nothing is no step
  Push(undo_, std::move(pending_));
  redo_.clear();
  return true;
}

void StrokeHistory::Record(const MeshData& before) {
  ProfileSnapshot snapshot;
  snapshot.Capture(before);
  Push(undo_, std::move(snapshot));
  redo_.clear();
}

bool StrokeHistory::Undo(PotteryGenerator& pot) { return !open_ && Step(undo_, redo_, pot); }
bool StrokeHistory::Redo(PotteryGenerator& pot) { return !open_ && Step(redo_, undo_, pot); }

void StrokeHistory::Clear() {
  undo_.clear();
  redo_.clear();
  open_ = false;
}

bool StrokeHistory::Step(std::vector<ProfileSnapshot>& from, std::vector<ProfileSnapshot>& to, PotteryGenerator& pot) {
  if (from.empty()) return false;
  ProfileSnapshot current;
  // Taken before Restore overwrites the generator's profile, or the way back would be lost.
  current.Capture(pot.meshData);
  from.back().Restore(pot);
  from.pop_back();
  Push(to, std::move(current));
  return true;
}

void StrokeHistory::Push(std::vector<ProfileSnapshot>& stack, ProfileSnapshot&& snapshot) {
  // The 65th step pushes out the one at the front, the oldest.
  if (stack.size() >= kCapacity) stack.erase(stack.begin());
  stack.push_back(std::move(snapshot));
}

}  // namespace Cobalune::Pottery
