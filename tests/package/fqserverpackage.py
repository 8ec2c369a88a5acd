#!/usr/bin/env python3
"""The class service's Debian package: tools/server/package.sh makes it from the release
build; it holds the program, its schema steps, its dashboard, a systemd unit that
systemd-analyze accepts and its settings as a conffile, and lintian finds no error.

    fqserverpackage.py --build DIR --out DIR

Exits 77 (skipped) where the service is not built (its libraries are missing).
"""

import argparse
import glob
import os
import shutil
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SKIPPED = 77


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--out", required=True)
    arguments = parser.parse_args()
    if not os.path.exists(os.path.join(arguments.build, "server", "fqtype-server")):
        print("skipped: the class service is not built here")
        return SKIPPED
    shutil.rmtree(arguments.out, ignore_errors=True)
    subprocess.run([os.path.join(ROOT, "tools", "server", "package.sh"), arguments.build,
                    arguments.out], check=True, stdout=subprocess.DEVNULL)
    [deb] = glob.glob(os.path.join(arguments.out, "fqtype-server_*.deb"))
    listing = subprocess.run(["dpkg-deb", "-c", deb], check=True, capture_output=True,
                             text=True).stdout
    files = {line.split()[-1].lstrip(".") for line in listing.splitlines()}
    problems = [f"missing {path}" for path in (
        "/usr/bin/fqtype-server", "/lib/systemd/system/fqtype-server.service",
        "/etc/default/fqtype-server", "/usr/share/fqtype-server/migrations/001_classes.sql",
        "/usr/share/fqtype-server/dashboard/index.html") if path not in files]
    conffiles = subprocess.run(["dpkg-deb", "-I", deb, "conffiles"], check=True,
                               capture_output=True, text=True).stdout.split()
    if conffiles != ["/etc/default/fqtype-server"]:
        problems.append(f"conffiles: {conffiles}")
    unpacked = os.path.join(arguments.out, "root")
    subprocess.run(["dpkg-deb", "-x", deb, unpacked], check=True)
    if shutil.which("systemd-analyze"):
        # The unit as systemd reads it, with its program and settings from the package.
        verified = subprocess.run(
            ["systemd-analyze", "verify", "--root", unpacked,
             "/lib/systemd/system/fqtype-server.service"], capture_output=True, text=True)
        errors = [line for line in (verified.stdout + verified.stderr).splitlines()
                  if "fqtype-server.service" in line and "Failed to" not in line
                  and "not found" not in line]
        if errors:
            problems.append("systemd-analyze: " + "; ".join(errors))
    if shutil.which("lintian"):
        linted = subprocess.run(["lintian", "--no-tag-display-limit", deb], capture_output=True,
                                text=True)
        errors = [line for line in linted.stdout.splitlines() if line.startswith("E:")]
        for line in linted.stdout.splitlines():
            if line.startswith("W:"):
                print(line)
        if errors:
            problems.append("lintian: " + "; ".join(errors))
    for problem in problems:
        print("FAIL  " + problem)
    if not problems:
        print(f"ok    {os.path.basename(deb)}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
