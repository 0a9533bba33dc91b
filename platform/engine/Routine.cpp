/*
 * Decides when a suspended routine may go on: each Advance asks Ready whether the recorded wait is
 * over and, if so, resumes the coroutine up to its next wait or its end.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Time.h"

namespace plat {

void RoutinePromiseBase::WaitSeconds(float seconds) {
  wait_ = Wait::Seconds;
  resumeAt_ = CurrentTime().time + seconds;
}

void RoutinePromiseBase::WaitNextFrame() {
  wait_ = Wait::NextFrame;
  waitFrame_ = CurrentTime().frameCount;
}

bool RoutinePromiseBase::Ready(RoutineStage stage) {
  switch (wait_) {
    case Wait::None: return true;
    case Wait::Seconds: return stage == RoutineStage::Update && CurrentTime().time >= resumeAt_;
    case Wait::NextFrame: return stage == RoutineStage::Update && CurrentTime().frameCount > waitFrame_;
    case Wait::EndOfFrame: return stage == RoutineStage::EndOfFrame;
    // Asking also steps the child, so the parent resumes in the same call in which the child ends.
    case Wait::Child: return child_->Advance(stage);
    case Wait::Polled: return stage == RoutineStage::Update && poll_(pollTarget_);
  }
  return false;
}

bool RoutinePromiseBase::Advance(RoutineStage stage) {
  if (handle_.done()) return true;
  if (!Ready(stage)) return false;
  // Cleared before resuming, because the coroutine records its next wait while it runs.
  wait_ = Wait::None;
  child_ = nullptr;
  poll_ = nullptr;
  pollTarget_ = nullptr;
  handle_.resume();
  return handle_.done();
}

}  // namespace plat
