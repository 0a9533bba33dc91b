/*
 * Takes each object's id from the current context, and on destruction makes its Refs read null.
 */
#include "platform/engine/Object.h"

#include "platform/engine/EngineContext.h"

namespace plat {

Object::Object() : instanceId_(EngineContext::Current().NextInstanceId()), lifeline_(std::make_shared<Lifeline>()) {}

Object::~Object() { lifeline_->alive = false; }

}  // namespace plat
