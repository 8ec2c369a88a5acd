"""Runs one command beside a real class service: a throwaway PostgreSQL cluster, a
teacher, and fqtype-server on a free loopback port serving the dashboard. The command is
given the service's address and the teacher as FQ_SERVICE_URL, FQ_TEACHER_EMAIL and
FQ_TEACHER_PASSWORD, and a free port for a page of the app as FQ_PAGE_PORT: the service
lets http://127.0.0.1:FQ_PAGE_PORT call the student's API. Its exit status is this
script's.

    with_service.py PROGRAM DASHBOARD MIGRATIONS -- COMMAND...

Exits 77 (skipped) where PostgreSQL 15 or the program is missing."""

import os
import re
import socket
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from postgres import BIN, Cluster  # noqa: E402

EMAIL = "ogretmen@okul.example"
PASSWORD = "uzun bir parola"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def main():
    program, dashboard, migrations = sys.argv[1:4]
    command = sys.argv[sys.argv.index("--") + 1:]
    if not os.path.exists(f"{BIN}/initdb") or not os.access(program, os.X_OK):
        print("skipped: PostgreSQL 15 or fqtype-server is missing")
        return 77
    cluster = Cluster()
    page_port = free_port()
    try:
        database = ["--database", cluster.url, "--migrations", migrations]
        subprocess.run([program, "add-teacher", EMAIL, *database], input=PASSWORD + "\n",
                       text=True, check=True, stdout=subprocess.DEVNULL)
        with tempfile.TemporaryFile(mode="w+") as log:
            service = subprocess.Popen(
                [program, *database, "--port", "0", "--dashboard", dashboard,
                 "--origin", f"http://127.0.0.1:{page_port}"],
                stdout=subprocess.PIPE, stderr=log, text=True)
            try:
                match = re.search(r"https?://127\.0\.0\.1:\d+/", service.stdout.readline())
                if not match:
                    raise SystemExit("the service did not start")
                env = {**os.environ, "FQ_SERVICE_URL": match.group(0),
                       "FQ_TEACHER_EMAIL": EMAIL, "FQ_TEACHER_PASSWORD": PASSWORD,
                       "FQ_PAGE_PORT": str(page_port)}
                code = subprocess.run(command, env=env).returncode
            finally:
                service.terminate()
                service.communicate(timeout=10)
            if code not in (0, 77):
                log.seek(0)
                print("the service's log:\n" + log.read(), file=sys.stderr)
            return code
    finally:
        cluster.close()


if __name__ == "__main__":
    sys.exit(main())
