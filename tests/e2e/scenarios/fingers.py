# The fingers in the real window: every key cell names its finger, the next key's finger
# is named and its key ringed as a level goes on, a red box shows the letter typed in its
# place, and with a physical keyboard the keys stay as an inert map that its switch hides.

FINGER_NAMES = {"solSerce", "solYuzuk", "solOrta", "solIsaret", "sagIsaret", "sagOrta",
                "sagYuzuk", "sagSerce", "basparmak"}


def finger_name(dump):
    return dump.text("GameMenu", "fingerName")


@scenario
def fingers_on_the_keys(run):
    """orta level 1 on the on-screen keys: the keys' fingers in the dump, "sağ işaret
    parmağı" for K, then "başparmak" for the space; a wrong "E" shows in its red box;
    with the physical keyboard the map takes no click, a typed key is judged and the
    switch hides the map and shows it again, also from the keyboard focus."""
    display = run.display()
    display.set_layout("tr")
    app = run.start(display)
    choose_category(app, "orta")
    dump = open_level(app, 1)
    fingers = {cell.children[0].name: cell.finger for cell in dump.screen("GameMenu").find_all("buttonCell")
               if cell.children}
    check(set(fingers.values()) <= FINGER_NAMES and None not in fingers.values(),
          f"key cells without a finger: {fingers}")
    check(fingers.get("A") == "solIsaret" and fingers.get("K") == "sagIsaret" and fingers.get(" ") == "basparmak",
          f"fingers of A, K and space: {fingers.get('A')}, {fingers.get('K')}, {fingers.get(' ')}")
    check(finger_name(dump) == "sağ işaret parmağı", f"the first key's finger is {finger_name(dump)!r}")

    type_on_screen(app, "KKE", wrong={2: "E"})
    dump = app.wait(lambda d: len(d.boxes()) == 4 and finger_name(d) == "başparmak", "the space's finger named")
    check(box_colours(dump)[:3] == ["green", "green", "red"], f"box colours {box_colours(dump)}")
    typed = dump.boxes()[2].find("typedLetter")
    check(typed.text == "E", f"the red box shows {typed.text!r}")

    app.click(dump.on("GameMenu", "otgToggle"))
    dump = app.wait(lambda d: d.on("GameMenu", "keyboardMapToggle") and d.keys() and len(d.boxes()) == 1,
                    "the keyboard drawn as a map, the level from its start")
    app.click(dump.key_named("K"))
    app.keys(*keycodes_for_f_text("K"))
    dump = app.wait(lambda d: len(d.boxes()) == 2, "the typed key judged")
    check(box_colours(dump) == ["green", "current"], f"the map took the click: {box_colours(dump)}")

    app.click(dump.on("GameMenu", "keyboardMapToggle"))
    app.wait(lambda d: not d.keys() and d.on("GameMenu", "labelTextParent"), "the map hidden")
    # The switch is reached from the keyboard too.
    for _ in range(12):
        dump = app.read()
        focused = dump.focused()
        if focused is not None and focused.name == "keyboardMapToggle":
            break
        app.keys("key", "Tab")
        app.wait(lambda d: d.focused() is not None and d.frame > dump.frame, "the focus moved")
    app.keys("key", "Return")
    app.wait(lambda d: d.keys() and d.on("GameMenu", "keyboardMapToggle").children[0].text == "Açık",
             "the map shown again from the keyboard")
    app.stop()
