/*
 * Compares, product by product, the section text written on a machine without the product and on
 * one that has it on D:. Each table row supplies its product, an install step, a settings step and
 * the two expected texts. The fixture builds the machine and the configuration, then the row and
 * the installed flag go to SectionOfCase, whose result is compared whole with the row's text. Both
 * tests walk the same table, so a new row is run in both states. No state passes between runs,
 * because the framework makes a new fixture object for each.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/config_object.h"
#include "products/base_system_product.h"
#include "products/books_product.h"
#include "products/bowk_product.h"
#include "products/duq_product.h"
#include "products/extra_product_a.h"
#include "products/extra_product_b.h"
#include "products/extra_product_c.h"
#include "products/gxt_product.h"
#include "products/hobr_blocking_product.h"
#include "products/hobr_product.h"
#include "products/hoq_product.h"
#include "products/ldap_product.h"
#include "products/mur_peer_product.h"
#include "products/netscape_product.h"
#include "products/pez_product.h"
#include "products/prereq_blocking_product.h"
#include "products/yarb_product.h"
#include "tests/products/section_case.h"
#include "tests/products/service_product_fixture.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

class ServiceProductSectionTest : public ServiceProductTest, public ::testing::WithParamInterface<SectionCase> {
 protected:
  // The configuration has to be made first: config is null until MakeConfig sets it, and the call
  // after it dereferences it. An install step that writes files, as the Pez row's does, therefore
  // works on a configuration that already exists and has to point the product at them itself.
  std::string Run(bool installed) {
    MakeConfig();
    return SectionOfCase(GetParam(), machine, *config, installed);
  }
};

// Installed on D: at the product's CD level, as its level file says.
std::function<void(TempMachine&, ConfigObject&)> InstalledOnD(std::function<ProductBase*(ConfigObject&)> product,
                                                              unsigned char b300, unsigned char b301,
                                                              unsigned char b409) {
  // Captures by copy because the table keeps the lambda long after these parameters are gone. The
  // machine goes unused, since the level is handed straight to the product and needs no file. For
  // Yarb the call becomes ApplyInstalledLevel(LevelRecord('D', 0x10, 0x00, 0x00)).
  return [=](TempMachine&, ConfigObject& c) { product(c)->ApplyInstalledLevel(LevelRecord('D', b300, b301, b409)); };
}

// Yields a getter instead of a pointer, since the table is built before any configuration exists;
// the member is looked up in whichever configuration the test passes. The spelled-out return type
// converts each product's pointer to ProductBase*, so rows of different classes share one
// signature.
#define PRODUCT(member) [](ConfigObject& c) -> ProductBase* { return c.member; }

// The settings step receives the installed flag; rows that alter their product's own settings do
// so when it is true, which leaves the fresh text to show defaults. Null stands where a row
// changes no setting. Hoq's two texts still differ in the drive, while from BaseSystem to the end
// the section is a heading alone and both texts are equal.
const SectionCase kSectionCases[] = {
    {"Yarb", PRODUCT(yarbProduct), InstalledOnD(PRODUCT(yarbProduct), 0x10, 0x00, 0x00),
     [](ConfigObject& c, bool installed) {
       if (!installed) return;
       // The stored numbers come out as words: 1 gives ON here and QUIMBLE for the alerts, where
       // the untouched defaults give OFF and ZOVLANMANAGER.
       c.SetYarbDisplayMsg(1);
       c.SetYarbRouteAlertsToQuimble(1);
       // Ten characters go in and eight are expected in the section, SERVER01, so this row also
       // covers the cut of a long ID.
       c.SetYarbWorkstationId("SERVER0123");
     },
     "\n\n; FIRSTFAILURE Section\n"
     "\nYARB_DisplayMsg=OFF\nYARB_RouteAlerts=ZOVLANMANAGER\nYARB_WorkstationID=",
     "\n\n; FIRSTFAILURE Section\n"
     "\nYARB_DisplayMsg=ON\nYARB_RouteAlerts=QUIMBLE\nYARB_WorkstationID=SERVER01"},
    {"Ldap", PRODUCT(ldapProduct), InstalledOnD(PRODUCT(ldapProduct), 0x21, 0x00, 0x00),
     [](ConfigObject& c, bool installed) {
       if (!installed) return;
       // Two of the five switches are cleared, with one left at 1 between them in the output, so a
       // key tied to its neighbour's field would show.
       c.ldapProduct->examples = 0;
       c.ldapProduct->javaDocumentation = 0;
     },
     "\n\n; LDAP (LDAPCLIENT) Section\n"
     "\nLDAP_Drive=C:\nLDAPTlkt=1\nLDAPDoc=1\nLDAPExamples=1\nLDAPJSupport=1\nLDAPJDoc=1",
     "\n\n; LDAP (LDAPCLIENT) Section\n"
     "\nLDAP_Drive=D:\nLDAPTlkt=1\nLDAPDoc=1\nLDAPExamples=0\nLDAPJSupport=1\nLDAPJDoc=0"},
    {"Netscape", PRODUCT(netscapeProduct), InstalledOnD(PRODUCT(netscapeProduct), 0x46, 0x00, 0x05),
     [](ConfigObject& c, bool installed) {
       if (installed) c.SetNetscapeConvertQl(0);
     },
     "\n\n; Netscape (WEBBROWSER) Section\n"
     "\nNetscape_Drive=C:\nNetscape_NSCONVERTBROWSER=1\nNetscape_NSCONVERTQL=1\nNetscape_NSASSOCIATEHTML=1",
     "\n\n; Netscape (WEBBROWSER) Section\n"
     "\nNetscape_Drive=D:\nNetscape_NSCONVERTBROWSER=1\nNetscape_NSCONVERTQL=0\nNetscape_NSASSOCIATEHTML=1"},
    // Peer services beside it, so that it can be chosen at all.
    {"Duq", PRODUCT(duqProduct), InstalledOnD(PRODUCT(duqProduct), 0x12, 0x00, 0x00),
     [](ConfigObject& c, bool) { c.murPeerProduct->Select(true, false); },
     "\n\n; DUQ (FILESYNC) Section\n\nDUQ_Drive=C:",
     "\n\n; DUQ (FILESYNC) Section\n\nDUQ_Drive=D:"},
    {"Hobr", PRODUCT(hobrProduct), InstalledOnD(PRODUCT(hobrProduct), 0x30, 0x00, 0x00),
     [](ConfigObject& c, bool installed) {
       if (!installed) return;
       c.SetHobrSystemName("MONITOR1");
       c.SetHobrTcpipDriver(1);
       // With this driver off, the parameter set next is still expected as Hobr_NetBIOSParm=NB=4:
       // a parameter is written whatever its switch says. The keys of the second NetBIOS driver
       // keep their defaults.
       c.SetHobrNetBiosDriver(0);
       c.SetHobrNetBiosOtherParm("NB=4");
       c.SetHobrIpxDriver(1);
       c.hobrProduct->serialDriver = 1;
       c.hobrProduct->serialParm = "COM2,9600";
       c.SetHobrKeyword1("ALPHA");
       c.SetHobrKeyword2("BETA");
     },
     "\n\n; Hobr (SYSMONITOR) Section\n"
     "\nHobr_Drive=C:\nHobr_SystemName=\nHobr_TCPIPDriver=0"
     "\nHobr_NetBIOSDriver=0\nHobr_NetBIOSDriver2=0\nHobr_NetBIOSParm=\nHobr_NetBIOS2Parm="
     "\nHobr_IPXDriver=0\nHobr_SerialDriver=0\nHobr_SeriPCParm=\nHobr_Keyword1=\nHobr_Keyword2=",
     "\n\n; Hobr (SYSMONITOR) Section\n"
     "\nHobr_Drive=D:\nHobr_SystemName=MONITOR1\nHobr_TCPIPDriver=1"
     "\nHobr_NetBIOSDriver=0\nHobr_NetBIOSDriver2=0\nHobr_NetBIOSParm=NB=4\nHobr_NetBIOS2Parm="
     "\nHobr_IPXDriver=1\nHobr_SerialDriver=1\nHobr_SeriPCParm=COM2,9600\nHobr_Keyword1=ALPHA\nHobr_Keyword2=BETA"},
    {"Pez", PRODUCT(pezProduct),
     [](TempMachine& m, ConfigObject& c) {
       // The file must exist before the product is told to read it. No drive is passed separately,
       // yet the section has to name D:, the drive of this path.
       m.WriteFile("D:\\PEZ\\INSTALL\\GORPEZ.ICF", "NAME='Agent',VRM='1.10.0',LANG=EN\r\n");
       c.pezProduct->ReadInstalledLevel("D:\\PEZ\\INSTALL\\GORPEZ.ICF");
     },
     [](ConfigObject& c, bool installed) {
       if (!installed) return;
       // Changing one port must leave the other alone: PEZ_GPort becomes 9595 and PEZ_LPort stays
       // 9494.
       c.pezProduct->gatewayPort = "9595";
       c.pezProduct->options = "-trace";
     },
     "\n\n; PEZ (MGMTAGENT) Section\n\nPEZ_Drive=C:\nPEZ_GPort=9494\nPEZ_LPort=9494\nPEZ_Options=",
     "\n\n; PEZ (MGMTAGENT) Section\n\nPEZ_Drive=D:\nPEZ_GPort=9595\nPEZ_LPort=9494\nPEZ_Options=-trace"},
    {"Books", PRODUCT(booksProduct), InstalledOnD(PRODUCT(booksProduct), 0x50, 0x00, 0x00),
     [](ConfigObject& c, bool installed) {
       if (!installed) return;
       // Kelt is chosen by default, so it is expected between the two names added here. Each name
       // is followed by a blank, the last one included, which is why the expected text ends in
       // one.
       c.SetBooksPppServer(1);
       c.SetBooksBowk(1);
     },
     "\n\n; Books (BOOKS) Section\n\nBooks_Drive=C:\nBOOKS=Kelt ",
     "\n\n; Books (BOOKS) Section\n\nBooks_Drive=D:\nBOOKS=PPPServer Kelt Bowk "},
    {"Bowk", PRODUCT(bowkProduct), InstalledOnD(PRODUCT(bowkProduct), 0x20, 0x00, 0x00),
     [](ConfigObject& c, bool installed) {
       if (!installed) return;
       c.SetBowkLan(0);
       c.SetBowkTape(0);
     },
     "\n\n; BOWK (BACKUP) Section\n"
     "\nBOWK_Drive=C:\nBOWK_OPTICAL=1\nBOWK_LAN=1\nBOWK_PRM=1\nBOWK_FRUV=1\nBOWK_TAPE=1\nBOWK_REMDRV=1",
     "\n\n; BOWK (BACKUP) Section\n"
     "\nBOWK_Drive=D:\nBOWK_OPTICAL=1\nBOWK_LAN=0\nBOWK_PRM=1\nBOWK_FRUV=1\nBOWK_TAPE=0\nBOWK_REMDRV=1"},
    {"Gxt", PRODUCT(gxtProduct),
     [](TempMachine& m, ConfigObject& c) {
       m.MakeDirectory("D:\\GXT2");
       // This product is marked by its directory instead of a level record, and the section then
       // has to show D:.
       c.gxtProduct->MarkInstalledAt("D:\\GXT2");
     },
     [](ConfigObject& c, bool installed) {
       if (!installed) return;
       // One field drives four keys: the core, coded, 240dpi and 300dpi fonts all go from 0 to 1.
       c.gxtFonts = 1;
       // Switching PostScript off also takes GXT_Transforms to 0, although no line here sets it.
       c.SetGxtPostScript(0);
     },
     "\n\n; GXT (PRINTSERVICES) Section\n"
     "\nGXT_Drive=C:\nGXT_BaseFiles=1\nGXT_ResourceLib=1\nGXT_ParallelAttachedDevices=0"
     "\nGXT_CoreFonts=0\nGXT_CodedFonts=0\nGXT_240dpiFonts=0\nGXT_300dpiFonts=0"
     "\nGXT_TCPIPAttachedDevices=1\nGXT_PostScript=1\nGXT_Transforms=1",
     "\n\n; GXT (PRINTSERVICES) Section\n"
     "\nGXT_Drive=D:\nGXT_BaseFiles=1\nGXT_ResourceLib=1\nGXT_ParallelAttachedDevices=0"
     "\nGXT_CoreFonts=1\nGXT_CodedFonts=1\nGXT_240dpiFonts=1\nGXT_300dpiFonts=1"
     "\nGXT_TCPIPAttachedDevices=1\nGXT_PostScript=0\nGXT_Transforms=0"},
    {"Hoq", PRODUCT(hoqProduct), InstalledOnD(PRODUCT(hoqProduct), 0x15, 0x00, 0x00), nullptr,
     "\n\n; MGMTSERVICES Section\n\nHOQ_Drive=C:", "\n\n; MGMTSERVICES Section\n\nHOQ_Drive=D:"},
    {"BaseSystem", PRODUCT(baseSystemProduct), InstalledOnD(PRODUCT(baseSystemProduct), 0x45, 0x00, 0x00), nullptr,
     "\n\n; BASESYSTEM Section\n", "\n\n; BASESYSTEM Section\n"},
    {"HobrBlocking", PRODUCT(hobrBlockingProduct), InstalledOnD(PRODUCT(hobrBlockingProduct), 0x10, 0x00, 0x00),
     nullptr, "\n\n; OLDMONITOR Section\n", "\n\n; OLDMONITOR Section\n"},
    {"PrereqBlocking", PRODUCT(prereqBlockingProduct),
     InstalledOnD(PRODUCT(prereqBlockingProduct), 0x10, 0x00, 0x00), nullptr, "\n\n; BLOCKINGPRODUCT Section\n",
     "\n\n; BLOCKINGPRODUCT Section\n"},
    {"ExtraA", PRODUCT(extraProductA), InstalledOnD(PRODUCT(extraProductA), 0x10, 0x00, 0x00), nullptr,
     "\n\n; ExtraA (EXTRAPRODUCTA) Section\n", "\n\n; ExtraA (EXTRAPRODUCTA) Section\n"},
    {"ExtraB", PRODUCT(extraProductB), InstalledOnD(PRODUCT(extraProductB), 0x10, 0x00, 0x00), nullptr,
     "\n\n; ExtraB (EXTRAPRODUCTB) Section\n", "\n\n; ExtraB (EXTRAPRODUCTB) Section\n"},
    {"ExtraC", PRODUCT(extraProductC), InstalledOnD(PRODUCT(extraProductC), 0x10, 0x00, 0x00), nullptr,
     "\n\n; ExtraC (EXTRAPRODUCTC) Section\n", "\n\n; ExtraC (EXTRAPRODUCTC) Section\n"},
};

#undef PRODUCT

TEST_P(ServiceProductSectionTest, FreshMachineWritesTheDefaults) { EXPECT_EQ(Run(false), GetParam().fresh); }

TEST_P(ServiceProductSectionTest, InstalledProductWritesItsDriveAndSettings) {
  EXPECT_EQ(Run(true), GetParam().installed);
}

// The row's name becomes part of the test name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Products, ServiceProductSectionTest, ::testing::ValuesIn(kSectionCases),
                         [](const ::testing::TestParamInfo<SectionCase>& info) { return std::string(info.param.name); });

}  // namespace
