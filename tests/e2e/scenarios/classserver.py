# The class in the real window against the real class service: a PostgreSQL cluster made
# for the run (the server tests' own), fqtype-server on a free port, a teacher and a class
# made through the API, and the app joined from the command line. Levels played on the X
# keyboard reach the class's table within seconds, and one played while the service is
# down reaches it once the service is back, each counted once. Skipped where the service
# or PostgreSQL is not built or installed.

import http.client

REPO_ROOT = os.path.abspath(os.path.join(SCENARIO_FOLDER, "..", "..", ".."))
SERVER_TESTS = os.path.join(REPO_ROOT, "tests", "server")
POSTGRES_BIN = "/usr/lib/postgresql/15/bin"


def class_service_program(run):
    """fqtype-server beside the app in its build tree (or FQ_SERVER), or None."""
    program = os.environ.get("FQ_SERVER") or os.path.join(
        os.path.dirname(run.app_path), "server", "fqtype-server")
    return program if os.access(program, os.X_OK) else None


class ClassService:
    """fqtype-server on a given port over a database; restarted on the same port."""

    def __init__(self, run, program, database, port):
        self.run, self.program, self.database, self.port = run, program, database, port
        self.process = None
        self.log_path = os.path.join(run.directory, "fqtype-server.log")
        self.start()

    def start(self):
        command = [self.program, "--database", self.database, "--port", str(self.port),
                   "--migrations", os.path.join(REPO_ROOT, "server", "migrations"),
                   "--dashboard", os.path.join(REPO_ROOT, "server", "dashboard")]
        with open(self.log_path, "a", encoding="utf-8") as log:
            self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=log,
                                            text=True, preexec_fn=_die_with_runner)
        line = self.process.stdout.readline()
        check(re.search(rf"http://127\.0\.0\.1:{self.port}/", line),
              f"fqtype-server did not start: {line!r}")
        self.run.log(f"fqtype-server pid {self.process.pid} on port {self.port}")

    def stop(self):
        stop_process(self.process)
        self.process.stdout.close()

    def request(self, method, path, body=None, cookie=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        headers = {"Content-Type": "application/json"} if body is not None else {}
        if cookie:
            headers["Cookie"] = cookie
        connection.request(method, path, None if body is None else json.dumps(body).encode(),
                           headers)
        response = connection.getresponse()
        payload = response.read()
        set_cookie = response.getheader("Set-Cookie") or ""
        connection.close()
        return response.status, json.loads(payload) if payload else None, set_cookie


def play_orta_1_on_x_keys(app):
    """Orta level 1 typed on the X keyboard (layout tr, the app's physical keys as Q)."""
    app.keys(*keycodes_for_f_text(ORTA_1))
    dump = app.wait_screen("EndGameMenu")
    check(dump.results() == ("43", "43", "%100"), f"results {dump.results()}")
    return dump


@scenario
def class_levels_reach_the_real_service(run):
    """Joined from the command line to a class made on the real service; level 1 of orta
    played on the X keys shows in the class's table within 5 s; the service stops, the
    level is played again, and it shows once the service is back; no level twice."""
    program = class_service_program(run)
    if program is None or not os.path.exists(os.path.join(POSTGRES_BIN, "initdb")):
        raise Skip("fqtype-server is not built or PostgreSQL 15 is not installed")
    sys.path.insert(0, SERVER_TESTS)
    from postgres import Cluster, free_port as free_server_port

    cluster = Cluster()
    service = None
    try:
        service = ClassService(run, program, cluster.url, free_server_port())
        added = subprocess.run([program, "add-teacher", "ogretmen@okul.example",
                                "--database", cluster.url], input="a long password\n",
                               capture_output=True, text=True)
        check(added.returncode == 0, f"add-teacher failed: {added.stderr}")
        status, _, set_cookie = service.request(
            "POST", "/api/teacher/session",
            {"email": "ogretmen@okul.example", "password": "a long password"})
        check(status == 200 and set_cookie.startswith("fqsession="), f"sign-in answered {status}")
        cookie = set_cookie.split(";")[0]
        status, made, _ = service.request("POST", "/api/classes", {"name": "9-B"}, cookie)
        check(status in (200, 201), f"making the class answered {status}")

        def levels():
            status, students, _ = service.request("GET", f"/api/classes/{made['id']}/students",
                                                  cookie=cookie)
            check(status == 200, f"the class table answered {status}")
            return [(student["name"], student["levels"]) for student in students]

        display = run.display()
        display.set_layout("tr")
        prefs = run.new_prefs()
        app = run.start(display, prefs, extra=["--server", f"http://127.0.0.1:{service.port}",
                                               "--join", made["code"], "--name", "Ayşe"])
        wait_for(lambda: levels() == [("Ayşe", 0)], "the student in the class's table", 10)

        choose_category(app, "orta")
        dump = open_level(app, 1)
        app.click(dump.on("GameMenu", "otgToggle"))
        app.wait(lambda d: d.keys() and not d.screen("GameMenu").find_all("labelTextParent"),
                 "the keyboard drawn as the layout's map")
        app.wait(lambda d: len(d.boxes()) == 1 and d.main_text() == ORTA_1, "orta level 1")
        dump = play_orta_1_on_x_keys(app)
        wait_for(lambda: levels() == [("Ayşe", 1)], "the level in the class's table", 5)

        service.stop()
        app.click(dump.on("EndGameMenu", "repeatButton"))
        app.wait_screen("GameMenu")
        app.wait(lambda d: len(d.boxes()) == 1 and d.main_text() == ORTA_1, "the level again")
        play_orta_1_on_x_keys(app)
        wait_for(lambda: outbox_rows(prefs) == 1, "the level in the outbox", 5)

        service.start()
        # The tries are at most 5 minutes apart; this outage lasted a few seconds.
        wait_for(lambda: levels() == [("Ayşe", 2)], "the level sent after the outage", 30)
        wait_for(lambda: outbox_rows(prefs) == 0, "the outbox emptied", 5)
        time.sleep(1)
        check(levels() == [("Ayşe", 2)], f"the class's table holds {levels()}")
    finally:
        if service is not None:
            service.stop()
        cluster.close()
