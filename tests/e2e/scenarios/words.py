# Own words typed on the physical keyboard with the on-screen keys shown, under the X
# layouts tr (Q) and tr f (F): a click on the field opens word entry, the word is typed by
# key position, Enter saves it; deleted, "Geri al" brings it back.

WORDS_KEY = "kelimeleriSenBelirlekeep"
WORDS_TYPED = "Kuş"


def words_set_physical_layout_f(app):
    """The physical keyboard's layout is chosen on the typing screen: open a level,
    choose F there, and go back to the main menu."""
    dump = choose_category(app, "orta")
    dump = open_level(app, 1)
    app.click(dump.on("GameMenu", "keyboardSecondSelectToggle"))
    app.wait(lambda d: toggle_label(d, "keyboardSecondSelectToggle") == "F", "the physical layout set to F")
    check(toggle_label(app.read(), "otgToggle") == "Fiziksel Klavye", "physical-keyboard mode is on")
    app.click(app.read().on("GameMenu", "closeButton"))
    dump = app.wait_screen("LevelMenu")
    app.click(dump.on("LevelMenu", "backButton"))
    app.wait_screen("MainMenu")


def words_type_save_delete_undo(run, variant):
    display = run.display()
    display.set_layout("tr", variant)
    prefs = run.new_prefs()
    app = run.start(display, prefs, dev=False)
    if variant == "f":
        words_set_physical_layout_f(app)
    dump = choose_category(app, "kelimeleriSenBelirle")
    check(dump.cells() == [], "cells on a first run")

    app.click(dump.on("LevelMenu", "wordInput"))
    app.wait(lambda d: d.keys() and d.on("LevelMenu", "saveWordButton"),
             "word entry open with the on-screen keys")
    app.keys(*keycodes_for_f_text(WORDS_TYPED))
    app.wait(lambda d: d.text("LevelMenu", "wordInput") == WORDS_TYPED, f"{WORDS_TYPED!r} in the word field")
    app.keys("key", "Return")
    dump = app.wait(lambda d: [(n, w) for n, w, _ in d.cells()] == [("1", WORDS_TYPED)]
                    and d.text("LevelMenu", "wordInput") == "", "the word saved by Enter")
    check(stored(prefs, WORDS_KEY) == WORDS_TYPED, f"stored {stored(prefs, WORDS_KEY)!r}")
    check(dump.keys(), "the on-screen keys went away after saving")

    app.click(dump.cells()[0][2].find("deleteButton"))
    dump = app.wait(lambda d: d.cells() == [] and d.on("LevelMenu", "undoDeleteButton"),
                    "the word deleted, with an offer to bring it back")
    check(stored(prefs, WORDS_KEY) == "", f"after the delete, stored {stored(prefs, WORDS_KEY)!r}")
    app.click(dump.on("LevelMenu", "undoDeleteButton"))
    app.wait(lambda d: [(n, w) for n, w, _ in d.cells()] == [("1", WORDS_TYPED)]
             and not d.screen("LevelMenu").find_all("undoDeletePanel"), "the word back in its place")
    check(stored(prefs, WORDS_KEY) == WORDS_TYPED, f"after Geri al, stored {stored(prefs, WORDS_KEY)!r}")


@scenario
def words_on_q_keyboard(run):
    """X layout tr, the physical layout setting Q: the field's click opens word entry,
    the word typed by key position arrives translated to F, Enter saves it, and Geri al
    brings it back after a delete."""
    words_type_save_delete_undo(run, None)


@scenario
def words_on_f_keyboard(run):
    """The same with X layout tr f and the physical layout setting F."""
    words_type_save_delete_undo(run, "f")
