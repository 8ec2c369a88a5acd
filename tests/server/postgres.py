"""A throwaway PostgreSQL cluster for the tests: initdb in a temporary folder, a free
loopback port, run as an unprivileged user when the tests run as root (initdb refuses
root)."""

import os
import pwd
import shutil
import socket
import subprocess
import tempfile
import time

BIN = "/usr/lib/postgresql/15/bin"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Cluster:
    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="fqserver-pg-")
        self.data = os.path.join(self.folder, "data")
        self.port = free_port()
        self.as_user = []
        if os.geteuid() == 0:
            user = pwd.getpwnam("nobody")
            os.chown(self.folder, user.pw_uid, user.pw_gid)
            self.as_user = ["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}",
                            "--clear-groups", "--"]
        self.run(f"{BIN}/initdb", "-D", self.data, "-U", "fq", "--auth=trust", "-E", "UTF8",
                 "--locale=C.UTF-8")
        self.start()
        self.run(f"{BIN}/createdb", "-h", "127.0.0.1", "-p", str(self.port), "-U", "fq", "fqtype")
        self.url = f"postgresql://fq@127.0.0.1:{self.port}/fqtype"

    def run(self, *command):
        subprocess.run(self.as_user + list(command), check=True, cwd=self.folder,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def start(self):
        self.run(f"{BIN}/pg_ctl", "-D", self.data, "-w", "-l", os.path.join(self.folder, "log"),
                 "-o", f"-p {self.port} -k {self.folder} -c listen_addresses=127.0.0.1", "start")

    def stop(self, mode="fast"):
        self.run(f"{BIN}/pg_ctl", "-D", self.data, "-w", "-m", mode, "stop")

    def sql(self, statement):
        done = subprocess.run(["psql", "-X", "-q", "-t", "-A", "-v", "ON_ERROR_STOP=1", self.url,
                               "-c", statement], check=True, capture_output=True, text=True)
        return done.stdout.strip()

    def close(self):
        try:
            self.stop("immediate")
        finally:
            shutil.rmtree(self.folder, ignore_errors=True)
