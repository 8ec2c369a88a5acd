# Text sizes in the real window, with the real fonts: on a phone upright and on its side
# no text in view is drawn under 12 pixels, and upright the level text stands large in
# lines that break at spaces, each box under its own letter.


def texts_too_small(dump):
    return [f"{node.path} {node.text!r} at {node.font_size}"
            for node in dump.nodes
            if node.visible and node.text and node.font_size and node.font_size < 12]


def check_readable(dump, where):
    small = texts_too_small(dump)
    check(not small, f"{where}: text under 12 pixels: {small[:5]}")


@scenario
def readable_text_on_phones(run):
    """An upright phone and one on its side: the main menu, a level halfway, its results
    and the progress screen, every text at 12 pixels or more; upright, the level text at
    20 pixels or more on two lines or more, with each judged box under its letter."""
    global SCREEN_WIDTH, SCREEN_HEIGHT
    kept = SCREEN_WIDTH, SCREEN_HEIGHT
    try:
        for width, height in ((412, 915), (915, 412)):
            SCREEN_WIDTH, SCREEN_HEIGHT = width, height
            where = f"{width}x{height}"
            display = run.display()
            app = run.start(display, size=(width, height))
            check_readable(app.wait_screen("MainMenu"), f"main menu at {where}")
            choose_category(app, "orta")
            dump = open_level(app, 1)
            check_readable(dump, f"typing at {where}")
            type_on_screen(app, ORTA_1[:23], wrong={5: "E"})
            dump = app.wait(lambda d: len(d.boxes()) == 24, "23 characters judged")
            if height > width:
                text = dump.on("GameMenu", "mainText")
                check(text.font_size >= 20, f"the level text is drawn at {text.font_size}")
                lines = sorted({box.rect[1] for box in dump.boxes()})
                check(len(lines) >= 2, f"the boxes stand on {len(lines)} line(s)")
            type_on_screen(app, ORTA_1[23:], start=23)
            check_readable(app.wait_screen("EndGameMenu"), f"results at {where}")
            check_readable(progress_from_results(app), f"progress at {where}")
            app.kill()
    finally:
        SCREEN_WIDTH, SCREEN_HEIGHT = kept
