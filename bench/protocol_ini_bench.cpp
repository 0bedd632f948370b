// What reading PROTOCOL.INI costs against a plain line read of the same file and against
// inih's ini_parse (where libinih-dev is installed), how that grows with the file, and the
// most memory the read holds at once.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench_machine.h"
#include "figures.h"
#include "heap_peak.h"
#include "network/protocol_ini_image.h"
#include "network/protocol_ini_reader.h"

#ifdef VELMORAD_BENCH_INIH
#include <ini.h>
#endif

namespace {

// Three adapter sections to one protocol section bound to them, with the comments,
// quoted values and CR LF line ends of a file the transport wrote.
std::string ProtocolIniText(int sections) {
  std::string text = "[PROT_MAN]\r\n   DriverName = PROTMAN$\r\n   Priority = MAC\r\n\r\n";
  for (int s = 1; s < sections; ++s) {
    std::string id = Number(s, 5);
    if (s % 4 == 0) {
      text += "[PR" + id + "_nif]\r\n";
      text += "   DriverName = PR" + id + "$\r\n";
      text += "   Bindings = AD" + Number(s - 3, 5) + "_nif,AD" + Number(s - 2, 5) + "_nif,AD" + Number(s - 1, 5) +
              "_nif\r\n";
      text += "   SESSIONS = 32,40,48\r\n";
      text += "   NAMES = 17,17,24\r\n";
    } else {
      text += "; adapter " + id + " in slot " + std::to_string(s % 8) + "\r\n";
      text += "[AD" + id + "_nif]\r\n";
      text += "   DriverName = AD" + id + "$\r\n";
      text += "   INTERRUPT = " + std::to_string(3 + s % 12) + "\r\n";
      text += "   IOBASE = 0x300\r\n";
      text += "   Connector = \"BNC external\"\r\n";
    }
    text += "\r\n";
  }
  return text;
}

// The drive path of a generated PROTOCOL.INI of that many sections.
const std::string& ProtocolIniFile(int sections) {
  static std::map<int, std::string> files;
  auto found = files.find(sections);
  if (found != files.end()) return found->second;
  std::string path = "C:\\BENCH\\P" + std::to_string(sections) + "\\PROTOCOL.INI";
  Machine().WriteFile(path, ProtocolIniText(sections));
  return files.emplace(sections, path).first->second;
}

void ReadProtocolIniFile(benchmark::State& state) {
  const std::string& path = ProtocolIniFile(static_cast<int>(state.range(0)));
  std::uintmax_t bytes = std::filesystem::file_size(Machine().HostPathOf(path));
  for (auto _ : state) {
    ProtocolIniImage image;
    int status = ReadProtocolIni(path, image);
    if (status != kProtocolIniReadComplete || image.SectionCount() != state.range(0)) {
      state.SkipWithError("the generated PROTOCOL.INI did not read completely");
      break;
    }
    benchmark::DoNotOptimize(image.SectionCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  // The image is counted with the file text the read holds while it fills it.
  HeapPeak peak;
  {
    ProtocolIniImage image;
    ReadProtocolIni(path, image);
    state.counters["peak_per_file_byte"] = peak.Bytes() / static_cast<double>(bytes);
  }
}

void ReadLinesPlainly(benchmark::State& state) {
  std::filesystem::path host = Machine().HostPathOf(ProtocolIniFile(static_cast<int>(state.range(0))));
  std::uintmax_t bytes = std::filesystem::file_size(host);
  for (auto _ : state) {
    std::ifstream in(host, std::ios::binary);
    std::string line;
    std::size_t lines = 0;
    while (std::getline(in, line)) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

BENCHMARK(ReadProtocolIniFile)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadLinesPlainly)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

const bool kReaderFigures =
    AddTimeFigure("PROTOCOL.INI reader, 20,000 sections, against a plain line read", "ReadProtocolIniFile/20000",
                  "ReadLinesPlainly/20000", 2.0) &&
    AddTimeFigure("PROTOCOL.INI reader's growth from 2,000 to 20,000 sections", "ReadProtocolIniFile/20000",
                  "ReadProtocolIniFile/2000", 11.5) &&
    AddTimeFigure("the plain line read's growth from 2,000 to 20,000 sections", "ReadLinesPlainly/20000",
                  "ReadLinesPlainly/2000", 11.5) &&
    AddCounterFigure("PROTOCOL.INI reader's peak memory, 20,000 sections, against the file's size",
                     "ReadProtocolIniFile/20000", "peak_per_file_byte", 3.0);

#ifdef VELMORAD_BENCH_INIH
// The peer's handler only counts the keywords, as a reader that keeps nothing would.
int CountKeyword(void* user, const char*, const char*, const char*) {
  ++*static_cast<std::size_t*>(user);
  return 1;
}

void ParseWithInih(benchmark::State& state) {
  std::filesystem::path host = Machine().HostPathOf(ProtocolIniFile(static_cast<int>(state.range(0))));
  std::uintmax_t bytes = std::filesystem::file_size(host);
  for (auto _ : state) {
    std::size_t keywords = 0;
    if (ini_parse(host.c_str(), CountKeyword, &keywords) != 0) {
      state.SkipWithError("inih did not parse the generated PROTOCOL.INI");
      break;
    }
    benchmark::DoNotOptimize(keywords);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

BENCHMARK(ParseWithInih)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

const bool kInihFigures = AddTimeFigure("PROTOCOL.INI reader, 20,000 sections, against inih's ini_parse",
                                        "ReadProtocolIniFile/20000", "ParseWithInih/20000", 1.0);
#endif

}  // namespace
