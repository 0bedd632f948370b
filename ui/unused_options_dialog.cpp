/*
 * Ties four check boxes of a dialog template to print options in the configuration object, two
 * through a getter and setter and two through fields, and leaves their handling to the base class.
 */
#include "ui/unused_options_dialog.h"

#include "core/config_object.h"
#include "platform/buttons.h"
#include "ui/template_control.h"

// config must not be null, because two entries name its fields directly.
TUnusedOptionsDialog::TUnusedOptionsDialog(platform::Window* parent, platform::Window* owner, ConfigObject* config)
    : TFlagOptionsDialog(kTemplate, parent, owner,
                         {ConfigFlag(config, kTcpipAttachedDevices, &ConfigObject::IsGxtTcpipAttachedDevices,
                                     &ConfigObject::SetGxtTcpipAttachedDevices),
                          ConfigFlag(config, kPostScript, &ConfigObject::IsGxtPostScript,
                                     &ConfigObject::SetGxtPostScript),
                          FlagField(kFonts, config->gxtFonts),
                          FlagField(kParallelAttachedDevices, config->gxtParallelAttachedDevices)}) {
  TemplateControl<platform::CheckBox>(*this, kTcpipAttachedDevices).Disable();
}
