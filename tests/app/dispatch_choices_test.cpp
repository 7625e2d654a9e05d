#include <gtest/gtest.h>

#include "dispatch_choices.hpp"

namespace kelvra {
namespace {

TEST(FollowModeChoice, FromFollowAndPoll) {
    EXPECT_EQ(follow_mode(false, false), FollowMode::OnePage);
    EXPECT_EQ(follow_mode(true, false), FollowMode::Stream);
    EXPECT_EQ(follow_mode(true, true), FollowMode::Poll);
}

}  // namespace
}  // namespace kelvra
