/*
 * Checks sharing a picture in two modes: one only keeps the request in a list, the other copies
 * the file to the user's pictures folder, opens it and shows a toast. The fixture points HOME into
 * a temporary folder and unsets XDG_CONFIG_HOME, so the desktop mode works on files the test made
 * itself. Each fixture test picks its mode, shares, then reads the outcome from the disk, the
 * recorded addresses, the toast or the log. The parser of user-dirs text is tested without the
 * fixture, as it gets both the text and the home folder as arguments.
 */
#include "platform/services/ShareSheet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/Toast.h"
#include "platform/storage/Files.h"
#include "tests/TempDataFolder.h"

using namespace plat;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// An environment variable set for one test and put back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copied before the variable is changed, since a later setenv may invalidate the pointer
    // getenv returned. A variable that was not set leaves old_ empty, so the destructor unsets it
    // again instead of setting it to an empty text.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  // A copy would put the old value back a second time, perhaps over a newer setting.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

// A home folder of the test's own, with the desktop's share going there and the viewer recorded.
class ShareSheetTest : public ::testing::Test {
 protected:
  // folder is declared before home_ and config_, so it exists when home_ is built from its path,
  // and both variables are restored before it is destroyed.
  ShareSheetTest() : home_("HOME", (folder / "home").string()), config_("XDG_CONFIG_HOME", std::nullopt) {
    std::filesystem::create_directories(folder / "home");
    // In this mode an opened picture leaves an address to compare and no viewer starts.
    Url::SetMode(Url::Mode::Record);
    listener = Debug::AddLogListener([this](LogType, std::string_view m) { log += std::string(m) + "\n"; });
    Debug::SetEcho(false);
  }
  ~ShareSheetTest() override { Debug::RemoveLogListener(listener); }  // it holds this fixture

  // Writing the same name again replaces the content, which is how a test shares one file name
  // with two different pictures.
  std::filesystem::path Picture(const std::string& name, const std::string& content) const {
    auto file = folder / "Vantorro" / name;
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(Files::WriteTextAtomic(file, content));
    return file;
  }
  std::string ToastText() const { return Toast::Current() ? std::string(Toast::Current()->text) : "(none)"; }

  TempDataFolder folder;
  std::string log;
  int listener = 0;

 private:
  ScopedEnv home_, config_;
};

}  // namespace

// The second share names a file that does not exist and gives no type, yet succeeds: recording
// checks neither.
TEST_F(ShareSheetTest, RecordModeKeepsEachShareAndDoesNothingElse) {
  ShareSheet::SetMode(ShareSheet::Mode::Record);
  const auto picture = Picture("TempImages2027.png", "picture");
  EXPECT_TRUE(ShareSheet::Share("Look at my pot!", picture, "image/png"));
  EXPECT_TRUE(ShareSheet::Share("Again", folder / "not-even-there.png", ""));

  ASSERT_EQ(ShareSheet::Recorded().size(), 2u);
  EXPECT_EQ(ShareSheet::Recorded()[0].text, "Look at my pot!");
  EXPECT_EQ(ShareSheet::Recorded()[0].path, picture.string());
  EXPECT_EQ(ShareSheet::Recorded()[0].mime, "image/png");
  EXPECT_EQ(ShareSheet::Recorded()[1].mime, "");
  EXPECT_FALSE(std::filesystem::exists(folder / "home" / "Pictures"));
  EXPECT_TRUE(Url::Recorded().empty());
  EXPECT_FALSE(Toast::Current());
}

TEST_F(ShareSheetTest, DesktopCopiesThePictureToThePicturesFolderOpensItAndSaysWhere) {
  ShareSheet::SetMode(ShareSheet::Mode::Desktop);
  const auto pictures = folder / "home" / "Pictures";
  EXPECT_EQ(ShareSheet::PicturesFolder(), pictures);

  // Only the home folder was created, so the share has to make Pictures itself before it can copy.
  EXPECT_TRUE(ShareSheet::Share("Look", Picture("TempImages2027.png", "first"), ""));
  EXPECT_EQ(Files::ReadText(pictures / "TempImages2027.png").value_or("(none)"), "first");
  EXPECT_THAT(Url::Recorded(), ElementsAre((pictures / "TempImages2027.png").string()));
  EXPECT_EQ(ToastText(), "Picture saved to " + pictures.string());
  EXPECT_TRUE(ShareSheet::Recorded().empty());

  // A later share of the same name replaces the copy.
  EXPECT_TRUE(ShareSheet::Share("Look", Picture("TempImages2027.png", "second"), ""));
  EXPECT_EQ(Files::ReadText(pictures / "TempImages2027.png").value_or("(none)"), "second");
}

TEST_F(ShareSheetTest, DesktopFollowsUserDirsAndRefusesAMissingPicture) {
  ShareSheet::SetMode(ShareSheet::Mode::Desktop);
  // Overrides the fixture's unset variable for this test. As a local it is destroyed before the
  // fixture, so the settings unwind in reverse order and the value from before the test comes back
  // last.
  const ScopedEnv config("XDG_CONFIG_HOME", (folder / "config").string());
  std::filesystem::create_directories(folder / "config");
  ASSERT_TRUE(Files::WriteTextAtomic(folder / "config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"));
  const auto bilder = folder / "home" / "Bilder";

  EXPECT_TRUE(ShareSheet::Share("Look", Picture("pot.png", "pixels"), "image/png"));
  EXPECT_EQ(Files::ReadText(bilder / "pot.png").value_or("(none)"), "pixels");

  // The successful share above left an address and a toast; without clearing both, the checks
  // below could not show that the refused share adds neither.
  Url::ClearRecorded();
  Toast::Clear();
  EXPECT_FALSE(ShareSheet::Share("Look", folder / "Vantorro" / "gone.png", "image/png"));
  EXPECT_THAT(log, HasSubstr("there is no such picture"));
  EXPECT_TRUE(Url::Recorded().empty());
  EXPECT_FALSE(Toast::Current());
}

TEST(ShareSheet, ReadsThePicturesFolderFromUserDirs) {
  const std::filesystem::path home = "/home/ada";
  struct Case {
    std::string text;
    std::optional<std::filesystem::path> folder;
  };
  // A value counts if it is quoted, closed, and either absolute or $HOME alone or followed by a
  // slash: "$HOME/Bilder" gives /home/ada/Bilder, while "$HOMEWORK" gives nothing. Text after the
  // closing quote also rules a line out, though trailing spaces do not.
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", home / "Pictures"},
      {"# written by xdg-user-dirs-update\r\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\r\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\r\n",
       home / "Bilder"},
      {"  XDG_PICTURES_DIR=\"$HOME/My \\\"Pots\\\"\"  ", home / "My \"Pots\""},
      {"XDG_PICTURES_DIR=\"/srv/pictures\"", std::filesystem::path("/srv/pictures")},
      {"XDG_PICTURES_DIR=\"$HOME\"", home},
      {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"", home / "b"},   // the last counts
      {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"relative\"", home / "a"},  // a bad line changes nothing
      {"", std::nullopt},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"", std::nullopt},
      {"# XDG_PICTURES_DIR=\"$HOME/Pictures\"", std::nullopt},
      {"XDG_PICTURES_DIR=$HOME/Pictures", std::nullopt},
      {"XDG_PICTURES_DIR=\"Pictures\"", std::nullopt},
      {"XDG_PICTURES_DIR=\"$HOMEWORK\"", std::nullopt},
      {"XDG_PICTURES_DIR=\"$HOME/Pictures", std::nullopt},
      {"XDG_PICTURES_DIR=\"$HOME/a\" ; rm -rf /", std::nullopt},
      {"XDG_PICTURES_DIR=\"$HOME/a\x01z\"", std::nullopt},
      {"XDG_PICTURES_DIR=\"$HOME/a\\\rz\"", std::nullopt},  // escaped, still a control character
      {"XDG_PICTURES_DIR=\"$HOME/a\\\x7f\"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ShareSheet::PicturesDirIn(c.text, home), c.folder);
  }
}
