#include "res/strings.h"

#include <gtest/gtest.h>

TEST(Strings, ApplicationTitle)
{
    EXPECT_EQ(res::message(57344), "Plannora");
    EXPECT_TRUE(res::message(-5).empty());
}
