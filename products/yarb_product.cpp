/*
 * Writes the base section and then three settings fetched from the configuration object at the
 * time of writing, the two flags among them turned into words.
 */
#include "products/yarb_product.h"

#include "core/config_object.h"
#include "core/disk_requirement.h"
#include "core/drive_list.h"
#include "core/texts.h"
#include "products/section_value.h"

YarbProduct::YarbProduct()
    : ProductBase(LoadResString(kTextTitle), GetBootDriveWithSpace(0),
                  MakeProductRequirement(kRequiredBytes, LoadResString(kTextDirectories)),
                  LoadResString(kTextCdLevel), LoadResString(kTextLevelIds)) {}

void YarbProduct::WriteSection(std::ostream& out) {
  ProductBase::WriteSection(out);
  ConfigObject* config = configObject();
  // Without a configuration object the section ends after the base part, with none of the three
  // lines.
  if (config == nullptr) return;
  out << "\nYARB_DisplayMsg=" << (config->IsYarbDisplayMsg() ? "ON" : "OFF");
  out << "\nYARB_RouteAlerts=" << (config->IsYarbRouteAlertsToQuimble() ? "QUIMBLE" : "ZOVLANMANAGER");
  out << "\nYARB_WorkstationID=" << OneLineValue(config->GetYarbWorkstationId());
}
