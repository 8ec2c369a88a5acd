#!/usr/bin/env python3
"""Takes the README's screenshots of the real window under Xvfb into docs/screenshots/.

    tools/screenshots.py [--app build/release/fqtype] [--only NAME...]

It drives the app with the end-to-end tests' library, so every picture shows what a
person at the keyboard would see.
"""

import argparse
import contextlib
import os
import shutil
import sqlite3
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
import fqe2e  # noqa: E402
from fqe2e import choose_category, open_level, type_on_screen, type_word  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
OUT = os.path.join(ROOT, "docs", "screenshots")


def take(run, app, name):
    app.wait(lambda d: all(s.opacity in (0, 1) for s in d.get("TopMenu").children
                           if s.visible and s.name.endswith("Menu")), "fades ended")
    app.display.screenshot(name)
    shutil.copyfile(run.shot_path(name), os.path.join(OUT, f"{name}.png"))
    print(os.path.join("docs", "screenshots", f"{name}.png"))


def pictures(run):
    display = run.display()
    app = run.start(display)
    take(run, app, "main-menu")

    choose_category(app, "ust")
    take(run, app, "level-list-ust")
    app.click(app.read().on("LevelMenu", "backButton"))
    app.wait_screen("MainMenu")

    choose_category(app, "orta")
    open_level(app, 1)
    text = fqe2e.ORTA_1
    type_on_screen(app, text[:19], wrong={5: "E", 13: "İ"})
    take(run, app, "typing-f")
    app.click(app.read().on("GameMenu", "keyboardSelectQ"))
    app.wait(lambda d: d.main_text() == fqe2e.ORTA_1_Q, "the level in Q")
    type_on_screen(app, fqe2e.ORTA_1_Q[:19], wrong={9: "A"})
    take(run, app, "typing-q")
    type_on_screen(app, fqe2e.ORTA_1_Q[19:], start=19)
    app.wait_screen("EndGameMenu")
    take(run, app, "results")
    app.click(app.read().on("EndGameMenu", "repeatButton"))
    app.wait_screen("GameMenu")
    app.click(app.read().on("GameMenu", "keyboardSelectF"))
    app.click(app.read().on("GameMenu", "closeButton"))
    app.wait_screen("LevelMenu")
    app.click(app.read().on("LevelMenu", "backButton"))
    app.wait_screen("MainMenu")

    choose_category(app, "buyukKucuk")
    open_level(app, 1)
    type_on_screen(app, "Aaa Tt", shift_for_capitals=True)
    take(run, app, "case-lower")
    app.click(app.read().on("GameMenu", "closeButton"))
    app.wait_screen("MainMenu")

    choose_category(app, "kelimeleriSenBelirle")
    app.click(app.read().on("LevelMenu", "addWordButton"))
    for word in ("kalem", "İnsanlık"):
        type_word(app, word)
        app.click(app.read().on("LevelMenu", "saveWordButton"))
        app.wait(lambda d: d.text("LevelMenu", "wordInput") == "", "the field emptied")
    type_word(app, "çiçek")
    take(run, app, "word-entry")


def results_progress(run):
    """The results of a level typed with mistakes: time, speed, the level's heat map and
    its most frequent confusion."""
    display = run.display()
    app = run.start(display)
    choose_category(app, "orta")
    open_level(app, 1)
    type_on_screen(app, fqe2e.ORTA_1, wrong={5: "E", 13: "İ", 29: "Y", 30: "Y"})
    app.wait_screen("EndGameMenu")
    take(run, app, "results-progress")


def progress_screen(run):
    """The progress screen over three weeks of practice (a history that fqseed writes:
    build it with `./fq bench`, or configure with -DFQ_BENCH=ON), with a level typed just
    now on top; then its heat map by slowness, and the chart by level of one category."""
    seeder = os.path.join(os.path.dirname(run.app_path), "bench", "fqseed")
    fqe2e.check(os.path.exists(seeder), f"no {seeder}: configure with -DFQ_BENCH=ON and build fqseed")
    prefs = run.new_prefs()
    subprocess.run([seeder, "--prefs", prefs, "--levels", "160", "--days", "21"], check=True)
    display = run.display()
    app = run.start(display, prefs)
    choose_category(app, "orta")
    open_level(app, 1)
    type_on_screen(app, fqe2e.ORTA_1, wrong={5: "E", 13: "İ", 29: "Y", 30: "Y"})
    app.wait_screen("EndGameMenu")
    fqe2e.progress_from_results(app)
    take(run, app, "progress")
    app.click(app.read().on("ProgressMenu", "heatBySlowness"))
    app.click(app.read().on("ProgressMenu", "chartByLevel"))
    app.click(app.read().on("ProgressMenu", "chartCategory"))
    app.wait(lambda d: d.on("ProgressMenu", "chartCategory").children[0].text == "Orta Sıra",
             "the chart of one category")
    take(run, app, "progress-slowness")


def desktop_window(run):
    """The window as a window manager frames it, with the app's icon and title."""
    display = run.display()
    display.start_window_manager()
    app = run.start(display, size=(1040, 620))
    take(run, app, "window")


@contextlib.contextmanager
def screen_of(width, height):
    """Xvfb screens made meanwhile, and the clicks on them, are of this size."""
    kept = fqe2e.SCREEN_WIDTH, fqe2e.SCREEN_HEIGHT
    fqe2e.SCREEN_WIDTH, fqe2e.SCREEN_HEIGHT = width, height
    try:
        yield
    finally:
        fqe2e.SCREEN_WIDTH, fqe2e.SCREEN_HEIGHT = kept


def phone(run):
    """A phone's window, upright (412x915) and on its side (915x412): the main menu
    upright, and the home row's first level halfway with two mistakes in both."""
    for width, height in ((412, 915), (915, 412)):
        upright = height > width
        with screen_of(width, height):
            display = run.display()
            app = run.start(display, size=(width, height))
            if upright:
                take(run, app, "phone-menu")
            choose_category(app, "orta")
            open_level(app, 1)
            type_on_screen(app, fqe2e.ORTA_1[:19], wrong={5: "E", 13: "İ"})
            take(run, app, "phone-upright" if upright else "phone-side")
            app.kill()


def keyboard_focus(run):
    """The level list driven from the keyboard: the ring on a cell, moved there with Tab
    and the arrows."""
    display = run.display()
    app = run.start(display)
    app.keys("key", "Tab", "key", "Right")
    app.wait(lambda d: d.focused() is not None and d.focused().name == "ust", "the focus on ust")
    app.keys("key", "Return")
    app.wait_screen("LevelMenu")
    app.keys("key", "Right", "key", "Right", "key", "Down")
    app.wait(lambda d: d.focused() is not None and d.focused().find("numberText").text == "11",
             "the focus on cell 11")
    take(run, app, "keyboard-focus")


def word_help(run):
    """The own-words list with no word, saying how to add one; then, with a physical
    keyboard, the typing screen's hint on the keyboard's layout and word entry's hint."""
    display = run.display()
    app = run.start(display)
    choose_category(app, "kelimeleriSenBelirle")
    take(run, app, "word-list-empty")
    app.click(app.read().on("LevelMenu", "addWordButton"))
    type_word(app, "kalem")
    app.click(app.read().on("LevelMenu", "saveWordButton"))
    app.wait(lambda d: len(d.cells()) == 1, "a cell for the word")
    dump = open_level(app, 1)
    app.click(dump.on("GameMenu", "otgToggle"))
    app.wait(lambda d: fqe2e.toggle_label(d, "otgToggle") == "Sanal Klavye", "physical-keyboard mode")
    take(run, app, "typing-physical")
    app.click(app.read().on("GameMenu", "closeButton"))
    app.wait_screen("LevelMenu")
    app.click(app.read().on("LevelMenu", "addWordButton"))
    app.wait(lambda d: d.on("LevelMenu", "physicalEntryHint"), "word entry's hint")
    take(run, app, "word-entry-physical")


def open_settings(run):
    """A fresh app on the settings screen, opened from the main menu."""
    app = run.start(run.display())
    app.click(app.read().on("MainMenu", "settingsButton"))
    app.wait_screen("SettingsMenu")
    return app


def settings_screen(run):
    """The settings screen, opened from the main menu's top left corner, with the sound
    switched on."""
    app = open_settings(run)
    app.click(app.read().get("TopMenu/SettingsMenu/soundSetting/option1"))
    app.wait(lambda d: d.get("TopMenu/SettingsMenu/soundSetting/option1").tint is not None
             and d.get("TopMenu/SettingsMenu/soundSetting/option1").tint[0] > 0.9, "sound on")
    take(run, app, "settings")


def high_contrast(run):
    """The high-contrast colours, switched on in the settings with the text size at 150 %,
    on the settings screen and on a level typed with two wrong keys."""
    display = run.display()
    app = run.start(display)
    app.click(app.read().on("MainMenu", "settingsButton"))
    app.wait_screen("SettingsMenu")
    for option in ("contrastSetting/option1", "textSizeSetting/option2"):
        app.click(app.read().get("TopMenu/SettingsMenu/" + option))
        app.wait(lambda d: d.get("TopMenu/SettingsMenu/" + option).tint[0] > 0.9, option)
    take(run, app, "high-contrast-settings")
    app.click(app.read().on("SettingsMenu", "closeButton"))
    app.wait_screen("MainMenu")
    choose_category(app, "orta")
    open_level(app, 1)
    type_on_screen(app, fqe2e.ORTA_1[:19], wrong={5: "E", 13: "İ"})
    # The box on the next character blinks: the picture shows it lit, with its edge.
    app.wait(lambda d: d.boxes()[-1].tint[0] < 0.9, "the next character's box lit")
    take(run, app, "high-contrast-typing")


def newer_store(run):
    """The main menu on a preference file written by a newer version of the app: the
    words are read, nothing is written, and the notice says so."""
    display = run.display()
    prefs = run.new_prefs()
    with contextlib.closing(sqlite3.connect(prefs)) as store:
        store.executescript(
            "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
            "INSERT INTO prefs VALUES ('kelimeleriSenBelirlekeep', 'kalem|su');"
            "PRAGMA user_version = 99;")
    app = run.start(display, prefs)
    app.wait(lambda d: d.get("TopMenu/noticeToast").visible, "the notice")
    # Right after start-up the window may not have been painted yet.
    run.expect_screenshot("store-newer-painted",
                          lambda shot: None if shot.pixel(640, 60) != (0, 0, 0) else "not painted")
    take(run, app, "store-newer")


def profile_list(run):
    """The list of profiles a shared computer starts on, after two students were added
    with --profile and the first profile renamed."""
    display = run.display()
    prefs = run.new_prefs()
    for name in ("Ayşe Yılmaz", "Mehmet Can", "Zeynep"):
        run.start(display, prefs, extra=["--profile", name]).stop()
    app = run.start(display, prefs, first_screen="ProfileMenu")
    take(run, app, "profile-list")


def exam(run):
    """A timed exam: the menu, the test under way with two mistakes typed on the on-screen
    keys, and the results once the rest is typed on the physical keyboard and the minute
    is up."""
    fqe2e.load_scenario_files()
    display = run.display()
    display.set_layout("tr")
    app = run.start(display)
    app.click(app.read().on("MainMenu", "examButton"))
    app.wait_screen("ExamMenu")
    app.click(app.read().on("ExamMenu", "examMinutes1"))
    app.click(app.read().on("ExamMenu", "examAge16"))
    take(run, app, "exam-menu")
    app.click(app.read().on("ExamMenu", "examStartButton"))
    dump = app.wait_screen("ExamScreen")
    passage = fqe2e.ExamPassage()
    passage.take(dump.text("ExamScreen", "examText"))
    typed = passage.known[:40]
    typed = typed[:3] + "e" + typed[4:25] + "x" + typed[26:]
    for index, character in enumerate(typed):
        fqe2e.click_key(app, character, shifted=fqe2e.is_capital(character))
        app.wait(lambda d: len(d.text("ExamScreen", "examTypedText")) == index + 1,
                 f"character {index + 1} typed")
    take(run, app, "exam-test")
    fqe2e.type_exam(app, passage, min(160, len(passage.known) - 2), before=typed)
    app.wait_screen("ExamResults", timeout=75)
    take(run, app, "exam-results")


def fingers(run):
    """The keys tinted by finger with the hands and the legend, a wrong key's letter in
    its red box; the keyboard map with a physical keyboard; and the upright phone's
    compact form."""
    display = run.display()
    app = run.start(display)
    choose_category(app, "orta")
    open_level(app, 1)
    type_on_screen(app, fqe2e.ORTA_1[:6], wrong={5: "E"})
    take(run, app, "fingers")
    app.click(app.read().on("GameMenu", "otgToggle"))
    app.wait(lambda d: d.on("GameMenu", "keyboardMapToggle") and len(d.boxes()) == 1, "the map")
    app.keys(*fqe2e.keycodes_for_f_text("KK"))
    app.wait(lambda d: len(d.boxes()) == 3, "two keys judged")
    take(run, app, "fingers-map")
    app.kill()
    with screen_of(412, 915):
        display = run.display()
        app = run.start(display, size=(412, 915))
        choose_category(app, "orta")
        open_level(app, 1)
        type_on_screen(app, fqe2e.ORTA_1[:6], wrong={5: "E"})
        take(run, app, "fingers-phone")
        app.kill()


def class_panel(run):
    """The class panel over the settings screen, its three fields typed from the keyboard
    before joining."""
    app = open_settings(run)
    app.click(app.read().get("TopMenu/SettingsMenu/joinClassButton"))
    app.wait(lambda d: d.get("TopMenu/SettingsMenu/classPanel").visible, "the class panel")
    for text in ("okul.example:8780", "ABCD2345"):
        app.keys("type", text)
        app.keys("key", "Return")
    app.keys("type", "Ali Kaya")
    app.wait(lambda d: d.get("TopMenu/SettingsMenu/classPanel/card/classFields/nameField/label")
             .text == "Ali Kaya|", "the name typed")
    take(run, app, "class-panel")


# Each set of pictures, by the name that --only takes.
SETS = {"pictures": pictures, "results-progress": results_progress, "progress": progress_screen,
        "window": desktop_window, "keyboard-focus": keyboard_focus, "word-help": word_help,
        "store-newer": newer_store, "phone": phone, "settings": settings_screen,
        "profile-list": profile_list, "exam": exam, "fingers": fingers,
        "high-contrast": high_contrast, "class-panel": class_panel}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--app", default=os.path.join(ROOT, "build", "release", "fqtype"))
    parser.add_argument("--only", nargs="+", choices=sorted(SETS), help="take only these sets")
    arguments = parser.parse_args()
    os.makedirs(OUT, exist_ok=True)
    ok = True
    for name in arguments.only or SETS:
        fqe2e.SCENARIOS[name] = SETS[name]
        ok = fqe2e.run_scenario(name, os.path.abspath(arguments.app), "/tmp/fq-screenshots", True) and ok
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
