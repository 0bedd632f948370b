#pragma once

#include <string>

// The start-up script CHKFORCD.CMD in the boot drive's root: at the next start it sets
// NEWCDDRIVE to the drive that holds the installation CD ("\INFO\VQ"), or tells the user
// and cleans up when no drive holds it. STARTUP.CMD is made to call it first and then run
// its earlier text, kept as STARTUP.KZ.

// The script's text for the CD, configuration and boot drive letters.
std::string CdCheckScriptText(char cdDrive, char configDrive, char bootDrive);

// The two lines that begin a STARTUP.CMD chained to the script.
std::string StartupChainHead(char bootDrive);

// True when the text already begins with the chain to the script of that boot drive.
bool IsChainedStartupScript(const std::string& text, char bootDrive);
