#!/usr/bin/env python3
"""What a person sees in a real terminal (tmux, 80 by 24), worked by keys.

On a copy of the sample machine whose help file lacks the configuration window's panel:
F1 on the products shows their help panel; the configuration window shows every tree entry
and button whole, and F1 there says that the help file has no panel for it; its adapters
page shows every button and label whole, with only the items of its list cut (with "…").
Every wait is for what the screen shows; the tmux server and the program end on every way
out, a timeout included.

Usage: screens_by_keys.py VELMORAD SOURCE_DIR WORK_DIR
"""

import os
import re
import shlex
import signal
import sys
import time

from sample_run_by_keys import Failure, Terminal, copy_sample

WAIT_SECONDS = 30
WHOLE_RUN_SECONDS = 150
MISSING_PANEL = 5950  # the configuration window's


def drop_panel(help_file, number):
    """The help file without one panel."""
    with open(help_file, encoding="utf-8") as file:
        text = file.read()
    kept = re.sub(r"(?ms)^panel %d .*?(?=^panel |\Z)" % number, "", text)
    if kept == text:
        raise Failure("the sample's help file has no panel %d to take away" % number)
    with open(help_file, "w", encoding="utf-8") as file:
        file.write(kept)


class Screens:
    def __init__(self, terminal):
        self.terminal = terminal

    def text(self):
        return "\n".join(self.terminal.screen())

    def wait_for(self, texts, what, absent=()):
        """Waits until the screen shows every one of `texts` and none of `absent`."""
        deadline = time.time() + WAIT_SECONDS
        while time.time() < deadline:
            screen = self.text()
            if all(t in screen for t in texts) and not any(t in screen for t in absent):
                return screen
            if self.terminal.ended():
                raise Failure("%s: the program ended:\n%s" % (what, screen))
            time.sleep(0.05)
        raise Failure("%s: the screen never showed %r:\n%s" % (what, list(texts), self.text()))

    def expect_whole(self, screen, texts, what, cut_only_in=()):
        """Every text stands whole; a "…" only on a row that holds one of `cut_only_in`."""
        missing = [t for t in texts if t not in screen]
        if missing:
            raise Failure("%s: not shown whole: %r\n%s" % (what, missing, screen))
        for row in screen.split("\n"):
            if "…" in row and not any(part in row for part in cut_only_in):
                raise Failure("%s: a text is cut on the row %r\n%s" % (what, row, screen))


def walk(terminal):
    screens = Screens(terminal)

    # F1 with a panel: the products' help, which names no drive window beside them.
    screens.wait_for(["- Products to Install -", "[>Next<]"], "the products")
    terminal.keys("F1")
    screen = screens.wait_for(["Choose the products to install on this computer"], "F1 on the products")
    if "drive window beside" in screen:
        raise Failure("the products' help points to a drive window the terminal does not show:\n" + screen)
    terminal.keys("Escape")
    screens.wait_for(["[>Next<]"], "the products' help closed", absent=["Choose the products to install on this computer"])

    # The configuration window: every tree entry and button whole.
    terminal.keys("Enter")
    screen = screens.wait_for(["- Configuration -", "Overview", "Adapters and protocols"], "the configuration window")
    screens.expect_whole(screen, ["Overview", "Server identity", "Server adapters", "Server components",
                                  "TCP/IP settings", "Web browser", "On-line books", "Alerts",
                                  "Adapters and protocols", "[>OK<]", "[ Back ]", "[ Help ]"],
                         "the configuration window")

    # F1 without a panel: a pop-up says so, and Enter takes it away.
    terminal.keys("F1")
    screens.wait_for(["No help is available for this window", "panel %d." % MISSING_PANEL, "[ OK ]"],
                     "F1 in the configuration window")
    terminal.keys("Enter")
    screens.wait_for(["Adapters and protocols"], "the pop-up closed", absent=["No help is available"])

    # The adapters page: its buttons and labels whole, only its list's items cut.
    terminal.keys("End")
    screen = screens.wait_for(["Add Adapter...", "Logical Adapter..."], "the adapters page")
    screens.expect_whole(screen, ["[ Add Adapter... ]", "[ Change Adapter... ]", "[ Add Protocol... ]",
                                  "[ Edit... ]", "[ Logical Adapter... ]", "[ Remove ]", "[ Defaults ]",
                                  "Transport", "drive", "Adapters and protocols"],
                         "the adapters page", cut_only_in=["Ethernet", "0 - "])


def main():
    program, source, work = sys.argv[1:4]
    program = os.path.abspath(program)
    folder = os.path.join(work, "screens")
    copy_sample(source, folder)
    drop_panel(os.path.join(folder, "examples", "c", "ZOVINST", "VQHELP.HLP"), MISSING_PANEL)
    transcript = os.path.join(folder, "examples", "transcript.txt")
    command = "cd %s && env -u VELMORAD_SCRIPT VELMORAD_HOST=examples/host.ini VELMORAD_TRANSCRIPT=%s %s" % (
        shlex.quote(folder), shlex.quote(transcript), shlex.quote(program))
    os.environ["LC_ALL"] = "C.UTF-8"  # tmux and the program show the texts' UTF-8

    terminal = Terminal("velmorad-screens-%d" % os.getpid())

    def too_long(signum, frame):
        raise Failure("the run took longer than %d s:\n%s" % (WHOLE_RUN_SECONDS, "\n".join(terminal.screen())))

    signal.signal(signal.SIGALRM, too_long)
    signal.alarm(WHOLE_RUN_SECONDS)
    pane = None
    try:
        terminal.start("sh -c %s" % shlex.quote(command))
        pane = int(terminal.tmux("display-message", "-p", "-t", "run", "#{pane_pid}").strip())
        walk(terminal)
    except Failure as failure:
        print("FAILED:", failure)
        return 1
    finally:
        signal.alarm(0)
        terminal.stop()
        # The pane's process group is the shell and the program it runs.
        if pane is not None:
            try:
                os.killpg(pane, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass
    print("F1 with and without a panel, the configuration window and its adapters page show every text whole")
    return 0


if __name__ == "__main__":
    sys.exit(main())
