#include <gtest/gtest.h>

#include "conversions.h"

TEST(TextToReal, ReadsAPlainNumber) {
    EXPECT_EQ(calc::textToReal(u"2.5", u'.').value(), 2.5L);
}
