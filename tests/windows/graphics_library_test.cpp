// The launcher's graphics-library step run straight, in a mod folder of its own.
#include <gtest/gtest.h>

#include "files.h"
#include "platform_times.h"
#include "preference_switches.h"

namespace graphics_library_test {

TEST(PreferenceSwitchesTest, AMissingGraphicsLibraryTargetGetsTheStartOf1970) {
  // Straight through the step: a mod folder without D2Gfx.dll never passes the launcher's checks.
  TemporaryFolder dir;
  CreateDirectoryA((dir / "korrin").c_str(), nullptr);
  WriteBytes(dir / "korrin\\korrin.dll", "korrin");
  StepOutcome outcome;
  {
    ScopedCurrentFolder in_the_mod_folder(dir.path);
    outcome = InstallGraphicsLibrary();
  }
  EXPECT_EQ(outcome, StepOutcome::kContinue);
  EXPECT_EQ(ReadBytes(dir / "D2Gfx.dll"), "korrin");
  platform::LocalTime time = platform::LastWriteTimeOf(dir / "D2Gfx.dll");
  EXPECT_EQ(time.year, 1970);
  EXPECT_EQ(time.month, 1);
  EXPECT_EQ(time.day, 1);
  EXPECT_EQ(time.hour + time.minute + time.second, 0);
}

}  // namespace graphics_library_test
