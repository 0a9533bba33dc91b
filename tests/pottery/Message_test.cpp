/*
 * Takes a message screen through opening and closing on a canvas of four screens, and checks which
 * screen is active, what the text says and how often the close action runs.
 */
#include "pottery/Message.h"

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/ui/Builders.h"
#include "pottery/CanvasController.h"

using namespace plat;
using Cobalune::Pottery::Demo::CanvasController;
using Cobalune::Pottery::Demo::Message;

TEST(Message, PopUpThenCloseReturnsToTheEarlierScreenAndRunsTheActionOnce) {
  World world;
  GameObject& canvas = ui::CreateCanvas(world, "canvas");
  std::vector<GameObject*> screens;
  screens.reserve(4);
  for (int i = 0; i < 4; ++i) screens.push_back(&ui::CreateElement(canvas, "screen").gameObject());
  ui::Text& text = ui::CreateText(*screens[3], "text", "");
  Message& message = screens[3]->AddComponent<Message>([&](Message& m) { m._message = &text; });
  canvas.AddComponent<CanvasController>([&](CanvasController& c) {
    // Screen 1 is shown at the start and the message is screen 3, so Close has to find its way
    // back to 1, not to the first in the list.
    c._defaultElement = 1;
    for (GameObject* s : screens) c._canvasElements.push_back(s);
  });
  world.StepFrame(0.02f);
  ASSERT_EQ(Message::Instance.get(), &message);

  int closed = 0;
  message.PopUp("File name is empty.", [&] { ++closed; });
  EXPECT_TRUE(screens[3]->activeSelf());
  EXPECT_EQ(text.text(), "File name is empty.");

  message.Close();
  EXPECT_TRUE(screens[1]->activeSelf());
  EXPECT_FALSE(screens[3]->activeSelf());
  // Closing puts the literal word "Null" in the text field.
  EXPECT_EQ(text.text(), "Null");
  EXPECT_EQ(closed, 1);

  // The count staying at 1 shows that the action of the first PopUp is not kept for the second.
  message.PopUp("Again");  // no action given: closing runs nothing
  message.Close();
  EXPECT_EQ(closed, 1);
}
