/*
 * Checks the reading and writing of INI-style profiles and the reading of level records, on files
 * a TempMachine holds under drive paths. The profile tests open a path, query by application and
 * key, write, and then look at the file's bytes or open it a second time to see what was really
 * stored. The level record tests compare the first bytes of a file, reached by its path or by an
 * entry from FindFiles.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/temp_machine.h"

namespace {

TEST(Profile, QueriesTextAndNumbers) {
  TempMachine machine;
  // The text mixes both line ends and holds a comment, an empty value, a line without "=" and a
  // last line with no line end. None of these may hide the keys around them.
  machine.WriteFile("C:\\ZOVLVL.INI",
                    "[ZOV_QD]\r\n"
                    "RELEASE = 5\r\n"
                    "PATH = D:\\ZOVLAN\r\n"
                    "COMPONENTS = [SERVER] [UPS]\r\n"
                    "; a comment\n"
                    "[ZOV_WUDE]\n"
                    "release = 42abc\n"
                    "Text = no digits\n"
                    "Huge = 99999999999999999999999\n"
                    "Empty =\n"
                    "not a key line\n"
                    "Last = end");
  auto profile = platform::Profile::Open("c:\\zovlvl.ini");
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->QueryString("ZOV_QD", "PATH"), "D:\\ZOVLAN");
  // Application and key are both matched without regard to case.
  EXPECT_EQ(profile->QueryString("zov_qd", "components"), "[SERVER] [UPS]");
  EXPECT_EQ(profile->QueryString("ZOV_WUDE", "Last"), "end");
  // A key that is there with no value gives an empty text; a missing key or application gives
  // nullopt.
  EXPECT_EQ(profile->QueryString("ZOV_WUDE", "Empty"), "");
  EXPECT_EQ(profile->QueryString("ZOV_QD", "MISSING"), std::nullopt);
  EXPECT_EQ(profile->QueryString("NONE", "PATH"), std::nullopt);

  // The columns are application, key, fallback and expected. Leading digits count, so "42abc"
  // gives 42, and a value without digits gives 0 rather than the fallback. The fallback is for a
  // missing key and for a number too large to hold: Huge with fallback 7 gives 7.
  const std::tuple<const char*, const char*, long, long> numbers[] = {
      {"ZOV_QD", "RELEASE", -1, 5},       {"ZOV_WUDE", "RELEASE", -1, 42}, {"ZOV_WUDE", "Text", -1, 0},
      {"ZOV_WUDE", "Empty", -1, 0},       {"ZOV_WUDE", "Missing", -1, -1}, {"ZOV_WUDE", "Missing", 0, 0},
      {"ZOV_WUDE", "Huge", 7, 7},
  };
  for (const auto& [application, key, fallback, expected] : numbers) {
    EXPECT_EQ(profile->QueryInt(application, key, fallback), expected) << application << " " << key;
  }
  EXPECT_EQ(profile->Applications(), (std::vector<std::string>{"ZOV_QD", "ZOV_WUDE"}));
  EXPECT_EQ(profile->Keys("ZOV_QD"), (std::vector<std::string>{"RELEASE", "PATH", "COMPONENTS"}));
  // After Close the same query that succeeded above finds nothing.
  profile->Close();
  EXPECT_EQ(profile->QueryString("ZOV_QD", "PATH"), std::nullopt);
}

TEST(Profile, OpeningAMissingProfileCreatesIt) {
  TempMachine machine;
  machine.MakeDirectory("C:\\MUR");
  EXPECT_FALSE(machine.Exists("C:\\MUR\\VPD.INI"));
  auto profile = platform::Profile::Open("C:\\MUR\\VPD.INI");
  ASSERT_NE(profile, nullptr);
  // Open makes the file at once, empty, and does not wait for the first write.
  EXPECT_TRUE(machine.Exists("C:\\MUR\\VPD.INI"));
  EXPECT_EQ(machine.ReadFile("C:\\MUR\\VPD.INI"), "");
  EXPECT_TRUE(profile->Applications().empty());
  EXPECT_EQ(profile->QueryInt("HVPD", "MCT", 3), 3);

  EXPECT_TRUE(profile->WriteString("HVPD", "MCT", "8641"));
  // Each line end character becomes one blank, so "\r\n" leaves two. Kept as they are, they would
  // put "[EVIL]" on a line of its own, to be read as an application.
  EXPECT_TRUE(profile->WriteString("HVPD", "TID", "one\nline\r\n[EVIL]"));
  // Neither an empty application nor a key holding "=" could be read back as given. Both are
  // refused, and the file compared below shows no trace of them.
  EXPECT_FALSE(profile->WriteString("", "KEY", "v"));
  EXPECT_FALSE(profile->WriteString("HVPD", "A=B", "v"));
  EXPECT_EQ(machine.ReadFile("C:\\MUR\\VPD.INI"), "[HVPD]\nMCT = 8641\nTID = one line  [EVIL]\n");
  // The names differ in case from those stored, yet the old value is replaced and no second
  // application appears.
  EXPECT_TRUE(profile->WriteString("hvpd", "mct", "1"));
  auto again = platform::Profile::Open("C:\\MUR\\VPD.INI");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->QueryInt("HVPD", "MCT"), 1);
  EXPECT_EQ(again->Applications(), std::vector<std::string>{"HVPD"});
}

TEST(Profile, CannotBeHadOffTheDrives) {
  TempMachine machine;
  machine.MakeDirectory("C:\\DIR.INI");
  EXPECT_EQ(platform::Profile::Open("Q:\\X.INI"), nullptr);
  EXPECT_EQ(platform::Profile::Open("C:\\NODIR\\X.INI"), nullptr);
  EXPECT_EQ(platform::Profile::Open("C:\\DIR.INI"), nullptr);
  // A failed Open does not make the missing directory on the way.
  EXPECT_FALSE(machine.Exists("C:\\NODIR"));
}

TEST(Profile, OpenedAsItStandsIsReadAndNeverMade) {
  TempMachine machine;
  machine.WriteFile("C:\\LEVEL.INI", "[APP]\nKEY = value\n");
  machine.MakeDirectory("C:\\DIR.INI");
  std::unique_ptr<platform::Profile> profile = platform::Profile::OpenExisting("c:\\level.ini");
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->QueryString("APP", "KEY"), "value");
  // Here OpenExisting parts from Open: a missing file gives null and is not created.
  EXPECT_EQ(platform::Profile::OpenExisting("C:\\NEW.INI"), nullptr);
  EXPECT_FALSE(machine.Exists("C:\\NEW.INI"));
  EXPECT_EQ(platform::Profile::OpenExisting("C:\\DIR.INI"), nullptr);
  EXPECT_EQ(platform::Profile::OpenExisting("Q:\\X.INI"), nullptr);
}

TEST(Profile, StrayCarriageReturnsAtALineEndAreNoPartOfTheValueAndSurviveAWrite) {
  TempMachine machine;
  // Blanks and carriage returns before the line end are cut even when mixed, so "two \r \r\n"
  // reads as "two".
  machine.WriteFile("C:\\LEVEL.INI", "[APP]\nA = 1\r\r\r\nB = two \r \r\n");
  std::unique_ptr<platform::Profile> profile = platform::Profile::Open("C:\\LEVEL.INI");
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->QueryString("APP", "A"), "1");
  EXPECT_EQ(profile->QueryString("APP", "B"), "two");
  // The write concerns another application; A and B must still read the same once the file is
  // opened again.
  ASSERT_TRUE(profile->WriteString("OTHER", "K", "v"));
  std::unique_ptr<platform::Profile> again = platform::Profile::Open("C:\\LEVEL.INI");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->QueryString("APP", "A"), "1");
  EXPECT_EQ(again->QueryString("APP", "B"), "two");
  EXPECT_EQ(again->QueryString("OTHER", "K"), "v");
}

TEST(LevelRecord, FirstBytesOfTheFile) {
  TempMachine machine;
  std::string longer(500, 'a');
  // The bytes run from 0 to 250 and start over, so a record read from a wrong offset, or cut at a
  // zero byte, would differ.
  for (std::size_t i = 0; i < longer.size(); ++i) longer[i] = static_cast<char>(i % 251);
  machine.WriteFile("C:\\MUR\\SYSLEVEL.SRV", longer);
  // The length 3 is given because a plain literal would end at the NUL and leave just "C".
  machine.WriteFile("C:\\MUR\\SHORT.LVL", std::string("C\0\x12", 3));
  auto record = platform::ReadLevelRecord("C:\\MUR\\SYSLEVEL.SRV");
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(*record, longer.substr(0, platform::kLevelRecordSize));
  // A file shorter than a record gives the bytes it has, without padding.
  EXPECT_EQ(platform::ReadLevelRecord("c:\\mur\\short.lvl"), std::string("C\0\x12", 3));
  EXPECT_FALSE(platform::ReadLevelRecord("C:\\MUR\\NONE.LVL").has_value());
  EXPECT_FALSE(platform::ReadLevelRecord("C:\\MUR").has_value());
}

TEST(LevelRecord, AFoundFileGivesTheRecordItsNameGives) {
  TempMachine machine;
  machine.WriteFile("C:\\MUR\\SYSLEVEL.SRV", std::string(500, 'x') + "tail");
  machine.WriteFile("C:\\MUR\\SHORT.LVL", std::string("C\0\x12", 3));
  std::vector<platform::FoundEntry> found;
  ASSERT_EQ(platform::FindFiles("C:\\MUR\\*.*", platform::FindFilter::kFiles, found), platform::kNoError);
  ASSERT_EQ(found.size(), 2u);
  for (const platform::FoundEntry& entry : found) {
    EXPECT_EQ(platform::ReadLevelRecord(entry), platform::ReadLevelRecord(entry.drivePath)) << entry.name;
  }
  // Entry 1 has to be SYSLEVEL.SRV, so the search must list SHORT.LVL first although it was
  // written second. The "tail" lies beyond the record.
  EXPECT_EQ(platform::ReadLevelRecord(found[1]), std::string(platform::kLevelRecordSize, 'x'));
}

}  // namespace
