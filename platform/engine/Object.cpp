#include "platform/engine/Object.h"

namespace plat {

static uint64_t g_nextInstanceId = 1;

Object::Object() : instanceId_(g_nextInstanceId++), lifeline_(std::make_shared<Lifeline>()) {}

Object::~Object() { lifeline_->alive = false; }

}  // namespace plat
