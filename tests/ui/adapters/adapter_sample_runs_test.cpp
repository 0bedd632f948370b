// Whole runs of the built program on the sample machine that edit its adapters and
// protocols on the adapter and protocol page, checked in the transport section of
// VELMORAD.CFG.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/sample_run.h"
#include "support/transport_section_text.h"
#include "ui/adapters/sample_page_steps.h"

namespace {

using namespace transport_text;

// The blocks of the sample's protocols, bound to the adapter of that section.
std::string LanddBlock(const std::string& adapter) {
  return ProtocolBlock("LANDD.NIF", "LANDD_nif",
                       {"DriverName=LANDD$", "ETHERAND_TYPE=\"I\"", "SYSTEM_KEY=0x0", "OPEN_OPTIONS=0x2000",
                        "TRACE=0x0", "LINKS=8", "MAX_SAPS=3", "MAX_G_SAPS=0", "USERDATA=0", "Bindings=" + adapter});
}

// NetBEUI on one adapter, its resources as the tuning fits them for one binding.
std::string NetbeuiBlock(const std::string& adapter) {
  return ProtocolBlock("NETBEUI.NIF", "NETBEUI_nif",
                       {"DriverName=netbeui$", "SESSIONS=254", "NCBS=254", "NAMES=42", "SELECTORS=15", "PACKETS=264",
                        "DATAGRAMPACKETS=2", "LOOPPACKETS=8", "Bindings=" + adapter});
}

// The TCP/IP protocol that the page binds on the first adapter for the TCP/IP product.
std::string TcpipBlock(const std::string& adapter) {
  return ProtocolBlock("TCPIP.NIF", "TCPIP_nif", {"DriverName=TCPIP$", "Bindings=" + adapter});
}

// The sample's adapter, in the section of that name with that driver name.
std::string EthlanBlock(const std::string& sectionName, const std::string& driverName) {
  return AdapterBlock("ETHLAN.NIF", sectionName, "Ethernet",
                      {"DriverName=" + driverName, "IOADDRESS=0x300", "INTERRUPT=10"});
}

// Every run of the sample writes its sections with this heading: the tuning changed
// values, and the installed PROTOCOL.INI was read whole.
std::string SampleSection(const std::vector<std::string>& blocks) { return Section(1, 0, blocks); }

class AdapterSampleRunTest : public SampleRunTest {
 protected:
  std::string RunAndTakeTransport(const std::string& steps) {
    int code = RunProgram(std::string(kToTheAdapterPage) + steps + kFinish);
    EXPECT_EQ(code, 0) << Output() << Transcript();
    return SectionOf(Configuration());
  }
};

TEST_F(AdapterSampleRunTest, RemovingIeeeFromTheFirstAdapterDeletesItsSection) {
  std::string transport = RunAndTakeTransport(
      "select 9502 \"0 - IEEE 802.2 Protocol\"\n"
      "press 9505\n"
      "answer yes\n");
  EXPECT_EQ(transport, SampleSection({NetbeuiBlock("ETHLAN_nif"), TcpipBlock("ETHLAN_nif"),
                                      DeletedProtocolBlock("LANDD_NIF"), NetbiosBlock({"ADAPTER0 = netbeui$,0"}),
                                      EthlanBlock("ETHLAN_nif", "ETHLAN$")}));
}

TEST_F(AdapterSampleRunTest, ChangingTheFirstAdaptersDriverGivesItTheNewDriversSection) {
  std::string transport = RunAndTakeTransport(
      "select 9502 \"Ethernet LAN Adapter\"\n"
      "press 9503\n"
      "dialog 4100\n"
      "select 4107 \"Fast Ethernet PCI Adapter\"\n"
      "press 1\n");
  // The protocols stay, bound to the adapter's new section; the old one is deleted.
  EXPECT_EQ(transport,
            SampleSection({LanddBlock("FASTETH_nif"), NetbeuiBlock("FASTETH_nif"), TcpipBlock("FASTETH_nif"),
                           NetbiosBlock({"ADAPTER0 = netbeui$,0"}),
                           AdapterBlock("FASTETH.NIF", "FASTETH_nif", "Ethernet",
                                        {"DriverName=FASTETH$", "DUPLEX=\"AUTO\"", "MAXTRANSMITS=16"}),
                           DeletedAdapterBlock("ETHLAN_NIF")}));
}

TEST_F(AdapterSampleRunTest, ASecondAdapterWithNetbeuiGetsASectionOfItsOwn) {
  std::string transport = RunAndTakeTransport(
      "select 9502 \"Ethernet LAN Adapter\"\n"
      "press 9508\n"
      "dialog 4100\n"
      "select 4107 \"Ethernet LAN Adapter\"\n"
      "press 1\n"
      "select 9502 4\n"
      "press 9507\n"
      "dialog 9800\n"
      "select 9809 \"NetBIOS Protocol (NetBEUI)\"\n"
      "press 1\n");
  // A second adapter of the same driver: its section and driver name are numbered, and
  // NetBEUI goes to its own logical adapter number; the tuning shares the resources out.
  EXPECT_EQ(transport,
            SampleSection({LanddBlock("ETHLAN_nif"),
                           ProtocolBlock("NETBEUI.NIF", "NETBEUI_nif",
                                         {"DriverName=netbeui$", "SESSIONS=254,254", "NCBS=219,219", "NAMES=42,42",
                                          "SELECTORS=15,15", "PACKETS=285,285", "DATAGRAMPACKETS=2,2",
                                          "LOOPPACKETS=8,8", "Bindings=ETHLAN_nif,ETHLAN_nif2"}),
                           TcpipBlock("ETHLAN_nif"), NetbiosBlock({"ADAPTER0 = netbeui$,0", "ADAPTER1 = netbeui$,1"}),
                           EthlanBlock("ETHLAN_nif", "ETHLAN$"), EthlanBlock("ETHLAN_nif2", "ETHLAN2$")}));
}

}  // namespace
