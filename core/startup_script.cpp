/*
 * Builds a REXX script that looks for the CD at system start, and puts a call to it in front of
 * the user's STARTUP.CMD. WriteCdCheckScript works in a fixed order: the script first, then the
 * copy of the old start-up text, and STARTUP.CMD last. Each write must succeed before the next
 * begins, so a failure on the way leaves STARTUP.CMD as it was. IsChainedStartupScript recognises
 * the result of an earlier run, which makes repeated runs harmless to the kept copy.
 */
#include "core/startup_script.h"

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "core/computer_obj.h"
#include "core/drive_letter.h"
#include "core/install_steps.h"
#include "core/trace_log.h"
#include "platform/files.h"
#include "platform/host_errors.h"
#include "platform/text.h"

std::string CdCheckScriptText(char cdDrive, char configDrive, char bootDrive) {
  // These views point at the by-value parameters, so they hold only until the function returns.
  const std::string_view cd(&cdDrive, 1);
  const std::string_view config(&configDrive, 1);
  const std::string_view boot(&bootDrive, 1);
  // Grown in place, not made of a string for every line and its end.
  std::string text;
  text.reserve(1536);
  const auto line = [&text](std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts) text += part;
    text += '\n';
  };
  line({"/* Looks for the installation CD when the system starts */"});
  line({"call RxFuncAdd 'SysLoadFuncs', 'RexxUtil', 'SysLoadFuncs'"});
  line({"call SysLoadFuncs"});
  line({"call RxFuncAdd 'QLDrives', 'PARVOKEN', 'QLDrives'"});
  line({""});
  line({"cddrive = '", cd, "'"});
  line({"vqdrive = '", config, "'"});
  line({"msgfile = vqdrive':\\ZOVINST\\VQINST.MSG'"});
  line({"gotcd = 1"});
  // VALUE reads the variable when its second argument is left out and sets it when one is given. A
  // leftover value is blanked here, so the variable stays empty when no drive passes the check.
  line({"rc = value('NEWCDDRIVE',,'MURENVIRONMENT')"});
  line({"if rc <> '' then"});
  line({"   rc = value('NEWCDDRIVE', '','MURENVIRONMENT')"});
  line({""});
  line({"/* Verify the CD Drive is there */"});
  line({"if stream(cddrive':\\INFO\\VQ', 'C', 'QUERY EXISTS') = '' then do"});
  line({"   gotcd = 0"});
  // With "Z" as the CD drive the search of the other drives is skipped and the script goes
  // straight to the messages.
  line({"   if translate(strip(cddrive)) <> 'Z' then do"});
  line({"      Call QLDrives 'drvstem'"});
  line({"      do i = 1 to drvstem.0"});
  line({"         if strip(drvstem.i.FStype) = 'CDFS' then do"});
  line({"            newcd = left(drvstem.i.Drive, 1)"});
  // The configured drive has just failed the same test, so it is passed over. The first other CDFS
  // drive with the file ends the loop.
  line({"            if newcd <> translate(strip(cddrive)) then do"});
  line({"               if stream(newcd':\\INFO\\VQ', 'C', 'QUERY EXISTS') <> '' then do"});
  line({"                  gotcd = 1"});
  line({"                  rc = value('NEWCDDRIVE', strip(newcd) || ':','MURENVIRONMENT')"});
  line({"                  leave i"});
  line({"               end"});
  line({"            end"});
  line({"         end"});
  line({"      end"});
  line({"   end"});
  line({"   if gotcd = 0 then do"});
  line({"      msg1 = SysGetMessage(25, msgfile)"});
  line({"      msg2 = SysGetMessage(11, msgfile)"});
  line({"      say;say msg1"});
  line({"      say msg2; say"});
  line({"      vqdrive':\\ZOVINST\\POPUP'||' \"'msg1 msg2'\"'"});
  // A REXX clause that is only an expression is run as a command. With configuration drive D and
  // boot drive C this one becomes "@call D:\ZOVINST\VQCLEAN C:".
  line({"      '@call' vqdrive':\\ZOVINST\\VQCLEAN ", boot, ":'"});
  line({"   end"});
  line({"end"});
  line({"else do"});
  line({"   rc = value('NEWCDDRIVE', cddrive || ':','MURENVIRONMENT')"});
  line({"end"});
  line({"/* END CODE */"});
  return text;
}

std::string StartupChainHead(char bootDrive) {
  // Without "call", control would not come back from the script and the user's own start-up lines
  // would never run.
  return "@echo off\ncall " + std::string(1, bootDrive) + ":\\CHKFORCD.CMD\n";
}

bool IsChainedStartupScript(const std::string& text, char bootDrive) {
  std::vector<std::string> lines = platform::SplitLines(text);
  std::vector<std::string> head = platform::SplitLines(StartupChainHead(bootDrive));
  if (lines.size() < head.size()) return false;
  for (std::size_t i = 0; i < head.size(); ++i) {
    // Blanks around a line and its case are ignored, but the drive letter counts: a chain to
    // C:\CHKFORCD.CMD is not recognised when the boot drive is D.
    if (!platform::EqualsIgnoringCase(platform::Strip(lines[i]), head[i])) return false;
  }
  return true;
}

void WriteCdCheckScript() {
  const char boot = AsDriveLetter(ComputerObj::QueryBootDrive());
  const char config = AsDriveLetter(ComputerObj::QueryKZConfigDrive());
  const char cd = AsDriveLetter(ComputerObj::QueryCDDrive());
  if (boot == '\0' || config == '\0' || cd == '\0') {
    traceLog().WriteLine("No CD, configuration or boot drive: the start-up script is not written");
    return;
  }
  const std::string script = OnDrive(boot, "\\CHKFORCD.CMD");
  const std::string startup = OnDrive(boot, "\\STARTUP.CMD");
  const std::string saved = OnDrive(boot, "\\STARTUP.KZ");

  // The script is written again even when STARTUP.CMD is already chained, so changed drive letters
  // reach it.
  int rc = platform::WriteFile(script, CdCheckScriptText(cd, config, boot));
  if (rc != platform::kNoError) {
    // A chain to a script that is not there would stop every later start with an error.
    traceLog().Write("Could not write ", script, " RC=", rc, ": STARTUP.CMD is not changed");
    return;
  }

  // The earlier start-up text: the STARTUP.CMD found now, or, when there is none, what an
  // earlier run kept as STARTUP.KZ.
  std::string earlier;
  platform::FileInfo info;
  // Existence is asked separately from reading, so that a STARTUP.CMD that is there but cannot be
  // read is not taken for a missing one and overwritten.
  if (platform::QueryPathInfo(startup, info) == platform::kNoError) {
    std::optional<std::string> current = platform::ReadFile(startup);
    if (!current) {
      traceLog().Write("Could not read ", startup, ": it is not changed");
      return;
    }
    // Chained by an earlier run: it calls the script already and STARTUP.KZ keeps the
    // text from before that run, which a second copy would replace by the chain itself.
    if (IsChainedStartupScript(*current, boot)) return;
    // The copy must be on disk before STARTUP.CMD is replaced, as it is then the only place with
    // the unchanged text.
    rc = platform::WriteFile(saved, *current);
    if (rc != platform::kNoError) {
      traceLog().Write("Could not write ", saved, " RC=", rc, ": STARTUP.CMD is not changed");
      return;
    }
    earlier = *current;
  } else if (std::optional<std::string> kept = platform::ReadFile(saved)) {
    earlier = *kept;
  }

  // The head ends with a newline, so the earlier text starts on a line of its own. With neither
  // file present, STARTUP.CMD consists of the two head lines alone.
  rc = platform::WriteFile(startup, StartupChainHead(boot) + earlier);
  if (rc != platform::kNoError) traceLog().Write("Could not write ", startup, " RC=", rc);
}
