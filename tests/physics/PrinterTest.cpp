/*
 * Checks how printed parts are joined into lines and where those lines end up. The fixture
 * installs a log sink that keeps its lines in memory, so a test can compare the debug output with
 * what a StringWriter set as logger received.
 */
#include <gtest/gtest.h>

#include "physics/logging/Printer.h"
#include "physics/logging/StringWriter.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"

using namespace physics;

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::core::Context::current().reset();
    debug = std::make_shared<platform::core::MemoryLogSink>();
    platform::core::log::setSink(debug);
  }
  void TearDown() override { platform::core::Context::current().reset(); }
  std::shared_ptr<platform::core::MemoryLogSink> debug;
};

TEST_F(PrinterTest, PartsJoinIntoOneLineForSinkAndDebugOutput) {
  Printer::print("only debug");  // no sink installed: still fine
  auto writer = std::make_shared<StringWriter>();
  Printer::setLogger(writer);
  Printer::print("a", 1, "b");
  Printer::print("c", 2.5);
  EXPECT_EQ(writer->output, "a - 1 - bc - 2.5");  // lines follow each other without a separator
  EXPECT_EQ(debug->lines, (std::vector<std::string>{"only debug", "a - 1 - b", "c - 2.5"}));
}

TEST_F(PrinterTest, StringWriterModes) {
  StringWriter s;
  // Printing no parts adds nothing, so the output below starts directly with "x,y".
  s.print({});
  s.print({"x", "y"});
  s.errorPrint({"e", "f"});
  EXPECT_EQ(s.output, "x,y");
  EXPECT_EQ(s.errorOutput, "e,f\r");

  // With false as the second argument errors join the normal output, without the "\r" that ends
  // them in errorOutput.
  StringWriter joined(StringWriter::STRING, false);
  joined.errorPrint({"e"});
  EXPECT_EQ(joined.output, "e");
  EXPECT_TRUE(joined.errorOutput.empty());

  // Text goes to outArray here. The limit is looked at before adding, so an entry can end up
  // longer than wrapLength: 4 + 2 = 6 with a limit of 5.
  StringWriter arr(StringWriter::ARRAY);
  arr.wrapLength = 5;
  arr.print({"1234"});
  arr.print({"56"});  // current text holds 4 < 5: same text, grows past the limit
  arr.print({"7"});   // current text holds 6 >= 5: a new text
  EXPECT_EQ(arr.outArray, (std::vector<std::string>{"123456", "7"}));
  EXPECT_TRUE(arr.output.empty());
  arr.clear();
  EXPECT_TRUE(arr.outArray.empty());
}

#include "physics/logging/UncaughtErrorLogger.h"
#include "platform/core/ErrorBorder.h"

TEST_F(PrinterTest, UncaughtErrorsAreFramedAndCollectedInTheDebugField) {
  physics::UncaughtErrorLogger::install();
  // There is no text field until the first error arrives.
  EXPECT_FALSE(physics::UncaughtErrorLogger::textField());
  // guard() catches the exception, so the test goes on, and its name is added to the message as
  // "(in first)".
  platform::core::guard("first", [] { throw std::runtime_error("one"); });
  platform::core::reportUncaughtError("two");
  ASSERT_TRUE(physics::UncaughtErrorLogger::textField());
  EXPECT_EQ(physics::UncaughtErrorLogger::textField()->text(), "one (in first)two");
  EXPECT_NE(debug->text().find(">>>>>>>>>>>报错---->\n【two】\n<<<<<<<<<<<<<<<\n\n\n"), std::string::npos);
}
