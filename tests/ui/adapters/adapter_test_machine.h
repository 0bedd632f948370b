/*
 * Builds the simulated machine on which adapter and protocol tests run. FreshInstallTest writes
 * the drives and NIF files first, then publishes a configuration object and connects its binding
 * model; PageTest adds a test driver and a frame window on top. Tests fill that one model through
 * Adapter and Bind and read it back through Bindings, so what a dialog changed in between shows up
 * as short strings. Tear-down runs in the opposite order, the window going before the
 * configuration.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config_object.h"
#include "core/transport_source.h"
#include "network/binding_model.h"
#include "support/binding_test_environment.h"
#include "network/nif_catalogue.h"
#include "network/nif_text_buffer.h"
#include "platform/frame_window.h"
#include "platform/message_box.h"
#include "platform/test_driver.h"
#include "platform/window_system.h"
#include "products/kelt_product.h"
#include "support/product_machine.h"
#include "ui/background_window.h"

// A fresh install (no transport) whose adapter and protocol NIF files lie on the CD E:,
// with a roomy product drive D: and the configuration object's binding model reading the
// NIF files from the CD.
namespace adapter_test {

inline const char kAbcNif[] =
    "[ABC]\nTitle = \"ABC Ethernet Adapter\"\nDriverName = ABC$\n[FILE]\nName = ABC.MUR\n"
    "[INTERRUPT]\ndisplay = \"Interrupt\"\ntype = decimal\ndefault = 3\n";
inline const char kXyzNif[] = "[XYZ]\nTitle = \"XYZ Token-Ring Adapter\"\nDriverName = XYZ$\n";
inline const char kNetbeuiNif[] =
    "[NETBEUI]\nTitle = \"NetBEUI Protocol\"\nDriverName = NETBEUI$\n[FILE]\nName = NETBIOS.MUR\n";
inline const char kTcpbeuiNif[] =
    "[TCPBEUI]\nTitle = \"NetBIOS over TCP/IP\"\nDriverName = TCPBEUI$\n[FILE]\nName = NETBIOS.MUR\n";
inline const char kIpxnbNif[] =
    "[IPXNB]\nTitle = \"NetBIOS over IPX\"\nDriverName = IPXNB$\n[FILE]\nName = NETBIOS.MUR\n";
inline const char kTcpipNif[] = "[TCPIP]\nTitle = \"TCP/IP Protocol\"\nDriverName = TCPIP$\n[FILE]\nName = TCPIP.MUR\n";
inline const char kLanddNif[] = "[LANDD]\nTitle = \"IEEE 802.2 Protocol\"\nDriverName = LANDD$\n[FILE]\nName = LANDD.MUR\n";
inline const char kOdi2ndiNif[] = "[ODI2NDI]\nTitle = \"IPX over ODI\"\nDriverName = ODI2NDI$\n";

class FreshInstallTest : public ProductTest {
 public:
  void SetUp() override {
    ProductTest::SetUp();
    machine.AddDrive('D', "QAPL", true, kTotal, 1500000000);
    machine.AddDrive('E', "CDFS");
    machine.WriteFile("E:\\INFO\\VQ", "");
    WriteNif("MACS\\ABC.NIF", kAbcNif);
    WriteNif("MACS\\XYZ.NIF", kXyzNif);
    WriteNif("PROTOCOL\\NETBEUI.NIF", kNetbeuiNif);
    WriteNif("PROTOCOL\\TCPBEUI.NIF", kTcpbeuiNif);
    WriteNif("PROTOCOL\\IPXNB.NIF", kIpxnbNif);
    WriteNif("PROTOCOL\\TCPIP.NIF", kTcpipNif);
    WriteNif("PROTOCOL\\LANDD.NIF", kLanddNif);
    WriteNif("PROTOCOL\\ODI2NDI.NIF", kOdi2ndiNif);
    ResetState();
    // This state lives outside the fixture, so it is cleared before the configuration is published
    // and again in TearDown; otherwise one test could see what another left.
    ResetTransportSource();
    ResetAdapterNifDirectory();
    ResetNifTextBuffers();
    config = PublishConfig();
    config->SetDefaultSettings();
    sourceDrive() = 'E';
    // The environment is filled before Connect receives it, so the model does not start on default
    // values.
    environment.transportConfigured = false;
    environment.directories = NifDirectories{false, 0, 'E', 'D', 'E'};
    config->bindingModel->Connect(*config->protocolIni, environment);
  }
  void TearDown() override {
    // The configuration object goes while environment, to which its model was connected, still
    // exists. The config pointer is not cleared, so neither it nor Model() may be used afterwards.
    DeleteConfigObject();
    ResetTransportSource();
    ResetAdapterNifDirectory();
    ResetNifTextBuffers();
    ProductTest::TearDown();
  }

  // The file name carries its folder, as in MACS\ABC.NIF, below the CD's NIF directory.
  void WriteNif(const std::string& file, const std::string& text) { machine.WriteFile("E:\\HNE\\NIFS\\" + file, text); }

  BindingModel& Model() { return *config->bindingModel; }

  // An adapter of this driver appended to the model.
  int Adapter(const std::string& nif) {
    int i = Model().AddAdapter();
    Model().SetAdapterNif(i, nif);
    return i;
  }
  // The protocol bound to adapter i at logical adapter number n.
  void Bind(int i, int n, const std::string& nif) {
    // A group's index j and its logical adapter number n are different things: on an adapter
    // without groups, Bind(0, 1, nif) creates group index 0 with number 1. Duplicates are not
    // checked here, which lets a test fill a group.
    int j = Model().FindGroupByNumber(i, n);
    if (j < 0) {
      Model().AddGroup(i, n);
      j = Model().GetGroupCount(i) - 1;
    }
    // The protocol is appended without a NIF, so its index is the new count minus one.
    Model().AddProtocol(i, j);
    Model().SetProtocolNif(i, j, Model().GetProtocolCount(i, j) - 1, nif);
  }
  // "n NIF" for every binding of adapter i, in model order.
  std::vector<std::string> Bindings(int i) {
    std::vector<std::string> found;
    for (int j = 0; j < Model().GetGroupCount(i); ++j) {
      for (int k = 0; k < Model().GetProtocolCount(i, j); ++k) {
        found.push_back(std::to_string(Model().GetLogicalAdapterNumber(i, j)) + " " +
                        Model().GetProtocolNifName(i, j, k));
      }
    }
    return found;
  }

  // A failed ASSERT leaves only this helper; the calling test goes on, already marked as failed.
  void PlaceServer() { ASSERT_TRUE(config->SelectQd(true)); ASSERT_EQ(config->SetQdDrive('D'), 'D'); }
  void PlaceTcpip() { ASSERT_TRUE(config->SelectTcpip(true)); ASSERT_EQ(config->SetTcpipDrive('D'), 'D'); }
  void PlaceNetware() { ASSERT_TRUE(config->SelectNw(true)); ASSERT_EQ(config->SetNwDrive('D'), 'D'); }

  ConfigObject* config = nullptr;
  TestBindingEnvironment environment;
};

// The same with a stand-in configuration window for pages to lie on, worked by the test
// driver.
class PageTest : public FreshInstallTest {
 public:
  void SetUp() override {
    FreshInstallTest::SetUp();
    ResetBackgroundWindow();
    platform::ResetWindows();
    driver.emplace();
    window = std::make_unique<platform::FrameWindow>(8200, nullptr, nullptr, platform::Rect{0, 0, 640, 440},
                                                     "Configuration");
  }
  void TearDown() override {
    window.reset();
    driver.reset();
    ResetBackgroundWindow();
    platform::ResetWindows();
    FreshInstallTest::TearDown();
  }

  const std::vector<platform::MessageBoxRecord>& Boxes() { return platform::Windows().MessageBoxes(); }

  // An optional, because a plain member would be constructed with the fixture, before SetUp has
  // reset the windows.
  std::optional<platform::TestDriver> driver;
  std::unique_ptr<platform::FrameWindow> window;
};

}  // namespace adapter_test
