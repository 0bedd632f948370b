/*
 * Waits for the installed configuration behind a please-wait message, then sets two check boxes
 * from the product. Validate stores both flags together or, on a refusal, neither, and leaves the
 * message and control id for the base page to show.
 */
#include "ui/wizard/tcpip_method_page.h"

#include "core/config_object.h"
#include "core/texts.h"
#include "core/twaitmsg.h"
#include "network/binding_model.h"
#include "products/tcpip_product.h"
#include "ui/config_tree_window.h"
#include "ui/template_control.h"

TTcpipMethodPage::TTcpipMethodPage(platform::Window* owner, TcpipProduct& product)
    : TWizardPage(15700, owner, 15709, 195, 10),
      product_(product),
      dhcp_(TemplateControl<platform::CheckBox>(*this, kDhcp)),
      ddns_(TemplateControl<platform::CheckBox>(*this, kDdns)) {
  {
    TPleaseWaitMessage wait(LoadResString(552));
    wait.show();
    WaitForInstalledConfiguration();
    wait.hide();
  }
  dhcp_.SetChecked(product_.dhcp != 0);
  ddns_.SetChecked(product_.ddns != 0);
}

int TTcpipMethodPage::Validate() {
  const bool dhcp = dhcp_.IsChecked();
  const bool ddns = ddns_.IsChecked();
  ConfigObject* config = configObject();
  // Without a configuration or a binding model the protocol check below is skipped and DHCP is
  // accepted.
  BindingModel* model = config != nullptr ? config->bindingModel : nullptr;
  // Dynamic DNS without DHCP is about both boxes, so about neither alone.
  if (ddns && !dhcp) {
    message_ = 15711;
    refused_ = 0;
    return 0;
  }
  if (dhcp && model != nullptr && model->HasProtocol("TCPBEUI.NIF")) {
    message_ = 32303;
    refused_ = kDhcp;
    return 0;
  }
  // The flags are stored as 1 or 0, whatever nonzero value had ticked a box.
  product_.dhcp = dhcp ? 1 : 0;
  product_.ddns = ddns ? 1 : 0;
  return 1;
}
