#include <gtest/gtest.h>

#include <type_traits>

#include "text/Exceptions.h"

namespace {

TEST(Exceptions, FullStopIsAppendedAfterCharactersSortingAfterIt) {
  EXPECT_EQ(karnwell::MessageWithFullStop("Cannot open file /x/BoltData.csv"), "Cannot open file /x/BoltData.csv.");
  EXPECT_EQ(karnwell::MessageWithFullStop("Done."), "Done.");
  EXPECT_EQ(karnwell::MessageWithFullStop("Odd!"), "Odd!");  // '!' sorts before '.'
  EXPECT_EQ(karnwell::MessageWithFullStop("x-"), "x-");
  EXPECT_EQ(karnwell::MessageWithFullStop("x/"), "x/.");
  EXPECT_EQ(karnwell::MessageWithFullStop("caf\xE9"), "caf\xE9.");
  EXPECT_EQ(karnwell::MessageWithFullStop(""), "");
}

TEST(Exceptions, MessagesAndHierarchy) {
  EXPECT_EQ(karnwell::EZeroDivide().Message(), "Floating point division by zero");
  EXPECT_EQ(karnwell::EInvalidOp().Message(), "Invalid floating point operation");
  EXPECT_EQ(karnwell::EOverflow().Message(), "Floating point overflow");
  EXPECT_EQ(karnwell::EFOpenError("/d/BoltData.csv").Message(), "Cannot open file /d/BoltData.csv");
  EXPECT_EQ(karnwell::ExternalExceptionMessage(), "External exception EEFFACE");
  static_assert(std::is_base_of_v<karnwell::Exception, karnwell::EFOpenError>);
  static_assert(!std::is_base_of_v<karnwell::Exception, karnwell::DynArrayOutOfRange>);
  static_assert(!std::is_base_of_v<std::exception, karnwell::DynArrayException>);
  static_assert(std::is_base_of_v<karnwell::DynArrayException, karnwell::DynArrayNullData>);
}

}  // namespace
