#include "engine/to_int.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Each value through each target type: what a cast gives where a cast is defined, the type's ends where
// it is not, and 0 for NaN. The sanitizer build would report any conversion left undefined here.
TEST(ToIntTest, ToIntKeepsEveryConversionInRange) {
  constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max(), kIntMin = std::numeric_limits<int32_t>::min();
  constexpr int64_t kLongMax = std::numeric_limits<int64_t>::max(), kLongMin = std::numeric_limits<int64_t>::min();
  constexpr uint64_t kUnsignedMax = std::numeric_limits<uint64_t>::max();
  struct Case {
    double v;
    int32_t asInt;
    int64_t asLong;
    size_t asSize;
    uint64_t asUnsigned;
  };
  const Case cases[] = {
      {3.9, 3, 3, 3, 3},
      {-3.9, -3, -3, 0, 0},  // toward zero, as a cast; no negative size
      {-0.5, 0, 0, 0, 0},
      {kNaN, 0, 0, 0, 0},
      {kInf, kIntMax, kLongMax, SIZE_MAX, kUnsignedMax},
      {-kInf, kIntMin, kLongMin, 0, 0},
      {1e300, kIntMax, kLongMax, SIZE_MAX, kUnsignedMax},
      {-1e308, kIntMin, kLongMin, 0, 0},
      {2147483647.5, kIntMax, 2147483647, 2147483647, 2147483647},
      {2147483648.0, kIntMax, 2147483648, 2147483648u, 2147483648u},
      {-2147483648.9, kIntMin, -2147483648, 0, 0},
      {-2147483649.0, kIntMin, -2147483649, 0, 0},
      {9223372036854775807.0, kIntMax, kLongMax, 9223372036854775808u, 9223372036854775808u},  // that is 2^63
      {18446744073709551616.0, kIntMax, kLongMax, SIZE_MAX, kUnsignedMax},                     // 2^64
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(to_int(c.v), c.asInt);
    EXPECT_EQ(to_int<int64_t>(c.v), c.asLong);
    EXPECT_EQ(to_int<size_t>(c.v), c.asSize);
    EXPECT_EQ(to_int<uint64_t>(c.v), c.asUnsigned);
  }
}

}  // namespace
