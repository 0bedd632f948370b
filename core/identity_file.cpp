/*
 * Builds the two-line identity text and writes it to the boot drive for the placed products that
 * need it. WriteEncFile settles the path first, then the text, and writes only when both exist;
 * each failure is put in the trace log and returned as false.
 */
#include "core/identity_file.h"

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/drive_letter.h"
#include "core/texts.h"
#include "core/trace_log.h"
#include "platform/files.h"
#include "products/mur_peer_product.h"
#include "products/ppp_product.h"
#include "products/qd_product.h"
#include "products/section_value.h"

namespace {

bool IsPlacedProduct(const ProductBase* product) { return product != nullptr && product->IsPlaced(); }

}  // namespace

std::string CombineIdentityPassword(const std::string& password, const std::string& pattern) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string combined;
  // An empty pattern would make the remainder below divide by zero.
  if (pattern.empty()) return combined;
  combined.reserve(password.size() * 2);
  for (std::size_t at = 0; at < password.size(); ++at) {
    // Unsigned bytes keep the shifted value within 0 to 15, the range of the digit table. Byte
    // 0x41 with pattern byte 0x01 gives 0x40, written "40"; with 52 pattern bytes, password index
    // 52 uses pattern index 0 again.
    unsigned byte = static_cast<unsigned char>(password[at]) ^ static_cast<unsigned char>(pattern[at % pattern.size()]);
    combined += kDigits[byte >> 4];
    combined += kDigits[byte & 0x0F];
  }
  return combined;
}

std::optional<std::string> IdentityFileText(const std::string& userId, const std::string& password,
                                            const std::string& pattern) {
  if (pattern.size() != kIdentityPatternLength) return std::nullopt;
  return OneLineValue(userId) + "\n" + CombineIdentityPassword(password, pattern) + "\n";
}

std::string ConfigObject::IdentityFilePath() const {
  return OnDrive(computer != nullptr ? computer->GetBootDrive() : '\0', "\\mur\\install\\enc");
}

bool ConfigObject::WriteEncFile() {
  // With none of the three products placed there is nothing to write, which counts as success.
  if (!IsPlacedProduct(qdProduct) && !IsPlacedProduct(pppProduct) && !IsPlacedProduct(murPeerProduct)) return true;
  const std::string path = IdentityFilePath();
  // The path is empty when there is no computer object or its boot drive is not a letter.
  if (path.empty()) {
    traceLog().WriteLine("The administrator identity file was not written: the boot drive is not known");
    return false;
  }
  std::optional<std::string> text =
      IdentityFileText(GetQdAdminUserId(), GetQdAdminPassword(), LoadResString(kTextIdentityPattern));
  if (!text) {
    traceLog().WriteLine("The administrator identity file was not written: the resource library lacks its pattern");
    return false;
  }
  int rc = platform::WriteOwnerOnlyFile(path, *text);
  if (rc != platform::kNoError) {
    traceLog().Write("The administrator identity file ", path, " could not be written, rc = ", rc);
    return false;
  }
  return true;
}
