// The on-screen notice of saves that fail: shown, over every screen, exactly while the
// store cannot be written, and gone once a save succeeds again.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/GuiLabel.h"
#include "game/ui/SaveNotice.h"
#include "tests/support/ScratchDir.h"

using namespace engine;

TEST(SaveNotice, ShownExactlyWhileSavesFail) {
  Runtime rt;
  const std::string dir = testsupport::ScratchDir("notice");
  PlayerPrefs::SetDirectory(dir);
  auto* notice = GameObject::Create("SaveNotice")->AddComponent<game::SaveNotice>();
  auto drawn = [&] {
    GuiLabel::Clear();
    notice->OnGUI();
    return GuiLabel::pending().empty() ? std::string() : GuiLabel::pending().front().text;
  };
  PlayerPrefs::SetInt("number", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(drawn(), "");
  // A folder where the temporary file goes: every save fails, for any user.
  std::filesystem::create_directories(dir + "/preferences.json.tmp");
  PlayerPrefs::SetInt("number", 2);
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(drawn(), "Your progress is not being saved. Free some disk space or make " + dir + " writable; the game keeps trying.");
  std::filesystem::remove(dir + "/preferences.json.tmp");
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(drawn(), "");
  GuiLabel::Clear();
}
