// The running program's own path, as the settings file and the learning folder derive
// their places from it.
#include <gtest/gtest.h>

#include "platform/ProcessPath.h"

namespace zandrel::platform {
namespace {

TEST(RunningExecutablePath, NamesThisTestProgram) {
    const std::filesystem::path self = RunningExecutablePath();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(self.is_absolute());
    EXPECT_EQ(self.stem().string(), "platform_tests");
    EXPECT_TRUE(std::filesystem::exists(self));
}

}  // namespace
}  // namespace zandrel::platform
