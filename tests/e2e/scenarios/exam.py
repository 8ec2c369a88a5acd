# Timed exams in the real window: a one-minute test typed on the physical keyboard with
# known mistakes, and its results checked figure by figure.

DIGIT_KEYCODES = {str((index + 1) % 10): 10 + index for index in range(10)}
BACKSPACE_KEY = 22


def exam_strokes(text):
    """Strokes as the exam counts them: a character one, a capital two."""
    return sum(2 if is_capital(character) else 1 for character in text)


def exam_keycodes(text):
    """The xdotool arguments that type text by F-layout key position, digits too, with
    "\b" for Backspace."""
    arguments = []
    for character in text:
        if character == "\b":
            arguments += ["key", str(BACKSPACE_KEY)]
        elif character in DIGIT_KEYCODES:
            arguments += ["key", str(DIGIT_KEYCODES[character])]
        else:
            arguments += keycodes_for_f_text(character)
    return arguments


class ExamPassage:
    """The passage as far as the test screen has shown it. The screen shows a few lines
    around the caret; each view starts inside what is known and may extend it."""

    def __init__(self):
        self.known = ""

    def take(self, shown):
        for offset in range(len(self.known) + 1):
            tail = self.known[offset:]
            if shown.startswith(tail):
                self.known = self.known[:offset] + shown
                return
            if tail.startswith(shown):
                return
        raise Failure(f"the view {shown[:30]!r} does not follow what was shown before")


def exam_typed(dump):
    return dump.text("ExamScreen", "examTypedText")


def type_exam(app, passage, count, mistakes=None, before=""):
    """Types the first count characters of the passage on the physical keyboard, reading
    it from the screen as the view moves on. mistakes maps an index to what is sent there
    instead, which may end with "\b" and the right character to correct it; before is
    what was typed already. Answers the final text."""
    mistakes = mistakes or {}
    final = before
    while len(final) < count:
        passage.take(app.read().text("ExamScreen", "examText"))
        end = min(count, len(passage.known))
        check(end > len(final), "the view of the passage did not move on")
        sent = ""
        for index in range(len(final), end):
            keys = mistakes.get(index, passage.known[index])
            sent += keys
            final += keys.split("\b")[-1]
        app.keys(*exam_keycodes(sent))
        app.wait(lambda d: exam_typed(d) != "" and final.endswith(exam_typed(d)),
                 f"{len(final)} characters typed", timeout=30)
    return final


def open_exam(app, minutes_button):
    app.click(app.read().on("MainMenu", "examButton"))
    app.wait_screen("ExamMenu")
    for button in (minutes_button, "examPenalty50", "examAgeNone"):
        app.click(app.read().on("ExamMenu", button))
    app.click(app.read().on("ExamMenu", "examStartButton"))
    return app.wait_screen("ExamScreen")


def exam_mistakes(text):
    """Known mistakes in the first words of text: two wrong letters in a word of three
    letters or more, a letter typed wrong and corrected in a later word, one wrong letter
    in the word after it. Answers the mistakes and the two words counted wrong."""
    starts, position = [], 0
    for word in text.split(" "):
        starts.append((position, word))
        position += len(word) + 1
    other = lambda c: "x" if lower(c) != "x" else "z"
    first = next(i for i, (_, word) in enumerate(starts) if len(word) >= 3)
    (a, word_a), (c, word_c), (b, word_b) = starts[first], starts[first + 1], starts[first + 2]
    check(len(word_b) >= 2, "a passage whose third word has two letters")
    mistakes = {a + 1: other(text[a + 1]), a + 2: other(text[a + 2]),
                c: other(text[c]) + "\b" + text[c], b + 1: other(text[b + 1])}
    return mistakes, (word_a, word_b), word_c


@scenario
def exam_one_minute(run):
    """A one-minute exam typed on the physical keyboard (X layout tr, taken as Q, the
    chosen layout F): two letters wrong in one word, one in another, one typed wrong and
    corrected with Backspace, past the end of the first passage where it is short, the
    test left mid-word when the time is up. The results give the strokes (a capital two),
    two errors, the net at a penalty of 50, the words a minute and the error share; the
    progress screen then shows the exam."""
    display = run.display()
    display.set_layout("tr")
    app = run.start(display)
    dump = open_exam(app, "examMinutes1")
    check(dump.text("ExamScreen", "examClockText") == "1:00", "the clock before the first key")
    passage = ExamPassage()
    passage.take(dump.text("ExamScreen", "examText"))
    mistakes, wrong_words, corrected = exam_mistakes(passage.known)
    # Mid-word, and not beyond the view first shown.
    count = min(150, len(passage.known) - 2)
    while " " in passage.known[count - 1:count + 1]:
        count -= 1
    final = type_exam(app, passage, count, mistakes)
    check(app.read().text("ExamScreen", "examClockText") != "1:00", "the clock did not start")
    dump = app.wait_screen("ExamResults", timeout=75)
    gross = exam_strokes(final)
    net = max(0, gross - 50 * 2)
    figures = {name: dump.text("ExamResults", name) for name in
               ("examGrossText", "examErrorsText", "examNetText", "examWordsText", "examShareText")}
    expected = {"examGrossText": str(gross), "examErrorsText": "2", "examNetText": str(net),
                "examWordsText": f"{net / 5:.1f}".replace(".", ","),
                "examShareText": "%" + f"{2 * 100 / gross:.1f}".replace(".", ",")}
    check(figures == expected, f"results {figures}, expected {expected}")
    wrong = dump.text("ExamResults", "examWrongWordsText")
    check(all(word in wrong for word in wrong_words) and f"→ {corrected} " not in wrong + " ",
          f"wrong words {wrong!r}")
    app.click(dump.on("ExamResults", "closeButton"))
    app.wait_screen("ExamMenu")
    app.click(app.read().on("ExamMenu", "closeButton"))
    app.wait_screen("MainMenu")
    app.click(app.read().on("MainMenu", "progressButton"))
    app.click(app.wait_screen("ProgressMenu").on("ProgressMenu", "examsButton"))
    dump = app.wait(lambda d: d.on("ProgressMenu", "examsPanel"), "the exams' panel")
    best = dump.text("ProgressMenu", "examBestText")
    check(best.startswith(str(net)), f"the progress screen's best exam {best!r}")
    app.stop()
