/*
 * Pins down the rules of two ordered lists, KeywordList and StringList, that share one cursor
 * model. Lookups ignore case and move the cursor to what they find, or clear it when they fail,
 * and Next continues from there. Removal asks for the exact spelling, and the cursor has to follow
 * its entry when earlier ones go. The last test repeats the keyword rules at several lengths,
 * because long lists are looked up through an index that every change must keep in step.
 */
#include "network/keyword_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network/keyword_texts.h"
#include "network/string_list.h"

namespace {

TEST(KeywordListTest, AppendKeepsOrderAndRefusesAKeyThatDiffersOnlyInCase) {
  KeywordList list;
  EXPECT_TRUE(list.Append("DriverName", "ABC$"));
  EXPECT_TRUE(list.Append("IRQ", "3"));
  // The refused call changes nothing: the first spelling and the first value both stay.
  EXPECT_FALSE(list.Append("drivername", "XYZ$"));
  EXPECT_EQ(KeywordTexts(list), (std::vector<std::string>{"DriverName=ABC$", "IRQ=3"}));
  EXPECT_EQ(list.Count(), 2);
}

TEST(KeywordListTest, FindIgnoresCaseAndLeavesTheCursorOnTheEntry) {
  KeywordList list;
  list.Append("A", "1");
  list.Append("Bindings", "ABC_nif");
  list.Append("C", "3");
  KeywordEntry* found = list.Find("BINDINGS");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->key(), "Bindings");
  EXPECT_EQ(found->value(), "ABC_nif");
  // No First is needed here, since the walk goes on from the entry that Find reached.
  KeywordEntry* next = list.Next();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->key(), "C");
  EXPECT_EQ(list.Find("missing"), nullptr);
  EXPECT_EQ(list.Next(), nullptr) << "a failed lookup clears the cursor";
}

TEST(KeywordListTest, SetValueReplacesTheValueOnly) {
  KeywordList list;
  list.Append("Names", "17");
  // Find returns a pointer to the stored entry, so the change shows in the list, while the key
  // keeps its spelling "Names" and not that of the lookup.
  list.Find("names")->SetValue("20");
  EXPECT_EQ(KeywordTexts(list), (std::vector<std::string>{"Names=20"}));
}

TEST(KeywordListTest, ValuesAreReadAndReplacedByKey) {
  KeywordList list;
  list.Append("A", "1");
  list.Append("Names", "17");
  list.Append("C", "3");
  // The cursor is put on A, so that the next step tells whether ReadValue moved it. Had the read
  // moved it to Names, Next would give C.
  list.First();
  std::string value = "unchanged";
  EXPECT_TRUE(list.ReadValue("NAMES", value));
  EXPECT_EQ(value, "17");
  EXPECT_FALSE(list.ReadValue("missing", value));
  // A failed read leaves the caller's text as it was, so a default can be set beforehand.
  EXPECT_EQ(value, "17");
  EXPECT_EQ(list.Next()->key(), "Names") << "a read leaves the cursor where it was";

  EXPECT_TRUE(list.ReplaceValue("names", "20"));
  EXPECT_EQ(list.Next()->key(), "C") << "a replacement leaves the cursor on its entry";
  EXPECT_FALSE(list.ReplaceValue("missing", "1"));
  EXPECT_EQ(KeywordTexts(list), (std::vector<std::string>{"A=1", "Names=20", "C=3"}));

  std::string key = "k";
  EXPECT_TRUE(CopyKeyword(list.Find("c"), key, value));
  EXPECT_EQ(key + "=" + value, "C=3");
  // A null entry is accepted and both texts stay as they were, so the result of Find can be passed
  // on without a check of its own.
  EXPECT_FALSE(CopyKeyword(nullptr, key, value));
  EXPECT_EQ(key + "=" + value, "C=3");
}

TEST(KeywordListTest, RemoveTakesTheEntryWhoseKeyIsWrittenTheSame) {
  KeywordList list;
  list.Append("Bindings", "x");
  list.Append("Other", "y");
  EXPECT_FALSE(list.Remove("BINDINGS")) << "found ignoring case, but no key written that way";
  EXPECT_FALSE(list.Remove("missing"));
  EXPECT_TRUE(list.Remove("Bindings"));
  EXPECT_EQ(KeywordTexts(list), (std::vector<std::string>{"Other=y"}));
}

TEST(KeywordListTest, FirstAndNextStepOverEveryEntryThenStop) {
  KeywordList list;
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Next(), nullptr);
  list.Append("A", "1");
  list.Append("B", "2");
  std::vector<std::string> seen;
  for (KeywordEntry* entry = list.First(); entry != nullptr; entry = list.Next()) seen.push_back(entry->key());
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "B"}));
  // Stepping past the end stays at the end and does not start over.
  EXPECT_EQ(list.Next(), nullptr);
}

TEST(KeywordListTest, RemovingTheEntryUnderTheCursorEndsTheWalk) {
  KeywordList list;
  list.Append("A", "1");
  list.Append("B", "2");
  list.First();
  EXPECT_TRUE(list.Remove("A"));
  // B is still in the list, but it is not reached: the cursor is cleared and does not slide to the
  // entry that takes A's place. A walk that removes its current entry needs a fresh start, or
  // RemoveIf.
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(list.Count(), 1);
}

TEST(KeywordListTest, RemoveIfTakesEachEntryOnceInOrder) {
  KeywordList list;
  list.Append("A", "1");
  list.Append("B", "2");
  list.Append("C", "3");
  list.Append("D", "4");
  list.Find("B");
  std::vector<std::string> seen;
  // The callback gets the stored entry and may change it. C keeps its new value although it moves
  // up one place when B goes.
  list.RemoveIf([&seen](KeywordEntry& entry) {
    seen.push_back(entry.key());
    if (entry.key() == "C") entry.SetValue("changed");
    return entry.key() == "B" || entry.key() == "D";
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(KeywordTexts(list), (std::vector<std::string>{"A=1", "C=changed"}));
  EXPECT_EQ(list.Next(), nullptr) << "the cursor stood on a removed entry";
  EXPECT_TRUE(list.Append("b", "again")) << "a removed key can be added again";
}

TEST(KeywordListTest, TheCursorStaysOnItsEntryWhenAnEarlierOneGoes) {
  KeywordList list;
  for (const char* key : {"A", "B", "C", "D", "E", "F"}) list.Append(key, "v");
  list.Find("C");
  // C moves from index 2 to 1, and the cursor has to move with it. If it stayed at 2 it would
  // stand on D, and Next would give E.
  EXPECT_TRUE(list.Remove("A"));
  EXPECT_EQ(list.Next()->key(), "D");
  // The cursor is now on D. B, before it, shifts it by one, while E, behind it, must not, so Next
  // gives F.
  list.RemoveIf([](const KeywordEntry& entry) { return entry.key() == "B" || entry.key() == "E"; });
  EXPECT_EQ(list.Next()->key(), "F");
  list.Find("C");
  list.RemoveIf([](const KeywordEntry&) { return false; });
  EXPECT_EQ(list.Next()->key(), "D") << "a removal that takes nothing leaves the cursor alone";
  EXPECT_EQ(KeywordTexts(list), (std::vector<std::string>{"C=v", "D=v", "F=v"}));
}

TEST(KeywordListTest, CopiesHoldTheSameEntries) {
  KeywordList list;
  list.Append("A", "1");
  KeywordList copy(list);
  // The change must reach the copy alone, which shows that the entries themselves were copied.
  copy.Find("A")->SetValue("2");
  EXPECT_EQ(KeywordTexts(list), (std::vector<std::string>{"A=1"}));
  EXPECT_EQ(KeywordTexts(copy), (std::vector<std::string>{"A=2"}));
  KeywordList moved(std::move(copy));
  EXPECT_EQ(KeywordTexts(moved), (std::vector<std::string>{"A=2"}));
  EXPECT_EQ(moved.Next(), nullptr);
}

TEST(StringListTest, AddUniqueRefusesATextPresentInAnotherCase) {
  StringList list;
  EXPECT_TRUE(list.AddUnique("ABC_NIF ABC.NIF"));
  EXPECT_FALSE(list.AddUnique("abc_nif abc.nif"));
  EXPECT_TRUE(list.AddUnique("NETBEUI_NIF"));
  EXPECT_EQ(list.Count(), 2);
  ASSERT_NE(list.GetAt(1), nullptr);
  EXPECT_EQ(*list.GetAt(1), "NETBEUI_NIF");
  // An index outside the list, negative ones included, gives null.
  EXPECT_EQ(list.GetAt(2), nullptr);
  EXPECT_EQ(list.GetAt(-1), nullptr);
}

TEST(StringListTest, ContainsLeavesTheCursorOnTheText) {
  StringList list;
  list.AddUnique("one");
  list.AddUnique("two");
  list.AddUnique("three");
  EXPECT_TRUE(list.Contains("TWO"));
  const std::string* next = list.Next();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(*next, "three");
  EXPECT_FALSE(list.Contains("four"));
  EXPECT_EQ(list.Next(), nullptr);
}

TEST(StringListTest, RemoveTakesTheTextWrittenTheSame) {
  StringList list;
  list.AddUnique("Alpha");
  list.AddUnique("Beta");
  // AddUnique and Contains would take this spelling as the same text, but Remove does not.
  EXPECT_FALSE(list.Remove("ALPHA"));
  EXPECT_TRUE(list.Remove("Alpha"));
  EXPECT_FALSE(list.Remove("Alpha"));
  std::vector<std::string> seen;
  for (const std::string* text = list.First(); text != nullptr; text = list.Next()) seen.push_back(*text);
  EXPECT_EQ(seen, (std::vector<std::string>{"Beta"}));
}

}  // namespace

namespace {

// Long lists are looked up through an index; they must behave as short ones do.
class KeywordListSizeTest : public ::testing::TestWithParam<int> {};

TEST_P(KeywordListSizeTest, LookupsRemovalsAndCopiesBehaveTheSameAtAnyLength) {
  const int count = GetParam();
  KeywordList list;
  // Each key carries its own number as the value, so an index that leads to the wrong entry shows
  // up in the value.
  for (int n = 0; n < count; ++n) ASSERT_TRUE(list.Append("Key" + std::to_string(n), std::to_string(n)));
  EXPECT_FALSE(list.Append("KEY0", "again"));
  ASSERT_NE(list.Find("kEy" + std::to_string(count - 1)), nullptr);
  EXPECT_EQ(list.Find("KEY" + std::to_string(count - 1))->value(), std::to_string(count - 1));
  EXPECT_EQ(list.Find("Key" + std::to_string(count)), nullptr);

  EXPECT_FALSE(list.Remove("KEY1"));
  EXPECT_TRUE(list.Remove("Key1"));
  EXPECT_EQ(list.Find("key1"), nullptr);
  // The removed key must be gone from the index too, or this would be refused as a duplicate. The
  // new entry goes to the end, so the count is back where it was.
  EXPECT_TRUE(list.Append("KEY1", "back"));
  EXPECT_EQ(list.Find("key1")->value(), "back");

  KeywordList copy(list);
  EXPECT_EQ(copy.Find("KEY2")->value(), "2");
  // A copied index has to lead to the copy's own entries. If it still led to those of the source,
  // this would change the original, which the next line looks at.
  copy.Find("key2")->SetValue("changed");
  EXPECT_EQ(list.Find("KEY2")->value(), "2");
  KeywordList moved(std::move(copy));
  EXPECT_EQ(moved.Find("KEY2")->value(), "changed");
  EXPECT_EQ(moved.Count(), count);
  moved.RemoveIf([](const KeywordEntry& entry) { return entry.key() == "Key0"; });
  EXPECT_EQ(moved.Find("KEY0"), nullptr);
  EXPECT_EQ(moved.Count(), count - 1);
  EXPECT_TRUE(moved.Append("key0", "new"));
  EXPECT_EQ(moved.Find("KEY0")->value(), "new");

  while (list.Count() > 1) ASSERT_TRUE(list.Remove(list.First()->key()));
  // Removing from the front leaves the entry that was appended last, KEY1.
  EXPECT_NE(list.Find("key1"), nullptr) << "the last entry is the one appended again";
}

// Three is the shortest length that works, since the test uses Key0, Key1 and Key2 by name.
INSTANTIATE_TEST_SUITE_P(Lengths, KeywordListSizeTest, ::testing::Values(3, 15, 16, 17, 200));

}  // namespace
