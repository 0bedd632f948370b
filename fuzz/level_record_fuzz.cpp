// Any bytes as an installed product's level file and as the server's account file NET.ACC:
// every product takes the record (its first 416 bytes, fewer when the file is shorter),
// the level files are found along CONFIG.SYS's PATH, the server's role is read, and the
// sections are written. The record applied to every product and the products detected from
// the files are two runs: an input makes one of them, picked by its size being even or odd,
// so that the corpus reaches both. The server's KEPPANIS.QD along the PATH is no level
// file by its name, so that its bytes are never read: it is laid once, not for every input.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/config_object.h"
#include "fuzz_run.h"
#include "platform/profile.h"
#include "products/product_base.h"
#include "products/product_list.h"
#include "products/server_detection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool machine = [] {
    FuzzMachine().WriteFile("C:\\CONFIG.SYS", "PATH=C:\\MUR;C:\\ZOVCOM;D:\\ZOVLAN;\r\n");
    FuzzMachine().WriteFile("D:\\ZOVLAN\\KEPPANIS.QD", "");
    return true;
  }();
  (void)machine;
  for (const char* file : {"C:\\MUR\\KEPPANIS.BAS", "C:\\ZOVCOM\\KEPPANIS.KLT"}) {
    PutFile(file, AsText(data, size));
  }
  PutFile("D:\\ZOVLAN\\ACCOUNTS\\NET.ACC", AsText(data, size));
  std::optional<std::string> record = platform::ReadLevelRecord("C:\\MUR\\KEPPANIS.BAS");
  if (!record || record->size() > platform::kLevelRecordSize) Fault("the level record is not the file's start");
  DecodeInstalledLevel(*record);
  ReadServerRole('D');

  ConfigObject& config = NewRun();
  if (size % 2 == 0) {
    for (ProductBase* product : productRegistry()) product->ApplyInstalledLevel(*record);
  } else {
    config.DetectInstalledProducts();
    config.LoadExistingConfiguration(false);
  }
  WriteEverySection(config);
  ForgetRun();
  return 0;
}
