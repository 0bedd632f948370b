#!/usr/bin/env python3
"""The sample run worked by keys in a real terminal (tmux, 80 by 24).

The sample script (examples/script.txt) runs first, unattended; then the same choices are
made by keys in the terminal, step by step as the script has them, and the configuration
file of both runs must be equal byte for byte, as must the exit codes. Each dialog's title
and push buttons and each message box's text must show on the screen when they come.

The keys are found from what the screen shows: a step on a control looks its label up in
the dialog's template of the resource library and presses Tab until the terminal's cursor
(which stands on the focus) is on it; an entry field is found right of or below the static
text before it in the template, a list item by its text. Steps it translates: dialog,
press, check, answer, key, type, set, select and open by text, close, command 1, 2 and
1518, defaults, and comments. A script step of another kind stops the test naming it:
teach `Runner.step` the keys a person would press for it.

Usage: sample_run_by_keys.py VELMORAD SOURCE_DIR WORK_DIR [SCRIPT [ARGUMENT...]]
(another script of the sample machine, and the program's arguments, for trying a step)
"""

import os
import re
import shlex
import shutil
import subprocess
import sys
import time

WAIT_SECONDS = 30
TMUX_KEYS = {
    "tab": "Tab", "backtab": "BTab", "enter": "Enter", "escape": "Escape", "space": "Space",
    "up": "Up", "down": "Down", "left": "Left", "right": "Right", "home": "Home", "end": "End",
    "pageup": "PPage", "pagedown": "NPage", "delete": "DC", "backspace": "BSpace", "f1": "F1",
}
ANSWER_LABELS = {"ok": "OK", "cancel": "Cancel", "yes": "Yes", "no": "No", "retry": "Retry",
                 "abort": "Abort", "ignore": "Ignore"}


class Failure(Exception):
    pass


def copy_sample(source, folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    shutil.copytree(os.path.join(source, "examples"), os.path.join(folder, "examples"), symlinks=True)
    shutil.copytree(os.path.join(source, "resources"), os.path.join(folder, "resources"), symlinks=True)


def read_templates(resource_file):
    """Dialog id -> list of (control id, kind, text), from the library and its includes."""
    dialogs = {}
    current = None

    def read(path):
        nonlocal current
        with open(path, encoding="utf-8") as lines:
            for line in lines:
                words = line.split()
                if not words or words[0].startswith("#"):
                    continue
                if words[0] == "include":
                    read(os.path.join(os.path.dirname(path), line.split(None, 1)[1].strip()))
                elif words[0] == "dialog":
                    current = dialogs.setdefault(int(words[1]), [])
                elif words[0] == "end":
                    current = None
                elif words[0] == "control" and current is not None:
                    text = line.split("text=", 1)[1].strip() if "text=" in line else ""
                    current.append((int(words[1]), words[2], text))

    read(resource_file)
    return dialogs


def title_pattern(title):
    """How a window's title stands in the top edge of its frame."""
    return "- %s -" % title if len(title) < 70 else title[:60]


def button_patterns(label):
    """How a push button with this label may be drawn: whole, or cut to its cells."""
    patterns = ["[ %s ]" % label, "[>%s<]" % label, "[%s]" % label, ">%s<" % label]
    for length in range(len(label) - 1, 2, -1):
        patterns += ["[%s]" % label[:length], ">%s<" % label[:length]]
    return patterns


def unescape(text):
    return text.replace("\\n", "\n").replace('\\"', '"').replace("\\\\", "\\")


class Terminal:
    def __init__(self, socket):
        self.socket = socket

    def tmux(self, *arguments, check=True):
        return subprocess.run(["tmux", "-L", self.socket] + list(arguments), check=check,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True).stdout

    def start(self, command):
        self.tmux("new-session", "-d", "-s", "run", "-x", "80", "-y", "24", command)
        self.tmux("set-option", "-t", "run", "remain-on-exit", "on")

    def screen(self):
        return self.tmux("capture-pane", "-p", "-t", "run").split("\n")

    def cursor(self):
        column, row = self.tmux("display-message", "-p", "-t", "run", "#{cursor_x} #{cursor_y}").split()
        return int(column), int(row)

    def ended(self):
        return self.tmux("display-message", "-p", "-t", "run", "#{pane_dead}", check=False).strip() == "1"

    def keys(self, *keys):
        """Sends the keys, then waits a little for the program to answer them."""
        before = (self.screen(), self.cursor())
        self.tmux("send-keys", "-t", "run", *keys)
        deadline = time.time() + 1
        while time.time() < deadline and (self.screen(), self.cursor()) == before and not self.ended():
            time.sleep(0.02)
        time.sleep(0.05)

    def stop(self):
        self.tmux("kill-server", check=False)


class Runner:
    def __init__(self, terminal, transcript, templates):
        self.terminal = terminal
        self.transcript = transcript
        self.templates = templates
        self.seen = 0          # transcript lines taken
        self.dialogs = []      # (id, title) of every dialog shown, the latest last

    def transcript_lines(self):
        try:
            with open(self.transcript, encoding="utf-8") as file:
                return [line.rstrip("\n") for line in file]
        except FileNotFoundError:
            return []

    def next_shown(self, prefix):
        """Waits for the next window or message box in the transcript; it must begin with prefix."""
        deadline = time.time() + WAIT_SECONDS
        while time.time() < deadline:
            lines = [line for line in self.transcript_lines() if line.startswith(("dialog ", "message "))]
            if len(lines) > self.seen:
                line = lines[self.seen]
                self.seen += 1
                if not line.startswith(prefix):
                    raise Failure("expected %s..., but the program showed: %s" % (prefix, line))
                return line
            if self.terminal.ended():
                raise Failure("the program ended while %s... was expected" % prefix)
            time.sleep(0.05)
        raise Failure("nothing like %s... was shown within %d s" % (prefix, WAIT_SECONDS))

    def wait_for_screen(self, texts, what):
        deadline = time.time() + WAIT_SECONDS
        while time.time() < deadline:
            screen = "\n".join(self.terminal.screen())
            if all(text in screen for text in texts):
                return
            time.sleep(0.05)
        raise Failure("%s: the screen does not show %r:\n%s" % (what, [t for t in texts if t not in screen], screen))

    def find(self, patterns, occurrence=0):
        """Where the screen shows the occurrence-th of any of `patterns`, in reading order."""
        places = []
        for row, line in enumerate(self.terminal.screen()):
            taken = []
            for pattern in patterns:
                column = line.find(pattern)
                while column >= 0:
                    if not any(column < end and start < column + len(pattern) for start, end in taken):
                        taken.append((column, column + len(pattern)))
                    column = line.find(pattern, column + 1)
            places += [(start, row, end - start) for start, end in sorted(taken)]
        return places[occurrence] if occurrence < len(places) else None

    def focus_on(self, patterns, what, occurrence=0):
        """Tab until the cursor stands on the occurrence-th of `patterns` that the screen shows."""
        deadline = time.time() + WAIT_SECONDS
        tabs = 0
        while tabs < 60:
            place = self.find(patterns, occurrence)
            if place is None:
                if time.time() > deadline:
                    raise Failure("%s: the screen shows none of %r:\n%s" % (what, patterns, "\n".join(self.terminal.screen())))
                time.sleep(0.05)
                continue
            column, row, width = place
            cursor_column, cursor_row = self.terminal.cursor()
            if cursor_row == row and column <= cursor_column < column + width:
                return
            self.terminal.keys("Tab")
            tabs += 1
            time.sleep(0.05)
        raise Failure("%s: Tab never brought the focus to %r" % (what, patterns))

    def waiting_dialog(self):
        """The latest dialog shown whose title the screen shows: the one that waits."""
        deadline = time.time() + WAIT_SECONDS
        while time.time() < deadline:
            screen = "\n".join(self.terminal.screen())
            for dialog, title in reversed(self.dialogs):
                if title_pattern(title) in screen:
                    return dialog
            time.sleep(0.05)
        raise Failure("none of the dialogs %r shows:\n%s" % (self.dialogs, screen))

    def controls_with(self, control):
        """The template that holds the control: the waiting dialog's, or else that of the page
        it shows (a page of the configuration window is a template of its own, drawn inside
        the window without a title)."""
        self.dialog = self.waiting_dialog()
        controls = self.templates.get(self.dialog, [])
        if any(c[0] == control for c in controls):
            return controls
        for dialog, page in self.templates.items():
            if dialog != self.dialog and any(c[0] == control for c in page):
                return page
        return controls

    def label(self, control):
        """The kind and text of a control of the waiting dialog's template (or of its page's),
        and how many of the same kind and text stand before it."""
        controls = self.controls_with(control)
        for index, (control_id, kind, text) in enumerate(controls):
            if control_id == control:
                return kind, text, sum(1 for _, k, t in controls[:index] if (k, t) == (kind, text))
        return None, None, 0

    def step(self, line):
        words = shlex.split(line, comments=True)
        if not words:
            return
        verb = words[0]
        if verb == "dialog":
            shown = self.next_shown("dialog %s " % words[1])
            self.dialog = int(words[1])
            title = shown.split(" ", 2)[2]
            self.dialogs.append((self.dialog, title))
            self.wait_for_screen([title_pattern(title)], line)
            # Its push buttons are drawn (a dialog may rename some of them when it starts).
            buttons = [text for _, kind, text in self.templates.get(self.dialog, []) if kind == "pushbutton" and text]
            if buttons and not any(self.find(button_patterns(text)) for text in buttons):
                raise Failure("%s: none of the push buttons %r shows:\n%s" % (line, buttons, "\n".join(self.terminal.screen())))
        elif verb == "press":
            control = int(words[1])
            kind, text, before = self.label(control)
            if kind != "pushbutton":
                raise Failure("%s: the template of dialog %s has no push button %d" % (line, self.dialog, control))
            self.focus_on(button_patterns(text), line, before)
            self.terminal.keys("Enter")
        elif verb == "check":
            control = int(words[1])
            kind, text, _ = self.label(control)
            marks = {"checkbox": ("[x] ", "[ ] "), "radiobutton": ("(*) ", "( ) ")}.get(kind)
            if marks is None:
                raise Failure("%s: the template of dialog %s has no check box or radio button %d" % (line, self.dialog, control))
            if kind == "radiobutton":
                self.focus_on_radio(control, text, marks, line)
            else:
                self.focus_on([marks[0] + text, marks[1] + text], line)
            if self.find([marks[0] + text]) is None and words[2] == "on" or \
               self.find([marks[0] + text]) is not None and words[2] == "off":
                self.terminal.keys("Space")
        elif verb == "answer":
            shown = self.next_shown("message ")
            text = unescape(re.match(r'message \S+ \S+ "(?:[^"\\]|\\.)*" "((?:[^"\\]|\\.)*)"', shown).group(1))
            # Its first words, as few as the pop-up never breaks.
            first_words = ""
            for word in text.split():
                if first_words and len(first_words) + 1 + len(word) > 20:
                    break
                first_words = (first_words + " " + word).strip()
            self.wait_for_screen([first_words[:20]], line)
            label = ANSWER_LABELS[words[1].lower()]
            self.focus_on(["[ %s ]" % label], line)
            self.terminal.keys("Enter")
        elif verb == "key":
            self.terminal.keys(TMUX_KEYS[words[1].lower()])
        elif verb in ("type", "set"):
            self.focus_entry_field(int(words[1]), line)
            if verb == "set":
                # The field's text goes first: a person empties it from its end.
                self.terminal.keys("End")
                for _ in range(64):
                    self.terminal.tmux("send-keys", "-t", "run", "BSpace")
            text = line.split(None, 2)[2] if len(line.split(None, 2)) > 2 else ""
            if text:
                self.terminal.keys("-l", text)
        elif verb in ("select", "open") and len(words) > 2 and not words[2].lstrip("-").isdigit():
            self.select_item(words[2], line)
            if verb == "open":
                self.terminal.keys("Enter")
        elif verb == "close" or (verb == "command" and words[1] == "2"):
            self.terminal.keys("Escape")  # closing a dialog from its frame is its Cancel
        elif verb == "command" and words[1] == "1518":
            self.terminal.keys("F1")
        elif verb == "command" and words[1] == "1":
            self.waiting_dialog()
            self.focus_on(["[>"], line)  # the default push button, "[>Text<]"
            self.terminal.keys("Enter")
        elif verb == "defaults":
            self.take_defaults()
        else:
            raise Failure("the key run cannot yet take the script step %r: teach Runner.step the keys for it" % line)

    def focus_on_radio(self, control, text, marks, what):
        """A radio group is one tab stop, on its checked button: Tab to the group (the run of
        radio buttons around the control in its template), then the arrows to the button."""
        controls = self.controls_with(control)
        index = next(i for i, c in enumerate(controls) if c[0] == control)
        start, end = index, index
        while start > 0 and controls[start - 1][1] == "radiobutton":
            start -= 1
        while end + 1 < len(controls) and controls[end + 1][1] == "radiobutton":
            end += 1
        group = [mark + label for label in (c[2] for c in controls[start:end + 1]) for mark in marks]
        for _ in range(60):
            cursor_column, cursor_row = self.terminal.cursor()
            places = [self.find(group, n) for n in range(len(group))]
            if any(p is not None and p[1] == cursor_row and p[0] <= cursor_column < p[0] + p[2] for p in places):
                break
            self.terminal.keys("Tab")
        else:
            raise Failure("%s: Tab never brought the focus to the radio group of %r" % (what, text))
        for _ in range(len(group) + 1):
            place = self.find([marks[0] + text, marks[1] + text])
            if place is not None:
                column, row, width = place
                cursor_column, cursor_row = self.terminal.cursor()
                if cursor_row == row and column <= cursor_column < column + width:
                    return
            self.terminal.keys("Down")
        raise Failure("%s: the arrows never reached the radio button %r" % (what, text))

    def focus_entry_field(self, control, what):
        """Tab to an entry field: the one right of (or below) the static text that stands
        before it in the template, its label."""
        controls = self.controls_with(control)
        index = next((i for i, c in enumerate(controls) if c[0] == control), None)
        if index is None or controls[index][1] != "entryfield":
            raise Failure("%s: the template of dialog %s has no entry field %d" % (what, self.dialog, control))
        label = next((t for _, k, t in reversed(controls[:index]) if k == "static" and t), None)
        if label is None:
            raise Failure("%s: entry field %d has no label before it in its template" % (what, control))
        place = self.find([label[:30]])
        if place is None:
            raise Failure("%s: the screen does not show the label %r" % (what, label))
        column, row, width = place
        for _ in range(60):
            cursor_column, cursor_row = self.terminal.cursor()
            if (cursor_row == row and cursor_column >= column + width) or (cursor_row == row + 1 and abs(cursor_column - column) < 4):
                return
            self.terminal.keys("Tab")
        raise Failure("%s: Tab never brought the focus to the field after %r" % (what, label))

    def select_item(self, text, what):
        """Tab to the list that shows `text`, then move its cursor onto it."""
        for _ in range(60):
            place = self.find([text])
            if place is None:
                raise Failure("%s: the screen does not show %r" % (what, text))
            column, row, _ = place
            cursor_column, cursor_row = self.terminal.cursor()
            line = self.terminal.screen()[row]
            # A list's cursor stands at the start of its rows; the item is indented by depth,
            # a tree's after its icon (one character and a blank).
            before = line[cursor_column:column]
            if len(before) >= 2 and before[-1] == " " and before[-2] not in " >":
                before = before[:-2]
            if 0 <= column - cursor_column - 1 <= 16 and set(before) <= {" ", ">"}:
                break
            self.terminal.keys("Tab")
        else:
            raise Failure("%s: Tab never brought the focus to the list showing %r" % (what, text))
        self.terminal.keys("Home")
        for _ in range(200):
            place = self.find([text])
            if place is not None and self.terminal.cursor()[1] == place[1]:
                return
            self.terminal.keys("Down")
        raise Failure("%s: the arrows never reached %r" % (what, text))

    def take_defaults(self):
        """Every later window taken with its default: a dialog its default button, a message
        box its first button."""
        while not self.terminal.ended():
            lines = [line for line in self.transcript_lines() if line.startswith(("dialog ", "message "))]
            if len(lines) <= self.seen:
                time.sleep(0.05)
                continue
            shown = lines[self.seen]
            self.seen += 1
            if shown.startswith("dialog "):
                self.dialogs.append((int(shown.split()[1]), shown.split(" ", 2)[2]))
                self.wait_for_screen([title_pattern(shown.split(" ", 2)[2])], "defaults")
                self.focus_on(["[>"], "defaults")
            else:
                time.sleep(0.1)
            self.terminal.keys("Enter")


def main():
    program, source, work = sys.argv[1:4]
    program = os.path.abspath(program)
    script_file = os.path.abspath(sys.argv[4]) if len(sys.argv) > 4 else os.path.join(source, "examples", "script.txt")
    arguments = sys.argv[5:]
    environment = {k: v for k, v in os.environ.items() if not k.startswith("VELMORAD_")}

    scripted = os.path.join(work, "scripted")
    copy_sample(source, scripted)
    run = subprocess.run([program] + arguments, cwd=scripted, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                         env=dict(environment, VELMORAD_HOST="examples/host.ini",
                                  VELMORAD_SCRIPT=script_file,
                                  VELMORAD_TRANSCRIPT="examples/transcript.txt"))
    scripted_code = run.returncode

    by_keys = os.path.join(work, "keys")
    copy_sample(source, by_keys)
    transcript = os.path.join(by_keys, "examples", "transcript.txt")
    exit_file = os.path.join(by_keys, "exit-code")
    command = "cd %s && env -u VELMORAD_SCRIPT VELMORAD_HOST=examples/host.ini VELMORAD_TRANSCRIPT=%s %s; echo $? > %s" % (
        shlex.quote(by_keys), shlex.quote(transcript), " ".join(shlex.quote(a) for a in [program] + arguments),
        shlex.quote(exit_file))
    terminal = Terminal("velmorad-keys-%d" % os.getpid())
    terminal.start("sh -c %s" % shlex.quote(command))
    try:
        runner = Runner(terminal, transcript, read_templates(os.path.join(by_keys, "resources", "vqres.txt")))
        with open(script_file, encoding="utf-8") as script:
            for line in script:
                runner.step(line.strip())
        deadline = time.time() + WAIT_SECONDS
        while not os.path.exists(exit_file) and time.time() < deadline:
            time.sleep(0.05)
        if not os.path.exists(exit_file):
            raise Failure("the program did not end after the last step:\n" + "\n".join(terminal.screen()))
        time.sleep(0.1)
        with open(exit_file) as file:
            keys_code = int(file.read().strip() or -1)
    except Failure as failure:
        print("FAILED:", failure)
        return 1
    finally:
        terminal.stop()

    if keys_code != scripted_code:
        print("FAILED: the key run ended with %d, the scripted run with %d" % (keys_code, scripted_code))
        return 1
    configuration = os.path.join("examples", "d", "ZOVINST", "TABLES", "VELMORAD.CFG")
    with open(os.path.join(scripted, configuration), "rb") as a, open(os.path.join(by_keys, configuration), "rb") as b:
        if a.read() != b.read():
            print("FAILED: VELMORAD.CFG differs between the scripted run and the key run:",
                  os.path.join(scripted, configuration), os.path.join(by_keys, configuration))
            return 1
    print("The key run wrote the scripted run's VELMORAD.CFG and ended with %d" % keys_code)
    return 0


if __name__ == "__main__":
    sys.exit(main())
