// Whole runs on copies of the sample machine through the product selection: what the user
// chooses, gives up and sets in the option dialogs is what VELMORAD.CFG says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/sample_run.h"

namespace {

using sample_run::InOrder;

// The configuration window taken as shown with its confirmation, the NetBIOS tuning message
// and the final one.
const char kToTheEnd[] =
    "dialog 8200\npress 1\nanswer ok \"The configuration is complete.\"\nanswer ok \"NetBIOS resources\"\nanswer ok\n";

// The general product lines of VELMORAD.CFG.
std::string ProductLines(const std::string& products, const std::string& all, const std::string& delta) {
  // The text starts with a line break so that the match begins at the start of a line. The lists
  // passed in must end with a blank, because each entry in the file is followed by one, the last
  // included: "TCPIP FIRSTFAILURE ".
  return "\nProducts=" + products + "\nPrevious_Products=TRANSPORT BASESYSTEM \nAll_Products=" + all +
         "\nIntegrated_Install=0\nDELTASIZE=" + delta + "\n";
}

bool HasSection(const std::string& configuration, const std::string& header) {
  // The blank line before and the word after the header make the whole heading match: "TCPIP
  // (TCPIP)" is searched as "; TCPIP (TCPIP) Section" on a line of its own and is not found in a
  // mere mention.
  return configuration.find("\n\n; " + header + " Section\n") != std::string::npos;
}

class ProductSelectionRunTest : public SampleRunTest {};

// All_Products is the chosen list followed by the two names in Previous_Products. DELTASIZE
// repeats the chosen list in the same order, each with its bytes and its drive, such as
// TCPIP:35000000 C.
TEST_F(ProductSelectionRunTest, TheSampleRunKeepsTheDefaultSelection) {
  // An ASSERT, because after a failed run the configuration would say nothing; the output and the
  // transcript are printed to show where the script stopped.
  ASSERT_EQ(RunProgram(), 0) << Output() << Transcript();
  // The server's books come with it from the books page.
  EXPECT_NE(Configuration().find(ProductLines("QDSERVER TCPIP WEBBROWSER BOOKS FIRSTFAILURE ",
                                              "QDSERVER TCPIP WEBBROWSER BOOKS FIRSTFAILURE TRANSPORT BASESYSTEM ",
                                              "QDSERVER:16000000 C TCPIP:35000000 C WEBBROWSER:11916380 C "
                                              "BOOKS:10000000 C FIRSTFAILURE:1 C ")),
            std::string::npos)
      << Configuration();
}

TEST_F(ProductSelectionRunTest, ChosenAndGivenUpProductsAreTheProductsOfTheConfiguration) {
  // The answer must directly follow the step that raises the message, here the clearing of the
  // browser's box. The run then goes on in the same dialog, so no second "dialog 8100" is needed.
  std::string script = std::string("dialog 8100\n") +
                       "check 8106 off\n"   // TCP/IP given up
                       "check 8104 on\n"    // the directory client chosen
                       "check 8107 on\n"    // the management agent chosen
                       "check 8103 off\n"   // the browser: its warning, and Cancel keeps it
                       "answer cancel \"The web browser is no longer chosen.\"\n"
                       "press 1\n" +
                       kToTheEnd;
  ASSERT_EQ(RunProgram(script), 0) << Output() << Transcript();
  const std::string configuration = Configuration();
  // The products stand in a fixed order and not in the order of the clicks: the browser, which was
  // never given up, comes between the two products chosen in this run. TCP/IP is gone from all
  // three lists.
  EXPECT_NE(configuration.find(ProductLines(
                "QDSERVER LDAPCLIENT WEBBROWSER MGMTAGENT BOOKS FIRSTFAILURE ",
                "QDSERVER LDAPCLIENT WEBBROWSER MGMTAGENT BOOKS FIRSTFAILURE TRANSPORT BASESYSTEM ",
                "QDSERVER:16000000 C LDAPCLIENT:4200000 C WEBBROWSER:11916380 C MGMTAGENT:1747534 C "
                "BOOKS:10000000 C FIRSTFAILURE:1 C ")),
            std::string::npos)
      << configuration;
  EXPECT_FALSE(HasSection(configuration, "TCPIP (TCPIP)")) << configuration;
  EXPECT_NE(configuration.find("\n\n; LDAP (LDAPCLIENT) Section\n\nLDAP_Drive=C:\n"), std::string::npos)
      << configuration;
  EXPECT_TRUE(HasSection(configuration, "Netscape (WEBBROWSER)")) << configuration;
  // The transcript writes a line break inside a message as a backslash and an n, hence the doubled
  // backslashes here.
  EXPECT_TRUE(InOrder(Transcript(), {"dialog 8100 Products to Install",
                                     "message warning okcancel \"Web Browser\" \"The web browser is no longer "
                                     "chosen.\\n\\nThe on-line documentation and the administration tools are read "
                                     "with a web browser.\\n\\nSelect OK to give it up, or Cancel to keep it.\"",
                                     "answer cancel", "dialog 8200 Configuration"}));
}

TEST_F(ProductSelectionRunTest, TheOptionsSetInTheOptionDialogsReachTheirKeys) {
  // TCP/IP's dialog is opened twice: the first visit is stored with OK, the second changes another
  // box and is cancelled. The stored boxes must survive that Cancel, and the cancelled one must
  // not arrive.
  std::string script = std::string("dialog 8100\n") +
                       "press 8124\ndialog 4800\ncheck 4807 on\ncheck 4810 on\ncheck 4819 off\npress 1\n"
                       "press 8120\ndialog 17000\ncheck 17003 on\ncheck 17008 on\npress 1\n"
                       "press 8120\ndialog 17000\ncheck 17004 on\npress 2\n"  // Cancel writes nothing
                       "press 1\n" +
                       kToTheEnd;
  ASSERT_EQ(RunProgram(script), 0) << Output() << Transcript();
  const std::string configuration = Configuration();
  // The line breaks around each key make the value match exactly. The last entry covers three
  // neighbouring lines: the first two are 1 from the visit that ended with OK, TCP_VPN is 0
  // because its visit was cancelled.
  for (const char* key : {"\nQD_InstallGUI=0\n", "\nQD_InstallMigration=1\n", "\nQD_InstallUPS=1\n",
                          "\nTCP_DHCP_DDNS_Server=1\nTCP_NFS=1\nTCP_VPN=0\n"}) {
    EXPECT_NE(configuration.find(key), std::string::npos) << key << configuration;
  }
  EXPECT_TRUE(InOrder(Transcript(), {"dialog 8100 Products to Install", "dialog 4800 Server Options",
                                     "dialog 17000 TCP/IP Options", "dialog 17000 TCP/IP Options",
                                     "dialog 8200 Configuration"}));
  // Neither the UPS nor the migration option calls for a reminder, so pressing OK there must close
  // the dialog without a message and the script has no answer for one.
  EXPECT_EQ(Transcript().find("message information ok \"Server Options\""), std::string::npos)
      << "no part that needs a reminder was chosen";
}

TEST_F(ProductSelectionRunTest, OkWithoutAMainProductWarnsAndCancelStaysInTheSelection) {
  // After the Cancel the script continues with a check in the same dialog, which works only if the
  // selection stayed open. With TCP/IP chosen again the second OK passes without a warning.
  std::string script = std::string("dialog 8100\n") +
                       "check 8101 off\ncheck 8106 off\ncheck 8103 off\nanswer ok \"web browser\"\n"
                       "press 1\nanswer cancel \"None of the network products is chosen.\"\n"
                       "check 8106 on\n"
                       "press 1\n" +
                       kToTheEnd;
  ASSERT_EQ(RunProgram(script), 0) << Output() << Transcript();
  // The books are missing along with the server, since they come with it; FIRSTFAILURE is listed
  // although no step chose it.
  EXPECT_NE(Configuration().find(ProductLines("TCPIP FIRSTFAILURE ", "TCPIP FIRSTFAILURE TRANSPORT BASESYSTEM ",
                                              "TCPIP:35000000 C FIRSTFAILURE:1 C ")),
            std::string::npos)
      << Configuration();
  EXPECT_TRUE(InOrder(Transcript(), {"message warning okcancel \"No Product Chosen\" \"None of the network products "
                                     "is chosen. Only the products already installed stay as they are.\\n\\n   "
                                     "Select OK to go on all the same, or Cancel to choose products.\\n\\n\"",
                                     "answer cancel", "dialog 8200 Configuration"}));
}

TEST_F(ProductSelectionRunTest, GoingOnWithoutAnyMainProductLeavesOnlyTheOthers) {
  // Differs from the run before only in answering the warning with OK, which goes straight on to
  // the configuration window.
  std::string script = std::string("dialog 8100\n") +
                       "check 8101 off\ncheck 8106 off\ncheck 8103 off\nanswer ok \"web browser\"\n"
                       "press 1\nanswer ok \"None of the network products is chosen.\"\n" +
                       kToTheEnd;
  ASSERT_EQ(RunProgram(script), 0) << Output() << Transcript();
  const std::string configuration = Configuration();
  // Even with nothing chosen the lines are written, with FIRSTFAILURE as the only entry besides
  // the two names in Previous_Products.
  EXPECT_NE(
      configuration.find(ProductLines("FIRSTFAILURE ", "FIRSTFAILURE TRANSPORT BASESYSTEM ", "FIRSTFAILURE:1 C ")),
      std::string::npos)
      << configuration;
  EXPECT_FALSE(HasSection(configuration, "QD (QDSERVER)")) << configuration;
}

// The boot drive keeps 16,000,000 bytes for the run, so C: has room for the browser only and
// D: for the server with one of its remote IPL kinds; TCP/IP fits nowhere.
TEST_F(ProductSelectionRunTest, AProductOrOptionNoDriveHasRoomForIsRefusedAndNothingIsReservedTwiceOrLost) {
  // Of the 30000000 free bytes 14000000 remain after the boot drive's 16000000. The browser's
  // 11916380 fit, the server's 16000000 do not.
  SetDriveLine('C', "local, QAPL, c, 2000000000, 30000000");
  // The server leaves 24000000 of the 40000000, too little for TCP/IP's 35000000. The first remote
  // IPL kind takes 10000000 more, and the 14000000 then left at most are not enough for the
  // second.
  SetDriveLine('D', "local, FAT, d, 1000000000, 40000000");
  // The first answer stands before "dialog 8100" because the message about TCP/IP comes up before
  // the selection is shown. The shared ending cannot be used here, as two more messages appear
  // between the press in window 8200 and the final confirmation.
  std::string script = std::string("answer ok \"TCP/IP Services\"\n") +
                       "dialog 8100\n"
                       "press 8124\ndialog 4800\n"
                       "check 4806 on\n"
                       "check 4805 on\nanswer ok \"Remote IPL for MUR workstations\"\n"
                       "press 1\nanswer ok \"Remote IPL is set up after the installation\"\n"
                       "press 1\n"
                       // OK in the configuration window: the remote IPL drives page tells
                       // that neither of its drives has the room.
                       "dialog 8200\npress 1\n"
                       "answer ok \"C:\\ZOVLAN\\RPL needs more room\"\n"
                       "answer ok \"C:\\ZOVLAN\\RPLUSER needs more room\"\n"
                       "answer ok \"The configuration is complete.\"\n"
                       "answer ok \"NetBIOS resources\"\nanswer ok\n";
  ASSERT_EQ(RunProgram(script), 0) << Output() << Transcript();
  const std::string configuration = Configuration();
  // The server's books take the room that is left on D:.
  EXPECT_NE(configuration.find(ProductLines("QDSERVER WEBBROWSER BOOKS FIRSTFAILURE ",
                                            "QDSERVER WEBBROWSER BOOKS FIRSTFAILURE TRANSPORT BASESYSTEM ",
                                            "QDSERVER:26000000 D WEBBROWSER:11916380 C BOOKS:10000000 D "
                                            "FIRSTFAILURE:1 C ")),
            std::string::npos)
      << configuration;
  // The server's entry above shows the same outcome in bytes: 26000000 is its 16000000 plus
  // 10000000 for the one kind that was accepted. The refused kind adds nothing and its key stays
  // 0.
  EXPECT_NE(configuration.find("\nQD_InstallMURRemoteIPL=0\nQD_InstallDOSRemoteIPL=1\n"), std::string::npos)
      << configuration;
  EXPECT_FALSE(HasSection(configuration, "TCPIP (TCPIP)")) << configuration;
  // Backslashes are doubled twice: once for C++ and once because the transcript escapes them
  // itself.
  EXPECT_TRUE(InOrder(Transcript(), {"message information ok \"\" \"No drive has enough free disk space for TCP/IP "
                                     "Services without already holding TCPIP\\\\BIN.\"",
                                     "answer ok", "dialog 8100 Products to Install", "dialog 4800 Server Options",
                                     "message information ok \"\" \"There is not enough free disk space on any drive "
                                     "for Remote IPL for MUR workstations.\"",
                                     "answer ok", "dialog 8200 Configuration"}));
}

TEST_F(ProductSelectionRunTest, AProductMovedWithItsDriveListGoesToThatDriveAndStaysThereAfterBack) {
  // The drive is changed in the configuration window, and 2 then leads back to the selection.
  // Pressing OK there once more must not place the products anew, or the server would lose the
  // drive just picked.
  std::string script = std::string("dialog 8100\npress 1\n") +
                       "dialog 8200\nselect 8202 \"Server identity\"\nselect 8310 \"D\"\n"
                       "press 2\n"  // back to the products, which keep their drives
                       "dialog 8100\npress 1\n" +
                       kToTheEnd;
  ASSERT_EQ(RunProgram(script), 0) << Output() << Transcript();
  const std::string configuration = Configuration();
  // Only the server moves to D:, the others keep C:. The search stops after the browser because
  // the remaining entries do not matter here.
  EXPECT_NE(configuration.find("\nDELTASIZE=QDSERVER:16000000 D TCPIP:35000000 C WEBBROWSER:11916380 C "),
            std::string::npos)
      << configuration;
  EXPECT_NE(configuration.find("\nQD_Drive=D:\n"), std::string::npos) << configuration;
  // Both windows are named twice, for the way there, back and there again.
  EXPECT_TRUE(InOrder(Transcript(), {"dialog 8100 Products to Install", "dialog 8200 Configuration",
                                     "dialog 8100 Products to Install", "dialog 8200 Configuration"}));
}

}  // namespace
