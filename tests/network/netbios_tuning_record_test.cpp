/*
 * Pins the built-in figures of four tuning records and the counts that remain once three of them
 * are fitted into a 65535-byte segment. A driver's size is its overhead plus each counted item
 * times its bytes, and FitInSegment lowers counts pass by pass until the size fits or nothing more
 * may fall. RedirectorTuning and TcpbeuiTuning add their extra bytes to the overhead during the
 * fit. NetbeuiTuning does so in QueryDriverSizes, which also takes over the sizes of a running
 * driver, so there the query comes before the fit. Most cases are table rows, passed through
 * StartFrom, the fit and ExpectEnd.
 */
#include "network/netbios_tuning_record.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_machine.h"

namespace {

// --- the parameters -------------------------------------------------------------------

struct KindCase {
  NetbiosTuningKind kind;
  const char* name;
  int value;
  // A zero means that the count adds nothing to a size, as with SESSIONS and BINDINGS.
  int bytesPerItem;
};

// GoogleTest finds this overload by the argument's type and prints the name in a failure instead
// of the raw bytes.
void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

const KindCase kKinds[] = {
    {NetbiosTuningKind::kSessions, "SESSIONS", 254, 0},
    {NetbiosTuningKind::kCommands, "NCBS", 254, 64},
    {NetbiosTuningKind::kNames, "NAMES", 44, 76},
    {NetbiosTuningKind::kPackets, "PACKETS", 350, 108},
    {NetbiosTuningKind::kDatagramPackets, "DATAGRAMPACKETS", 10, 124},
    {NetbiosTuningKind::kLoopPackets, "LOOPPACKETS", 8, 148},
    {NetbiosTuningKind::kSelectors, "SELECTORS", 15, 10},
    {NetbiosTuningKind::kBindings, "BINDINGS", 0, 0},
};

class NetbiosTuningKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(NetbiosTuningKindTest, EachKindHasItsKeywordCountAndSizeAndNoOldValue) {
  NetbiosTuningParameter parameter(GetParam().kind);
  EXPECT_EQ(parameter.name, GetParam().name);
  EXPECT_EQ(parameter.value, GetParam().value);
  EXPECT_EQ(parameter.bytesPerItem, GetParam().bytesPerItem);
  EXPECT_EQ(parameter.oldValue, 0);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, NetbiosTuningKindTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST(NetbiosTuningParameterTest, PrintsTheValueAndTheOldValue) {
  NetbiosTuningParameter names(NetbiosTuningKind::kNames);
  names.value = 42;
  names.oldValue = 20;
  std::ostringstream stream;
  names.PrintTo(stream);
  // PrintTo puts the line break in front, whereas Print ends its line with a carriage return and a
  // line feed.
  EXPECT_EQ(stream.str(), "\nNAMES: 42 was: 20");

  std::ostringstream console;
  std::streambuf* previous = std::cout.rdbuf(console.rdbuf());
  names.Print();
  // The buffer goes back before the check, since cout would otherwise keep pointing at a local
  // stream that is gone when the test ends.
  std::cout.rdbuf(previous);
  EXPECT_EQ(console.str(), "NAMES: 42 was: 20\r\n");
}

// --- the records ----------------------------------------------------------------------

std::vector<int> Figures(const NetbiosTuningParameter& p) { return {p.value, p.bytesPerItem, p.oldValue}; }

TEST(NetbiosTuningRecordTest, TheRedirectorStartsWithOnePoolForOneBinding) {
  RedirectorTuning redirector;
  EXPECT_EQ(redirector.overhead, 11310);
  EXPECT_EQ(redirector.extra, 4096);
  EXPECT_EQ(redirector.limit, 65535);
  EXPECT_EQ(redirector.ncbs.name, "NCBS");
  EXPECT_EQ(Figures(redirector.ncbs), (std::vector<int>{255, 990, 0}));
  EXPECT_EQ(redirector.bindings, 1);
  EXPECT_EQ(redirector.serverNets, 0);
  EXPECT_EQ(redirector.serverNcbs, 0);
  EXPECT_EQ(redirector.bytesPerNcb, 95);
  EXPECT_EQ(redirector.bytesPerNcbExtra, 15);
  EXPECT_EQ(redirector.ncbsWithoutExtra, 15);
  EXPECT_EQ(redirector.bytesPerBinding, 990);
}

// These are the figures before any query or fit, so the overhead does not hold the 4096 or the 512
// yet.
TEST(NetbiosTuningRecordTest, NetbeuiStartsWithItsBuiltInSizes) {
  NetbeuiTuning netbeui;
  EXPECT_EQ(netbeui.overhead, 11828);
  EXPECT_EQ(netbeui.extra, 4096);
  EXPECT_EQ(netbeui.limit, 65535);
  EXPECT_EQ(netbeui.margin, 512);
  EXPECT_EQ(Figures(netbeui.sessions), (std::vector<int>{254, 0, 0}));
  EXPECT_EQ(Figures(netbeui.ncbs), (std::vector<int>{254, 64, 0}));
  EXPECT_EQ(Figures(netbeui.names), (std::vector<int>{44, 76, 0}));
  EXPECT_EQ(Figures(netbeui.packets), (std::vector<int>{350, 108, 0}));
  EXPECT_EQ(Figures(netbeui.datagramPackets), (std::vector<int>{10, 124, 0}));
  EXPECT_EQ(Figures(netbeui.loopPackets), (std::vector<int>{8, 148, 0}));
  EXPECT_EQ(Figures(netbeui.selectors), (std::vector<int>{15, 10, 0}));
  EXPECT_EQ(Figures(netbeui.bindings), (std::vector<int>{0, 0, 0}));
}

TEST(NetbiosTuningRecordTest, TcpbeuiStartsWithItsBuiltInSizes) {
  TcpbeuiTuning tcpbeui;
  EXPECT_EQ(tcpbeui.overhead, 8836);
  EXPECT_EQ(tcpbeui.extra, 4096);
  EXPECT_EQ(tcpbeui.limit, 65535);
  EXPECT_EQ(Figures(tcpbeui.sessions), (std::vector<int>{225, 0, 0}));
  EXPECT_EQ(Figures(tcpbeui.ncbs), (std::vector<int>{255, 60, 0}));
  EXPECT_EQ(Figures(tcpbeui.names), (std::vector<int>{44, 91, 0}));
  EXPECT_EQ(Figures(tcpbeui.packets), (std::vector<int>{100, 114, 0}));
  EXPECT_EQ(Figures(tcpbeui.datagramPackets), (std::vector<int>{25, 1142, 0}));
  EXPECT_EQ(Figures(tcpbeui.loopPackets), (std::vector<int>{8, 148, 0}));
  EXPECT_EQ(Figures(tcpbeui.selectors), (std::vector<int>{20, 10, 0}));
  EXPECT_EQ(Figures(tcpbeui.bindings), (std::vector<int>{0, 0, 0}));
}

TEST(NetbiosTuningRecordTest, NetbiosOverIpxHasItsNetCfgCounts) {
  IpxNetbiosTuning ipx;
  EXPECT_EQ(ipx.ncbs.name, "NCBS");
  // These defaults are the record's own: 128 commands of 511 bytes, not the NCBS figures that
  // NetbiosTuningKind gives.
  EXPECT_EQ(Figures(ipx.ncbs), (std::vector<int>{128, 511, 0}));
  EXPECT_EQ(ipx.sessions.name, "SESSIONS");
  EXPECT_EQ(ipx.sessions.value, 90);
  EXPECT_EQ(Figures(ipx.names), (std::vector<int>{20, 0, 0}));
  EXPECT_EQ(Figures(ipx.bindings), (std::vector<int>{0, 0, 0}));
}

// --- the fits -------------------------------------------------------------------------

// The counts a driver fit starts from (-1: the built-in one) and where it ends.
struct DriverFitCase {
  const char* name;
  // The minus one is needed as a marker because 0 is a count that a row could ask for.
  int ncbs, names, packets, datagramPackets, loopPackets;
  int endNames, endPackets, endDatagramPackets, endLoopPackets;
  long long endSize;
};

void PrintTo(const DriverFitCase& c, std::ostream* out) { *out << c.name; }

// One template serves both drivers because their records use the same member names.
template <typename Record>
void StartFrom(Record& record, const DriverFitCase& c) {
  if (c.ncbs >= 0) record.ncbs.value = c.ncbs;
  if (c.names >= 0) record.names.value = c.names;
  if (c.packets >= 0) record.packets.value = c.packets;
  if (c.datagramPackets >= 0) record.datagramPackets.value = c.datagramPackets;
  if (c.loopPackets >= 0) record.loopPackets.value = c.loopPackets;
}

template <typename Record>
void ExpectEnd(const Record& record, const DriverFitCase& c) {
  EXPECT_EQ(record.names.value, c.endNames);
  EXPECT_EQ(record.packets.value, c.endPackets);
  EXPECT_EQ(record.datagramPackets.value, c.endDatagramPackets);
  EXPECT_EQ(record.loopPackets.value, c.endLoopPackets);
  EXPECT_EQ(record.size, c.endSize);
}

// The size at the start is 11828 + 254*64 + 44*76 + 350*108 + 10*124 + 8*148 + 15*10 = 71802.
// BuiltInCounts takes 57 passes: two names and 57 packets free 152 + 6156 bytes and leave 65494,
// and one packet more would give 65602, which is too much. In NamesAndPacketsFallTogether 28
// passes free 184 bytes each, so both counts end 28 lower.
const DriverFitCase kNetbeuiFits[] = {
    // 71802 bytes: NAMES falls in the first two passes, PACKETS in every pass.
    {"BuiltInCounts", -1, -1, -1, -1, -1, 42, 293, 10, 8, 65494},
    // The worked pool share of two bindings.
    {"PoolShareOf219", 219, -1, -1, -1, -1, 42, 314, 10, 8, 65522},
    // LOOPPACKETS falls to 10 first, then DATAGRAMPACKETS to 12, then PACKETS.
    {"LoopThenDatagramThenPackets", -1, -1, -1, 14, 12, 42, 288, 12, 10, 65498},
    {"AlreadyFitting", 100, -1, -1, -1, -1, 44, 350, 10, 8, 61946},
    {"NamesAndPacketsFallTogether", -1, 100, 300, -1, -1, 72, 272, 10, 8, 65506},
    // Counts below their floors are never raised.
    {"NamesBelowTheFloorStay", -1, 20, 340, -1, -1, 20, 308, 10, 8, 65442},
};

class NetbeuiFitTest : public ::testing::TestWithParam<DriverFitCase> {};

TEST_P(NetbeuiFitTest, EndsAtTheFirstCountsThatFitTheSegment) {
  NetbeuiTuning netbeui;
  StartFrom(netbeui, GetParam());
  netbeui.FitInSegment();
  ExpectEnd(netbeui, GetParam());
  // This fit leaves the overhead alone, unlike the other two. Without a query the 4096 or 512
  // bytes take no part in the size.
  EXPECT_EQ(netbeui.overhead, 11828);
}

INSTANTIATE_TEST_SUITE_P(Fits, NetbeuiFitTest, ::testing::ValuesIn(kNetbeuiFits),
                         [](const ::testing::TestParamInfo<DriverFitCase>& info) {
                           return std::string(info.param.name);
                         });

// The start is 8836 + 4096 + 255*60 + 44*91 + 100*114 + 25*1142 + 20*10 = 72386, with no term for
// LOOPPACKETS, so that count plays no part in the end sizes here. BuiltInCounts takes nine passes:
// five lower names and datagrams together, four lower names and packets, which gives 35, 20 and
// 96. PoolShareOf219 fits after four passes, before the packets are touched.
const DriverFitCase kTcpbeuiFits[] = {
    // 72386 bytes: NAMES falls every pass, DATAGRAMPACKETS to 20, then PACKETS.
    {"BuiltInCounts", -1, -1, -1, -1, -1, 35, 96, 20, 8, 65401},
    {"PoolShareOf219", 219, -1, -1, -1, -1, 40, 100, 21, 8, 65294},
    {"DatagramsAtTheirFloor", -1, -1, -1, 20, -1, 38, 94, 20, 8, 65446},
    {"AlreadyFitting", 100, -1, -1, -1, -1, 44, 100, 25, 8, 63086},
};

class TcpbeuiFitTest : public ::testing::TestWithParam<DriverFitCase> {};

TEST_P(TcpbeuiFitTest, EndsAtTheFirstCountsThatFitTheSegment) {
  TcpbeuiTuning tcpbeui;
  StartFrom(tcpbeui, GetParam());
  tcpbeui.FitInSegment();
  ExpectEnd(tcpbeui, GetParam());
  // The extra bytes are added even for the row that already fits, because the size is worked out
  // with them.
  EXPECT_EQ(tcpbeui.overhead, 8836 + 4096);
}

INSTANTIATE_TEST_SUITE_P(Fits, TcpbeuiFitTest, ::testing::ValuesIn(kTcpbeuiFits),
                         [](const ::testing::TestParamInfo<DriverFitCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(TcpbeuiFitTest, NamesStopAtThirtyWhilePacketsGoOn) {
  TcpbeuiTuning tcpbeui;
  // Another 100 packets raise the start to 83786 bytes. Datagrams reach 20 and names 30 long
  // before that fits, and from then on a pass frees just the 114 bytes of one packet. The packets
  // end at 101 and the size at 65516.
  tcpbeui.packets.value = 200;
  tcpbeui.FitInSegment();
  EXPECT_EQ(tcpbeui.names.value, 30);
  EXPECT_EQ(tcpbeui.datagramPackets.value, 20);
  EXPECT_LE(tcpbeui.size, 65535);
  // With one packet more the size would be over the limit again, so the fit did not go further
  // than it had to.
  EXPECT_GT(tcpbeui.size + 114, 65535);
}

struct RedirectorFitCase {
  const char* name;
  int bindings, pool, serverNets, serverNcbs;
  int endPool;
};

void PrintTo(const RedirectorFitCase& c, std::ostream* out) { *out << c.name; }

// For two bindings the fixed part is 11310 + 4096 - 225 + 1980 = 17161 and each command costs 110
// bytes: 439 commands give 65451 and 440 give 65561. Server figures are taken off before the sum.
// With one net and 20 commands, three bindings count as two, which allows 439, and the 20 on top
// make 459.
const RedirectorFitCase kRedirectorFits[] = {
    // 11310 + 4096 + 95 P + 15 (P - 15) + 990 B fits from P = 439 on.
    {"TwoBindings", 2, 510, 0, 0, 439},
    {"ThreeBindings", 3, 765, 0, 0, 430},
    {"ServerNetsAndCommandsLeaveRoom", 3, 765, 1, 20, 459},
    {"ServerCommandsMakeItFit", 2, 510, 1, 100, 510},
    {"OneBindingKeepsThePool", 1, 100000, 0, 0, 100000},
    {"NoBindingKeepsThePool", 0, 0, 0, 0, 0},
    // The bindings alone need more than the segment: the pool stops at 0.
    {"TooManyBindings", 60, 15300, 0, 0, 0},
};

class RedirectorFitTest : public ::testing::TestWithParam<RedirectorFitCase> {};

TEST_P(RedirectorFitTest, LowersThePoolOnlyWhenBindingsShareIt) {
  RedirectorTuning redirector;
  redirector.bindings = GetParam().bindings;
  redirector.ncbs.value = GetParam().pool;
  redirector.serverNets = GetParam().serverNets;
  redirector.serverNcbs = GetParam().serverNcbs;
  redirector.FitInSegment();
  EXPECT_EQ(redirector.ncbs.value, GetParam().endPool);
  // The extra bytes are added in every row, also where the pool is left as it was.
  EXPECT_EQ(redirector.overhead, 11310 + 4096);
}

INSTANTIATE_TEST_SUITE_P(Fits, RedirectorFitTest, ::testing::ValuesIn(kRedirectorFits),
                         [](const ::testing::TestParamInfo<RedirectorFitCase>& info) {
                           return std::string(info.param.name);
                         });

// The overhead is changed in place, so a second fit works with 4096 bytes less room than the
// first. A fresh record is needed for each calculation that is to start from the built-in figures.
TEST(RedirectorFitTest, EachFitAddsTheExtraBytesAgain) {
  RedirectorTuning redirector;
  redirector.FitInSegment();
  redirector.FitInSegment();
  EXPECT_EQ(redirector.overhead, 11310 + 2 * 4096);
  TcpbeuiTuning tcpbeui;
  tcpbeui.FitInSegment();
  tcpbeui.FitInSegment();
  EXPECT_EQ(tcpbeui.overhead, 8836 + 2 * 4096);
}

TEST(NetbeuiFitTest, AnItemOfNoBytesStillEndsTheFit) {
  NetbeuiTuning netbeui;
  netbeui.packets.bytesPerItem = 0;
  // The selectors take 50000 bytes, and with the overhead and commands that makes 78084. Lowering
  // packets of no bytes frees nothing, so the count reaching 0 has to end the loop, not the size.
  netbeui.selectors.value = 5000;  // the size cannot fall below the segment
  netbeui.FitInSegment();
  EXPECT_EQ(netbeui.packets.value, 0);
  EXPECT_EQ(netbeui.names.value, 42);
}

TEST(NetbeuiFitTest, ADriverThatCannotFitEndsWithNoCountBelowZero) {
  NetbeuiTuning netbeui;
  netbeui.selectors.value = 10000;  // 100000 bytes on their own
  netbeui.FitInSegment();
  EXPECT_EQ(netbeui.packets.value, 0);
  // Names stop at their floor of 42, while packets may fall to 0. Datagrams and loop packets start
  // below the 12 and 10 at which their lowering stops, so both keep their counts.
  EXPECT_EQ(netbeui.names.value, 42);
  EXPECT_EQ(netbeui.datagramPackets.value, 10);
  EXPECT_EQ(netbeui.loopPackets.value, 8);
  // The size stays over the limit after a fit that ran out of counts, so a caller can tell from it
  // that the driver did not fit.
  EXPECT_GT(netbeui.size, netbeui.limit);
}

TEST(TcpbeuiFitTest, ADriverThatCannotFitEndsWithNoCountBelowZero) {
  TcpbeuiTuning tcpbeui;
  tcpbeui.ncbs.value = 2000;  // 120000 bytes on their own
  tcpbeui.FitInSegment();
  EXPECT_EQ(tcpbeui.packets.value, 0);
  // Names and datagrams rest on this driver's own floors, 30 and 20. Just the packets go down to
  // 0.
  EXPECT_EQ(tcpbeui.names.value, 30);
  EXPECT_EQ(tcpbeui.datagramPackets.value, 20);
}

// --- the running driver ---------------------------------------------------------------

struct DriverAnswerCase {
  const char* name;
  const char* device;  // the machine's answer; null: no such device
  // Expected after the query. The margin of 512 is added when the device exists, even if its
  // answer cannot be used, and the larger 4096 when it does not.
  int overhead;
  std::vector<int> bytes;  // NCBS, NAMES, PACKETS, DATAGRAMPACKETS, SELECTORS, LOOPPACKETS
};

void PrintTo(const DriverAnswerCase& c, std::ostream* out) { *out << c.name; }

// The first two bytes are the overhead, low byte first: 28 23 is 0x2328, or 9000, and with the
// margin 9512. The six sizes follow, one byte each. In OverheadFillingTheSegment 00 FE is 65024,
// which with 512 makes 65536, one above the limit, so the built-in overhead is used while the six
// sizes are still taken.
const DriverAnswerCase kDriverAnswers[] = {
    // 9000 and the sizes 60, 70, 100, 120, 8 and 140.
    {"Answering", "28 23 3C 46 64 78 08 8C", 9512, {60, 70, 100, 120, 8, 140}},
    {"ControlFails", "error 31", 11828 + 512, {64, 76, 108, 124, 10, 148}},
    {"NotLoaded", nullptr, 11828 + 4096, {64, 76, 108, 124, 10, 148}},
    {"LongerAnswerTakesItsFirstEightBytes", "28 23 3C 46 64 78 08 8C 01 02", 9512, {60, 70, 100, 120, 8, 140}},
    // Fewer than eight bytes would be read past the answer's end.
    {"ShortAnswer", "28 23 3C", 11828 + 512, {64, 76, 108, 124, 10, 148}},
    // An item of no bytes keeps the built-in size, so the fit can still lower it.
    {"ItemsOfNoBytes", "28 23 00 46 00 78 08 00", 9512, {64, 70, 108, 120, 8, 148}},
    // An overhead that fills the segment could never be fitted.
    {"OverheadFillingTheSegment", "00 FE 3C 46 64 78 08 8C", 11828 + 512, {60, 70, 100, 120, 8, 140}},
};

class DriverSizesTest : public ::testing::TestWithParam<DriverAnswerCase> {
 protected:
  TempMachine machine;
};

TEST_P(DriverSizesTest, TakesTheRunningDriversFiguresOrKeepsTheBuiltInOnes) {
  // Leaving the device out altogether is a case of its own: a null answer means not loaded, not an
  // empty reply.
  if (GetParam().device != nullptr) machine.Set("devices", "NETBEUI$", GetParam().device);
  NetbeuiTuning netbeui;
  netbeui.QueryDriverSizes();
  EXPECT_EQ(netbeui.overhead, GetParam().overhead);
  EXPECT_EQ((std::vector<int>{netbeui.ncbs.bytesPerItem, netbeui.names.bytesPerItem, netbeui.packets.bytesPerItem,
                              netbeui.datagramPackets.bytesPerItem, netbeui.selectors.bytesPerItem,
                              netbeui.loopPackets.bytesPerItem}),
            GetParam().bytes);
  // The answer has no byte for sessions, so their size stays 0 in every case.
  EXPECT_EQ(netbeui.sessions.bytesPerItem, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, DriverSizesTest, ::testing::ValuesIn(kDriverAnswers),
                         [](const ::testing::TestParamInfo<DriverAnswerCase>& info) {
                           return std::string(info.param.name);
                         });

// A plain TEST does not derive from the DriverSizesTest fixture, so it makes its own machine.
TEST(DriverSizesTest, AnItemOfNoBytesFromTheDriverDoesNotStopTheFit) {
  TempMachine machine;
  machine.Set("devices", "NETBEUI$", "28 23 3C 46 00 78 08 8C");
  NetbeuiTuning netbeui;
  netbeui.QueryDriverSizes();
  // The zero for packets was replaced by the built-in 108, so lowering them frees bytes. The start
  // is 138272 bytes. Two names and 673 packets fewer bring it to 65448, with 327 packets left.
  netbeui.packets.value = 1000;
  netbeui.FitInSegment();
  EXPECT_LE(netbeui.size, netbeui.limit);
  EXPECT_GE(netbeui.packets.value, 0);
}

}  // namespace
