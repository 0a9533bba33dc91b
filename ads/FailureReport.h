#pragma once
// The failure report through which the advertising and shell code hand over the failures they
// catch: the failure's message and a label naming where it was caught ("function not set", or
// "Class : Method()"). GeneralScript::SendExceptionEmail is the same report under the game's
// name. Reports are dropped: nothing is logged, stored or sent.
//
//   Reported([this] { ShowBanner(); });  // a failure inside goes to the report, not the caller
#include <exception>
#include <string>

namespace Cobalune::Pottery {

inline void ReportFailure(const std::string& /*exception*/, const std::string& /*function*/) {}

// Runs `work`, handing any failure to the failure report under `label` instead of the caller.
template <class Work>
void Reported(Work&& work, const char* label = "function not set") {
  try {
    work();
  } catch (const std::exception& e) {
    ReportFailure(e.what(), label);
  }
}

}  // namespace Cobalune::Pottery
