// Whole runs of the built program on the sample machine that edit its adapters and
// protocols on the adapter and protocol page, checked in the transport section of
// VELMORAD.CFG.
#include <gtest/gtest.h>

#include <string>

#include "support/sample_run.h"
#include "ui/adapters/sample_page_steps.h"

namespace {

// The heading every run of the sample writes: the tuning changed values, and the installed
// PROTOCOL.INI was read whole.
const char kHead[] =
    "\n\n; KELT Section\n"
    "\nKZTune=1"
    "\nReWriteProtocol=0"
    "\n\nKELT = {";

// The blocks of the sample's protocols, bound to the adapter of that section.
std::string LanddBlock(const std::string& adapter) {
  return "\n\n   PROTOCOL_SECTION = ("
         "\n      NIF = LANDD.NIF"
         "\n      SECTION_NAME = LANDD_nif"
         "\n      DriverName=LANDD$"
         "\n      ETHERAND_TYPE=\"I\""
         "\n      SYSTEM_KEY=0x0"
         "\n      OPEN_OPTIONS=0x2000"
         "\n      TRACE=0x0"
         "\n      LINKS=8"
         "\n      MAX_SAPS=3"
         "\n      MAX_G_SAPS=0"
         "\n      USERDATA=0"
         "\n      Bindings=" + adapter +
         "\n   )";
}

// NetBEUI on one adapter, its resources as the tuning fits them for one binding.
std::string NetbeuiBlock(const std::string& adapter) {
  return "\n\n   PROTOCOL_SECTION = ("
         "\n      NIF = NETBEUI.NIF"
         "\n      SECTION_NAME = NETBEUI_nif"
         "\n      DriverName=netbeui$"
         "\n      SESSIONS=254"
         "\n      NCBS=254"
         "\n      NAMES=42"
         "\n      SELECTORS=15"
         "\n      PACKETS=264"
         "\n      DATAGRAMPACKETS=2"
         "\n      LOOPPACKETS=8"
         "\n      Bindings=" + adapter +
         "\n   )";
}

// The TCP/IP protocol that the page binds on the first adapter for the TCP/IP product.
std::string TcpipBlock(const std::string& adapter) {
  return "\n\n   PROTOCOL_SECTION = ("
         "\n      NIF = TCPIP.NIF"
         "\n      SECTION_NAME = TCPIP_nif"
         "\n      DriverName=TCPIP$"
         "\n      Bindings=" + adapter +
         "\n   )";
}

const char kNetbiosOnAdapter0[] =
    "\n\n   NETBIOS_SECTION = ("
    "\n      SECTION_NAME = NETBIOS"
    "\n      DRIVER_NAME = NETBIOS$"
    "\n      ADAPTER0 = netbeui$,0"
    "\n   )";

const char kEthlanAdapter[] =
    "\n\n   ADAPTER_SECTION =  ("
    "\n      NIF = ETHLAN.NIF"
    "\n      SECTION_NAME = ETHLAN_nif"
    "\n      ADAPTERCARDTYPE = Ethernet"
    "\n      DriverName=ETHLAN$"
    "\n      IOADDRESS=0x300"
    "\n      INTERRUPT=10"
    "\n   )";

class AdapterSampleRunTest : public SampleRunTest {
 protected:
  std::string RunAndTakeTransport(const std::string& steps) {
    int code = RunProgram(std::string(kToTheAdapterPage) + steps + kFinish);
    EXPECT_EQ(code, 0) << Output() << Transcript();
    return TransportSection(Configuration());
  }
  static std::string TransportSection(const std::string& configuration) {
    std::size_t start = configuration.find("\n\n; KELT Section\n");
    return start == std::string::npos ? configuration : configuration.substr(start);
  }
};

TEST_F(AdapterSampleRunTest, RemovingIeeeFromTheFirstAdapterDeletesItsSection) {
  std::string transport = RunAndTakeTransport(
      "select 9502 \"0 - IEEE 802.2 Protocol\"\n"
      "press 9505\n"
      "answer yes\n");
  EXPECT_EQ(transport, kHead + NetbeuiBlock("ETHLAN_nif") + TcpipBlock("ETHLAN_nif") +
                           "\n\n   PROTOCOL_SECTION = ("
                           "\n      NIF = "
                           "\n      SECTION_NAME = LANDD_NIF"
                           "\n   delete_section"
                           "\n   )" +
                           kNetbiosOnAdapter0 + kEthlanAdapter + "\n}");
}

TEST_F(AdapterSampleRunTest, ChangingTheFirstAdaptersDriverGivesItTheNewDriversSection) {
  std::string transport = RunAndTakeTransport(
      "select 9502 \"Ethernet LAN Adapter\"\n"
      "press 9503\n"
      "dialog 4100\n"
      "select 4107 \"Fast Ethernet PCI Adapter\"\n"
      "press 1\n");
  // The protocols stay, bound to the adapter's new section; the old one is deleted.
  EXPECT_EQ(transport, kHead + LanddBlock("FASTETH_nif") + NetbeuiBlock("FASTETH_nif") + TcpipBlock("FASTETH_nif") +
                           kNetbiosOnAdapter0 +
                           "\n\n   ADAPTER_SECTION =  ("
                           "\n      NIF = FASTETH.NIF"
                           "\n      SECTION_NAME = FASTETH_nif"
                           "\n      ADAPTERCARDTYPE = Ethernet"
                           "\n      DriverName=FASTETH$"
                           "\n      DUPLEX=\"AUTO\""
                           "\n      MAXTRANSMITS=16"
                           "\n   )"
                           "\n\n   ADAPTER_SECTION =  ("
                           "\n      SECTION_NAME = ETHLAN_NIF"
                           "\n      delete_section"
                           "\n   )"
                           "\n}");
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
  EXPECT_EQ(transport, kHead + LanddBlock("ETHLAN_nif") +
                           "\n\n   PROTOCOL_SECTION = ("
                           "\n      NIF = NETBEUI.NIF"
                           "\n      SECTION_NAME = NETBEUI_nif"
                           "\n      DriverName=netbeui$"
                           "\n      SESSIONS=254,254"
                           "\n      NCBS=219,219"
                           "\n      NAMES=42,42"
                           "\n      SELECTORS=15,15"
                           "\n      PACKETS=285,285"
                           "\n      DATAGRAMPACKETS=2,2"
                           "\n      LOOPPACKETS=8,8"
                           "\n      Bindings=ETHLAN_nif,ETHLAN_nif2"
                           "\n   )" +
                           TcpipBlock("ETHLAN_nif") +
                           "\n\n   NETBIOS_SECTION = ("
                           "\n      SECTION_NAME = NETBIOS"
                           "\n      DRIVER_NAME = NETBIOS$"
                           "\n      ADAPTER0 = netbeui$,0"
                           "\n      ADAPTER1 = netbeui$,1"
                           "\n   )" +
                           kEthlanAdapter +
                           "\n\n   ADAPTER_SECTION =  ("
                           "\n      NIF = ETHLAN.NIF"
                           "\n      SECTION_NAME = ETHLAN_nif2"
                           "\n      ADAPTERCARDTYPE = Ethernet"
                           "\n      DriverName=ETHLAN2$"
                           "\n      IOADDRESS=0x300"
                           "\n      INTERRUPT=10"
                           "\n   )"
                           "\n}");
}

}  // namespace
