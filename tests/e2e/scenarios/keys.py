"""Physical keys without the switch, letters in either case, and the on-screen shift and
back keys, under the X layouts tr (Q) and tr f (F)."""

# The physical keyboard's layout and the variant of the X layout tr that gives it.
KEY_LAYOUTS = (("Q", None), ("F", "f"))
BACKSPACE_KEYCODE = 22
# The keys that carry "," on the Q layout and "." on the F layout (BKSL and AB09).
Q_COMMA_KEYCODE = 51
F_PERIOD_KEYCODE = 60


def set_physical_layout(app, layout):
    """Sets the toggle of the physical keyboard's layout on the typing screen."""
    if toggle_label(app.read(), "keyboardSecondSelectToggle") != layout:
        app.click(app.read().on("GameMenu", "keyboardSecondSelectToggle"))
    app.wait(lambda d: toggle_label(d, "keyboardSecondSelectToggle") == layout,
             f"the physical layout set to {layout}")


def keys_start(run, variant):
    """The app on a display of its own, whose keyboard has the X layout tr and variant."""
    display = run.display()
    display.set_layout("tr", variant)
    return run.start(display)


@scenario
def keys_type_without_the_switch(run):
    """Home row level 1 typed in lower case on the physical keyboard, the switch never
    touched: the first key switches to the physical keyboard and is judged, every box
    is green, and the toggle reads "Sanal Klavye"."""
    text = "".join(lower(character) for character in ORTA_1)
    for keyboard, variant in KEY_LAYOUTS:
        app = keys_start(run, variant)
        choose_category(app, "orta")
        open_level(app, 1)
        set_physical_layout(app, keyboard)
        dump = app.read()
        check(toggle_label(dump, "otgToggle") == "Fiziksel Klavye",
              f"the toggle reads {toggle_label(dump, 'otgToggle')!r}")
        check(dump.keys(), "no on-screen keys before typing")
        app.keys(*keycodes_for_f_text(text[:1]))
        dump = app.wait(lambda d: len(d.boxes()) == 2 and d.on("GameMenu", "keyboardMapToggle"),
                        f"{keyboard} keyboard: the first key judged, the keys left as a map")
        check(box_colours(dump) == ["green", "current"], f"first box {box_colours(dump)}")
        check(toggle_label(dump, "otgToggle") == "Sanal Klavye", "the switch is not on")
        app.keys(*keycodes_for_f_text(text[1:]))
        dump = app.wait_screen("EndGameMenu")
        check(dump.results() == ("43", "43", "%100"),
              f"{keyboard} keyboard: results {dump.results()}")
        app.stop()


@scenario
def keys_case_across_layouts(run):
    """Where case is the lesson, with the other layout chosen than the keyboard's: case
    level 5 typed by key position with Shift for the capitals, its first letter small,
    gives one red box and moves on; "x" and "X" from the Q keyboard's "," key with F
    chosen, "ç" and "Ç" from the F keyboard's "." key with Q chosen, reach the word field
    in the case typed."""
    f_text = "Jjj Ööö Vvv Ccc Ççç"
    cases = (("Q", None, "F", f_text, Q_COMMA_KEYCODE, "xX"),
             ("F", "f", "Q", "Zzz Xxx Ccc Vvv Bbb", F_PERIOD_KEYCODE, "çÇ"))
    for keyboard, variant, chosen, shown, punctuation, typed in cases:
        app = keys_start(run, variant)
        choose_category(app, "buyukKucuk")
        open_level(app, 5)
        set_physical_layout(app, keyboard)
        app.click(app.read().on("GameMenu", "keyboardSelect" + chosen))
        app.wait(lambda d: d.main_text() == shown and len(d.boxes()) == 1,
                 f"level 5 in the {chosen} layout")
        app.keys(*keycodes_for_f_text("j" + f_text[1:-1]))
        dump = app.wait(lambda d: len(d.boxes()) == len(f_text), "a box under every character")
        want = ["red"] + ["green"] * (len(f_text) - 2) + ["current"]
        check(box_colours(dump) == want, f"{chosen} on {keyboard}: box tints {box_colours(dump)}")
        app.keys(*keycodes_for_f_text(f_text[-1]))
        app.wait(lambda d: d.text("GameMenu", "numberText") == "6", "level 6")

        app.click(app.read().on("GameMenu", "closeButton"))
        app.wait_screen("MainMenu")
        choose_category(app, "kelimeleriSenBelirle")
        app.keys("key", str(punctuation), "keydown", str(SHIFT_KEYCODE), "key", str(punctuation),
                 "keyup", str(SHIFT_KEYCODE))
        app.wait(lambda d: d.text("LevelMenu", "wordInput") == typed,
                 f"{typed!r} in the word field from the {keyboard} keyboard")
        app.stop()


@scenario
def keys_shift_click_and_back(run):
    """A click on the on-screen shift, then on a letter, types the capital, and shift is
    up again for the next letter; in a level the back key is drawn out of use and neither
    it nor Backspace does anything; on the word entry the back key is in use."""
    text = "Aaa Ttt Eee Kkk İii Mmm"
    for keyboard, variant in KEY_LAYOUTS:
        app = keys_start(run, variant)
        choose_category(app, "buyukKucuk")
        dump = open_level(app, 1)
        check(dump.main_text() == text, f"buyukKucuk level 1 reads {dump.main_text()!r}")
        back = dump.key_named("back")
        check(back.interactable is False, "the back key is drawn in use in a level")
        app.display.xdotool("mousemove", *back.centre(), "click", 1)
        app.keys("key", str(BACKSPACE_KEYCODE))
        app.click(dump.key_named("shift"))
        dump = app.wait(lambda d: d.key_named("A").children[0].text == "A", "capitals after a click on shift")
        check(len(dump.boxes()) == 1, f"back judged: {len(dump.boxes())} boxes")
        app.click(dump.key_named("A"))
        dump = app.wait(lambda d: len(d.boxes()) == 2 and d.key_named("A").children[0].text == "a",
                        "the capital judged, shift up again")
        check(box_colours(dump) == ["green", "current"], f"{keyboard}: box tints {box_colours(dump)}")
        type_on_screen(app, "aa", start=1)
        dump = app.wait(lambda d: len(d.boxes()) == 4, "the small letters judged")
        check(box_colours(dump) == ["green"] * 3 + ["current"], f"{keyboard}: box tints {box_colours(dump)}")

        app.click(dump.on("GameMenu", "closeButton"))
        app.wait_screen("MainMenu")
        dump = choose_category(app, "kelimeleriSenBelirle")
        app.click(dump.on("LevelMenu", "addWordButton"))
        dump = app.wait(lambda d: d.key_named("back").interactable is not False, "the back key in use")
        click_key(app, "e")
        app.wait(lambda d: d.text("LevelMenu", "wordInput") == "e", "'e' in the word field")
        app.click(app.read().key_named("back"))
        app.wait(lambda d: d.text("LevelMenu", "wordInput") == "", "the back key took 'e' back")
        app.stop()
