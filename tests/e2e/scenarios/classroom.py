# The class in the real window: --server, --join and --name join a class on a local
# stand-in server; a level played while the server is down waits in the outbox of the
# preference file and reaches the server once it is back, once.

import socket

CLASS_STAND_IN = os.path.join(os.path.dirname(SCENARIO_FOLDER), "..", "platform", "net",
                              "class_stand_in.py")


def free_port():
    with contextlib.closing(socket.socket()) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def start_class_server(run, port, count_file):
    server = subprocess.Popen([sys.executable, CLASS_STAND_IN, str(port), count_file],
                              preexec_fn=_die_with_runner)
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        with contextlib.closing(socket.socket()) as probe:
            if probe.connect_ex(("127.0.0.1", port)) == 0:
                run.log(f"class stand-in pid {server.pid} on port {port}")
                return server
        time.sleep(0.05)
    stop_process(server)
    raise Failure("the class stand-in did not start")


def stored_value(prefs, key):
    """The stored value, or None while there is none: the app makes its file (and its
    tables) once the first frame is shown, so at first there may be no table yet."""
    try:
        with contextlib.closing(sqlite3.connect(prefs)) as store:
            row = store.execute("SELECT value FROM prefs WHERE key = ?", (key,)).fetchone()
    except sqlite3.OperationalError:
        return None
    return row[0] if row else None


def outbox_rows(prefs):
    try:
        with contextlib.closing(sqlite3.connect(prefs)) as store:
            return store.execute("SELECT count(*) FROM classOutbox").fetchone()[0]
    except sqlite3.OperationalError:
        return None


def server_stored(count_file):
    try:
        with open(count_file, encoding="utf-8") as count:
            return json.load(count)["stored"]
    except (OSError, ValueError):
        return 0


def wait_for(condition, what, timeout):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.1)


@scenario
def class_joined_and_level_sent_after_outage(run):
    """Joined from the command line; the server goes down, level 1 of orta is played and
    waits in the outbox; the server comes back and holds the level once."""
    display = run.display()
    prefs = run.new_prefs()
    port = free_port()
    count_file = os.path.join(run.temporary, "class-count.json")
    server = start_class_server(run, port, count_file)
    app = run.start(display, prefs, extra=["--server", f"http://127.0.0.1:{port}",
                                           "--join", "ABCD2345", "--name", "Ayşe"])
    wait_for(lambda: stored_value(prefs, "ClassName") == "9-B", "the class joined", 10)
    stop_process(server)

    choose_category(app, "orta")
    open_level(app, 1)
    type_on_screen(app, ORTA_1)
    app.wait_screen("EndGameMenu")
    wait_for(lambda: outbox_rows(prefs) == 1, "the level in the outbox", 5)
    check(server_stored(count_file) == 0, "a level reached a server that was down")

    server = start_class_server(run, port, count_file)
    try:
        # The tries are at most 5 minutes apart; this outage lasted a few seconds.
        wait_for(lambda: outbox_rows(prefs) == 0, "the outbox sent", 30)
        check(server_stored(count_file) == 1, f"the server holds {server_stored(count_file)} levels")
        # The time of the send is stored by the commit right after the one that empties the
        # outbox.
        wait_for(lambda: stored_value(prefs, "ClassLastSent"), "the last send kept", 5)
    finally:
        stop_process(server)
