"""The class service end to end: a real PostgreSQL made for the run, the real program, and
HTTP requests as the app and the dashboard send them."""

import http.client
import json
import os
import re
import ssl
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from postgres import Cluster  # noqa: E402

PROGRAM = os.environ.get("FQ_SERVER", "build/release/server/fqtype-server")
ALPHABET = "ABCDEFGHJKMNPQRSTUVWXYZ23456789"
cluster = None


def setUpModule():
    global cluster
    cluster = Cluster()


def tearDownModule():
    cluster.close()


class Service:
    """The program on a free port; stopped by close()."""

    def __init__(self, *options):
        command = [PROGRAM, "--database", cluster.url, "--port", "0", "--trust-proxy",
                   "--origin", "https://app.example", *options]
        # The log goes to a file: a pipe nobody reads would stop the service once full.
        self.log = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=self.log,
                                        text=True)
        line = self.process.stdout.readline()
        match = re.search(r"(https?)://127\.0\.0\.1:(\d+)/", line)
        if not match:
            self.process.kill()
            raise AssertionError("the service did not start: " + self.close())
        self.tls = match.group(1) == "https"
        self.port = int(match.group(2))

    def close(self):
        self.process.terminate()
        self.process.communicate(timeout=10)
        self.log.seek(0)
        log = self.log.read()
        self.log.close()
        return log


class Client:
    """Requests from one address (as a proxy would forward it), keeping the cookie."""

    counter = 0

    def __init__(self, service, address=None):
        Client.counter += 1
        self.service = service
        self.address = address or f"10.0.{Client.counter // 250}.{Client.counter % 250}"
        self.cookie = None
        self.token = None

    def request(self, method, path, body=None, raw=None, headers=None):
        if self.service.tls:
            connection = http.client.HTTPSConnection(
                "127.0.0.1", self.service.port, timeout=20,
                context=ssl._create_unverified_context())
        else:
            connection = http.client.HTTPConnection("127.0.0.1", self.service.port, timeout=20)
        sent = {"X-Forwarded-For": self.address, **(headers or {})}
        if self.cookie:
            sent["Cookie"] = self.cookie
        if self.token:
            sent["Authorization"] = "Bearer " + self.token
        data = raw if raw is not None else (None if body is None else json.dumps(body).encode())
        if data is not None:
            sent["Content-Type"] = "application/json"
        connection.request(method, path, body=data, headers=sent)
        response = connection.getresponse()
        payload = response.read()
        connection.close()
        cookie = response.getheader("Set-Cookie")
        if cookie and cookie.startswith("fqsession=") and "Max-Age=0" not in cookie:
            self.cookie = cookie.split(";")[0]
        kind = response.getheader("Content-Type") or ""
        value = json.loads(payload) if kind.startswith("application/json") else payload
        return response.status, value, response

    def sign_in(self, email, password="correct horse battery"):
        return self.request("POST", "/api/teacher/session", {"email": email, "password": password})

    def join(self, code, name):
        status, answer, _ = self.request("POST", "/api/join", {"code": code, "name": name})
        if status == 201:
            self.token = answer["token"]
        return status, answer


def add_teacher(email, password="correct horse battery"):
    return subprocess.run([PROGRAM, "add-teacher", email, "--database", cluster.url],
                          input=password + "\n", capture_output=True, text=True)


def level(id, right=18, total=20, finished=1_767_200_000, keys=None):
    if keys is None:
        keys = [{"expected": "a", "given": "a", "sincePrevious": 0 if i == 0 else 0.25}
                for i in range(total - 2)]
        keys += [{"expected": "ş", "given": "s", "sincePrevious": 0.5}] * 2
    return {"id": id, "kind": "level", "finishedAt": finished, "category": "orta", "levelI": 3,
            "layout": "F", "physical": True, "seconds": 5.5, "right": right, "total": total,
            "keys": keys}


def exam(id, net=31.5):
    return {"id": id, "kind": "exam", "finishedAt": 1_767_300_000, "passageTitle": "Atatürk",
            "minutes": 3, "penalty": 10, "gross": 40, "errors": 3, "net": net, "words": 120,
            "errorShare": 0.025, "verdict": "Geçti",
            "wrongWords": [{"typed": "kalem", "expected": "kalemi"}]}


class Fixture(unittest.TestCase):
    """A service, a signed-in teacher with a class, and one student who joined it."""

    service = None

    @classmethod
    def setUpClass(cls):
        cls.service = Service()

    @classmethod
    def tearDownClass(cls):
        cls.log = cls.service.close()

    def setUp(self):
        Client.counter += 1
        self.email = f"teacher{Client.counter}@okul.example"
        self.assertEqual(add_teacher(self.email).returncode, 0)
        self.teacher = Client(self.service)
        self.assertEqual(self.teacher.sign_in(self.email)[0], 200)
        status, made, _ = self.teacher.request("POST", "/api/classes", {"name": "9-A"})
        self.assertEqual(status, 201)
        self.class_id, self.code = made["id"], made["code"]
        self.student = Client(self.service)
        self.assertEqual(self.student.join(self.code, "Ayşe")[0], 201)

    def students(self, client=None, class_id=None):
        status, rows, _ = (client or self.teacher).request(
            "GET", f"/api/classes/{class_id or self.class_id}/students")
        self.assertEqual(status, 200)
        return rows


class ClassFlow(Fixture):
    def test_sign_in_sets_a_strict_http_only_cookie(self):
        client = Client(self.service)
        status, _, response = client.sign_in(self.email)
        self.assertEqual(status, 200)
        cookie = response.getheader("Set-Cookie")
        self.assertIn("HttpOnly", cookie)
        self.assertIn("SameSite=Strict", cookie)
        self.assertNotIn("Secure", cookie)
        self.assertEqual(client.request("GET", "/api/teacher/session")[1]["email"], self.email)
        self.assertEqual(client.sign_in(self.email, "wrong password")[0], 401)
        self.assertEqual(client.sign_in("nobody@okul.example")[0], 401)
        client.request("DELETE", "/api/teacher/session")
        self.assertEqual(client.request("GET", "/api/teacher/session")[0], 401)

    def test_codes_have_eight_letters_without_look_alikes(self):
        self.assertRegex(self.code, f"^[{ALPHABET}]{{8}}$")
        classes = self.teacher.request("GET", "/api/classes")[1]
        self.assertEqual(classes, [{"id": self.class_id, "name": "9-A", "code": self.code,
                                    "students": 1}])
        # Typed in lower case with a dash, a code still joins.
        typed = self.code[:4].lower() + "-" + self.code[4:]
        self.assertEqual(Client(self.service).join(typed, "Can")[0], 201)

    def test_results_reach_the_class_table_and_the_students_page(self):
        batch = {"results": [level("d1-1"), level("d1-2", right=20), exam("d1-3")]}
        status, answer, _ = self.student.request("POST", "/api/results", batch)
        self.assertEqual((status, answer), (200, {"accepted": ["d1-1", "d1-2", "d1-3"]}))
        # The same batch again (the app did not hear the answer): acknowledged, not counted.
        self.assertEqual(self.student.request("POST", "/api/results", batch)[1]["accepted"],
                         ["d1-1", "d1-2", "d1-3"])
        [row] = self.students()
        self.assertEqual((row["name"], row["levels"], row["keys"]), ("Ayşe", 2, 40))
        self.assertAlmostEqual(row["accuracy"], 38 / 40)
        self.assertAlmostEqual(row["timePractised"], 11)
        # 19 intervals of 17 x 0.25 + 2 x 0.5 = 5.25 s: 217.14 keys a minute, times 18/20 and 1.
        self.assertAlmostEqual(row["recentNetCpm"], (19 * 60 / 5.25) * (0.9 + 1.0) / 2, places=2)
        self.assertEqual((row["bestExamNet"], row["bestExamVerdict"]), (31.5, "Geçti"))
        self.assertEqual(row["lastActive"], "2026-01-01T20:40:00Z")

        status, page, _ = self.teacher.request("GET", f"/api/students/{row['id']}")
        self.assertEqual(status, 200)
        self.assertEqual(page["name"], "Ayşe")
        self.assertEqual([(d["day"], d["levels"], d["keys"]) for d in page["days"]],
                         [("2025-12-31", 2, 40)])
        keys = {k["key"]: (k["presses"], k["errors"]) for k in page["keys"]}
        self.assertEqual(keys, {"a": (36, 0), "ş": (4, 4)})
        self.assertEqual(page["confusions"], [{"expected": "ş", "given": "s", "count": 4}])
        self.assertEqual(page["exams"][0]["wrongWords"], [{"typed": "kalem", "expected": "kalemi"}])

        status, csv, response = self.teacher.request("GET", f"/api/classes/{self.class_id}/export.csv")
        self.assertEqual(status, 200)
        self.assertTrue(response.getheader("Content-Type").startswith("text/csv"))
        lines = csv.decode("utf-8-sig").splitlines()
        self.assertEqual(lines[0].split(",")[:3], ["name", "levels", "keys"])
        self.assertEqual(lines[1].split(",")[:3], ["Ayşe", "2", "40"])

    def test_a_student_reads_only_the_class_name(self):
        self.assertEqual(self.student.request("GET", "/api/me")[1],
                         {"name": "Ayşe", "className": "9-A"})

    def test_renewed_and_closed_codes(self):
        status, renewed, _ = self.teacher.request("POST", f"/api/classes/{self.class_id}/code")
        self.assertEqual(status, 200)
        self.assertNotEqual(renewed["code"], self.code)
        self.assertEqual(Client(self.service).join(self.code, "Eski")[0], 404)
        self.assertEqual(Client(self.service).join(renewed["code"], "Yeni")[0], 201)
        self.assertEqual(self.teacher.request("DELETE", f"/api/classes/{self.class_id}/code")[0], 200)
        self.assertEqual(Client(self.service).join(renewed["code"], "Geç")[0], 404)
        # Students who joined keep sending.
        self.assertEqual(self.student.request("POST", "/api/results",
                                              {"results": [level("after-close")]})[0], 200)

    def test_names_are_kept_exactly(self):
        names = ["Robert'); DROP TABLE students;--", "O'Brien \"Ali\" %_\\", "Çağrı İnce",
                 "👩🏽‍🎓 Zeynep", "e\u0301lif", "مریم", "ﬀ\u200d", "x" * 60]
        for name in names:
            self.assertEqual(Client(self.service).join(self.code, name)[0], 201, name)
        self.assertEqual(sorted(r["name"] for r in self.students()), sorted(names + ["Ayşe"]))
        status, csv, _ = self.teacher.request("GET", f"/api/classes/{self.class_id}/export.csv")
        self.assertIn('"O\'Brien ""Ali"" %_\\"', csv.decode("utf-8-sig"))


class Refusals(Fixture):
    """Bodies the service refuses with a 4xx, storing nothing of them."""

    def stored(self):
        return cluster.sql(
            f"SELECT count(*) FROM levels l JOIN students s ON s.id = l.student_id "
            f"WHERE s.class_id = {self.class_id}")

    def test_bad_bodies_store_nothing(self):
        bad_key = level("k")
        bad_key["keys"][0]["sincePrevious"] = -1
        cases = {
            "not JSON": b"{results: [",
            "ill-formed UTF-8": b'{"results": [{"id": "\xff\xfe", "kind": "level"}]}',
            "no list": json.dumps({"results": 5}).encode(),
            "unknown kind": json.dumps({"results": [dict(level("a"), kind="game")]}).encode(),
            "right above total": json.dumps({"results": [level("b", right=21)]}).encode(),
            "unknown category": json.dumps({"results": [dict(level("c"), category="x")]}).encode(),
            "huge level number": json.dumps({"results": [dict(level("d"), levelI=10**12)]}).encode(),
            "text as number": json.dumps({"results": [dict(level("e"), seconds="5")]}).encode(),
            "negative interval": json.dumps({"results": [bad_key]}).encode(),
            "odd id": json.dumps({"results": [level("a b;")]}).encode(),
            "good then bad": json.dumps({"results": [level("f"), dict(level("g"), layout="X")]}).encode(),
            "share above 1": json.dumps({"results": [dict(exam("h"), errorShare=2)]}).encode(),
        }
        for name, body in cases.items():
            with self.subTest(name):
                status, answer, _ = self.student.request("POST", "/api/results", raw=body)
                self.assertEqual(status, 400, answer)
        self.assertEqual(self.stored(), "0")
        self.assertEqual(self.students()[0]["levels"], 0)

    def test_oversize_body(self):
        keys = [{"expected": "a", "given": "a", "sincePrevious": 0.2}] * 40000
        status, _, _ = self.student.request("POST", "/api/results",
                                            {"results": [level("big", keys=keys)]})
        self.assertEqual(status, 413)
        self.assertEqual(self.stored(), "0")

    def test_bad_names_and_codes(self):
        for name in ["", "   ", "a\u0000b", "tab\there", "x" * 61, 42]:
            with self.subTest(name=name):
                self.assertEqual(Client(self.service).join(self.code, name)[0], 400)
        self.assertEqual(Client(self.service).join("' OR 1=1 --", "Ali")[0], 404)
        self.assertEqual(self.teacher.request("POST", "/api/classes", {"name": ""})[0], 400)

    def test_wrong_and_expired_credentials(self):
        self.student.token = "0" * 64
        self.assertEqual(self.student.request("POST", "/api/results", {"results": []})[0], 401)
        stranger = Client(self.service)
        stranger.cookie = "fqsession=" + "0" * 64
        self.assertEqual(stranger.request("GET", "/api/classes")[0], 401)
        self.assertEqual(Client(self.service).request("GET", "/api/classes")[0], 401)
        cluster.sql("UPDATE sessions SET expires_at = now() - interval '1 second'")
        self.assertEqual(self.teacher.request("GET", "/api/classes")[0], 401)


class Authorisation(Fixture):
    def test_who_may_see_and_write_what(self):
        # A second teacher with a class and a student of their own.
        other_email = self.email.replace("@", ".other@")
        add_teacher(other_email)
        other = Client(self.service)
        other.sign_in(other_email)
        their_class = other.request("POST", "/api/classes", {"name": "10-B"})[1]
        their_student = Client(self.service)
        their_student.join(their_class["code"], "Mehmet")
        self.student.request("POST", "/api/results", {"results": [level("same-id")]})
        their_student.request("POST", "/api/results", {"results": [level("same-id"), level("x")]})
        mine = self.students()[0]
        theirs = self.students(other, their_class["id"])[0]
        self.assertEqual((mine["levels"], theirs["levels"]), (1, 2))

        mine_class = f"/api/classes/{self.class_id}"
        table = [
            (other, "GET", f"{mine_class}/students", 404),
            (other, "GET", f"{mine_class}/export.csv", 404),
            (other, "POST", f"{mine_class}/code", 404),
            (other, "DELETE", f"{mine_class}/code", 404),
            (other, "GET", f"/api/students/{mine['id']}", 404),
            (self.teacher, "GET", f"/api/students/{mine['id']}", 200),
            (their_student, "GET", f"/api/students/{theirs['id']}", 401),
            (their_student, "GET", f"/api/students/{mine['id']}", 401),
            (their_student, "GET", f"{mine_class}/students", 401),
            (their_student, "GET", "/api/classes", 401),
        ]
        for client, method, path, expected in table:
            with self.subTest(method=method, path=path, who=client.address):
                self.assertEqual(client.request(method, path)[0], expected)
        self.assertEqual([c["id"] for c in other.request("GET", "/api/classes")[1]],
                         [their_class["id"]])
        # Nothing the other teacher tried changed my class's code.
        self.assertEqual(self.teacher.request("GET", "/api/classes")[1][0]["code"], self.code)


class Limits(unittest.TestCase):
    def setUp(self):
        self.service = Service("--sign-ins-per-address", "5", "--sign-ins-per-account", "3",
                               "--joins-per-address", "4")

    def tearDown(self):
        self.log = self.service.close()
        # No password, token or cookie reaches the log.
        self.assertNotIn("correct horse", self.log)
        self.assertNotIn("fqsession=", self.log)

    def test_sign_ins_and_joins_are_limited_per_address_and_account(self):
        add_teacher("limits@okul.example")
        attacker = Client(self.service, "10.9.9.9")
        statuses = [attacker.sign_in("limits@okul.example", "guess")[0] for _ in range(4)]
        self.assertEqual(statuses, [401, 401, 401, 429])
        # The account is held for a minute, even from another address, even with the password.
        self.assertEqual(Client(self.service, "10.9.9.10").sign_in("limits@okul.example")[0], 429)
        spread = [Client(self.service, "10.9.9.11").sign_in(f"u{i}@x.example", "g")[0]
                  for i in range(6)]
        self.assertEqual(spread, [401] * 5 + [429])
        guesses = [Client(self.service, "10.9.9.12").join("AAAAAAAA", "Ali")[0] for _ in range(5)]
        self.assertEqual(guesses, [404] * 4 + [429])
        self.assertEqual(Client(self.service, "10.9.9.13").join("AAAAAAAA", "Ali")[0], 404)


class Service_(unittest.TestCase):
    def test_migrations_run_once(self):
        Service().close()
        self.assertEqual(cluster.sql("SELECT string_agg(version::text, ',' ORDER BY version) "
                                     "FROM schema_version"), "1,2")

    def test_cors_only_for_the_apps_page(self):
        service = Service()
        try:
            client = Client(service)
            ours = {"Origin": "https://app.example"}
            _, _, response = client.request("POST", "/api/join", {}, headers=ours)
            self.assertEqual(response.getheader("Access-Control-Allow-Origin"), "https://app.example")
            _, _, response = client.request("POST", "/api/join", {},
                                            headers={"Origin": "https://evil.example"})
            self.assertIsNone(response.getheader("Access-Control-Allow-Origin"))
            self.assertEqual(client.request("OPTIONS", "/api/results", headers=ours)[0], 204)
            self.assertEqual(client.request("OPTIONS", "/api/results",
                                            headers={"Origin": "https://evil.example"})[0], 403)
        finally:
            service.close()

    def test_dashboard_files_at_the_root(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "index.html"), "w") as page:
                page.write("<title>Sınıf</title>")
            service = Service("--dashboard", folder)
            try:
                status, body, _ = Client(service).request("GET", "/")
                self.assertEqual((status, body.decode()), (200, "<title>Sınıf</title>"))
            finally:
                service.close()

    def test_https_with_a_certificate_marks_the_cookie_secure(self):
        with tempfile.TemporaryDirectory() as folder:
            certificate, key = os.path.join(folder, "c.pem"), os.path.join(folder, "k.pem")
            subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days",
                            "1", "-subj", "/CN=127.0.0.1", "-keyout", key, "-out", certificate],
                           check=True, capture_output=True)
            service = Service("--certificate", certificate, "--key", key)
            try:
                self.assertTrue(service.tls)
                add_teacher("tls@okul.example")
                _, _, response = Client(service).sign_in("tls@okul.example")
                self.assertIn("; Secure", response.getheader("Set-Cookie"))
            finally:
                service.close()

    def test_postgresql_restarted_under_the_service(self):
        service = Service()
        try:
            add_teacher("restart@okul.example")
            client = Client(service)
            self.assertEqual(client.sign_in("restart@okul.example")[0], 200)
            self.assertEqual(client.request("GET", "/api/classes")[0], 200)
            cluster.stop()
            self.assertEqual(client.request("GET", "/api/classes")[0], 503)
            cluster.start()
            self.assertEqual(client.request("GET", "/api/classes")[0], 200)
        finally:
            service.close()


if __name__ == "__main__":
    unittest.main()
