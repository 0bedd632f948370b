/*
 * Pins down a section-and-key table that matches names without regard to case, keeps the order of
 * first insertion and writes itself out as ini text.
 */
#include "platform/ini_sections.h"

#include <gtest/gtest.h>

namespace {

using platform::IniSections;

TEST(IniSections, NamesIgnoreCaseAndAKeySetAgainKeepsItsPlace) {
  IniSections sections;
  sections.Set("Host", "boot", "C");
  sections.Set("drives", "C", "local");
  sections.Set("HOST", "Memory", "1");
  // Only the value changes: the key keeps its first spelling and its place, so "boot = D" still
  // stands before Memory in the text.
  sections.Set("host", "BOOT", "D");
  EXPECT_EQ(sections.Names(), (std::vector<std::string>{"Host", "drives"}));
  EXPECT_EQ(sections.Value("host", "boot"), "D");
  EXPECT_EQ(sections.Value("HOST", "memory"), "1");
  EXPECT_EQ(sections.Value("host", "none"), std::nullopt);
  EXPECT_EQ(sections.Value("none", "boot"), std::nullopt);
  ASSERT_NE(sections.Find("DRIVES"), nullptr);
  EXPECT_EQ(sections.Find("missing"), nullptr);
  EXPECT_EQ(sections.Text(), "[Host]\nboot = D\nMemory = 1\n[drives]\nC = local\n");
}

TEST(IniSections, SectionAddsAnEmptyOneOnlyOnce) {
  IniSections sections;
  sections.Section("a");
  IniSections::Entries& again = sections.Section("A");
  IniSections::Set(again, "k", "v");
  EXPECT_EQ(sections.Names(), std::vector<std::string>{"a"});
  EXPECT_EQ(sections.Text(), "[a]\nk = v\n");
}

}  // namespace
