/*
 * Checks which addresses, files and folders may be handed to the desktop's opener, and how that
 * program is started. Refusal gives the reason an address is turned down, or an empty text if it
 * may open, and OpenUrl acts in line with it. In record mode an accepted target goes onto a list
 * the tests read back; in launch mode a child process starts, and it counts as running until it is
 * collected. The fixture starts in record mode and gathers the log, where refusals and failed
 * launches are reported.
 */
#include "platform/services/OpenUrl.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"
#include "tests/TempDataFolder.h"

using namespace plat;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class OpenUrlTest : public ::testing::Test {
 protected:
  OpenUrlTest() {
    Url::SetMode(Url::Mode::Record);
    // Messages are joined with newlines into one text, so a test can search the whole log for a
    // phrase.
    listener = Debug::AddLogListener([this](LogType, std::string_view m) { log += std::string(m) + "\n"; });
    Debug::SetEcho(false);
  }
  ~OpenUrlTest() override {
    // The wait comes before the listener goes and before the folder member is destroyed, as a
    // running script lives in that folder and its failure is logged.
    Url::WaitForAll();  // no viewer of this test outlives it
    Debug::RemoveLogListener(listener);
  }

  // A launcher of our own in place of xdg-open: a shell script with this body.
  std::string Launcher(const std::string& body) const {
    const auto script = folder / "launcher.sh";
    EXPECT_TRUE(Files::WriteTextAtomic(script, "#!/bin/sh\n" + body + "\n"));
    // The script is started as a program, so it needs the execute permission.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script.string();
  }

  TempDataFolder folder;
  std::string log;
  int listener = 0;
};

struct AddressCase {
  std::string address;
  bool allowed;
};

}  // namespace

TEST_F(OpenUrlTest, OpensOnlyAllowedSchemesAndCleanAddresses) {
  // The text before the padding has 20 characters, so this address is exactly kMaxLength long and
  // still allowed; one more letter is refused.
  const std::string longest = "https://example.com/" + std::string(Url::kMaxLength - 20, 'a');
  // The case built with an explicit length of 22 keeps the NUL byte and the x that follow its 20
  // ordinary characters. Made from the plain literal, the string would end before the NUL and the
  // case would not test it.
  const AddressCase cases[] = {
      {"https://play.google.com/store/apps/details?id=com.cobalune.pottery", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/Path#top", true},
      {"market://details?id=com.cobalune.pottery", true},
      {"mailto:potter@example.com?subject=Hello%20there", true},
      {"https://example.com/?a=$(id)&b='x';c", true},  // no shell ever sees it
      {longest, true},
      {longest + "a", false},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"JavaScript:alert(1)", false},
      {"data:text/html,<b>hi</b>", false},
      {"ftp://example.com/file", false},
      {"intent://scan#Intent;scheme=zxing;end", false},
      {"example.com", false},
      {"//example.com", false},
      {":https://example.com", false},
      {"1http://example.com", false},
      {"https:", false},
      {"https://", false},
      {"https:///path", false},
      {"http:example.com", false},
      {"mailto:", false},
      {"market:", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--help", false},
      {"https://exa\tmple.com", false},
      {std::string("https://example.com/\0x", 22), false},
      {"https://example.com/\x7f", false},
      {"https://\xe4\xbe\x8b.jp", false},  // non-ASCII must be percent-encoded
      {"https://example.com/\"quoted\"", false},
      {"https://example.com/`id`", false},
      {"https://example.com/|cat", false},
      {"https://example.com/\\..\\", false},
  };
  std::vector<std::string> expectedRecord;
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(Url::Refusal(c.address).empty(), c.allowed) << Url::Refusal(c.address);
    EXPECT_EQ(OpenUrl(c.address), c.allowed);
    if (c.allowed) expectedRecord.push_back(c.address);
  }
  // Accepted addresses are recorded in call order and unchanged, capitals included.
  EXPECT_EQ(Url::Recorded(), expectedRecord);
  EXPECT_EQ(Url::Running(), 0u) << "record mode launches nothing";
  EXPECT_THAT(log, HasSubstr("Refused to open the address file:///etc/passwd: the scheme 'file' is not allowed"));
  EXPECT_THAT(log,
              HasSubstr("Refused to open the address https://example.com/?--help: the address holds a space, a control character"))
      << "the log shows hostile bytes as '?'";
}

TEST_F(OpenUrlTest, OpensOnlyAbsolutePathsOfExistingFiles) {
  const auto picture = folder / "pot.png";
  ASSERT_TRUE(Files::WriteTextAtomic(picture, "png"));
  // This file exists and its path is absolute, so its refusal below comes from the line break in
  // its name.
  const auto strange = folder / "line\nbreak.png";
  ASSERT_TRUE(Files::WriteTextAtomic(strange, "png"));
  EXPECT_TRUE(Url::OpenFile(picture));
  EXPECT_FALSE(Url::OpenFile("pot.png"));
  EXPECT_FALSE(Url::OpenFile(folder / "missing.png"));
  EXPECT_FALSE(Url::OpenFile(folder.path));  // a folder
  EXPECT_FALSE(Url::OpenFile(strange));
  EXPECT_THAT(Url::Recorded(), ElementsAre(picture.string()));
  EXPECT_THAT(log, HasSubstr("not an absolute path to an existing file"));
}

TEST_F(OpenUrlTest, OpensOnlyAbsolutePathsOfExistingFolders) {
  const auto exports = folder / "Pottery";
  std::filesystem::create_directories(exports);
  // An existing file, so OpenFolder turns it down for its kind and not for being absent.
  ASSERT_TRUE(Files::WriteTextAtomic(folder / "pot.stl", "solid"));
  EXPECT_TRUE(Url::OpenFolder(exports));
  EXPECT_FALSE(Url::OpenFolder("Pottery"));
  EXPECT_FALSE(Url::OpenFolder(folder / "missing"));
  EXPECT_FALSE(Url::OpenFolder(folder / "pot.stl"));  // a file
  EXPECT_THAT(Url::Recorded(), ElementsAre(exports.string()));
  EXPECT_THAT(log, HasSubstr("not an absolute path to an existing folder"));
}

TEST_F(OpenUrlTest, LaunchesWithOneArgumentNoShellAndWithoutWaiting) {
  // The launcher waits on a pipe until the test writes to it, so it is surely running when the
  // frame loop's sweep looks; then it writes down its arguments. The test holds the pipe open for
  // reading and writing, so neither side can block on opening it.
  const auto fifo = folder / "go";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int go = open(fifo.c_str(), O_RDWR);
  ASSERT_GE(go, 0);
  const auto written = folder / "arguments.txt";
  const auto pwned = folder / "pwned";
  // The script blocks on the pipe, then writes the number of its arguments and the first of them,
  // a line apiece.
  Url::SetLauncher(Launcher("read line < '" + fifo.string() + "'\nprintf '%s\\n' \"$#\" \"$1\" > '" + written.string() + "'"));
  Url::SetMode(Url::Mode::Launch);

  const std::string address = "https://example.com/?q=$(touch%20" + pwned.string() + ")&x=1;touch%20" + pwned.string();
  ASSERT_TRUE(Url::Refusal(address).empty());
  ASSERT_TRUE(OpenUrl(address));
  Url::ReapFinished();
  EXPECT_EQ(Url::Running(), 1u) << "the sweep does not wait for a running launcher";

  ASSERT_EQ(write(go, "go\n", 3), 3);
  // The script writes its file before it exits, so waiting for the exit makes the file complete
  // for the read below.
  Url::WaitForAll();
  close(go);
  EXPECT_EQ(Url::Running(), 0u);
  // One argument, holding the address byte for byte; a shell in between would have split or
  // expanded it.
  EXPECT_EQ(Files::ReadText(written).value_or("(none)"), "1\n" + address + "\n");
  EXPECT_FALSE(std::filesystem::exists(pwned));
  EXPECT_TRUE(Url::Recorded().empty());
}

TEST_F(OpenUrlTest, ALauncherThatCannotStartOrFailsIsLogged) {
  Url::SetMode(Url::Mode::Launch);
  Url::SetLauncher((folder / "no-such-launcher").string());
  // A program that cannot start is known at once: the call returns false and no child is left to
  // collect.
  EXPECT_FALSE(OpenUrl("https://example.com"));
  EXPECT_THAT(log, HasSubstr("Cannot start"));
  EXPECT_THAT(log, HasSubstr("to open https://example.com"));
  EXPECT_EQ(Url::Running(), 0u);

  Url::SetLauncher(Launcher("exit 3"));
  // Here the start succeeds, so the call returns true; exit status 3 comes later, and the log can
  // be checked for it only after the wait.
  EXPECT_TRUE(OpenUrl("mailto:potter@example.com"));
  Url::WaitForAll();
  EXPECT_THAT(log, HasSubstr("could not open mailto:potter@example.com (exit status 3)"));
}
