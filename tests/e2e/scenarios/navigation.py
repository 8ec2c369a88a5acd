# Where the results lead after a lesson's last level, in the real window.
# Run in the namespace of fqe2e.py: its helpers and @scenario are at hand.

LESSON_DONE = "Bu dersin son seviyesini bitirdin."


def lesson_done_line(dump):
    """The results' line after a lesson's last level, or None while it is hidden."""
    lines = dump.screen("EndGameMenu").find_all("lessonDoneText")
    return lines[0].text if lines else None


def next_caption(dump):
    return dump.on("EndGameMenu", "nextButton").find("label").text


@scenario
def lesson_end_next(run):
    """sayilar's last level typed on the digit keys: the results say the lesson is done
    and name the next; a click on next (relabelled) opens the own-words list after the
    wait screen. Then orta's last level typed on a physical keyboard (X layout tr): with
    the focus ring moved onto the repeat button, Enter still leads on, to ust's list."""
    display = run.display()
    display.set_layout("tr")
    app = run.start(display)

    choose_category(app, "sayilar")
    dump = open_level(app, 7)
    text = "912873465"
    check(dump.main_text() == text, f"sayilar level 7 reads {dump.main_text()!r}")
    type_on_screen(app, text)
    dump = app.wait_screen("EndGameMenu")
    check(lesson_done_line(dump) == LESSON_DONE + "\nSıradaki ders: Kelimeleri Sen Belirle.",
          f"the results say {lesson_done_line(dump)!r}")
    check(next_caption(dump) == "Sonraki ders  ›", f"the next button reads {next_caption(dump)!r}")
    run.expect_screenshot("lesson-done", lambda shot: None)
    app.click(dump.on("EndGameMenu", "nextButton"))
    app.wait(lambda d: d.screen("WaitMenu").visible, "the wait screen")
    dump = app.wait_screen("LevelMenu")
    check(dump.on("LevelMenu", "wordEntryPanel").visible, "the own-words list has no word entry")

    app.keys("key", "Escape")
    app.wait_screen("MainMenu")
    last_level_on_a_physical_keyboard(app)


@scenario
def lesson_end_next_on_f_keyboard(run):
    """orta's last level typed on a physical keyboard of the F layout (X layout tr f, the
    top bar's "Bağlı klavye" set to F): the results say the lesson is done and, with the
    focus ring on the repeat button, Enter leads on to ust's list."""
    display = run.display()
    display.set_layout("tr", "f")
    app = run.start(display)
    last_level_on_a_physical_keyboard(app, physical_f=True)


def last_level_on_a_physical_keyboard(app, physical_f=False):
    """orta's last level typed on the physical keyboard, then Enter from the repeat button."""
    choose_category(app, "orta")
    dump = open_level(app, 12)
    if physical_f:
        app.click(dump.on("GameMenu", "keyboardSecondSelectToggle"))
        app.wait(lambda d: toggle_label(d, "keyboardSecondSelectToggle") == "F",
                 "the physical layout set to F")
        dump = app.read()
    app.click(dump.on("GameMenu", "otgToggle"))
    last = "TK TM TL TY TŞ TT"
    app.wait(lambda d: d.on("GameMenu", "keyboardMapToggle") and len(d.boxes()) == 1
             and d.main_text() == last,
             "orta level 12 ready for the physical keyboard")
    app.keys(*keycodes_for_f_text(last))
    dump = app.wait_screen("EndGameMenu")
    check(dump.results() == ("17", "17", "%100"), f"results {dump.results()}")
    check(lesson_done_line(dump) == LESSON_DONE + "\nSıradaki ders: Üst Sıra.",
          f"the results say {lesson_done_line(dump)!r}")
    app.keys("key", "Tab", "key", "Tab")
    app.wait(lambda d: d.focused() is not None and d.focused().name == "repeatButton",
             "the focus ring on the repeat button")
    app.keys("key", "Return")
    app.wait(lambda d: d.screen("WaitMenu").visible, "the wait screen")
    dump = app.wait_screen("LevelMenu")
    numbers = [number for number, _, _ in dump.cells()]
    check(numbers[:3] == ["1", "2", "3"] and len(numbers) >= 3, f"ust's list shows {numbers}")
    check(not dump.screen("GameMenu").visible, "the typing screen stayed")
