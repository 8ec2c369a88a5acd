#!/usr/bin/env python3
"""End-to-end scenarios for fqtype: the real window under Xvfb, driven with real X input.

Each scenario starts its own X server, starts fqtype on it with a fresh preference file,
clicks the centres of the rectangles that the app's scene dump reports, presses keys by
their physical position (keycode) under the Turkish Q or F layout, and checks the result
in the scene dump and in screenshots. Every process it starts is ended by its id.

    fqe2e.py --app build/release/fqtype [--out DIR] [--keep] [SCENARIO ...]
    fqe2e.py --list

With no SCENARIO every scenario runs. On a failure the scenario's screenshots, the last
scene dump and the app's log stay in DIR/SCENARIO/ and their paths are printed.
Needs Xvfb, xdotool, setxkbmap and ImageMagick's import on PATH; Python's standard
library only.
"""

import argparse
import contextlib
import ctypes
import json
import os
import re
import select
import shutil
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time
import traceback
import zlib

SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 720
POLL_SECONDS = 0.02
DEFAULT_TIMEOUT = 8.0


class Failure(Exception):
    """A check of a scenario did not hold."""


class Skip(Exception):
    """A scenario cannot run here (something it needs is not built or installed)."""


# The exit status of a run whose scenarios were all skipped, as CTest's SKIP_RETURN_CODE.
SKIPPED = 77


def check(condition, message):
    if not condition:
        raise Failure(message)


# --- Turkish letters and the physical keyboard ---------------------------------------

# Case pairs by index; the dotted and dotless i pair as İ/i and I/ı.
UPPER = "ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZQWX"
LOWER = "abcçdefgğhıijklmnoöprsştuüvyzqwx"


def lower(character):
    index = UPPER.find(character)
    return LOWER[index] if index >= 0 and len(character) == 1 else character


def upper(character):
    index = LOWER.find(character)
    return UPPER[index] if index >= 0 and len(character) == 1 else character


def is_capital(character):
    return len(character) == 1 and character in UPPER


# The three letter rows of the two layouts, key by key from the left, in upper case:
# the character at one index of an F row and of the Q row below it share a physical key.
F_ROWS = ("FGĞIODRNHPQW", "UİEAÜTKMLYŞX", "JÖVCÇZSB.,")
Q_ROWS = ("QWERTYUIOPĞÜ", "ASDFGHJKLŞİ,", "ZXCVBNMÖÇ.")
# X keycodes (evdev) of those keys: AD01..AD12, AC01..AC11 and BKSL, AB01..AB10.
ROW_KEYCODES = (list(range(24, 36)), list(range(38, 49)) + [51], list(range(52, 62)))
SPACE_KEYCODE = 65
SHIFT_KEYCODE = 50

F_TO_Q = {f: q for f_row, q_row in zip(F_ROWS, Q_ROWS) for f, q in zip(f_row, q_row)}
KEYCODE_OF_F = {f: code for row, codes in zip(F_ROWS, ROW_KEYCODES) for f, code in zip(row, codes)}


def keycodes_for_f_text(text):
    """The xdotool arguments that type text by F-layout key position, holding Shift for
    capitals: what a person does who types the F text on whatever keyboard is attached."""
    arguments = []
    for character in text:
        if character == " ":
            arguments += ["key", str(SPACE_KEYCODE)]
        else:
            code = str(KEYCODE_OF_F[upper(character)])
            if is_capital(character):
                arguments += ["keydown", str(SHIFT_KEYCODE), "key", code, "keyup", str(SHIFT_KEYCODE)]
            else:
                arguments += ["key", code]
    return arguments


# --- Processes -------------------------------------------------------------------------

_PR_SET_PDEATHSIG = 1


def _die_with_runner():
    # Children get SIGTERM if the runner itself is killed (a CTest timeout), so no X
    # server or app outlives it.
    try:
        ctypes.CDLL("libc.so.6", use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)
    except OSError:
        pass


def stop_process(process, grace=5.0):
    """Ends one process that this runner started, by its id: SIGTERM, then SIGKILL."""
    if process is None or process.poll() is not None:
        return None if process is None else process.returncode
    os.kill(process.pid, signal.SIGTERM)
    try:
        return process.wait(grace)
    except subprocess.TimeoutExpired:
        os.kill(process.pid, signal.SIGKILL)
        return process.wait(grace)


def need_tools(*names):
    missing = [name for name in names if shutil.which(name) is None]
    check(not missing, "missing on PATH: " + ", ".join(missing) +
          " (Debian: xvfb, xdotool, x11-xkb-utils, imagemagick)")


# --- Screenshots -----------------------------------------------------------------------

class Shot:
    """A screenshot: 8-bit RGB pixels, rows from the top."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    @classmethod
    def from_ppm(cls, data):
        # P6 header: magic, width, height, maxval, each followed by white space.
        fields, position = [], 0
        while len(fields) < 4:
            while data[position:position + 1].isspace():
                position += 1
            start = position
            while not data[position:position + 1].isspace():
                position += 1
            fields.append(data[start:position])
        check(fields[0] == b"P6" and fields[3] == b"255", "import gave no 8-bit PPM")
        width, height = int(fields[1]), int(fields[2])
        pixels = data[position + 1:position + 1 + width * height * 3]
        check(len(pixels) == width * height * 3, "import gave a short PPM")
        return cls(width, height, pixels)

    def pixel(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.pixels[offset:offset + 3])

    def pixels_in(self, rect, inset_x=0.0, inset_y=0.0):
        """The pixels of a dump rectangle [x, y, w, h], less a fraction at each side."""
        x, y, w, h = rect
        left, right = int(x + w * inset_x), int(x + w * (1 - inset_x))
        top, bottom = int(y + h * inset_y), int(y + h * (1 - inset_y))
        for row in range(max(top, 0), min(bottom, self.height)):
            for column in range(max(left, 0), min(right, self.width)):
                yield self.pixel(column, row)

    def save_png(self, path):
        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
        stride = self.width * 3
        raw = b"".join(b"\0" + self.pixels[row * stride:(row + 1) * stride] for row in range(self.height))
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
            out.write(chunk(b"IEND", b""))


def is_green(rgb):
    return rgb[1] > 170 and rgb[0] < 110 and rgb[2] < 110


def is_red(rgb):
    return rgb[0] > 170 and rgb[1] < 110 and rgb[2] < 110


def is_ink(rgb):
    # The level text is near-black on a light card and on the coloured boxes.
    return max(rgb) < 100


# --- The X server --------------------------------------------------------------------

class Display:
    """An Xvfb server on a display number that it picks itself, 1280x720x24."""

    def __init__(self, run):
        self.run = run
        read_end, write_end = os.pipe()
        self.log = open(os.path.join(run.directory, "xvfb.log"), "wb")
        # -displayfd: the server takes the first free display and reports its number,
        # so parallel scenarios never race for one. -noreset keeps the keyboard layout
        # when the last client (the app, between two starts) disconnects.
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24", "-nolisten", "tcp", "-noreset"],
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log, pass_fds=(write_end,),
            preexec_fn=_die_with_runner)
        run.displays.append(self)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 10
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_end], [], [], 0.1)
            if ready:
                data = os.read(read_end, 16)
                if not data:
                    break
                number += data
        os.close(read_end)
        check(number.strip().isdigit(), "Xvfb did not start (see xvfb.log)")
        self.name = ":" + number.strip().decode()
        run.log(f"Xvfb {self.name} pid {self.process.pid}")

    def env(self):
        env = dict(os.environ, DISPLAY=self.name)
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def tool(self, *arguments):
        result = subprocess.run(list(arguments), env=self.env(), stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=30)
        check(result.returncode == 0, f"{' '.join(arguments)} failed: {result.stderr.decode().strip()}")
        return result.stdout

    def xdotool(self, *arguments):
        self.tool("xdotool", *[str(argument) for argument in arguments])

    def set_layout(self, layout, variant=None):
        self.tool("setxkbmap", layout, *([variant] if variant else []))
        self.run.log(f"keyboard layout {layout} {variant or ''}")

    def screenshot(self, label):
        shot = Shot.from_ppm(self.tool("import", "-window", "root", "-depth", "8", "ppm:-"))
        shot.save_png(self.run.shot_path(label))
        return shot

    def start_window_manager(self):
        """Openbox on this display, for what only a window manager does (full screen)."""
        self.window_manager = subprocess.Popen(
            ["openbox", "--sm-disable"], env=self.env(), stdin=subprocess.DEVNULL,
            stdout=self.log, stderr=self.log, preexec_fn=_die_with_runner)
        self.run.log(f"openbox pid {self.window_manager.pid}")
        deadline = time.monotonic() + 10
        # Openbox owns the screen's WM_S0 selection once it manages windows.
        while subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env(),
                             capture_output=True, text=True).stdout.find("window id") < 0:
            check(time.monotonic() < deadline, "openbox did not start (see xvfb.log)")
            time.sleep(POLL_SECONDS)

    def close(self):
        if getattr(self, "window_manager", None) is not None:
            stop_process(self.window_manager)
        stop_process(self.process)
        self.log.close()


# --- The scene dump ------------------------------------------------------------------

SCREENS = ("MainMenu", "WaitMenu", "LevelMenu", "GameMenu", "EndGameMenu", "ProgressMenu",
           "SettingsMenu", "ProfileMenu", "ExamMenu", "ExamScreen", "ExamResults")


class Node:
    """One object of the scene dump, linked to its parent and children."""

    def __init__(self, entry, parent):
        self.path = entry["path"]
        self.name = entry["name"]
        self.active = entry["active"]
        self.visible = entry["visible"]
        self.rect = entry["rect"]
        self.opacity = entry["opacity"]
        self.text = entry.get("text")
        # The size a text's letters are drawn at, in window units; 0 where it gives way.
        self.font_size = entry.get("fontSize")
        self.tint = entry.get("tint")
        self.interactable = entry.get("interactable")
        self.focused = entry.get("focused", False)
        # A key cell's finger.
        self.finger = entry.get("finger")
        self.parent = parent
        self.children = []

    def centre(self):
        x, y, w, h = self.rect
        return round(x + w / 2), round(y + h / 2)

    def walk(self):
        for child in self.children:
            yield child
            yield from child.walk()

    def find_all(self, name, visible=True):
        return [node for node in self.walk() if node.name == name and (node.visible or not visible)]

    def find(self, name, visible=True):
        found = self.find_all(name, visible)
        check(found, f"no {'visible ' if visible else ''}{name} under {self.path}")
        return found[0]

    def __repr__(self):
        return f"<{self.path} {self.rect}{' ' + repr(self.text) if self.text is not None else ''}>"


class Dump:
    """A parsed scene dump. Paths repeat among siblings (every key is "buttonCell"), so
    the tree is rebuilt from the order of the list, which is the tree's pre-order."""

    def __init__(self, data):
        self.frame = data["frame"]
        self.time = data["time"]
        self.window = data["window"]
        self.nodes = []
        stack = []
        for entry in data["objects"]:
            depth = entry["path"].count("/")
            del stack[depth:]
            node = Node(entry, stack[-1] if stack else None)
            if node.parent is not None:
                node.parent.children.append(node)
            self.nodes.append(node)
            stack.append(node)

    def get(self, path):
        for node in self.nodes:
            if node.path == path:
                return node
        raise Failure(f"no object {path}")

    def screen(self, name):
        return self.get("TopMenu/" + name)

    def shown_screens(self):
        return {name for name in SCREENS if self.screen(name).visible}

    def on(self, screen, name, visible=True):
        """The first object called name on a screen; the boxes between the screen and
        its parts are the scene's own business."""
        return self.screen(screen).find(name, visible)

    def text(self, screen, name):
        return self.on(screen, name).text

    def main_text(self):
        return self.text("GameMenu", "mainText")

    def boxes(self):
        return self.screen("GameMenu").find_all("colorBackground")

    def keys(self):
        """The visible key cells as (F-layout entry, label text, node), in scene order."""
        return [(cell.children[0].name, cell.children[0].text, cell)
                for cell in self.get("TopMenu").find_all("buttonCell") if cell.children]

    def key_sending(self, value):
        for _, label, cell in self.keys():
            if label == value:
                return cell
        raise Failure(f"no visible key labelled {value!r}")

    def key_named(self, entry):
        for name, _, cell in self.keys():
            if name == entry:
                return cell
        raise Failure(f"no visible key {entry!r}")

    def key_at(self, rect):
        for _, _, cell in self.keys():
            if cell.rect == rect:
                return cell
        raise Failure(f"no visible key at {rect}")

    def focused(self):
        """The object that the keyboard focus rings, or None while no ring is shown."""
        return next((node for node in self.nodes if node.focused), None)

    def results(self):
        return tuple(self.text("EndGameMenu", name) for name in ("trueText", "sumText", "rateText"))

    def cells(self):
        """The level list's cells as (number, word or None, node), in list order."""
        cells = []
        for cell in self.screen("LevelMenu").find_all("levelCell"):
            words = cell.find_all("wordText")
            cells.append((cell.find("numberText").text, words[0].text if words else None, cell))
        return cells


# --- The app ---------------------------------------------------------------------------

class App:
    """One run of fqtype on a display, with its own scene dump and the given preferences."""

    def __init__(self, run, display, prefs, dev=True, size=(SCREEN_WIDTH, SCREEN_HEIGHT),
                 renderer=None, extra=(), first_screen="MainMenu"):
        self.run, self.display = run, display
        self.dump_path = os.path.join(run.temporary, "scene.json")
        if os.path.exists(self.dump_path):
            os.remove(self.dump_path)
        run.starts += 1
        self.log_path = os.path.join(run.directory, f"app-{run.starts}.log")
        env = display.env()
        for name in ("XMODIFIERS", "GTK_IM_MODULE", "QT_IM_MODULE", "SDL_VIDEODRIVER",
                     "SDL_RENDER_DRIVER"):
            env.pop(name, None)
        env.update(run.home_env)
        env["PATH"] = run.stub_bin + os.pathsep + env.get("PATH", "")
        env["LANG"] = env["LC_ALL"] = "C.UTF-8"
        arguments = [run.app_path, "--prefs", prefs, "--dump-scene", self.dump_path,
                     *(["--dev"] if dev else []), "--no-ads"]
        # Without --size the app takes the size kept from its last run.
        if size is not None:
            arguments += ["--size", f"{size[0]}x{size[1]}"]
        if renderer is not None:
            arguments += ["--renderer", renderer]
        arguments += list(extra)
        self.log_file = open(self.log_path, "wb")
        self.process = subprocess.Popen(arguments, env=env, stdin=subprocess.DEVNULL,
                                        stdout=self.log_file, stderr=self.log_file,
                                        preexec_fn=_die_with_runner)
        run.log(f"fqtype pid {self.process.pid}: {' '.join(arguments[1:])}")
        run.app = self
        self.last = None
        self.last_raw = None
        self.wait(lambda d: d.shown_screens() == {first_screen} and d.screen(first_screen).opacity == 1,
                  f"{first_screen} alone after start-up", timeout=15)

    def read(self):
        """The current scene dump, or the last good one while the file is being replaced."""
        check(self.process.poll() is None, f"fqtype exited with status {self.process.returncode}")
        try:
            with open(self.dump_path, "rb") as dump_file:
                raw = dump_file.read()
            if raw != self.last_raw:
                self.last = Dump(json.loads(raw))
                self.last_raw = raw
        except (FileNotFoundError, ValueError):
            pass
        return self.last

    def wait(self, predicate, what, timeout=DEFAULT_TIMEOUT):
        """Polls the dump until predicate(dump) holds; returns that dump. A Failure
        raised inside predicate counts as not yet."""
        deadline = time.monotonic() + timeout
        problem = ""
        while True:
            dump = self.read()
            if dump is not None:
                try:
                    if predicate(dump):
                        self.run.log(f"frame {dump.frame}: {what}")
                        return dump
                    problem = ""
                except Failure as failure:
                    problem = f" ({failure})"
            if time.monotonic() > deadline:
                raise Failure(f"timed out after {timeout:g} s waiting for {what}{problem}")
            time.sleep(POLL_SECONDS)

    def wait_screen(self, name, timeout=DEFAULT_TIMEOUT):
        """Waits until a screen is shown at full opacity and every other screen but the
        typing screen beneath the results has hidden; the screen is then ready for input."""
        beneath = {"GameMenu"} if name == "EndGameMenu" else set()
        return self.wait(lambda d: d.shown_screens() - beneath == {name} and d.screen(name).opacity == 1,
                         f"{name} alone on screen", timeout)

    def click(self, node):
        check(node.visible, f"{node.path} is not visible")
        check(node.interactable is not False, f"{node.path} cannot be clicked")
        x, y = node.centre()
        check(0 <= x < SCREEN_WIDTH and 0 <= y < SCREEN_HEIGHT, f"{node.path} is off the window")
        self.display.xdotool("mousemove", x, y, "click", 1)

    def keys(self, *arguments):
        """Sends real key events: xdotool key/keydown/keyup words with keycodes."""
        self.display.xdotool(*arguments)

    def exit_status(self, timeout=5.0):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"fqtype did not exit within {timeout:g} s")

    def stop(self):
        """Quits the app as the system does at logout (SIGTERM) and expects a clean exit."""
        status = stop_process(self.process)
        self.log_file.close()
        self.run.app = None
        check(status == 0, f"fqtype ended with status {status} on SIGTERM")

    def kill(self):
        stop_process(self.process)
        self.log_file.close()


# --- Steps that several scenarios share -----------------------------------------------

def choose_category(app, key):
    """Clicks a category on the main menu and waits through the wait screen for the list
    (for "alistirma", the typing screen)."""
    app.click(app.read().on("MainMenu", key))
    if key == "alistirma":
        return app.wait_screen("GameMenu")
    app.wait(lambda d: d.screen("WaitMenu").visible, "the wait screen")
    return app.wait_screen("LevelMenu")


def open_level(app, number):
    """Taps the cell of level `number` (from 1) on the list, waits for the typing screen."""
    cell = next((node for label, _, node in app.read().cells() if label == str(number)), None)
    check(cell is not None, f"no level cell {number}")
    app.click(cell)
    return app.wait_screen("GameMenu")


def progress_from_results(app):
    """From the results of a level of a category with a list, repeats it, goes back to the
    main menu and opens the progress screen; answers its dump."""
    app.click(app.read().on("EndGameMenu", "repeatButton"))
    app.wait_screen("GameMenu")
    app.click(app.read().on("GameMenu", "closeButton"))
    app.wait_screen("LevelMenu")
    app.click(app.read().on("LevelMenu", "backButton"))
    app.wait_screen("MainMenu")
    app.click(app.read().on("MainMenu", "progressButton"))
    return app.wait_screen("ProgressMenu")


def click_key(app, value, shifted=False):
    """Clicks the on-screen key that sends `value`. With shifted, holds a "shift" key
    down with the right mouse button, the way a second finger holds it, and clicks the
    key that shows `value` in lower case with the left button once shift has raised it.
    (One button cannot do both: the X server drops a press of a button already down.)"""
    if not shifted:
        app.click(app.wait(lambda d: d.key_sending(value), f"a key labelled {value!r}").key_sending(value))
        return
    dump = app.wait(lambda d: d.key_sending(lower(value)), f"a key labelled {lower(value)!r}")
    shift, target = dump.key_named("shift"), dump.key_sending(lower(value))
    app.display.xdotool("mousemove", *shift.centre(), "mousedown", 3)
    app.wait(lambda d: d.key_at(target.rect).children[0].text == value, f"{value!r} shown with shift held")
    app.display.xdotool("mousemove", *target.centre(), "click", 1, "mousemove", *shift.centre(), "mouseup", 3)
    app.wait(lambda d: d.key_at(target.rect).children[0].text == lower(value), "shift let go")


def type_on_screen(app, text, start=0, wrong=None, shift_for_capitals=False):
    """Types text on the typing screen's on-screen keyboard, one click per character,
    each time waiting until the exercise has judged it, which places a box under the
    next character; the caller waits for what the level's last character brings. start
    is the number of characters typed before; wrong maps indices of text to the key
    sent there instead."""
    wrong = wrong or {}
    dump = app.wait(lambda d: len(d.boxes()) == start + 1, f"the box under character {start + 1}")
    length = len(dump.main_text())
    for index, character in enumerate(text):
        sent = wrong.get(index, character)
        click_key(app, sent, shifted=shift_for_capitals and is_capital(sent))
        typed = start + index + 1
        if typed < length:
            app.wait(lambda d: len(d.boxes()) == typed + 1, f"character {typed} judged")


def type_word(app, word):
    """Types a word into the level list's word field on the on-screen keys."""
    for index, character in enumerate(word):
        click_key(app, character, shifted=is_capital(character))
        app.wait(lambda d: d.text("LevelMenu", "wordInput") == word[:index + 1],
                 f"{word[:index + 1]!r} in the word field")


def box_colours(dump):
    names = {(0, 1, 0, 1): "green", (1, 0, 0, 1): "red"}
    return [names.get(tuple(box.tint or ()), "current") for box in dump.boxes()]


def toggle_label(dump, toggle):
    return dump.on("GameMenu", toggle).children[0].text


# --- Scenarios -------------------------------------------------------------------------

SCENARIOS = {}


def judged_boxes_drawn(dump, text, mistakes):
    """A check of a screenshot: the boxes of the judged characters red or green where the
    dump says, each under its own character, with ink over the middle of every letter's
    box and none over a space's."""
    boxes = dump.boxes()
    centres = [box.centre()[0] for box in boxes]
    check(centres == sorted(set(centres)), "boxes out of text order")

    def problem(shot):
        for index, (box, character) in enumerate(zip(boxes[:-1], text)):
            pixels = list(shot.pixels_in(box.rect))
            red, green = sum(map(is_red, pixels)), sum(map(is_green, pixels))
            want = "red" if index in mistakes else "green"
            got = "red" if red > green else "green"
            if max(red, green) < len(pixels) * 0.3 or got != want:
                return f"box {index + 1} ({character!r}) drawn {got} in {max(red, green)}/{len(pixels)} px"
            ink = sum(map(is_ink, shot.pixels_in(box.rect, inset_x=0.3, inset_y=0.15)))
            if (character == " ") != (ink == 0):
                return f"box {index + 1} ({character!r}) has {ink} px of ink over its middle"
        return None

    return problem


def scenario(function):
    SCENARIOS[function.__name__] = function
    return function


ORTA_1 = "KKK AAA MMM EEE LLL İİİ YYY UUU ŞŞŞ ÜÜÜ TTT"
ORTA_1_Q = "JJJ FFF KKK DDD LLL SSS ŞŞŞ AAA İİİ GGG HHH"


@scenario
def fresh_start_and_mistakes(run):
    """Main menu alone; orta, the wait, 12 cells; level 1 typed on the on-screen keys with
    two mistakes: 41 of 43, 95%, and red boxes under exactly the mistyped characters."""
    display = run.display()
    app = run.start(display)
    check(not app.read().keys(), "keys are visible on the main menu")

    dump = choose_category(app, "orta")
    numbers = [number for number, _, _ in dump.cells()]
    check(numbers == [str(n) for n in range(1, 13)], f"orta's list shows cells {numbers}")
    check(not dump.on("LevelMenu", "wordEntryPanel", visible=False).visible, "word entry shown for orta")

    dump = open_level(app, 1)
    check(dump.main_text() == ORTA_1, f"level 1 reads {dump.main_text()!r}")
    check(dump.text("GameMenu", "numberText") == "1", "the level number is not 1")

    mistakes = {5: "E", 25: "U"}  # the second A typed as E, the second Y as U
    type_on_screen(app, ORTA_1[:-1], wrong=mistakes)
    dump = app.wait(lambda d: len(d.boxes()) == len(ORTA_1), "a box under every character")
    expected = ["red" if i in mistakes else "green" for i in range(len(ORTA_1) - 1)] + ["current"]
    check(box_colours(dump) == expected, f"box tints {box_colours(dump)}")

    run.expect_screenshot("boxes", judged_boxes_drawn(dump, ORTA_1, mistakes))

    type_on_screen(app, ORTA_1[-1], start=len(ORTA_1) - 1)
    dump = app.wait_screen("EndGameMenu")
    check(dump.results() == ("41", "43", "%95"), f"results {dump.results()}")


@scenario
def opengl_frames(run):
    """With OpenGL, whose window gets only the rectangles that changed after its first
    frame, every judged key's box is drawn in its colour under its character, and the
    current box blinks between white and grey."""
    display = run.display()
    app = run.start(display, renderer="opengl")
    choose_category(app, "orta")
    open_level(app, 1)
    mistakes = {2: "E"}
    typed = ORTA_1[:5]
    type_on_screen(app, typed, wrong=mistakes)
    dump = app.wait(lambda d: len(d.boxes()) == len(typed) + 1, "a box under every typed character")
    run.expect_screenshot("opengl-boxes", judged_boxes_drawn(dump, ORTA_1, mistakes))

    current = dump.boxes()[-1]
    seen = set()
    deadline = time.monotonic() + 3.0
    while seen != {"white", "grey"} and time.monotonic() < deadline:
        shot = display.screenshot("opengl-blink")
        # The box's own colour is the brightest that most of its pixels share: its
        # letter's ink is darker.
        levels = sorted(max(rgb) for rgb in shot.pixels_in(current.rect))
        level = levels[len(levels) * 3 // 4]
        seen.add("white" if level > 200 else "grey" if 100 < level < 160 else f"level {level}")
        time.sleep(0.15)
    check(seen == {"white", "grey"}, f"the current box was drawn {sorted(seen)}")


@scenario
def q_layout_kept(run):
    """Q on the typing screen renders the level and the key labels in Q, and the keys
    send what they show; the choice survives a restart with the same preference file."""
    display = run.display()
    prefs = run.new_prefs()
    app = run.start(display, prefs)
    choose_category(app, "orta")
    dump = open_level(app, 1)
    check(dump.main_text() == ORTA_1, f"level 1 in F reads {dump.main_text()!r}")

    app.click(dump.on("GameMenu", "keyboardSelectQ"))
    dump = app.wait(lambda d: d.main_text() == ORTA_1_Q, "the level in Q")

    def in_q(dump):
        keys = [(name, label) for name, label, _ in dump.keys() if name in F_TO_Q]
        check(len(keys) == len(F_TO_Q), f"{len(keys)} letter keys visible")
        wrong = [(name, label) for name, label in keys if label != F_TO_Q[name]]
        check(not wrong, f"keys not in Q, as (F entry, label): {wrong}")
        check(dump.on("GameMenu", "keyboardSelectQ").tint == [1, 1, 1, 1], "Q is not lit")
        check(dump.on("GameMenu", "keyboardSelectF").tint != [1, 1, 1, 1], "F is still lit")

    in_q(dump)
    type_on_screen(app, "JJJ")
    app.wait(lambda d: box_colours(d) == ["green"] * 3 + ["current"], "JJJ judged right")

    app.stop()
    app = run.start(display, prefs)
    choose_category(app, "orta")
    dump = open_level(app, 1)
    check(dump.main_text() == ORTA_1_Q, f"after a restart level 1 reads {dump.main_text()!r}")
    in_q(dump)


@scenario
def physical_keyboard(run):
    """A physical keyboard by key position, in all four pairings of the chosen layout (F
    or Q) and the keyboard's (X layout tr or tr f, with the matching setting): pressing
    for each shown letter the key that carries it in the chosen layout completes orta
    level 1 with 100%."""
    display = run.display()
    display.set_layout("tr")
    app = run.start(display)
    choose_category(app, "orta")
    dump = open_level(app, 1)

    app.click(dump.on("GameMenu", "otgToggle"))
    dump = app.wait(lambda d: d.on("GameMenu", "keyboardMapToggle") and d.keys()
                    and not d.screen("GameMenu").find_all("labelTextParent"),
                    "the keyboard drawn as the layout's map")
    check(toggle_label(dump, "otgToggle") == "Sanal Klavye", "the toggle does not offer the on-screen keys")
    check(toggle_label(dump, "keyboardSecondSelectToggle") == "Q", "the physical layout is not Q at first")

    def type_level(chosen, keyboard):
        dump = app.wait(lambda d: len(d.boxes()) == 1 and d.main_text() == (ORTA_1 if chosen == "F" else ORTA_1_Q),
                        f"level 1 in {chosen} from its first character")
        # The key that carries each shown letter in the chosen layout sits where the F
        # layout has the letter of ORTA_1.
        app.keys(*keycodes_for_f_text(ORTA_1))
        dump = app.wait_screen("EndGameMenu")
        check(dump.results() == ("43", "43", "%100"),
              f"{chosen} chosen, {keyboard} keyboard: results {dump.results()}")
        app.click(dump.on("EndGameMenu", "repeatButton"))
        app.wait_screen("GameMenu")

    def set_keyboard(layout):
        app.click(app.read().on("GameMenu", "keyboardSecondSelectToggle"))
        app.wait(lambda d: toggle_label(d, "keyboardSecondSelectToggle") == layout,
                 f"the physical layout set to {layout}")
        display.set_layout("tr", "f" if layout == "F" else None)

    type_level("F", "Q")
    set_keyboard("F")
    type_level("F", "F")
    app.click(app.read().on("GameMenu", "keyboardSelectQ"))
    type_level("Q", "F")
    set_keyboard("Q")
    type_level("Q", "Q")

    # Without --verbose nothing reaches the terminal, and the keys typed are in no log.
    app.stop()
    with open(app.log_path, encoding="utf-8", errors="replace") as output:
        written = output.read()
    check(written == "", f"fqtype wrote to the terminal without --verbose: {written[:300]!r}")
    log_path = os.path.join(run.home_env["HOME"], ".local", "state", "fqtype", "fqtype.log")
    if os.path.exists(log_path):
        with open(log_path, encoding="utf-8", errors="replace") as log_file:
            logged = log_file.read()
        check(" J K\n" not in logged and " K J\n" not in logged,
              f"the typed keys are in the log file: {logged[:300]!r}")


@scenario
def own_words(run):
    """Own words: two added on the on-screen keys (one with İ and ı), one on the
    physical keyboard; the middle one deleted; after a restart the two remain in order
    and the second plays as typed."""
    display = run.display()
    display.set_layout("tr", "f")
    prefs = run.new_prefs()
    app = run.start(display, prefs)
    dump = choose_category(app, "kelimeleriSenBelirle")
    check(dump.cells() == [], "cells on a first run")

    app.click(dump.on("LevelMenu", "addWordButton"))
    app.wait(lambda d: d.on("LevelMenu", "wordKeyboardPanel") and d.keys(), "the word-entry keyboard")
    first, middle, last = "İnsanlık", "kalem", "Çiçek"
    for word in (first, middle):
        type_word(app, word)
        app.click(app.read().on("LevelMenu", "saveWordButton"))
        app.wait(lambda d: [w for _, w, _ in d.cells()][-1:] == [word], f"a cell for {word!r}")

    # Physical-keyboard mode is switched on the typing screen; the physical layout F
    # takes the characters of X's tr f layout as they come.
    dump = open_level(app, 1)
    check(dump.main_text() == first, f"word 1 plays as {dump.main_text()!r}")
    app.click(dump.on("GameMenu", "keyboardSecondSelectToggle"))
    app.wait(lambda d: toggle_label(d, "keyboardSecondSelectToggle") == "F", "the physical layout set to F")
    app.click(app.read().on("GameMenu", "otgToggle"))
    app.wait(lambda d: toggle_label(d, "otgToggle") == "Sanal Klavye", "physical-keyboard mode on")
    app.click(app.read().on("GameMenu", "closeButton"))
    dump = app.wait_screen("LevelMenu")
    check(not dump.keys(), "on-screen keys shown in physical-keyboard mode")
    app.keys("type", "--delay", "20", last)
    app.wait(lambda d: d.text("LevelMenu", "wordInput") == last, f"{last!r} typed into the word field")
    app.keys("key", "Return")
    dump = app.wait(lambda d: [w for _, w, _ in d.cells()] == [first, middle, last], "three word cells")

    app.click(dump.cells()[1][2].find("deleteButton"))
    app.wait(lambda d: [(n, w) for n, w, _ in d.cells()] == [("1", first), ("2", last)],
             "the middle word deleted and the cells renumbered")

    app.stop()
    app = run.start(display, prefs)
    dump = choose_category(app, "kelimeleriSenBelirle")
    cells = [(n, w) for n, w, _ in dump.cells()]
    check(cells == [("1", first), ("2", last)], f"after a restart the cells are {cells}")
    dump = open_level(app, 2)
    check(dump.main_text() == last, f"word 2 plays as {dump.main_text()!r}")
    app.keys("type", "--delay", "20", last)
    dump = app.wait_screen("EndGameMenu")
    check(dump.results() == ("5", "5", "%100"), f"results {dump.results()}")


@scenario
def back_key(run):
    """Escape: typing screen to the list, list to the main menu, main menu quits with 0."""
    display = run.display()
    app = run.start(display)
    choose_category(app, "orta")
    open_level(app, 1)
    app.keys("key", "Escape")
    app.wait_screen("LevelMenu")
    app.keys("key", "Escape")
    app.wait_screen("MainMenu")
    app.keys("key", "Escape")
    status = app.exit_status()
    check(status == 0, f"fqtype quit with status {status}")


@scenario
def digits_and_case(run):
    """sayilar level 1 on the digit panel; buyukKucuk level 1 with shift held for the
    capitals, which moves on to level 2 by itself."""
    display = run.display()
    app = run.start(display)
    choose_category(app, "sayilar")
    dump = open_level(app, 1)
    text = "111 222 333 444 555"
    check(dump.main_text() == text, f"sayilar level 1 reads {dump.main_text()!r}")
    panels = ("numberKeyboardPanel", "mainKeyboardPanel", "shiftGroupPanel")
    shown = [name for name in panels if dump.screen("GameMenu").find_all(name)]
    check(shown == ["numberKeyboardPanel"], f"panels shown for sayilar: {shown}")
    type_on_screen(app, text)
    dump = app.wait_screen("EndGameMenu")
    check(dump.results() == ("19", "19", "%100"), f"results {dump.results()}")
    app.stop()

    app = run.start(display)
    choose_category(app, "buyukKucuk")
    dump = open_level(app, 1)
    text = "Aaa Ttt Eee Kkk İii Mmm"
    check(dump.main_text() == text, f"buyukKucuk level 1 reads {dump.main_text()!r}")
    check(dump.key_named("A").children[0].text == "a" and dump.key_named("İ").children[0].text == "i",
          "keys do not start in lower case")
    type_on_screen(app, text[:-1], shift_for_capitals=True)
    dump = app.wait(lambda d: len(d.boxes()) == len(text), "a box under every character")
    check(box_colours(dump) == ["green"] * (len(text) - 1) + ["current"], f"box tints {box_colours(dump)}")
    type_on_screen(app, text[-1], start=len(text) - 1)
    dump = app.wait(lambda d: d.text("GameMenu", "numberText") == "2", "level 2")
    check(dump.main_text() == "Uuu Lll Yyy Şşş Üüü Ttt", f"level 2 reads {dump.main_text()!r}")
    check(dump.shown_screens() == {"GameMenu"}, f"screens shown: {sorted(dump.shown_screens())}")


@scenario
def wait_after_stillness(run):
    """Without --dev, after 3 s with no input: a click on a category shows the wait
    screen for the whole 1.4 s wait, counted from the click, before the list fades in."""
    display = run.display()
    app = run.start(display, dev=False)
    card = app.read().on("MainMenu", "orta")
    time.sleep(3)
    clicked = time.monotonic()
    app.click(card)
    app.wait(lambda d: d.screen("WaitMenu").visible, "the wait screen")
    while True:
        dump = app.read()
        waited = time.monotonic() - clicked
        if not dump.screen("WaitMenu").visible or dump.screen("WaitMenu").opacity < 1:
            break
        check(waited < DEFAULT_TIMEOUT, "the wait screen never went")
        time.sleep(POLL_SECONDS)
    check(waited >= 1.3, f"the wait screen began to go {waited:.2f} s after the click")
    app.wait_screen("LevelMenu")


@scenario
def results_time_speed_and_heat(run):
    """sayilar level 5 typed on the digit panel with two mistakes: the results show a time
    and no speed (too few keys for one), and on their heat map the two mistyped keys are
    warm, the others cool."""
    display = run.display()
    app = run.start(display)
    choose_category(app, "sayilar")
    dump = open_level(app, 5)
    text = "7721881"
    check(dump.main_text() == text, f"sayilar level 5 reads {dump.main_text()!r}")
    type_on_screen(app, text, wrong={2: "3", 5: "9"})
    dump = app.wait_screen("EndGameMenu")
    check(dump.results() == ("5", "7", "%71"), f"results {dump.results()}")
    shown_time = dump.text("EndGameMenu", "timeText")
    speed = dump.text("EndGameMenu", "speedText")
    check(re.fullmatch(r"\d+:[0-5]\d", shown_time or ""), f"the time reads {shown_time!r}")
    # Six key intervals are too few for a speed.
    check(speed == "—", f"the speed reads {speed!r}")
    check(dump.text("EndGameMenu", "confusionText") == "2 yerine 3: 1",
          f"the confusion reads {dump.text('EndGameMenu', 'confusionText')!r}")

    heat = {key.children[0].name: key.tint for key in dump.on("EndGameMenu", "levelHeatMap").find_all("heatKey")}
    warm = sorted(name for name, tint in heat.items() if tint and tint[0] > tint[2] + 0.3)
    check(warm == ["2", "8"], f"warm keys on the results' heat map: {warm}")
    cool = [name for name in ("7", "1") if heat[name][2] > heat[name][0]]
    check(cool == ["7", "1"], f"keys typed right are not cool: {[heat[n] for n in ('7', '1')]}")


@scenario
def progress_after_restart(run):
    """A level typed with two mistakes is on the progress screen after a restart: one
    point on the chart, its keys and speed in the totals, its two confusions, and its keys
    on the heat map marked as too few presses to judge."""
    display = run.display()
    prefs = run.new_prefs()
    app = run.start(display, prefs)
    choose_category(app, "sayilar")
    open_level(app, 5)
    type_on_screen(app, "7721881", wrong={2: "3", 5: "9"})
    dump = app.wait_screen("EndGameMenu")
    speed = dump.text("EndGameMenu", "speedText")
    app.stop()

    app = run.start(display, prefs)
    app.click(app.read().on("MainMenu", "progressButton"))
    dump = app.wait_screen("ProgressMenu")
    totals = {name: dump.text("ProgressMenu", name) for name in ("levelsText", "keysText", "bestSpeedText")}
    check(totals == {"levelsText": "1", "keysText": "7", "bestSpeedText": speed},
          f"the totals read {totals}, the results' speed was {speed}")
    points = dump.on("ProgressMenu", "chartArea").find_all("chartPoint")
    check(len(points) == 1, f"{len(points)} points on the chart")
    confusions = sorted(node.text for node in dump.screen("ProgressMenu").find_all("confusionText"))
    check(confusions == ["2 yerine 3: 1", "8 yerine 9: 1"], f"the confusions read {confusions}")
    figures = {key.children[0].name: key.find("valueText").text
               for key in dump.on("ProgressMenu", "heatMap").find_all("heatKey")}
    check(figures["2"] == "az veri" and figures["7"] == "az veri" and figures["5"] == "",
          f"heat map figures: 2 {figures['2']!r}, 7 {figures['7']!r}, 5 {figures['5']!r}")

    app.click(dump.on("ProgressMenu", "chartByLevel"))
    app.wait(lambda d: d.text("ProgressMenu", "firstPointText") == "bitirilen 1. seviye", "the chart by level")
    app.click(app.read().on("ProgressMenu", "closeButton"))
    app.wait_screen("MainMenu")


@scenario
def keyboard_only(run):
    """Every screen from the keyboard alone. Tab, the arrows, Enter and the space bar move
    and press a ring drawn around the focus: a category, a level cell, the physical-keyboard
    toggle, a level typed on the physical keyboard to its results, the repeat button, back
    with Escape; then a word typed and saved with Enter, played from its cell, and deleted
    with its delete button; Escape back to the main menu, where it quits."""
    display = run.display()
    display.set_layout("tr")
    app = run.start(display)

    def focus_on(name, what=None):
        return app.wait(lambda d: d.focused() is not None and d.focused().name == name,
                        what or f"the focus on {name}")

    app.keys("key", "Tab")
    dump = focus_on("orta", "the first Tab rings the first category")

    def ring_drawn(shot):
        x, y, w, h = (int(v) for v in dump.on("MainMenu", "orta").rect)
        left = [shot.pixel(x - 3, y + h // 2), shot.pixel(x + w + 2, y + h // 2)]
        return None if all(p[2] > 200 and p[0] < 120 for p in left) else f"no ring beside orta: {left}"

    run.expect_screenshot("focus-ring", ring_drawn)
    app.keys("key", "Return")
    dump = app.wait_screen("LevelMenu")
    check(dump.focused() is not None and dump.focused().find("numberText").text == "1",
          f"the list opens with the focus on {dump.focused()}")
    app.keys("key", "Right")
    app.wait(lambda d: d.focused().find("numberText").text == "2", "Right moves to cell 2")
    app.keys("key", "Left", "key", "Return")
    dump = app.wait_screen("GameMenu")
    check(dump.main_text() == ORTA_1, f"level {dump.text('GameMenu', 'numberText')} opened")
    focus_on("closeButton", "the typing screen's focus on its close button")
    app.keys("key", "Right", "key", "Right", "key", "Right")
    focus_on("otgToggle")
    app.keys("key", "Return")
    app.wait(lambda d: toggle_label(d, "otgToggle") == "Sanal Klavye", "physical-keyboard mode on")

    # The level's characters, its spaces included, go to the exercise; typing hides the ring.
    app.keys(*keycodes_for_f_text(ORTA_1))
    dump = app.wait_screen("EndGameMenu")
    check(dump.results() == ("43", "43", "%100"), f"results {dump.results()}")
    check(dump.focused() is None, f"the ring stayed on {dump.focused()} while typing")
    app.keys("key", "Tab")
    focus_on("nextButton", "the results' focus on the next button")
    app.keys("key", "Left")
    focus_on("repeatButton")
    app.keys("key", "space")
    dump = app.wait(lambda d: d.shown_screens() == {"GameMenu"} and len(d.boxes()) == 1,
                    "the space bar repeats the level")
    check(dump.text("GameMenu", "numberText") == "1", "the repeat moved to another level")

    app.keys("key", "Escape")
    app.wait_screen("LevelMenu")
    app.keys("key", "Escape")
    app.wait_screen("MainMenu")
    focus_on("orta", "the main menu's focus on its first category")
    app.keys("key", "Down", "key", "Right", "key", "Right")
    focus_on("kelimeleriSenBelirle")
    app.keys("key", "Return")
    dump = app.wait_screen("LevelMenu")
    check(dump.cells() == [], "cells on a first run")

    # Word entry: the physical keyboard types into the field and Enter saves the word.
    app.keys(*keycodes_for_f_text("kalem"))
    app.wait(lambda d: d.text("LevelMenu", "wordInput") == "kalem", "'kalem' typed into the field")
    app.keys("key", "Return")
    app.wait(lambda d: [w for _, w, _ in d.cells()] == ["kalem"] and d.text("LevelMenu", "wordInput") == "",
             "Enter saves the word")
    app.keys("key", "Tab")
    focus_on("backButton", "the ring back near where it last was on the list")
    app.keys("key", "Tab")
    focus_on("addWordButton")
    app.keys("key", "Tab")
    focus_on("levelCell", "the focus on the word's cell")
    app.keys("key", "Return")
    dump = app.wait_screen("GameMenu")
    check(dump.main_text() == "kalem", f"the word plays as {dump.main_text()!r}")
    app.keys(*keycodes_for_f_text("kalem"))
    dump = app.wait_screen("EndGameMenu")
    check(dump.results() == ("5", "5", "%100"), f"results {dump.results()}")
    # At the last level the next button leads on to the next lesson; the ring comes back
    # where it was on the results, and the space bar presses the repeat button there.
    check(dump.on("EndGameMenu", "nextButton").interactable, "the last level's next button is grey")
    app.keys("key", "Tab")
    focus_on("repeatButton")
    app.keys("key", "space")
    app.wait(lambda d: d.shown_screens() == {"GameMenu"} and len(d.boxes()) == 1, "the word again")

    app.keys("key", "Escape")
    app.wait_screen("LevelMenu")
    app.keys("key", "Tab", "key", "Right")
    focus_on("deleteButton")
    app.keys("key", "Return")
    app.wait(lambda d: d.cells() == [], "the word deleted")
    app.keys("key", "Escape")
    app.wait_screen("MainMenu")
    app.keys("key", "Escape")
    status = app.exit_status()
    check(status == 0, f"fqtype quit with status {status}")


@scenario
def social_button(run):
    """The main menu's social button hands its address to the system's opener."""
    display = run.display()
    app = run.start(display)
    app.click(app.read().on("MainMenu", "instagramButton"))
    opened = os.path.join(run.temporary, "opened.txt")
    deadline = time.monotonic() + DEFAULT_TIMEOUT
    while not os.path.exists(opened) and time.monotonic() < deadline:
        time.sleep(POLL_SECONDS)
    check(os.path.exists(opened), "nothing was handed to xdg-open")
    with open(opened, encoding="utf-8") as opened_file:
        addresses = opened_file.read().split()
    check(len(addresses) == 1 and addresses[0].startswith("https://www.instagram.com/"),
          f"xdg-open was given {addresses}")
    check(app.read().shown_screens() == {"MainMenu"}, "the main menu did not stay")


def stored(prefs, key):
    """A value of the preference file as the app committed it; None when it is missing."""
    with contextlib.closing(sqlite3.connect(f"file:{prefs}?mode=ro", uri=True)) as store:
        row = store.execute("SELECT value FROM prefs WHERE key = ?", (key,)).fetchone()
    return None if row is None else row[0]


@scenario
def window_habits(run):
    """F11 fills the screen and gives the window back; the window's size and full screen
    are kept across runs; the window carries the app's title."""
    display = run.display()
    display.start_window_manager()
    prefs = run.new_prefs()
    app = run.start(display, prefs, size=(800, 600))
    window_is = lambda w, h: lambda d: (d.window["w"], d.window["h"]) == (w, h)
    check(display.tool("xdotool", "search", "--name", "^fqtype$").strip(), "no window titled fqtype")
    app.keys("key", "F11")
    app.wait(window_is(SCREEN_WIDTH, SCREEN_HEIGHT), "full screen")
    # The app's background reaches the screen's corner, where the bare X screen is black.
    run.expect_screenshot("full-screen", lambda shot: None if max(shot.pixel(4, 4)) > 10
                          else f"the corner is {shot.pixel(4, 4)}")
    app.keys("key", "F11")
    app.wait(window_is(800, 600), "the window's own size again")
    window = display.tool("xdotool", "search", "--name", "^fqtype$").split()[0].decode()
    app.keys("windowsize", window, 960, 540)
    app.wait(window_is(960, 540), "the window resized to 960x540")
    deadline = time.monotonic() + DEFAULT_TIMEOUT
    while stored(prefs, "WindowSize") != "960x540":
        check(time.monotonic() < deadline, f"WindowSize kept as {stored(prefs, 'WindowSize')!r}")
        time.sleep(POLL_SECONDS)
    app.keys("key", "F11")
    app.wait(window_is(SCREEN_WIDTH, SCREEN_HEIGHT), "full screen before quitting")
    app.keys("key", "Escape")
    check(app.exit_status() == 0, "the back key on the main menu did not quit cleanly")
    check(stored(prefs, "WindowFullScreen") == "1", f"WindowFullScreen {stored(prefs, 'WindowFullScreen')!r}")

    app = run.start(display, prefs, size=None)
    app.wait(window_is(SCREEN_WIDTH, SCREEN_HEIGHT), "full screen again in the next run")
    app.keys("key", "F11")
    app.wait(window_is(960, 540), "the kept size on leaving full screen")
    app.stop()
    check(stored(prefs, "WindowFullScreen") == "" and stored(prefs, "WindowSize") == "960x540",
          "the shape of the last run was not kept at its end")


# --- The runner ------------------------------------------------------------------------

class Run:
    """One scenario's run: its directory, log, temporary files and the processes."""

    def __init__(self, name, app_path, out):
        self.name = name
        self.app_path = app_path
        self.directory = os.path.join(out, name)
        shutil.rmtree(self.directory, ignore_errors=True)
        os.makedirs(self.directory)
        self.temporary = tempfile.mkdtemp(prefix=f"fqe2e-{name}-")
        self.log_file = open(os.path.join(self.directory, "run.log"), "w", encoding="utf-8")
        self.displays = []
        self.app = None
        self.shots = []
        self.starts = 0
        self.prefs_count = 0
        self.started = time.monotonic()
        home = os.path.join(self.temporary, "home")
        self.home_env = {"HOME": home}
        for variable, folder in (("XDG_DATA_HOME", "data"), ("XDG_CONFIG_HOME", "config"),
                                 ("XDG_CACHE_HOME", "cache"), ("XDG_RUNTIME_DIR", "runtime")):
            self.home_env[variable] = os.path.join(home, folder)
            os.makedirs(self.home_env[variable], mode=0o700)
        # Addresses that the app opens go to a stub that only writes them down.
        self.stub_bin = os.path.join(self.temporary, "bin")
        os.makedirs(self.stub_bin)
        stub = os.path.join(self.stub_bin, "xdg-open")
        with open(stub, "w") as stub_file:
            stub_file.write(f'#!/bin/sh\nprintf "%s\\n" "$*" >> "{self.temporary}/opened.txt"\n')
        os.chmod(stub, 0o755)

    def log(self, message):
        line = f"[{time.monotonic() - self.started:6.2f}] {message}"
        self.log_file.write(line + "\n")
        self.log_file.flush()

    def shot_path(self, label):
        """One file per label, numbered in the order of first use; a retaken
        screenshot replaces the one before."""
        name = f"{len(self.shots) + 1:02d}-{label}.png"
        for path in self.shots:
            if path.endswith(f"-{label}.png"):
                return path
        self.shots.append(os.path.join(self.directory, name))
        return self.shots[-1]

    def display(self):
        return Display(self)

    def new_prefs(self):
        self.prefs_count += 1
        return os.path.join(self.temporary, f"prefs-{self.prefs_count}.sqlite")

    def start(self, display, prefs=None, **options):
        return App(self, display, prefs or self.new_prefs(), **options)

    def expect_screenshot(self, label, problem_of, timeout=3.0):
        """Takes screenshots until problem_of(shot) returns None; the dump can run ahead
        of the window by a frame, so an early shot may show the frame before."""
        deadline = time.monotonic() + timeout
        display = self.app.display
        while True:
            shot = display.screenshot(label)
            problem = problem_of(shot)
            if problem is None:
                return shot
            self.log(f"screenshot {label}: {problem}")
            if time.monotonic() > deadline:
                raise Failure(f"screenshot {self.shot_path(label)}: {problem}")
            time.sleep(0.1)

    def keep_evidence(self):
        """Saves the last dump and a final screenshot; answers the paths kept."""
        kept = []
        if self.app is not None and os.path.exists(self.app.dump_path):
            path = os.path.join(self.directory, "last-dump.json")
            shutil.copyfile(self.app.dump_path, path)
            kept.append(path)
        for display in self.displays:
            if display.process.poll() is None:
                try:
                    display.screenshot("at-failure")
                except Exception as error:  # the evidence is best effort
                    self.log(f"no final screenshot: {error}")
        kept += self.shots
        kept += sorted(os.path.join(self.directory, name) for name in os.listdir(self.directory)
                       if name.endswith(".log"))
        return kept

    def close(self, passed, keep):
        if self.app is not None:
            self.app.kill()
        for display in self.displays:
            display.close()
        self.log(f"{'passed' if passed else 'FAILED'} in {time.monotonic() - self.started:.1f} s")
        self.log_file.close()
        shutil.rmtree(self.temporary, ignore_errors=True)
        if passed and not keep:
            for path in self.shots:
                os.remove(path)


# Scenarios of one subject may live in files of their own in scenarios/ beside this
# runner. Each is run in this module's namespace, so it uses the helpers above as they
# are and its @scenario functions join the same list, after the ones above, by file name.
SCENARIO_FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenarios")


def load_scenario_files():
    if not os.path.isdir(SCENARIO_FOLDER):
        return
    for name in sorted(os.listdir(SCENARIO_FOLDER)):
        if name.endswith(".py"):
            path = os.path.join(SCENARIO_FOLDER, name)
            with open(path, encoding="utf-8") as source:
                exec(compile(source.read(), path, "exec"), globals())


def run_scenario(name, app_path, out, keep):
    """True when the scenario passed, False when it failed, None when it was skipped."""
    run = Run(name, app_path, out)
    passed = False
    skipped = None
    try:
        SCENARIOS[name](run)
        passed = True
    except Skip as reason:
        passed, skipped = True, reason
    except Exception as error:
        message = str(error) if isinstance(error, Failure) else traceback.format_exc()
        run.log(f"FAILURE: {message}")
        print(f"FAIL {name}: {message}", file=sys.stderr)
        kept = run.keep_evidence()
        print("kept for inspection:\n  " + "\n  ".join(kept), file=sys.stderr)
    finally:
        seconds = time.monotonic() - run.started
        run.close(passed, keep)
    if skipped is not None:
        print(f"skip {name}: {skipped} ({seconds:.1f} s)")
        return None
    print(f"{'ok  ' if passed else 'FAIL'} {name} ({seconds:.1f} s)")
    return passed


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--app", help="the fqtype executable")
    parser.add_argument("--out", default=os.path.join(tempfile.gettempdir(), "fqe2e-results"),
                        help="where each scenario keeps its log, and its evidence on failure")
    parser.add_argument("--keep", action="store_true", help="keep screenshots of passing scenarios too")
    parser.add_argument("--list", action="store_true", help="print the scenarios' names")
    parser.add_argument("scenarios", nargs="*", metavar="SCENARIO")
    options = parser.parse_args()
    load_scenario_files()
    if options.list:
        print("\n".join(SCENARIOS))
        return 0
    if not options.app:
        parser.error("--app is needed")
    unknown = [name for name in options.scenarios if name not in SCENARIOS]
    if unknown:
        parser.error("unknown scenario " + ", ".join(unknown) + "; see --list")
    try:
        need_tools("Xvfb", "xdotool", "setxkbmap", "import")
    except Failure as failure:
        print(f"fqe2e: {failure}", file=sys.stderr)
        return 2
    app_path = os.path.abspath(options.app)
    out = os.path.abspath(options.out)
    os.makedirs(out, exist_ok=True)
    # A SIGTERM (CTest's timeout, a user) still ends every process started here.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    started = time.monotonic()
    outcomes = {name: run_scenario(name, app_path, out, options.keep)
                for name in options.scenarios or SCENARIOS}
    failed = [name for name, passed in outcomes.items() if passed is False]
    skipped = [name for name, passed in outcomes.items() if passed is None]
    print(f"{len(outcomes) - len(failed) - len(skipped)} passed, {len(failed)} failed, "
          f"{len(skipped)} skipped in {time.monotonic() - started:.1f} s")
    if failed:
        return 1
    return SKIPPED if skipped and len(skipped) == len(outcomes) else 0


if __name__ == "__main__":
    sys.exit(main())
