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

On the way it tries what a person does beside the script's steps, leaving every choice as
it was: a check box's mark follows Space; on a page whose radio group the template makes
all tab stops, Tab leaves the group and Shift-Tab comes back to its checked button; on a
page with drop-downs, Space, F4 and Alt-Down open one's list over the window, an arrow and
Enter take another item, Esc closes it unchanged, and the item first shown is taken again.

Every wait is for what the screen or the transcript shows; the tmux server and the program
end on every way out, a timeout or a signal included.

Usage: sample_run_by_keys.py VELMORAD SOURCE_DIR WORK_DIR [SCRIPT [ARGUMENT...]]
(another script of the sample machine, and the program's arguments, for trying a step)
"""

import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import time

WAIT_SECONDS = 30
WHOLE_RUN_SECONDS = 170
# The pages where the run tries the keys beside the script: a radio group all of whose
# buttons the template marks as tab stops, and a drop-down (its label) whose list is opened.
RADIO_PAGES = (2400, 2600)
DROP_DOWN_PAGES = {2500: "Modem"}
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
        """Sends the keys, then waits until the screen has answered them (it changed, and
        stayed as it is for a moment) or, for keys that change nothing, a second at most."""
        before = (self.screen(), self.cursor())
        self.tmux("send-keys", "-t", "run", *keys)
        deadline = time.time() + 1
        now = before
        while time.time() < deadline and now == before and not self.ended():
            time.sleep(0.02)
            now = (self.screen(), self.cursor())
        while now != before and not self.ended():
            before = now
            time.sleep(0.02)
            now = (self.screen(), self.cursor())

    def pane(self):
        try:
            return int(self.tmux("display-message", "-p", "-t", "run", "#{pane_pid}").strip())
        except (subprocess.CalledProcessError, ValueError):
            return None

    def stop(self, pane=None):
        """Ends the tmux server and, should it outlive it, the program in its pane."""
        self.tmux("kill-server", check=False)
        if pane is not None:
            try:
                os.killpg(pane, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass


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
            if self.dialog in RADIO_PAGES:
                self.try_radio_group(line)
            if self.dialog in DROP_DOWN_PAGES:
                self.try_drop_down(DROP_DOWN_PAGES[self.dialog], line)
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
            self.wait_for_screen([(marks[0] if words[2] == "on" else marks[1]) + text], line)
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
            text = line.split(None, 2)[2].strip() if len(line.split(None, 2)) > 2 else ""
            if len(text) >= 2 and text[0] == text[-1] == '"':
                text = unescape(text[1:-1])  # a quoted text, as the script driver takes it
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

    def on_cursor(self, patterns):
        """Whether the terminal's cursor stands on one of `patterns` as the screen shows them."""
        column, row = self.terminal.cursor()
        line = self.terminal.screen()[row] if row < len(self.terminal.screen()) else ""
        for pattern in patterns:
            at = line.find(pattern)
            while at >= 0:
                if at <= column < at + len(pattern):
                    return True
                at = line.find(pattern, at + 1)
        return False

    def try_radio_group(self, what):
        """Tab leaves the page's radio group and Shift-Tab comes back to its checked button."""
        radios = [text for _, kind, text in self.templates.get(self.dialog, []) if kind == "radiobutton"]
        buttons = ["(*) " + text for text in radios] + ["( ) " + text for text in radios]
        for _ in range(20):
            if self.on_cursor(buttons):
                break
            self.terminal.keys("Tab")
        else:
            raise Failure("%s: Tab never brought the focus to the radio group %r" % (what, radios))
        self.terminal.keys("Tab")
        if self.on_cursor(buttons):
            raise Failure("%s: Tab did not leave the radio group %r:\n%s" % (what, radios, "\n".join(self.terminal.screen())))
        self.terminal.keys("BTab")
        if not self.on_cursor(["(*) " + text for text in radios]):
            raise Failure("%s: Shift-Tab did not come back to the group's checked button:\n%s" % (what, "\n".join(self.terminal.screen())))

    def shown_in_drop_down(self, row, column):
        """The text a drop-down field shows, from its "[" at (column, row) to its " v]"."""
        line = self.terminal.screen()[row]
        end = line.find(" v]", column)
        return line[column + 1:end].strip() if end > column else None

    def drop_down_list(self):
        """The open list's items under the cursor's frame: the rows of the frame the cursor is in."""
        column, row = self.terminal.cursor()
        lines = self.terminal.screen()
        top, bottom = row, row
        while top > 0 and lines[top - 1][column - 1:column] == "|":
            top -= 1
        while bottom + 1 < len(lines) and lines[bottom + 1][column - 1:column] == "|":
            bottom += 1
        if lines[top - 1][column - 1:column] != "+":
            return None
        items = []
        for r in range(top, bottom + 1):
            end = lines[r].find("|", column)
            items.append(lines[r][column + 1:end].strip())
        return items

    def try_drop_down(self, label, what):
        """Opens the drop-down beside `label` with each of its keys, takes another item with an
        arrow and Enter, closes it unchanged with Esc, and takes the item first shown again."""
        place = self.find([label + " "])
        if place is None:
            raise Failure("%s: the screen does not show the label %r" % (what, label))
        label_column, row, _ = place
        for _ in range(20):
            cursor_column, cursor_row = self.terminal.cursor()
            if cursor_row == row and cursor_column > label_column + len(label):
                break
            self.terminal.keys("Tab")
        else:
            raise Failure("%s: Tab never brought the focus to the drop-down of %r" % (what, label))
        field = self.terminal.cursor()[0] - 1  # the cursor stands after the field's "["
        first = self.shown_in_drop_down(row, field)
        if first is None:
            raise Failure("%s: the focus beside %r is not a drop-down:\n%s" % (what, label, "\n".join(self.terminal.screen())))

        def open_with(key):
            self.terminal.keys(key)
            items = self.drop_down_list()
            if items is None or self.terminal.cursor()[1] == row:
                raise Failure("%s: %s did not open the list of %r:\n%s" % (what, key, label, "\n".join(self.terminal.screen())))
            return items

        items = open_with("Space")
        if first not in items or len(items) < 2:
            raise Failure("%s: the list of %r holds %r, not the item shown %r and another" % (what, label, items, first))
        other = items[(items.index(first) + 1) % len(items)]
        self.terminal.keys("Down" if items.index(first) + 1 < len(items) else "Home")
        self.terminal.keys("Enter")
        if self.shown_in_drop_down(row, field) != other or self.drop_down_list() is not None:
            raise Failure("%s: Enter did not take %r into %r:\n%s" % (what, other, label, "\n".join(self.terminal.screen())))
        open_with("M-Down")
        self.terminal.keys("Up")
        self.terminal.keys("Escape")
        if self.shown_in_drop_down(row, field) != other or self.drop_down_list() is not None:
            raise Failure("%s: Esc did not close the list of %r unchanged:\n%s" % (what, label, "\n".join(self.terminal.screen())))
        open_with("F4")
        for _ in range(len(items)):
            if self.on_cursor([">" + first]):
                break
            self.terminal.keys("Up")
        self.terminal.keys("Enter")
        if self.shown_in_drop_down(row, field) != first:
            raise Failure("%s: %r was not taken back into %r:\n%s" % (what, first, label, "\n".join(self.terminal.screen())))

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
    try:
        run = subprocess.run([program] + arguments, cwd=scripted, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             env=dict(environment, VELMORAD_HOST="examples/host.ini",
                                      VELMORAD_SCRIPT=script_file,
                                      VELMORAD_TRANSCRIPT="examples/transcript.txt"),
                             timeout=WAIT_SECONDS)
    except subprocess.TimeoutExpired:
        print("FAILED: the scripted run did not end within %d s" % WAIT_SECONDS)
        return 1
    scripted_code = run.returncode

    by_keys = os.path.join(work, "keys")
    copy_sample(source, by_keys)
    transcript = os.path.join(by_keys, "examples", "transcript.txt")
    exit_file = os.path.join(by_keys, "exit-code")
    command = "cd %s && env -u VELMORAD_SCRIPT VELMORAD_HOST=examples/host.ini VELMORAD_TRANSCRIPT=%s %s; echo $? > %s" % (
        shlex.quote(by_keys), shlex.quote(transcript), " ".join(shlex.quote(a) for a in [program] + arguments),
        shlex.quote(exit_file))
    terminal = Terminal("velmorad-keys-%d" % os.getpid())

    def give_up(number, _frame):
        if number == signal.SIGALRM:
            raise Failure("the key run took longer than %d s:\n%s" % (WHOLE_RUN_SECONDS, "\n".join(terminal.screen())))
        raise Failure("stopped by signal %s" % signal.Signals(number).name)

    for number in (signal.SIGALRM, signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, give_up)
    signal.alarm(WHOLE_RUN_SECONDS)
    pane = None
    try:
        terminal.start("sh -c %s" % shlex.quote(command))
        pane = terminal.pane()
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
        signal.alarm(0)
        terminal.stop(pane)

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
