/*
 * Checks how WriteCdCheckScript installs CHKFORCD.CMD on the boot drive and makes STARTUP.CMD call
 * it. The steps run in a fixed order: write the script, keep the earlier start-up text in
 * STARTUP.KZ, then replace STARTUP.CMD with the two chain lines followed by that text. A step that
 * fails ends the sequence, so the start-up never calls a script that could not be written and is
 * never replaced without a kept copy. Tests put files on the temporary machine first, call the
 * step, and compare the resulting files and the trace text.
 */
#include "core/startup_script.h"

#include <gtest/gtest.h>

#include <string>

#include "core/install_steps.h"
#include "support/install_machine.h"
#include "platform/files.h"
#include "platform/sessions.h"

namespace {

using StartupScriptTest = InstallMachineTest;

// CHKFORCD.CMD for the CD on E:, the configuration drive D: and the boot drive C:.
const char* const kCdCheckScript =
    R"(/* Looks for the installation CD when the system starts */
call RxFuncAdd 'SysLoadFuncs', 'RexxUtil', 'SysLoadFuncs'
call SysLoadFuncs
call RxFuncAdd 'QLDrives', 'PARVOKEN', 'QLDrives'

cddrive = 'E'
vqdrive = 'D'
msgfile = vqdrive':\ZOVINST\VQINST.MSG'
gotcd = 1
rc = value('NEWCDDRIVE',,'MURENVIRONMENT')
if rc <> '' then
   rc = value('NEWCDDRIVE', '','MURENVIRONMENT')

/* Verify the CD Drive is there */
if stream(cddrive':\INFO\VQ', 'C', 'QUERY EXISTS') = '' then do
   gotcd = 0
   if translate(strip(cddrive)) <> 'Z' then do
      Call QLDrives 'drvstem'
      do i = 1 to drvstem.0
         if strip(drvstem.i.FStype) = 'CDFS' then do
            newcd = left(drvstem.i.Drive, 1)
            if newcd <> translate(strip(cddrive)) then do
               if stream(newcd':\INFO\VQ', 'C', 'QUERY EXISTS') <> '' then do
                  gotcd = 1
                  rc = value('NEWCDDRIVE', strip(newcd) || ':','MURENVIRONMENT')
                  leave i
               end
            end
         end
      end
   end
   if gotcd = 0 then do
      msg1 = SysGetMessage(25, msgfile)
      msg2 = SysGetMessage(11, msgfile)
      say;say msg1
      say msg2; say
      vqdrive':\ZOVINST\POPUP'||' "'msg1 msg2'"'
      '@call' vqdrive':\ZOVINST\VQCLEAN C:'
   end
end
else do
   rc = value('NEWCDDRIVE', cddrive || ':','MURENVIRONMENT')
end
/* END CODE */
)";

// Ends its lines with LF while kOriginal uses CR LF, so the joined text also shows that the
// earlier start-up text is carried over without converting its line ends.
const char* const kChain = "@echo off\ncall C:\\CHKFORCD.CMD\n";
const char* const kOriginal = "rem the machine's own start-up\r\nnet start\r\n";

TEST_F(StartupScriptTest, TheCdCheckScriptIsWrittenByteForByte) {
  MakeComputer();
  OpenTrace();
  WriteCdCheckScript();
  EXPECT_EQ(machine.ReadFile("C:\\CHKFORCD.CMD"), kCdCheckScript);
  // The letters are passed as CD drive, configuration drive, boot drive. The file and the
  // generated text are both compared with the constant, so neither can drift from it unnoticed.
  EXPECT_EQ(CdCheckScriptText('E', 'D', 'C'), kCdCheckScript);
  // The script's steps write nothing to the trace log.
  EXPECT_EQ(Trace(), "");
}

TEST_F(StartupScriptTest, TheScriptNamesTheDrivesOfTheMachine) {
  // Three different letters expose any mix-up: Z must land in cddrive, F in vqdrive and G in the
  // VQCLEAN call.
  std::string text = CdCheckScriptText('Z', 'F', 'G');
  EXPECT_NE(text.find("\ncddrive = 'Z'\nvqdrive = 'F'\n"), std::string::npos);
  EXPECT_NE(text.find("\n      '@call' vqdrive':\\ZOVINST\\VQCLEAN G:'\n"), std::string::npos);
}

TEST_F(StartupScriptTest, AfterOneRunStartupCallsTheScriptAndThenItsEarlierText) {
  machine.WriteFile("C:\\STARTUP.CMD", kOriginal);
  MakeComputer();
  WriteCdCheckScript();
  EXPECT_EQ(machine.ReadFile("C:\\STARTUP.KZ"), kOriginal);
  EXPECT_EQ(machine.ReadFile("C:\\STARTUP.CMD"), std::string(kChain) + kOriginal);
}

// The second run must see that STARTUP.CMD is already chained. Otherwise it would copy the chained
// text over STARTUP.KZ, losing the original, and put the two chain lines in front a second time.
TEST_F(StartupScriptTest, ASecondRunKeepsTheOriginalStartupText) {
  machine.WriteFile("C:\\STARTUP.CMD", kOriginal);
  MakeComputer();
  WriteCdCheckScript();
  WriteCdCheckScript();
  EXPECT_EQ(machine.ReadFile("C:\\STARTUP.KZ"), kOriginal);
  EXPECT_EQ(machine.ReadFile("C:\\STARTUP.CMD"), std::string(kChain) + kOriginal);
}

// The comparison ignores case and accepts CR LF, so the start-up text is left exactly as found and
// not rewritten in the form of kChain.
TEST_F(StartupScriptTest, AChainWrittenWithOtherLineEndsAndCaseCountsAsChained) {
  machine.WriteFile("C:\\STARTUP.CMD", std::string("@ECHO OFF\r\nCALL c:\\chkforcd.cmd\r\n") + kOriginal);
  machine.WriteFile("C:\\STARTUP.KZ", kOriginal);
  MakeComputer();
  WriteCdCheckScript();
  EXPECT_EQ(machine.ReadFile("C:\\STARTUP.KZ"), kOriginal);
  EXPECT_EQ(machine.ReadFile("C:\\STARTUP.CMD"), std::string("@ECHO OFF\r\nCALL c:\\chkforcd.cmd\r\n") + kOriginal);
}

TEST_F(StartupScriptTest, WithoutAnEarlierStartupOnlyTheChainIsWritten) {
  MakeComputer();
  WriteCdCheckScript();
  EXPECT_EQ(machine.ReadFile("C:\\STARTUP.CMD"), kChain);
  EXPECT_FALSE(machine.Exists("C:\\STARTUP.KZ"));
}

// STARTUP.KZ is also a source: when STARTUP.CMD is gone, the kept text is put back behind the
// chain, and the kept file itself stays unchanged.
TEST_F(StartupScriptTest, WithoutAnEarlierStartupTheTextKeptBeforeFollowsTheChain) {
  machine.WriteFile("C:\\STARTUP.KZ", kOriginal);
  MakeComputer();
  WriteCdCheckScript();
  EXPECT_EQ(machine.ReadFile("C:\\STARTUP.CMD"), std::string(kChain) + kOriginal);
  EXPECT_EQ(machine.ReadFile("C:\\STARTUP.KZ"), kOriginal);
}

TEST_F(StartupScriptTest, WhenTheCopyCannotBeWrittenStartupStaysAsItWas) {
  machine.WriteFile("C:\\STARTUP.CMD", kOriginal);
  machine.WriteFile("C:\\STARTUP.KZ", "something else\n");
  // ASSERT ends the test here on failure, since without the read-only mark the copy would succeed
  // and the later checks would say nothing about the error path.
  ASSERT_EQ(platform::SetReadOnly("C:\\STARTUP.KZ", true), platform::kNoError);
  MakeComputer();
  OpenTrace();
  WriteCdCheckScript();
  EXPECT_EQ(machine.ReadFile("C:\\STARTUP.CMD"), kOriginal);
  EXPECT_EQ(machine.ReadFile("C:\\STARTUP.KZ"), "something else\n");
  // The copy is made before STARTUP.CMD is touched, so a failure at this point leaves the working
  // start-up in place.
  EXPECT_EQ(Trace(), "Could not write C:\\STARTUP.KZ RC=5: STARTUP.CMD is not changed\n");
}

TEST_F(StartupScriptTest, WhenTheScriptCannotBeWrittenStartupIsNotChainedToIt) {
  machine.WriteFile("C:\\STARTUP.CMD", kOriginal);
  machine.WriteFile("C:\\CHKFORCD.CMD", "old script\n");
  ASSERT_EQ(platform::SetReadOnly("C:\\CHKFORCD.CMD", true), platform::kNoError);
  MakeComputer();
  OpenTrace();
  WriteCdCheckScript();
  EXPECT_EQ(machine.ReadFile("C:\\STARTUP.CMD"), kOriginal);
  EXPECT_EQ(machine.ReadFile("C:\\CHKFORCD.CMD"), "old script\n");
  // The missing copy shows that the run stopped at the script, before the step that saves the
  // start-up text.
  EXPECT_FALSE(machine.Exists("C:\\STARTUP.KZ"));
  EXPECT_EQ(Trace(), "Could not write C:\\CHKFORCD.CMD RC=5: STARTUP.CMD is not changed\n");
}

TEST_F(StartupScriptTest, AStartupThatCannotBeReplacedKeepsItsText) {
  machine.WriteFile("C:\\STARTUP.CMD", kOriginal);
  ASSERT_EQ(platform::SetReadOnly("C:\\STARTUP.CMD", true), platform::kNoError);
  MakeComputer();
  OpenTrace();
  WriteCdCheckScript();
  EXPECT_EQ(machine.ReadFile("C:\\STARTUP.CMD"), kOriginal);
  // The copy succeeded before the replacement failed, so both files now hold the original text and
  // nothing is lost.
  EXPECT_EQ(machine.ReadFile("C:\\STARTUP.KZ"), kOriginal);
  EXPECT_EQ(Trace(), "Could not write C:\\STARTUP.CMD RC=5\n");
}

TEST_F(StartupScriptTest, TheScriptRunsNoProgram) {
  machine.WriteFile("C:\\STARTUP.CMD", kOriginal);
  MakeComputer();
  // Clearing after MakeComputer leaves only sessions started by WriteCdCheckScript to be counted.
  platform::ClearRecordedSessions();
  WriteCdCheckScript();
  EXPECT_TRUE(platform::RecordedSessions().empty());
}

// No MakeComputer here: TARGETPATH "F:\" supplies both the configuration and the boot drive, and
// the scan finds the CD on E. The expected text therefore takes the letters E, F, F, and C: is
// left alone.
TEST_F(StartupScriptTest, InTheSecondPassTheDrivesComeFromTheTargetPathAndTheCdScan) {
  machine.AddDrive('F');
  machine.WriteFile("F:\\STARTUP.CMD", "start\n");
  platform::SetEnvironment("TARGETPATH", "F:\\");
  WriteCdCheckScript();
  EXPECT_EQ(machine.ReadFile("F:\\CHKFORCD.CMD"), CdCheckScriptText('E', 'F', 'F'));
  EXPECT_EQ(machine.ReadFile("F:\\STARTUP.CMD"), "@echo off\ncall F:\\CHKFORCD.CMD\nstart\n");
  EXPECT_FALSE(machine.Exists("C:\\CHKFORCD.CMD"));
}

TEST_F(StartupScriptTest, WithoutACdDriveNothingIsWritten) {
  // TARGETPATH still gives the other two drives, so the absent CD drive alone is enough to stop
  // the writing.
  machine.RemoveDrive('E');
  machine.WriteFile("C:\\STARTUP.CMD", kOriginal);
  platform::SetEnvironment("TARGETPATH", "C:\\");
  OpenTrace();
  WriteCdCheckScript();
  EXPECT_FALSE(machine.Exists("C:\\CHKFORCD.CMD"));
  EXPECT_EQ(machine.ReadFile("C:\\STARTUP.CMD"), kOriginal);
  EXPECT_EQ(Trace(), "No CD, configuration or boot drive: the start-up script is not written\n");
}

// The two chain lines must open the text, in this order, and name the script on the given drive.
// Text after them does not matter, while a lone first line, swapped lines or an empty text do not
// count.
TEST_F(StartupScriptTest, TheChainIsRecognisedOnlyForTheBootDrivesScript) {
  EXPECT_TRUE(IsChainedStartupScript(std::string(kChain) + "more\n", 'C'));
  EXPECT_TRUE(IsChainedStartupScript(kChain, 'C'));
  EXPECT_FALSE(IsChainedStartupScript(kChain, 'D'));
  EXPECT_FALSE(IsChainedStartupScript("@echo off\n", 'C'));
  EXPECT_FALSE(IsChainedStartupScript("call C:\\CHKFORCD.CMD\n@echo off\n", 'C'));
  EXPECT_FALSE(IsChainedStartupScript("", 'C'));
}

}  // namespace
