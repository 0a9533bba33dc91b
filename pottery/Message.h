#pragma once
// The pot editor's pop-up: one line of text on screen 3 of the CanvasController.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Wiring.h"

namespace plat::ui {
class Text;
}

namespace Cobalune::Pottery::Demo {

// It needs the scene's CanvasController to show and leave its screen.
class Message : public plat::Component, public plat::Wired {
 public:
  static plat::Ref<Message> Instance;
  static constexpr int32_t kScreen = 3;

  plat::Ref<plat::ui::Text> _message;  // configured per scene

  // Shows the pop-up with this text; onClose runs when it is closed.
  void PopUp(const std::string& message, std::function<void()> onClose = nullptr);
  // The close button: back to the previous screen, then the close action, once.
  void Close();

  void ListWiring(plat::Wiring& w) const override;

 protected:
  void Awake() override { Instance = this; }

 private:
  void SetText(const std::string& text);

  std::function<void()> _onClose = [] {};
};

}  // namespace Cobalune::Pottery::Demo
