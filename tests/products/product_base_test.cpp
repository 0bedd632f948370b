/*
 * Checks the behaviour that products share: selection, target drive, disk reservation, reasons for
 * being unavailable, and levels of an installed copy. The first part runs a product through tables
 * of steps and compares its whole state after each one, with a second product to show whose bytes
 * are reserved. The middle part covers reason texts, default selection and the registries. The
 * last part builds a configuration object, feeds level records to the TCP/IP product and follows
 * the effect on its disk requirement, which VQDASD.INI can reduce, and on its selection.
 */
#include "products/product_base.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "core/ini_text_file.h"
#include "core/texts.h"
#include "platform/text.h"
#include "products/product_list.h"
#include "products/tcpip_product.h"
#include "support/product_machine.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

// --- Selection and placement as transitions ---------------------------------------------

enum class Act {
  // Selecting and deselecting both go through Select and pass on the step's interactive setting.
  kSelect,
  kDeselect,
  kSetDrive,  // `drive`, '\0' for none
  kMarkText,  // reason `bits` with the text "Ruled out."
  kMarkId,    // reason `bits` with message `id`
  // Saving keeps drive and selection; the later restore must also bring the reservation back in
  // line with them.
  kSave,
  kRestore,
  kPlaceOtherOnC,  // another product of 10,000,000 bytes placed on C:
};

// One action with its inputs, followed by the state expected once it is done. Inputs that the
// action does not use are ignored.
struct Step {
  Act act;
  char drive = '\0';
  bool interactive = false;
  unsigned bits = 0;
  unsigned id = 0;
  // The state after the step.
  bool placed = false;
  // Set while the product is wanted, even if it could not be placed. Only a placed product holds a
  // reservation.
  bool selectedFlag = false;
  char target = '\0';
  // Counts this product's bytes alone; what the other product reserves on C: is taken off before
  // the comparison.
  std::uint64_t reservedC = 0;
  std::uint64_t reservedD = 0;
  unsigned reasons = 0;
  int shown = 0;            // message boxes shown so far
  // The default matches neither result, so a drive step built without an expected result fails
  // instead of passing unnoticed.
  int setDriveResult = -1;  // for kSetDrive: 1 accepted, 0 refused
};

// A named run of steps on one fresh product of the given size. The state carries over from step to
// step.
struct Transition {
  const char* name;
  std::uint64_t bytes;
  std::vector<Step> steps;
  std::string directoriesOnC = "";  // a directory of the product's list that exists on C:
  std::string directoriesOnD = "";
};

constexpr std::uint64_t kSmall = 10000000;  // fits on C: and D:
constexpr std::uint64_t kLarge = 40000000;  // fits only on D:
constexpr std::uint64_t kHuge = 100000000;  // fits nowhere

// Shorthands for a step and its expected state.
Step Do(Act act, bool placed, bool selectedFlag, char target, std::uint64_t c, std::uint64_t d,
        unsigned reasons = 0, int shown = 0) {
  // Only the action is given here; drive, bits and message number keep their defaults and the step
  // is not interactive until a wrapper changes it.
  Step s{act};
  s.placed = placed;
  s.selectedFlag = selectedFlag;
  s.target = target;
  s.reservedC = c;
  s.reservedD = d;
  s.reasons = reasons;
  s.shown = shown;
  return s;
}
// Takes the step by value and returns the changed copy, so that it can be wrapped around another
// shorthand inside the table.
Step Interactive(Step s) {
  s.interactive = true;
  return s;
}
Step SetTo(char drive, int result, bool placed, bool selectedFlag, char target, std::uint64_t c,
           std::uint64_t d) {
  // Expects no reasons and no messages. A row in which a reason still stands wraps the result in
  // WithReasons.
  Step s = Do(Act::kSetDrive, placed, selectedFlag, target, c, d);
  s.drive = drive;
  s.setDriveResult = result;
  return s;
}
Step WithReasons(Step s, unsigned reasons) {
  s.reasons = reasons;
  return s;
}
Step Mark(Act act, unsigned bits, bool placed, bool selectedFlag, char target, std::uint64_t c,
          std::uint64_t d, unsigned reasons) {
  Step s = Do(act, placed, selectedFlag, target, c, d, reasons);
  s.bits = bits;
  // Filled in for both kinds of mark, but only the mark by message number reads it; the mark by
  // text uses its own fixed words.
  s.id = kMsgInstalledLevelNewer;
  return s;
}

std::ostream& operator<<(std::ostream& out, const Transition& t) { return out << t.name; }

class TransitionTest : public ProductTest, public ::testing::WithParamInterface<Transition> {};

// Builds the product, carries out each step and checks the full state after it, so that a wrong
// reservation is reported at the step that caused it and not at the end.
TEST_P(TransitionTest, StateAfterEachStep) {
  const Transition& t = GetParam();
  std::string directories;
  if (!t.directoriesOnC.empty()) {
    // The directory is created on one drive only, while its name goes into the product's single
    // list. The product must therefore avoid C: but may still use D:.
    machine.MakeDirectory("C:\\" + t.directoriesOnC);
    directories += ";" + t.directoriesOnC;
  }
  if (!t.directoriesOnD.empty()) {
    machine.MakeDirectory("D:\\" + t.directoriesOnD);
    directories += ";" + t.directoriesOnD;
  }
  // Closes the list, so that SRV becomes ;SRV; with a separator on both sides of each name.
  if (!directories.empty()) directories += ";";
  auto product = MakeProduct(t.bytes, directories);
  // Holds nothing until a step places it on C:. From then on its bytes show whether the first
  // product gives back space that is not its own.
  auto other = MakeProduct(kSmall, "", "OTHER");
  for (std::size_t i = 0; i < t.steps.size(); ++i) {
    const Step& s = t.steps[i];
    // Adds the step's number, counted from 1, to each failure message.
    SCOPED_TRACE("step " + std::to_string(i + 1));
    switch (s.act) {
      case Act::kSelect:
        product->Select(true, s.interactive);
        break;
      case Act::kDeselect:
        product->Select(false, s.interactive);
        break;
      case Act::kSetDrive: {
        // A null pointer asks for no drive at all, which is a valid request and not a failed
        // lookup.
        bool accepted = product->SetDrive(s.drive == '\0' ? nullptr : Drive(s.drive));
        EXPECT_EQ(accepted ? 1 : 0, s.setDriveResult);
        break;
      }
      case Act::kMarkText:
        product->MarkUnavailable(s.bits, "Ruled out.", s.interactive);
        break;
      case Act::kMarkId:
        product->MarkUnavailableById(s.bits, s.id, s.interactive);
        break;
      case Act::kSave:
        product->SaveState();
        break;
      case Act::kRestore:
        product->RestoreState();
        break;
      case Act::kPlaceOtherOnC:
        // These have to hold before going on, because the check of C: below subtracts the other
        // product's bytes once it is placed.
        ASSERT_TRUE(other->SetDrive(Drive('C')));
        other->Select(true, false);
        ASSERT_TRUE(other->IsPlaced());
        break;
    }
    EXPECT_EQ(product->IsPlaced(), s.placed);
    EXPECT_EQ(product->GetSelectedFlag(), s.selectedFlag);
    EXPECT_EQ(Letter(product->GetTargetDrive()), s.target);
    // With the other product on C: and this one unplaced, 10,000,000 less 10,000,000 gives the
    // expected 0. If this product wrongly gave back bytes there, the total would be too small and
    // the difference would no longer be 0.
    EXPECT_EQ(Reserved('C') - (other->IsPlaced() ? kSmall : 0), s.reservedC);
    EXPECT_EQ(Reserved('D'), s.reservedD);
    EXPECT_EQ(product->GetReasonBits(), s.reasons);
    EXPECT_EQ(static_cast<int>(messages.size()), s.shown);
    // An unplaced product can keep a target drive without holding space on it, so the
    // requirement's drive is compared only for a placed one.
    if (s.placed) {
      EXPECT_EQ(Letter(product->GetRequirement()->GetChosenDrive()), s.target);
    }
  }
}

// The rows fix the rules for moving between states. Deselecting or marking a placed product gives
// back its bytes but keeps its target drive. A refused drive leaves both the old drive and the old
// reservation. Setting a drive reserves space only when the product's flag is set, and then it
// places the product even while a reason stands. The reason for a failed selection is shown only
// once, however often the selection is repeated.
INSTANTIATE_TEST_SUITE_P(
    Table, TransitionTest,
    ::testing::Values(
        Transition{
            "SelectPlacesOnTheFirstDriveWithRoom", kSmall, {Do(Act::kSelect, true, true, 'C', kSmall, 0)}},
        Transition{
            "SelectingAPlacedProductAgainChangesNothing",
            kSmall,
            {Do(Act::kSelect, true, true, 'C', kSmall, 0), Do(Act::kSelect, true, true, 'C', kSmall, 0)}},
        Transition{"DeselectGivesTheSpaceBackAndKeepsTheDrive",
                   kLarge,
                   {Do(Act::kSelect, true, true, 'D', 0, kLarge), Do(Act::kDeselect, false, false, 'D', 0, 0),
                    Do(Act::kSelect, true, true, 'D', 0, kLarge)}},
        Transition{
            "ALargerProductGoesToTheDriveWithRoom", kLarge, {Do(Act::kSelect, true, true, 'D', 0, kLarge)}},
        Transition{"SetDriveOnAPlacedProductMovesTheReservation",
                   kSmall,
                   {Do(Act::kSelect, true, true, 'C', kSmall, 0), SetTo('D', 1, true, true, 'D', 0, kSmall),
                    SetTo('D', 1, true, true, 'D', 0, kSmall)}},
        Transition{"ADriveThatCannotTakeItLeavesTheOldDriveAndReservation",
                   kLarge,
                   {Do(Act::kSelect, true, true, 'D', 0, kLarge), SetTo('C', 0, true, true, 'D', 0, kLarge)}},
        Transition{"SetDriveOnAnUnselectedProductReservesNothing",
                   kSmall,
                   {SetTo('D', 1, false, false, 'D', 0, 0), Do(Act::kSelect, true, true, 'D', 0, kSmall)}},
        Transition{"AnUnselectedProductRefusesADriveWithoutRoom",
                   kLarge,
                   {SetTo('C', 0, false, false, '\0', 0, 0), SetTo('\0', 1, false, false, '\0', 0, 0)}},
        Transition{"NoDriveOnAPlacedProductReleasesIt",
                   kSmall,
                   {Do(Act::kSelect, true, true, 'C', kSmall, 0), SetTo('\0', 1, false, true, '\0', 0, 0),
                    Do(Act::kSelect, true, true, 'C', kSmall, 0)}},
        Transition{"ADirectoryOfTheProductKeepsItOffThatDrive",
                   kSmall,
                   {Do(Act::kSelect, true, true, 'D', 0, kSmall)},
                   "SRV"},
        Transition{"NoDriveWithRoomShowsItsReasonOnce",
                   kHuge,
                   {Interactive(Do(Act::kSelect, false, true, '\0', 0, 0, kReasonNoDrive, 1)),
                    Interactive(Do(Act::kSelect, false, true, '\0', 0, 0, kReasonNoDrive, 1)),
                    Interactive(Do(Act::kDeselect, false, true, '\0', 0, 0, kReasonNoDrive, 1))}},
        Transition{"NoDriveWithRoomNotInteractiveShowsNothing",
                   kHuge,
                   {Do(Act::kSelect, false, true, '\0', 0, 0, kReasonNoDrive, 0)}},
        Transition{"UnavailableWithATextDeselectsAndIsShownAtTheNextSelection",
                   kSmall,
                   {Do(Act::kSelect, true, true, 'C', kSmall, 0),
                    Mark(Act::kMarkText, kReasonExcluded, false, false, 'C', 0, 0, kReasonExcluded),
                    Interactive(Do(Act::kSelect, false, true, 'C', 0, 0, kReasonExcluded, 1)),
                    Interactive(Do(Act::kSelect, false, true, 'C', 0, 0, kReasonExcluded, 1))}},
        Transition{"UnavailableWithAMessageNumber",
                   kSmall,
                   {Mark(Act::kMarkId, kReasonLevelConflict, false, false, '\0', 0, 0, kReasonLevelConflict),
                    Interactive(Do(Act::kSelect, false, true, '\0', 0, 0, kReasonLevelConflict, 1))}},
        // Selected but not placed on C:, then moved: C:'s bytes belong to another product.
        Transition{"MovingASelectedButUnplacedProductGivesBackNothing",
                   kSmall,
                   {Do(Act::kSelect, true, true, 'C', kSmall, 0), Do(Act::kDeselect, false, false, 'C', 0, 0),
                    Mark(Act::kMarkText, kReasonExcluded, false, false, 'C', 0, 0, kReasonExcluded),
                    Do(Act::kSelect, false, true, 'C', 0, 0, kReasonExcluded),
                    Do(Act::kPlaceOtherOnC, false, true, 'C', 0, 0, kReasonExcluded),
                    WithReasons(SetTo('D', 1, true, true, 'D', 0, kSmall), kReasonExcluded)}},
        Transition{"NoDriveForASelectedButUnplacedProductGivesBackNothing",
                   kSmall,
                   {Mark(Act::kMarkText, kReasonExcluded, false, false, '\0', 0, 0, kReasonExcluded),
                    WithReasons(SetTo('C', 1, false, false, 'C', 0, 0), kReasonExcluded),
                    Do(Act::kSelect, false, true, 'C', 0, 0, kReasonExcluded),
                    Do(Act::kPlaceOtherOnC, false, true, 'C', 0, 0, kReasonExcluded),
                    WithReasons(SetTo('\0', 1, false, true, '\0', 0, 0), kReasonExcluded)}},
        Transition{
            "RestoreGoesBackToTheSavedDriveAndPlacement",
            kSmall,
            {Do(Act::kSelect, true, true, 'C', kSmall, 0), Do(Act::kSave, true, true, 'C', kSmall, 0),
             SetTo('D', 1, true, true, 'D', 0, kSmall), Do(Act::kRestore, true, true, 'C', kSmall, 0)}},
        // A product deselected on a page and restored by its Cancel is placed again.
        Transition{
            "RestoringASelectionPlacesTheProductAgain",
            kSmall,
            {Do(Act::kSelect, true, true, 'C', kSmall, 0), Do(Act::kSave, true, true, 'C', kSmall, 0),
             Do(Act::kDeselect, false, false, 'C', 0, 0), Do(Act::kRestore, true, true, 'C', kSmall, 0)}},
        // A product selected on a page and restored by its Cancel leaves no reservation.
        Transition{
            "RestoringNoSelectionGivesTheSpaceBack",
            kSmall,
            {SetTo('C', 1, false, false, 'C', 0, 0), Do(Act::kSave, false, false, 'C', 0, 0),
             Do(Act::kSelect, true, true, 'C', kSmall, 0), Do(Act::kRestore, false, false, 'C', 0, 0)}}),
    [](const ::testing::TestParamInfo<Transition>& info) { return std::string(info.param.name); });

// --- Reasons and their texts ----------------------------------------------------------

struct ReasonCase {
  const char* name;
  // Applied in this order, which matters for the text but not for the bits.
  std::vector<std::pair<unsigned, std::string>> marks;
  std::string text;
  // The bits of all marks joined: 2 and 1 give 3, 2 and 4 give 6.
  unsigned bits;
};

class ReasonTextTest : public ProductTest, public ::testing::WithParamInterface<ReasonCase> {};

TEST_P(ReasonTextTest, KeepsOrReplacesTheText) {
  auto product = MakeProduct(kSmall);
  // Marked without interaction, so the stored text alone is under test.
  for (const auto& [bits, text] : GetParam().marks) product->MarkUnavailable(bits, text, false);
  EXPECT_EQ(product->GetUnavailableText(), GetParam().text);
  EXPECT_EQ(product->GetReasonBits(), GetParam().bits);
}

// In these rows a reason with a higher bit than those already set brings its own text. A lower or
// repeated reason keeps the text that is there, and a lower one still adds its bit, so 2 followed
// by 1 keeps "two" and ends with 3.
INSTANTIATE_TEST_SUITE_P(
    Table, ReasonTextTest,
    ::testing::Values(ReasonCase{"FirstReason", {{2, "two"}}, "two", 2},
                      ReasonCase{
                          "NoDriveAfterExclusionKeepsTheExclusion", {{2, "two"}, {1, "one"}}, "two", 3},
                      ReasonCase{"LevelAfterExclusionReplacesIt", {{2, "two"}, {4, "four"}}, "four", 6},
                      ReasonCase{"ARepeatedReasonKeepsItsText", {{4, "four"}, {4, "again"}}, "four", 4},
                      ReasonCase{"ExclusionAfterNoDriveReplacesIt", {{1, "one"}, {2, "two"}}, "two", 3},
                      ReasonCase{"NoDriveAgainKeepsItsText", {{1, "one"}, {1, "again"}}, "one", 1}),
    [](const ::testing::TestParamInfo<ReasonCase>& info) { return std::string(info.param.name); });

TEST_F(ProductTest, ANewReasonTextMayBeShownAgain) {
  auto product = MakeProduct(kSmall);
  product->MarkUnavailable(kReasonExcluded, "two", false);
  // Shows the first text, which then counts as shown.
  EXPECT_TRUE(product->Validate(true) == false);
  // The new reason replaces the text, and with it the note that it was shown, so the next
  // interactive check shows "four".
  product->MarkUnavailable(kReasonLevelConflict, "four", false);
  EXPECT_FALSE(product->Validate(true));
  // Still invalid, but the same text is not shown a second time; the list below therefore has two
  // entries for three checks.
  EXPECT_FALSE(product->Validate(true));
  EXPECT_EQ(messages, (std::vector<std::string>{"two", "four"}));
}

TEST_F(ProductTest, ClearingTheReasonsMakesTheProductValidAgain) {
  auto product = MakeProduct(kSmall);
  product->MarkUnavailable(kReasonExcluded, "two", false);
  // With its only reason gone the product must validate and be placed again, without being
  // rebuilt.
  product->ClearReasonBits(kReasonExcluded);
  EXPECT_TRUE(product->Validate(false));
  product->Select(true, false);
  EXPECT_TRUE(product->IsPlaced());
}

TEST_F(ProductTest, InResponseFileModeAProductWithReasonsStillValidates) {
  // Published before the product is made and marked, so the mode is already in force for the whole
  // test.
  PublishComputer({"-NS", "/RSP"});
  auto product = MakeProduct(kSmall);
  product->MarkUnavailable(kReasonExcluded, "two", false);
  // The reason is still recorded, yet in this mode it neither fails the check nor keeps the
  // product from being placed.
  EXPECT_TRUE(product->Validate(false));
  product->Select(true, false);
  EXPECT_TRUE(product->IsPlaced());
}

// --- The no-drive texts ---------------------------------------------------------------

TEST_F(ProductTest, NoDriveTextForAnyDrive) {
  auto product = MakeProduct(kHuge);
  // A result of false means that no drive can take the product. The call also stores the matching
  // text and sets the no-drive reason, which the next lines check.
  EXPECT_FALSE(product->ExplainNoDrive(false));
  EXPECT_EQ(product->GetUnavailableText(), LoadResString(kMsgNoDriveForProduct));
  EXPECT_EQ(product->GetReasonBits(), kReasonNoDrive);
}

TEST_F(ProductTest, NoDriveTextNamesTheDirectoriesWithoutTheirOuterSeparators) {
  machine.MakeDirectory("C:\\SRV");
  machine.MakeDirectory("D:\\SRV");
  // Size is not the obstacle here, since this product would fit on both drives; the directory SRV
  // on each of them is. The text names the whole list, including OLD\SRV, which exists on neither
  // drive, and drops only the outer semicolons.
  auto product = MakeProduct(kSmall, ";SRV;OLD\\SRV;");
  EXPECT_FALSE(product->ExplainNoDrive(false));
  EXPECT_EQ(product->GetUnavailableText(),
            LoadAndSubstitute(kMsgDirectoryOnEveryDrive, {{"%Directory", "SRV;OLD\\SRV"}}));
}

TEST_F(ProductTest, NoDriveTextNamesTheFixedDrive) {
  auto product = MakeProduct(kLarge);
  // D: would have room for this size, but a fixed requirement looks at no other drive, so the text
  // speaks of C: alone.
  product->GetRequirement()->FixOn(Drive('C'));
  EXPECT_FALSE(product->ExplainNoDrive(false));
  EXPECT_EQ(product->GetUnavailableText(), LoadAndSubstitute(kMsgFixedDriveFull, {{"%Drive", "C"}}));
}

TEST_F(ProductTest, AFixedRequirementWithoutADriveNamesNoLetter) {
  auto product = MakeProduct(kSmall);
  // Fixed on no drive, the requirement cannot be met by any drive, even for a small product. The
  // text must cope with the missing drive and put nothing where the letter would be.
  product->GetRequirement()->FixOn(nullptr);
  EXPECT_FALSE(product->ExplainNoDrive(false));
  EXPECT_EQ(product->GetUnavailableText(), LoadAndSubstitute(kMsgFixedDriveFull, {{"%Drive", ""}}));
}

TEST_F(ProductTest, FindingADriveClearsTheNoDriveReason) {
  auto product = MakeProduct(kSmall);
  product->MarkUnavailable(kReasonNoDrive, "none", false);
  // The product fits, so the call returns true and takes back the reason set above, leaving no
  // bits behind.
  EXPECT_TRUE(product->ExplainNoDrive(false));
  EXPECT_EQ(product->GetReasonBits(), 0u);
}

// --- Default drive and default selection ----------------------------------------------

TEST_F(ProductTest, AssignDefaultDriveTakesTheFirstDriveThatCanTakeIt) {
  auto product = MakeProduct(kLarge);
  // Only chooses the target drive: 40,000,000 bytes do not fit on C:, so it takes D:, and nothing
  // is reserved until the product is selected.
  EXPECT_TRUE(product->AssignDefaultDrive());
  EXPECT_EQ(Letter(product->GetTargetDrive()), 'D');
  EXPECT_FALSE(product->IsPlaced());
}

TEST_F(ProductTest, DefaultSelectionSelectsAProductThatIsNotInstalled) {
  auto product = MakeProduct(kSmall);
  product->ApplyDefaultSelection(false);
  EXPECT_TRUE(product->IsPlaced());
  EXPECT_EQ(Letter(product->GetTargetDrive()), 'C');
}

TEST_F(ProductTest, DefaultSelectionDeselectsAProductThatCannotBePlaced) {
  auto product = MakeProduct(kHuge);
  // Unlike a direct selection, which leaves the flag set when no drive is found, the default
  // selection takes the product back out, and does so without a message.
  product->ApplyDefaultSelection(false);
  EXPECT_FALSE(product->IsPlaced());
  EXPECT_FALSE(product->GetSelectedFlag());
  EXPECT_TRUE(messages.empty());
}

TEST_F(ProductTest, SaveRemembersAndDiscardForgetsTheDrive) {
  auto product = MakeProduct(kSmall);
  product->SetDrive(Drive('D'));
  product->SaveState();
  EXPECT_EQ(Letter(product->GetSavedDrive()), 'D');
  // Forgets the saved drive; the product's own target is not what this test looks at.
  product->DiscardSavedState();
  EXPECT_EQ(product->GetSavedDrive(), nullptr);
}

// --- Level identifiers, the section header, the registry --------------------------------

TEST_F(ProductTest, MatchesLevelIdGivesTheOneBasedPosition) {
  // The result is a position in the product's list of identifiers, counted from 1, so that 0 can
  // mean no match. ABC stands at the first character and XYZ at the fifth, and the comparison
  // respects case.
  auto product = MakeProduct(kSmall);
  EXPECT_EQ(product->MatchesLevelId("ABC"), 1);
  EXPECT_EQ(product->MatchesLevelId("XYZ"), 5);
  EXPECT_EQ(product->MatchesLevelId("abc"), 0);
  EXPECT_EQ(product->MatchesLevelId("QQQ"), 0);
}

TEST_F(ProductTest, SectionIsTheHeaderAlone) {
  auto product = MakeProduct(kSmall);
  // The base class contributes only the header; the settings seen in other products' sections are
  // added by those products.
  EXPECT_EQ(SectionOf(*product), "\n\n; TESTPROD Section\n");
}

TEST_F(ProductTest, AProductIsRegisteredWhileItLives) {
  auto product = MakeProduct(kSmall);
  EXPECT_TRUE(productRegistry().Contains(product.get()));
  EXPECT_FALSE(notifyingProductRegistry().Contains(product.get()));
  // Kept to look up the address after the product is gone; the test does not follow it any more.
  const ProductBase* gone = product.get();
  product.reset();
  EXPECT_FALSE(productRegistry().Contains(gone));
}

TEST_F(ProductTest, ProductsAreDeletedThroughTheirBase) {
  // This product enters both registries when it is built and must leave both when it is destroyed.
  // The exact counts depend on no configuration object having been published in this test.
  std::unique_ptr<ProductBase> product = std::make_unique<TcpipProduct>(nullptr);
  EXPECT_EQ(productRegistry().GetCount(), 1);
  EXPECT_EQ(notifyingProductRegistry().GetCount(), 1);
  product.reset();
  EXPECT_EQ(productRegistry().GetCount(), 0);
  EXPECT_EQ(notifyingProductRegistry().GetCount(), 0);
  static_assert(!std::is_copy_constructible_v<ProductBase>);
  static_assert(!std::is_copy_assignable_v<ProductBase>);
  // Without a virtual destructor, deleting the TCP/IP product through the base pointer above would
  // be undefined behaviour.
  static_assert(std::has_virtual_destructor_v<ProductBase>);
}

// --- Levels from a level record -------------------------------------------------------

struct LevelCase {
  std::string record;
  std::string level;
};

// Decoding works on the record alone, so no machine or product fixture is needed.
class LevelDecodeTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelDecodeTest, HalfBytesAsDecimalNumbers) {
  // The first level byte gives the number before the first point in its high half and the next
  // digit in its low half. The low halves of the other two bytes give the second digit and the
  // last number: 0x45, 0x00 and 0x01 read 4.50.1. A half is written as a decimal number, so 0xF
  // takes two characters, and the length of the result is not fixed. The record of 301 bytes ends
  // with the first level byte, at offset 300.
  EXPECT_EQ(DecodeInstalledLevel(GetParam().record), GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelDecodeTest,
                         ::testing::Values(LevelCase{LevelRecord('C', 0x45, 0x00, 0x01), "4.50.1"},
                                           LevelCase{LevelRecord('C', 0x00, 0x00, 0x00), "0.00.0"},
                                           // the high halves of bytes 301 and 409 are not used
                                           LevelCase{LevelRecord('C', 0x45, 0xF3, 0xA1), "4.53.1"},
                                           LevelCase{LevelRecord('C', 0xFF, 0x0F, 0x0F), "15.1515.15"},
                                           // a short record: the missing bytes count as 0
                                           LevelCase{std::string(301, '\x45'), "4.50.0"},
                                           LevelCase{std::string(), "0.00.0"}));

// The products of a configuration object, with VQDASD.INI on the boot drive.
class InstalledLevelTest : public ProductTest {
 protected:
  void SetUp() override {
    // The base fixture comes first, because the configuration object is built on the machine it
    // prepares.
    ProductTest::SetUp();
    config = PublishConfig();
    tcpip = configObject()->tcpipProduct;
    cdLevel = tcpip->GetCdLevel();
  }
  // Has to run before ApplyInstalledLevel, which works out the reduction from the table as it is
  // loaded at that moment.
  void LoadDasd(const std::string& text) {
    machine.WriteFile("C:\\ZOVINST\\TABLES\\VQDASD.INI", text);
    // A fatal failure here ends only this helper; the calling test continues after it.
    ASSERT_TRUE(config->dasdIni->Load());
  }
  // A record for the level "a.bc.d".
  static std::string RecordOfLevel(int a, int b, int c, int d, char drive = 'C') {
    // Packs two numbers into one byte, so 4 and 5 give 0x45. Each of the four values must fit in
    // half a byte, from 0 to 15.
    return LevelRecord(drive, static_cast<unsigned char>(a << 4 | b), static_cast<unsigned char>(c),
                       static_cast<unsigned char>(d));
  }

  ConfigObject* config = nullptr;
  ProductBase* tcpip = nullptr;
  std::string cdLevel;
};

// The tests around this one use 4.50.1 as a lower and 6.00.0 as a newer level, which holds only
// while the CD's level is the one expected here.
TEST_F(InstalledLevelTest, TheCdLevelOfTheTestTextsIsKnown) { ASSERT_EQ(cdLevel, "5.00.0"); }

// Nothing more is needed on the disk when the same level is already there, so the size drops to 0.
// The requirement is also fixed on the drive named in the record, which keeps the product where it
// is.
TEST_F(InstalledLevelTest, AnEqualLevelTakesTheWholeRequirementOff) {
  tcpip->ApplyInstalledLevel(RecordOfLevel(5, 0, 0, 0));
  EXPECT_TRUE(tcpip->IsInstalled());
  EXPECT_EQ(tcpip->GetInstalledLevel(), "5.00.0");
  EXPECT_EQ(tcpip->GetRequirement()->GetSize(), 0u);
  EXPECT_EQ(tcpip->GetRequirement()->GetKind(), DiskRequirement::kFixedDrive);
  EXPECT_EQ(Letter(tcpip->GetRequirement()->GetFixedDrive()), 'C');
  EXPECT_EQ(tcpip->GetReasonBits(), 0u);
  EXPECT_EQ(tcpip->GetInstalledRecord(), RecordOfLevel(5, 0, 0, 0));
}

// Every product's CD level has the form of a level read from a level record, so a product
// installed at the CD's level is neither older nor newer than the CD's: its whole
// requirement is taken off and no level conflict rules it out.
TEST_F(InstalledLevelTest, EveryProductInstalledAtItsCdLevelIsAtTheCdsLevel) {
  ProductList products = GetAllProducts();
  // Makes sure the loop covers the full set; adding or removing a product means changing this
  // number.
  ASSERT_EQ(products.GetCount(), 23);
  for (int n = 0; n < products.GetCount(); ++n) {
    ProductBase* product = products.GetAt(n);
    const std::string& level = product->GetCdLevel();
    // The length is tested first, so the positions behind it can be read. The form is one digit, a
    // point, two digits, a point and one digit, as in 5.00.0. A level outside this form could not
    // be turned into a record by the digits below.
    const bool decodedForm = level.size() == 6 && level[1] == '.' && level[4] == '.' &&
                             platform::IsDigits(level.substr(0, 1) + level.substr(2, 2) + level.substr(5, 1));
    ASSERT_TRUE(decodedForm) << product->GetTitle() << " has the CD level \"" << level << "\"";
    // Each digit character becomes its number, so 5.00.0 gives 5, 0, 0 and 0, and decoding the
    // record must give back the same text.
    product->ApplyInstalledLevel(
        RecordOfLevel(level[0] - '0', level[2] - '0', level[3] - '0', level[5] - '0', 'D'));
    EXPECT_EQ(product->GetInstalledLevel(), level) << product->GetTitle();
    // Looks at this one bit only; other reasons are not the subject here.
    EXPECT_EQ(product->GetReasonBits() & kReasonLevelConflict, 0u) << product->GetTitle();
    // Not every product has to have a disk requirement, so the size is checked only where there is
    // one.
    if (product->GetRequirement() != nullptr) {
      EXPECT_EQ(product->GetRequirement()->GetSize(), 0u) << product->GetTitle();
    }
  }
}

TEST_F(InstalledLevelTest, ALowerLevelTakesOffWhatVqdasdSays) {
  // The section is looked up by product and the key by installed level, so the record for 4.50.1
  // picks 500 and the line for 4.50.2 plays no part.
  LoadDasd("[TCPIP]\n4.50.1=500\n4.50.2=700\n");
  tcpip->ApplyInstalledLevel(RecordOfLevel(4, 5, 0, 1));
  EXPECT_EQ(tcpip->GetRequirement()->GetSize(), TcpipProduct::kRequiredBytes - 500);
  EXPECT_EQ(tcpip->GetReasonBits(), 0u);
}

struct DasdCase {
  const char* name;
  std::string text;
  // The bytes by which the full requirement must shrink, after limits have been applied.
  std::uint64_t takenOff;
};

class DasdReductionTest : public InstalledLevelTest, public ::testing::WithParamInterface<DasdCase> {};

TEST_P(DasdReductionTest, TakesOff) {
  LoadDasd(GetParam().text);
  tcpip->ApplyInstalledLevel(RecordOfLevel(4, 5, 0, 1));
  // The size is an unsigned count, so a figure larger than the requirement must stop at 0 and not
  // wrap around to a huge size.
  EXPECT_EQ(tcpip->GetRequirement()->GetSize(), TcpipProduct::kRequiredBytes - GetParam().takenOff);
}

// The two large figures are handled differently. 99999999999 is a valid 64-bit count larger than
// the requirement, so it takes everything off, while the 23-digit figure fits in no 64-bit count
// and takes nothing. Text after leading digits is ignored, and a value without digits counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, DasdReductionTest,
    ::testing::Values(
        DasdCase{"NoSectionTakesNothing", "[OTHER]\n4.50.1=500\n", 0},
        DasdCase{"NoKeyTakesNothing", "[TCPIP]\n4.50.2=500\n", 0},
        DasdCase{"SectionAndKeyIgnoreCase", "[tcpip]\n4.50.1=1200\n", 1200},
        DasdCase{"LeadingDigitsCount", "[TCPIP]\n4.50.1=300 bytes\n", 300},
        DasdCase{"NoDigitsTakeNothing", "[TCPIP]\n4.50.1=many\n", 0},
        DasdCase{"NeverBelowZero", "[TCPIP]\n4.50.1=99999999999\n", TcpipProduct::kRequiredBytes},
        // a figure too large for any count is no figure
        DasdCase{"AnOverlongFigureTakesNothing", "[TCPIP]\n4.50.1=99999999999999999999999\n", 0}),
    [](const ::testing::TestParamInfo<DasdCase>& info) { return std::string(info.param.name); });

TEST_F(InstalledLevelTest, ANewerLevelMakesTheProductUnavailable) {
  // The record is accepted and the level kept, but the requirement stays whole and the conflict is
  // noted without a message.
  tcpip->ApplyInstalledLevel(RecordOfLevel(6, 0, 0, 0));
  EXPECT_EQ(tcpip->GetInstalledLevel(), "6.00.0");
  EXPECT_EQ(tcpip->GetReasonBits(), static_cast<unsigned>(kReasonLevelConflict));
  EXPECT_EQ(tcpip->GetRequirement()->GetSize(), TcpipProduct::kRequiredBytes);
  EXPECT_TRUE(messages.empty());
  // The conflict alone keeps the product out; the default selection must also leave the flag
  // cleared, not just the placement.
  tcpip->ApplyDefaultSelection(false);
  EXPECT_FALSE(tcpip->IsPlaced());
  EXPECT_FALSE(tcpip->GetSelectedFlag());
}

// The product's own directories are on the drive it is installed on; that drive must still
// take it, or an installed product would stand on no drive at all.
TEST_F(InstalledLevelTest, AnInstalledProductStandsOnItsDriveThoughItsDirectoriesAreThere) {
  machine.MakeDirectory("C:\\TCPIP\\BIN");
  tcpip->ApplyInstalledLevel(RecordOfLevel(5, 0, 0, 0));
  // Stops the test before the letter is compared if the product was left without a drive.
  ASSERT_NE(tcpip->GetTargetDrive(), nullptr);
  EXPECT_EQ(Letter(tcpip->GetTargetDrive()), 'C');
}

TEST_F(InstalledLevelTest, ADriveThatIsNotListedLeavesNoDriveAndFixesOnNone) {
  // Q: is not among the machine's drives. The requirement must still become fixed, but on no
  // drive, so that the product does not move silently to another one.
  tcpip->ApplyInstalledLevel(RecordOfLevel(5, 0, 0, 0, 'Q'));
  EXPECT_EQ(tcpip->GetTargetDrive(), nullptr);
  EXPECT_EQ(tcpip->GetRequirement()->GetKind(), DiskRequirement::kFixedDrive);
  EXPECT_EQ(tcpip->GetRequirement()->GetFixedDrive(), nullptr);
}

struct DefaultSelectionCase {
  const char* name;
  // Only the first number is tested for -1; the others are then unused.
  int level[4];  // -1: not installed
  bool placed;
  friend void PrintTo(const DefaultSelectionCase& c, std::ostream* out) { *out << c.name; }
};

class DefaultSelectionTest : public InstalledLevelTest,
                             public ::testing::WithParamInterface<DefaultSelectionCase> {};

// An installed product is tied to its drive, so the lower level on C: is not placed because C:
// lacks the room, though D: would have it. The equal level needs no space but gives the CD nothing
// to update, and the newer one is ruled out by the level conflict.
TEST_P(DefaultSelectionTest, SelectsWhatTheCdUpdates) {
  const auto& c = GetParam();
  if (c.level[0] >= 0)
    tcpip->ApplyInstalledLevel(RecordOfLevel(c.level[0], c.level[1], c.level[2], c.level[3]));
  tcpip->ApplyDefaultSelection(false);
  EXPECT_EQ(tcpip->IsPlaced(), c.placed);
  if (c.placed) {
    EXPECT_EQ(Letter(tcpip->GetTargetDrive()), 'D');
  }
}

// The product takes 35,000,000 bytes: it goes to D:, or stays on C: where it is installed.
INSTANTIATE_TEST_SUITE_P(Table, DefaultSelectionTest,
                         ::testing::Values(DefaultSelectionCase{"NotInstalled", {-1, 0, 0, 0}, true},
                                           DefaultSelectionCase{"InstalledLower", {4, 5, 0, 1}, false},
                                           DefaultSelectionCase{"InstalledEqual", {5, 0, 0, 0}, false},
                                           DefaultSelectionCase{"InstalledNewer", {6, 0, 0, 0}, false}),
                         [](const ::testing::TestParamInfo<DefaultSelectionCase>& info) {
                           // The explicit string is needed because the name generator has to
                           // return std::string.
                           return std::string(info.param.name);
                         });

TEST_F(InstalledLevelTest, AnOlderInstallationOnItsDriveWithRoomIsSelectedThere) {
  // The same older level as in the table above, but recorded on D:, where the space suffices. This
  // shows that room, and not the older level, kept the product from being selected on C:.
  tcpip->ApplyInstalledLevel(RecordOfLevel(4, 5, 0, 1, 'D'));
  tcpip->ApplyDefaultSelection(false);
  EXPECT_TRUE(tcpip->IsPlaced());
  EXPECT_EQ(Letter(tcpip->GetTargetDrive()), 'D');
}

}  // namespace
