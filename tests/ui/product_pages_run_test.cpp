// Whole runs on copies of the sample machine through the product pages of the configuration
// window: what a person types, checks and chooses on each page is what VELMORAD.CFG says,
// a refused value keeps the window on its page with the page's message, and the reminders
// come on every leave.
#include <gtest/gtest.h>

#include <string>

#include "support/sample_run.h"

namespace {

using sample_run::InOrder;

// A field emptied key by key and typed anew, as a person does it.
std::string Retype(int id, const std::string& text) {
  // The key steps name no field, so the empty type step comes first to bring them to the right
  // one. Sixteen presses clear the longest text replaced here, the 13 characters of 1921.168.10.5;
  // a longer text would keep its beginning in front of the new one.
  std::string steps = "type " + std::to_string(id) + " \"\"\n";
  for (int i = 0; i < 16; ++i) steps += "key backspace\n";
  return steps + "type " + std::to_string(id) + " " + text + "\n";
}

// Turning to a page also leaves the one shown before, so a reminder of the old page comes after
// this step and its answer has to follow it in the script.
std::string Turn(const std::string& page) { return "select 8202 \"" + page + "\"\n"; }

// OK on the configuration window, its confirmation, the NetBIOS tuning and the final message.
const char kFinish[] =
    "press 1\nanswer ok \"The configuration is complete.\"\nanswer ok \"NetBIOS resources\"\nanswer ok\n";

// The section of VELMORAD.CFG with this header, up to the next one.
std::string Section(const std::string& configuration, const std::string& header) {
  const std::string start = "\n\n; " + header + " Section\n";
  std::size_t at = configuration.find(start);
  // The text returned for a missing section cannot match an expected one and names the header in
  // the failure report.
  if (at == std::string::npos) return "(no section " + header + ")";
  // The search starts behind the section's own header, which would otherwise be found at once. The
  // cut falls before the blank line of the next header, so the result starts with its own two line
  // breaks but has none of its neighbour's. The last section runs to the end of the text.
  std::size_t end = configuration.find("\n\n; ", at + start.size());
  return configuration.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

class ProductPagesRunTest : public SampleRunTest {};

TEST_F(ProductPagesRunTest, EveryPageOfTheServerTcpipAgentAndBrowserReachesItsSection) {
  // The first dialog selects what to install, and the configuration window then has the pages for
  // it. Text, check boxes and F1 act on the page shown, so each group of steps follows its own
  // Turn. The final turn back to Alerts leaves the pages filled in before it, so their values are
  // stored by the time kFinish presses OK.
  const std::string script =
      std::string("dialog 8100\ncheck 8104 on\ncheck 8107 on\n") +
      "press 8124\ndialog 4800\ncheck 4807 on\npress 1\npress 1\n"
      "dialog 8200\n" +
      Turn("Server identity") + Retype(8312, "srv12345") + Turn("Alerts") +
      // A visit without a change: the ID still follows the server name.
      Turn("Server identity") + Retype(8312, "srv67890") +
      Turn("Server components") + "check 9212 off\ncheck 9211 on\ncheck 9219 on\n" +
      Turn("Serial ports") + "check 10105 on\n" +
      Turn("TCP/IP settings") +
      "type 9007 192.168.10.5\ntype 9009 255.255.255.0\ntype 9011 192.168.10.1\n"
      "type 9013 vqserver\ntype 9015 example.org\ntype 9017 192.168.10.2\nkey f1\n" +
      Turn("PEZ agent") + Retype(9110, "8080") + Retype(9111, "00443") + "type 9112 -q\n" +
      Turn("Web browser") + "check 11807 off\n" +
      Turn("LDAP directory") +
      Turn("Alerts") + "check 10001 on\ncheck 10003 on\n" + kFinish;
  ASSERT_EQ(RunProgram(script), 0) << Output() << Transcript();
  const std::string configuration = Configuration();
  EXPECT_EQ(Section(configuration, "TCPIP (TCPIP)"),
            "\n\n; TCPIP (TCPIP) Section\n\nTCPIP_Drive=C:\nTCP_DHCP_DDNS_Server=0\nTCP_NFS=0\nTCP_VPN=0"
            "\nTCPIP_IPAddress=192.168.10.5\nTCPIP_SubNetMask=255.255.255.0\nTCPIP_Router=192.168.10.1"
            "\nTCPIP_Hostname=vqserver\nTCPIP_DomName=example.org\nTCPIP_NameServer=192.168.10.2");
  // The ID is the digits of the server name, filled up with zeros to eight places: SRV67890 gives
  // 00067890. Had the visit to the Alerts page fixed the ID, it would still be 00012345 from the
  // first name.
  EXPECT_EQ(Section(configuration, "FIRSTFAILURE"),
            "\n\n; FIRSTFAILURE Section\n\nYARB_DisplayMsg=ON\nYARB_RouteAlerts=QUIMBLE\nYARB_WorkstationID=00067890");
  // The local port was typed as 00443 and is written without its leading zeros.
  EXPECT_NE(Section(configuration, "PEZ (MGMTAGENT)").find("\nPEZ_GPort=8080\nPEZ_LPort=443\nPEZ_Options=-q"),
            std::string::npos)
      << configuration;
  const std::string server = Section(configuration, "QD (QDSERVER)");
  EXPECT_NE(server.find("\nQD_Name=SRV67890\n"), std::string::npos) << server;
  EXPECT_NE(server.find("\nQD_AutoStart=QDSERVER ALERTER NETLOGON YARB UPS TIMESOURCE \n"), std::string::npos)
      << server;
  EXPECT_NE(server.find("\nQD_InstallUPS=1\nUPS_ComPort=COM2"), std::string::npos) << server;
  EXPECT_NE(configuration.find("\nNetscape_NSCONVERTQL=1\nNetscape_NSASSOCIATEHTML=0"), std::string::npos)
      << configuration;
  EXPECT_NE(configuration.find("\nLDAP_Drive=C:\n"), std::string::npos) << configuration;
  EXPECT_NE(Transcript().find("help 6066 TCP/IP Settings\n"), std::string::npos) << Transcript();
  // Both searches give the place of the first match, so they agree only when the first message of
  // the whole run is the question asked on OK. A refusal or reminder on an earlier page would come
  // first and make them differ.
  EXPECT_EQ(Transcript().find("message "), Transcript().find("message question okcancel \"Configuration\""))
      << "no page had anything to refuse or remind of before OK\n"
      << Transcript();
}

// The reminders of the TCP/IP and remote-access pages, on every leave.
const char kTcpipReminder[] =
    "answer ok \"This server gets no TCP/IP address now. TCP/IP will not work until an address is set up after the "
    "installation.\"\n";
const char kModemReminder[] = "answer ok \"Remote access has no modem to take calls on.\"\n";

TEST_F(ProductPagesRunTest, RemoteAccessTheRemindersAndAWorkstationIdTypedByHand) {
  // An answer follows the Turn that caused its message. The TCP/IP page is left twice without an
  // address and reminds twice. The remote access page is left twice without a modem and reminds
  // twice; on its third visit a port and a modem are chosen, so the turn to Alerts needs no
  // answer. The ID 777 is typed before the server name, so that the later name has a chance to
  // overwrite it.
  const std::string script =
      std::string("dialog 8100\ncheck 8105 on\npress 1\ndialog 8200\n") +
      Turn("Alerts") + Retype(10005, "777") +
      Turn("Server identity") + Retype(8312, "srv55555") +
      Turn("TCP/IP settings") + Turn("Remote access") + kTcpipReminder +
      "check 12013 on\nselect 12018 1\n" + Turn("TCP/IP settings") + kModemReminder +
      Turn("Remote access") + kTcpipReminder +
      Turn("Administrator") + kModemReminder + "type 8411 secret1\ntype 8412 secret1\n" +
      Turn("Remote access") + "check 12012 on\nselect 12003 \"COM2\"\n"
      "select 12008 \"Halden ISDN Terminal Adapter\"\nselect 12018 \"Ethernet (802.3)\"\n" +
      Turn("Alerts") + kFinish;
  ASSERT_EQ(RunProgram(script), 0) << Output() << Transcript();
  const std::string configuration = Configuration();
  // The modem is chosen by its full name on the page, but the section holds its short key,
  // HALDISDN.
  EXPECT_NE(Section(configuration, "PPP (PPPSERVER)").find("\nPPP_Ethernet=1\nPPP_ComPort=COM2\nPPP_Modem=HALDISDN"),
            std::string::npos)
      << configuration;
  EXPECT_NE(configuration.find("\nQD_Name=SRV55555\n"), std::string::npos) << configuration;
  EXPECT_NE(configuration.find("\nYARB_WorkstationID=777"), std::string::npos) << "the ID typed stays" << configuration;
  // The reminder does not stop the run: the address and mask are written as empty entries.
  EXPECT_NE(configuration.find("\nTCPIP_IPAddress=\nTCPIP_SubNetMask=\n"), std::string::npos) << configuration;
}

// Each refusal names what is wrong; the window stays on the page, where the next value is typed.
TEST_F(ProductPagesRunTest, EachRefusedValueKeepsTheWindowOnItsPageWithItsMessage) {
  // Bad values may be left behind while turning pages; the refusals come on OK, one at a time. The
  // first press is made on Alerts with both 1921.168.10.5 and 12a entered, and the TCP/IP page is
  // told first. The next Retype has no Turn before it, so it works only if the refusal has brought
  // that page to the front. Later the ID's refusal brings back Alerts in the same way. Each value
  // is corrected before the next press, which lets the following error appear.
  const std::string script =
      std::string("dialog 8100\ncheck 8107 on\npress 1\ndialog 8200\n") +
      Turn("TCP/IP settings") + "type 9007 1921.168.10.5\ntype 9009 255.255.255.0\n" +
      Turn("Alerts") + Retype(10005, "12a") +
      "press 1\nanswer ok \"four numbers of one to three digits\"\n" + Retype(9007, "192.168.10.5") +
      Retype(9009, "255..255.0") + "press 1\nanswer ok \"four numbers of one to three digits\"\n" +
      Retype(9009, "255.255.255.0") + "type 9013 my/server\n" +
      "press 1\nanswer ok \"A host name cannot contain\"\n" + Retype(9013, "myserver") +
      "press 1\nanswer ok \"only the digits 0 to 9\"\n" + Retype(10005, "1234") +
      Turn("PEZ agent") + Retype(9110, "65536") +
      "press 1\nanswer ok \"A port is a number from 0 to 65535.\"\n" + Retype(9110, "65535") + kFinish;
  ASSERT_EQ(RunProgram(script), 0) << Output() << Transcript();
  // The address and the mask are refused with the same words, so their titles alone tell which
  // field was meant.
  EXPECT_TRUE(InOrder(Transcript(),
                      {"message information ok \"IP Address\" \"The address is missing or not valid: it must be four "
                       "numbers of one to three digits, separated by periods.\"",
                       "message information ok \"Subnet Mask\" \"The address is missing or not valid: it must be four "
                       "numbers of one to three digits, separated by periods.\"",
                       "message information ok \"Host Name\" \"A host name cannot contain any of the characters \\\" / "
                       "\\\\ [ ] ; | < > + = , ? *\"",
                       "message information ok \"\" \"The workstation ID can hold only the digits 0 to 9.\"",
                       "message information ok \"\" \"A port is a number from 0 to 65535.\""}));
  const std::string configuration = Configuration();
  // The router was left empty and is accepted so, unlike the malformed address and mask.
  EXPECT_NE(configuration.find("\nTCPIP_IPAddress=192.168.10.5\nTCPIP_SubNetMask=255.255.255.0\nTCPIP_Router=\n"
                               "TCPIP_Hostname=myserver\n"),
            std::string::npos)
      << configuration;
  EXPECT_NE(configuration.find("\nYARB_WorkstationID=1234"), std::string::npos) << configuration;
  EXPECT_NE(configuration.find("\nPEZ_GPort=65535\nPEZ_LPort=9494\n"), std::string::npos) << configuration;
}

// DHCP gives the address: the fields are locked, and only the two flags are written.
TEST_F(ProductPagesRunTest, AnAddressFromDhcpWritesTheFlagsAlone) {
  // Both boxes are checked while the address fields are still empty, so nothing typed earlier
  // could find its way into the section.
  const std::string script = std::string("dialog 8100\npress 1\ndialog 8200\n") + Turn("TCP/IP settings") +
                             "check 9020 on\ncheck 9021 on\n" + Turn("Alerts") + kFinish;
  ASSERT_EQ(RunProgram(script), 0) << Output() << Transcript();
  // The whole section is compared, not searched, because the point is what it lacks: without DHCP
  // an empty address is still written as an empty entry, while here the address, mask, router and
  // name entries are gone.
  EXPECT_EQ(Section(Configuration(), "TCPIP (TCPIP)"),
            "\n\n; TCPIP (TCPIP) Section\n\nTCPIP_Drive=C:\nTCP_DHCP_DDNS_Server=0\nTCP_NFS=0\nTCP_VPN=0"
            "\nTCPIP_DDNS=1\nTCPIP_DHCP=1");
  EXPECT_EQ(Transcript().find("This server gets no TCP/IP address now."), std::string::npos)
      << "DHCP needs no reminder\n"
      << Transcript();
}

// Remote IPL for both workstation kinds: IEEE 802.2 bound to a second adapter makes its
// logical adapter available on the remote IPL page, checked; the user keeps only that one,
// chooses the DOS kind and a drive, and the server section says so.
TEST_F(ProductPagesRunTest, TheRemoteIplPagesChoicesReachTheServerSection) {
  // The order matters: the second adapter has to be added before it can be selected in the list,
  // and selected before the protocol dialog binds IEEE 802.2 to it. The remote IPL page comes
  // after that, when there is a logical adapter to offer. The message about the network files is
  // answered after the turn that leaves that page.
  const std::string script =
      std::string("dialog 8100\npress 8124\ndialog 4800\ncheck 4805 on\ncheck 4806 on\npress 1\n"
                  "answer ok \"Remote IPL is set up after the installation\"\npress 1\ndialog 8200\n") +
      Turn("Adapters and protocols") +
      "press 9508\ndialog 4100\nselect 4107 \"Token-Ring LAN Adapter\"\npress 1\n"
      "select 9502 \"Token-Ring LAN Adapter\"\npress 9507\ndialog 9800\nselect 9809 \"IEEE 802.2 Protocol\"\npress 1\n" +
      Turn("Remote IPL") + "check 9402 on\ncheck 9404 off\n" + Turn("Remote IPL drives") +
      "answer ok \"The remote IPL network files are copied\"\nselect 11711 \"D\"\n" + kFinish;
  ASSERT_EQ(RunProgram(script), 0) << Output() << Transcript();
  const std::string server = Section(Configuration(), "QD (QDSERVER)");
  // The server itself keeps the first logical adapter, net1; the one made for remote IPL appears
  // as net2 in RIPL_Adapters below.
  EXPECT_NE(server.find("\nQD_Adapters=net1 \n"), std::string::npos) << server;
  // The remote IPL entries are the last of the section, and Section cuts before the next header,
  // so the end can be compared exactly. The adapter list keeps a blank after its last name. D: was
  // chosen for one drive alone; the user drive stays on C:.
  EXPECT_TRUE(server.ends_with("\nQD_InstallMURRemoteIPL=1\nQD_InstallDOSRemoteIPL=1\nRIPL_RiplDrive=D:"
                               "\nRIPL_UserDrive=C:\nRIPL_InstMURNet=0\nRIPL_InstDOSNet=1\nRIPL_Adapters=net2 "))
      << server;
  EXPECT_EQ(Transcript().find("needs more room"), std::string::npos) << "both drives have room\n" << Transcript();
}

}  // namespace
