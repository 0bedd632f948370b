/*
 * Drives a TQapl386CachePage from both ends: what Validate accepts and writes into config, and
 * what a page built over a given config shows. Text goes into the entry fields, Validate judges
 * it, one flag per field tells which was refused, and ShowError turns those flags into messages.
 * The choices have to be in config before a page is constructed, because the page takes its radio
 * buttons from there at that moment. The last test follows the values further, into the section
 * text of the product.
 */
#include "ui/qapl386_cache_page.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/buttons.h"
#include "platform/entry_field.h"
#include "platform/test_driver.h"
#include "platform/user_input.h"
#include "products/qapl386_product.h"
#include "tests/ui/page_test_support.h"

namespace {

// Every size given, lazy write on.
class Qapl386CachePageTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // With these three choices on, all four entry fields count, so a page is refused for its texts
    // and not accepted because a field was left out.
    config->SetQapl386ExplicitCacheSize(1);
    config->SetQapl386ExplicitHeapSize(1);
    config->SetQapl386LazyWrite(1);
  }
  // Replaces the whole text of the field, so of two calls for one id the later wins. The case test
  // below builds on that.
  static void Type(TQapl386CachePage& page, int id, const std::string& text) {
    page.Find<platform::EntryField>(id)->SetText(text);
  }
};

struct CacheCase {
  const char* name;
  int field;
  std::string text;
  bool valid;
};

// gtest prints a parameter with this operator, so a failing case is reported by its name.
std::ostream& operator<<(std::ostream& out, const CacheCase& c) { return out << c.name; }

class CacheFieldCases : public Qapl386CachePageTest, public ::testing::WithParamInterface<CacheCase> {};

TEST_P(CacheFieldCases, EachFieldHasItsRange) {
  const CacheCase& c = GetParam();
  TQapl386CachePage page(*tree);
  // Good values go into all four fields first and the case's text then replaces one of them, so at
  // most one field can be at fault.
  Type(page, 9905, "512");
  Type(page, 9912, "1000");
  Type(page, 9913, "500");
  Type(page, 9919, "64");
  Type(page, c.field, c.text);
  EXPECT_EQ(page.Validate() != 0, c.valid);
  const bool bad[] = {page.IsCacheSizeBad(), page.IsMaxCacheAgeBad(), page.IsMinBufferIdleBad(), page.IsHeapSizeBad()};
  const int fields[] = {9905, 9912, 9913, 9919};
  // Only the case's own field may be flagged, and only if the case is a bad one. Cache255 expects
  // true, false, false, false; Cache256 expects four times false.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bad[i], !c.valid && fields[i] == c.field) << fields[i];
}

// The limits are tried from both sides: 255 and 256 for the cache, 65535 and 65536 for the age,
// 500000 and 500001 for the idle time, 15 and 16 for the heap. 5O0 holds the letter O, and a blank
// after the digits is not stripped away but refused.
INSTANTIATE_TEST_SUITE_P(
    Ranges, CacheFieldCases,
    ::testing::Values(CacheCase{"Cache256", 9905, "256", true}, CacheCase{"Cache255", 9905, "255", false},
                      CacheCase{"CacheEmpty", 9905, "", false}, CacheCase{"Age65535", 9912, "65535", true},
                      CacheCase{"Age65536", 9912, "65536", false}, CacheCase{"AgeEmpty", 9912, "", false},
                      CacheCase{"Idle500000", 9913, "500000", true}, CacheCase{"Idle500001", 9913, "500001", false},
                      CacheCase{"IdleWithALetter", 9913, "5O0", false}, CacheCase{"Heap16", 9919, "16", true},
                      CacheCase{"Heap15", 9919, "15", false}, CacheCase{"HeapWithATrailingBlank", 9919, "64 ", false},
                      CacheCase{"LeadingZeros", 9905, "00300", true}),
    [](const ::testing::TestParamInfo<CacheCase>& info) { return std::string(info.param.name); });

TEST_F(Qapl386CachePageTest, GoodFieldsAreStoredAsTypedAndEveryBadOneIsToldInTurn) {
  TQapl386CachePage page(*tree);
  Type(page, 9905, "0300");
  Type(page, 9912, "70000");
  Type(page, 9913, "x");
  Type(page, 9919, "20");
  ASSERT_EQ(page.Validate(), 0);
  // A refused page still stores its good fields, each by itself, and as text: the zero in front of
  // 300 is kept.
  EXPECT_EQ(config->GetQapl386Cache(), "0300");
  EXPECT_EQ(config->GetQapl386Heap(), "20");
  platform::TestDriver driver;
  driver.Answer(platform::kAnswerOk).Answer(platform::kAnswerOk);
  page.ShowError();
  ASSERT_EQ(MessageTexts().size(), 2u);
  EXPECT_NE(MessageTexts()[0].find("maximum cache age"), std::string::npos);
  EXPECT_NE(MessageTexts()[1].find("minimum buffer idle"), std::string::npos);
}

TEST_F(Qapl386CachePageTest, FieldsTheirChoiceLeavesOutAreNeitherCheckedNorStored) {
  config->SetQapl386Cache("1024");
  TQapl386CachePage page(*tree);
  platform::UserInput::Check(page, 9903, true);
  platform::UserInput::Check(page, 9909, true);
  platform::UserInput::Check(page, 9917, true);
  // Each of these texts would be refused if it were looked at: 1 is below both 256 and 16, and the
  // age is no number.
  Type(page, 9905, "1");
  Type(page, 9912, "bad");
  Type(page, 9919, "1");
  ASSERT_EQ(page.Validate(), 1);
  EXPECT_EQ(config->IsQapl386AutoCacheSize(), 1);
  EXPECT_EQ(config->IsQapl386LazyWrite(), 0);
  EXPECT_EQ(config->IsQapl386AutoHeapSize(), 1);
  EXPECT_EQ(config->GetQapl386Cache(), "1024");
}

TEST_F(Qapl386CachePageTest, ThePageShowsTheChoicesAndValuesWithTheirLimits) {
  config->SetQapl386AutoCacheSize(1);
  config->SetQapl386LazyWriteOff(1);
  config->SetQapl386MinBufferIdle("750");
  TQapl386CachePage page(*tree);
  EXPECT_TRUE(page.Find<platform::RadioButton>(9903)->IsChecked());
  EXPECT_TRUE(page.Find<platform::RadioButton>(9909)->IsChecked());
  // Nothing in this test asks for 9918; it is checked because of the explicit heap size from
  // SetUp.
  EXPECT_TRUE(page.Find<platform::RadioButton>(9918)->IsChecked());
  EXPECT_EQ(page.Find<platform::EntryField>(9913)->Text(), "750");
  EXPECT_EQ(page.Find<platform::EntryField>(9905)->Limit(), 5);
  EXPECT_EQ(page.Find<platform::EntryField>(9912)->Limit(), 6);
}

TEST_F(Qapl386CachePageTest, WhatThePageTakesReachesTheFileSystemsSection) {
  {
    TQapl386CachePage page(*tree);
    Type(page, 9905, "2048");
    Type(page, 9912, "1000");
    Type(page, 9913, "0500");
    // The heap becomes automatic, so its field needs no text. In the section below this gives a 1
    // for the heap's own determination and a heap of 0.
    platform::UserInput::Check(page, 9917, true);
    ASSERT_EQ(page.Validate(), 1);
  }
  ASSERT_TRUE(config->SelectQapl386(true));
  const std::string section = SectionOf(*config->qapl386Product);
  // The line breaks at both ends make this a match of whole lines, in this order and with nothing
  // between them. Lazy write comes from SetUp, and 0500 is written as it was typed.
  EXPECT_NE(section.find("\nQAPL386_KZDetermineCacheSize=0\nQAPL386_Cache=2048\nQAPL386_LazyWrite=1"
                         "\nQAPL386_MaxcacheAge=1000\nQAPL386_MinBufferIdle=0500\nQAPL386_KZDetermineHeapSize=1"
                         "\nQAPL386_Heap=0\n"),
            std::string::npos)
      << section;
}

}  // namespace
