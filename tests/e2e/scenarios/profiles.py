# Profiles in the real window: --profile makes a profile that is missing and starts in
# it; a profile is added with a name typed on the physical keyboard; with more than one
# profile the next start offers the list, which the keyboard chooses from; each profile's
# own words stay in its own file.

PROFILE_WORDS_KEY = "kelimeleriSenBelirlekeep"


def profile_cells(dump):
    return [cell.find("profileName").text for cell in dump.screen("ProfileMenu").find_all("profileCell")]


def profile_button(dump):
    return dump.on("MainMenu", "profileButton").find("label").text


def profile_file(prefs, number):
    stem, extension = os.path.splitext(prefs)
    return f"{stem}-profile-{number}{extension}"


def profile_store(path, key):
    with contextlib.closing(sqlite3.connect(path)) as store:
        row = store.execute("SELECT value FROM prefs WHERE key = ?", (key,)).fetchone()
    return row[0] if row else None


@scenario
def profiles_named_added_and_chosen(run):
    """--profile Ayşe on a fresh folder starts in a new profile of that name; a second,
    Can, is added from the main menu's profile button with its name typed; the next start
    offers the three, and Tab and Enter choose the first, whose file is today's."""
    display = run.display()
    prefs = run.new_prefs()
    # A name that no profile may have is refused before any window opens.
    refused = subprocess.run([run.app_path, "--prefs", prefs, "--profile", "../Ayşe"],
                             capture_output=True, text=True, env=display.env(), timeout=10)
    check(refused.returncode == 2 and "--profile" in refused.stderr,
          f"--profile ../Ayşe ended with {refused.returncode}: {refused.stderr!r}")
    stem = os.path.splitext(os.path.basename(prefs))[0]
    written = [name for name in os.listdir(os.path.dirname(prefs)) if name.startswith(stem)]
    check(written == [], f"written for a refused name: {written}")
    app = run.start(display, prefs, extra=["--profile", "Ayşe"])
    dump = app.read()
    check(profile_button(dump) == "Ayşe", "the button names the profile")
    dump = choose_category(app, "kelimeleriSenBelirle")
    app.click(dump.on("LevelMenu", "wordInput"))
    app.wait(lambda d: d.on("LevelMenu", "saveWordButton"), "word entry open")
    app.keys(*keycodes_for_f_text("elma"))
    app.keys("key", "Return")
    dump = app.wait(lambda d: len(d.cells()) == 1, "the word saved")
    app.click(dump.on("LevelMenu", "backButton"))
    dump = app.wait_screen("MainMenu")

    app.click(dump.on("MainMenu", "profileButton"))
    dump = app.wait_screen("ProfileMenu")
    check(profile_cells(dump) == ["Öğrenci 1", "Ayşe"], f"the list {profile_cells(dump)}")
    app.click(dump.on("ProfileMenu", "addProfileButton"))
    app.wait(lambda d: d.on("ProfileMenu", "profileNameInput"), "the name entry")
    app.keys("type", "Can")
    app.wait(lambda d: d.text("ProfileMenu", "profileNameInput") == "Can", "the name typed")
    app.keys("key", "Return")
    dump = app.wait_screen("MainMenu")
    check(profile_button(dump) == "Can", "the new profile in use")
    app.stop()

    check(profile_store(profile_file(prefs, 2), PROFILE_WORDS_KEY) == "elma",
          f"Ayşe's words in her file: {profile_store(profile_file(prefs, 2), PROFILE_WORDS_KEY)!r}")
    check(not os.path.exists(profile_file(prefs, 3)) or
          profile_store(profile_file(prefs, 3), PROFILE_WORDS_KEY) in (None, ""), "Can has no words")
    check(not os.path.exists(prefs) or profile_store(prefs, PROFILE_WORDS_KEY) in (None, ""),
          "the first profile has no words")

    app = run.start(display, prefs, first_screen="ProfileMenu")
    dump = app.read()
    check(profile_cells(dump) == ["Öğrenci 1", "Ayşe", "Can"], f"the list {profile_cells(dump)}")
    app.keys("key", "Tab")
    app.wait(lambda d: d.focused() is not None and d.focused().name == "profileCell", "the focus on a profile")
    app.keys("key", "Return")
    dump = app.wait_screen("MainMenu")
    check(profile_button(dump) == "Öğrenci 1", "the first profile chosen")
    dump = choose_category(app, "kelimeleriSenBelirle")
    check(dump.cells() == [], "the first profile sees none of Ayşe's words")
