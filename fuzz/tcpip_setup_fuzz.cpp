// Any bytes as the TCP/IP stack's set-up files: the SETUP.CMD of its BIN directory on the
// PATH (of \TCPIP\BIN, or of \ROLV\BIN when the first has none) and the first resolv file
// of its ETC directory, read for the addressing of an existing installation; the section
// written from what was read.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_run.h"
#include "products/tcpip_product.h"

namespace {

void CheckWord(const std::string& value) {
  if (value.find_first_of(" \t\r\n") != std::string::npos) Fault("a word read from a set-up file holds a blank or line end");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool machine = [] {
    FuzzMachine().WriteFile("C:\\CONFIG.SYS",
                            "SET HOSTNAME=server1\r\nPATH=C:\\TCPIP\\BIN;C:\\ROLV\\BIN;\r\nSET ETC=C:\\MUR\\ETC\r\n");
    return true;
  }();
  (void)machine;
  const std::string text(AsText(data, size));
  // An even input is read from the first stack's directory, where the second's file is
  // never looked at; an odd one from the second stack's, the first having none.
  if (size % 2 == 0) {
    PutFile("C:\\TCPIP\\BIN\\SETUP.CMD", text);
  } else {
    RemoveFile("C:\\TCPIP\\BIN\\SETUP.CMD");
    PutFile("C:\\ROLV\\BIN\\SETUP.CMD", text);
  }
  PutFile("C:\\MUR\\ETC\\RESOLV2", text);

  {
    TcpipProduct tcpip(&KeptMachineObject());
    tcpip.ReadExistingConfiguration();
    for (const std::string* value : {&tcpip.ipAddress, &tcpip.subnetMask, &tcpip.router, &tcpip.domainName,
                                     &tcpip.nameServer}) {
      CheckWord(*value);
    }
    // Both forms of the section: the address keys, and DHCP's.
    WriteSectionOf(tcpip);
    tcpip.dhcp = !tcpip.dhcp;
    WriteSectionOf(tcpip);
  }
  ForgetRun();
  return 0;
}
