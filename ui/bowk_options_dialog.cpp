/*
 * Describes the whole dialog as a table handed to TFlagOptionsDialog: each row ties one id to the
 * getter and setter of one option in the configuration object. The rows do not follow the order of
 * their ids: 17110 and 17107 stand before 17105.
 */
#include "ui/bowk_options_dialog.h"

#include "core/config_object.h"

TBowkOptionsDialog::TBowkOptionsDialog(platform::Window* parent, platform::Window* owner, ConfigObject* config)
    : TFlagOptionsDialog(kTemplate, parent, owner,
                         {ConfigFlag(config, 17102, &ConfigObject::IsBowkPrm, &ConfigObject::SetBowkPrm),
                          ConfigFlag(config, 17103, &ConfigObject::IsBowkOptical, &ConfigObject::SetBowkOptical),
                          ConfigFlag(config, 17104, &ConfigObject::IsBowkLan, &ConfigObject::SetBowkLan),
                          ConfigFlag(config, 17110, &ConfigObject::IsBowkTape, &ConfigObject::SetBowkTape),
                          ConfigFlag(config, 17107, &ConfigObject::IsBowkStorageManager,
                                     &ConfigObject::SetBowkStorageManager),
                          ConfigFlag(config, 17105, &ConfigObject::IsBowkRemDrv, &ConfigObject::SetBowkRemDrv)}) {}
