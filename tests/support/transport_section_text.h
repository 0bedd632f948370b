#pragma once

#include <string>
#include <vector>

// The transport section of VELMORAD.CFG as the tests expect it, put together from its
// blocks: an expectation names the blocks that stand in it and the key lines of each, and
// the frame of every block is spelt once, here.
namespace transport_text {

// Key lines of a block as they are written ("SESSIONS=40", "ADAPTER0 = NETBEUI$,0").
inline std::string KeyLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n      " + line;
  return text;
}

// The heading up to the opening brace, with the tuning flag and the rewrite flag.
inline std::string Heading(int kzTune, int reWriteProtocol) {
  return "\n\n; KELT Section\n\nKZTune=" + std::to_string(kzTune) + "\nReWriteProtocol=" +
         std::to_string(reWriteProtocol) + "\n\nKELT = {";
}

// A protocol's block; a pseudo node's NIF is " ".
inline std::string ProtocolBlock(const std::string& nif, const std::string& sectionName,
                                 const std::vector<std::string>& lines) {
  return "\n\n   PROTOCOL_SECTION = ("
         "\n      NIF = " +
         nif + "\n      SECTION_NAME = " + sectionName + KeyLines(lines) + "\n   )";
}

// The NetBIOS block with the lines of its logical adapters.
inline std::string NetbiosBlock(const std::vector<std::string>& adapters = {}) {
  return "\n\n   NETBIOS_SECTION = ("
         "\n      SECTION_NAME = NETBIOS"
         "\n      DRIVER_NAME = NETBIOS$" +
         KeyLines(adapters) + "\n   )";
}

// An adapter's block; a pseudo node's NIF is " ".
inline std::string AdapterBlock(const std::string& nif, const std::string& sectionName, const std::string& cardType,
                                const std::vector<std::string>& lines) {
  return "\n\n   ADAPTER_SECTION =  ("
         "\n      NIF = " +
         nif + "\n      SECTION_NAME = " + sectionName + "\n      ADAPTERCARDTYPE = " + cardType + KeyLines(lines) +
         "\n   )";
}

// The blocks that delete a section the model no longer has.
inline std::string DeletedProtocolBlock(const std::string& sectionName) {
  return "\n\n   PROTOCOL_SECTION = ("
         "\n      NIF = "
         "\n      SECTION_NAME = " +
         sectionName + "\n   delete_section\n   )";
}
inline std::string DeletedAdapterBlock(const std::string& sectionName) {
  return "\n\n   ADAPTER_SECTION =  ("
         "\n      SECTION_NAME = " +
         sectionName + "\n      delete_section\n   )";
}

// The whole section: the heading, the blocks in their order and the closing brace.
inline std::string Section(int kzTune, int reWriteProtocol, const std::vector<std::string>& blocks) {
  std::string text = Heading(kzTune, reWriteProtocol);
  for (const std::string& block : blocks) text += block;
  return text + "\n}";
}

// The section of a machine without an installed transport: nothing was read, nothing bound.
inline std::string EmptySection() { return Section(0, 1, {NetbiosBlock()}); }

// The transport section of a VELMORAD.CFG text: from its heading to the end of the file,
// where it always stands; the whole text when it has none.
inline std::string SectionOf(const std::string& configuration) {
  const std::size_t start = configuration.find("\n\n; KELT Section\n");
  return start == std::string::npos ? configuration : configuration.substr(start);
}

}  // namespace transport_text
