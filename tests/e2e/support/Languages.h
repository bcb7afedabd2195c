#pragma once
// A test that a user goes through in each language of the program: one
// test case a language (so one ctest test each, run side by side), named
// BothLanguages/Suite.Name/zh_CN and …/en_US as the data table's test
// names its own. A test file derives its suite from InEachLanguage, writes
// TEST_P(Suite, Name) with the language from GetParam(), and instantiates
// it with LB_IN_EACH_LANGUAGE(Suite).

#include <gtest/gtest.h>

#include <string>

namespace labbench::e2e {

class InEachLanguage : public ::testing::TestWithParam<const char*> {};

inline std::string languageName(const ::testing::TestParamInfo<const char*>& info) { return info.param; }

}  // namespace labbench::e2e

#define LB_IN_EACH_LANGUAGE(Suite)                                                    \
  INSTANTIATE_TEST_SUITE_P(BothLanguages, Suite, ::testing::Values("zh_CN", "en_US"), \
                           labbench::e2e::languageName)
