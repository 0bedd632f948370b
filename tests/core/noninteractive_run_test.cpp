// The sample machine run as a noninteractive installer runs it: every window taken with its
// default.
#include <gtest/gtest.h>

#include <string>

#include "support/sample_run.h"

namespace {

class NoninteractiveRunTest : public SampleRunTest {};

TEST_F(NoninteractiveRunTest, ARunTakenWithDefaultsGoesTheWholeRoad) {
  ASSERT_EQ(RunProgram("# every window with its default\ndefaults\n"), 0) << Output() << Transcript();
  EXPECT_TRUE(sample_run::InOrder(Transcript(), {"dialog 8100 Products to Install", "dialog 8200 Configuration",
                                                 "answer ok"}));
  EXPECT_EQ(Transcript().find("mismatch"), std::string::npos);
  EXPECT_NE(Configuration().find("\nKELT_Drive=C:\n"), std::string::npos) << Configuration();
}

}  // namespace
