#!/usr/bin/env python3
"""Checks of the installed app.

    fqpackage.py install --build DIR [--out DIR]
        cmake --install into a fresh prefix: the layout is there, and
        desktop-file-validate, appstreamcli and man find nothing wrong.
    fqpackage.py deb --build DIR [--out DIR]
        cpack makes the .deb; lintian finds no error (its warnings are printed); apt
        installs it; /usr/bin/fqtype, started as a user would start it, shows its main menu
        under Xvfb and keeps its file in the user's data folder; the package is removed and
        leaves nothing behind.

The deb check changes the machine, so it runs as root (or with sudo without a password),
one at a time on the machine (a lock in /tmp), and exits 77 (skipped) where it cannot.
"""

import argparse
import fcntl
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
import fqe2e  # noqa: E402
from fqe2e import Failure, check  # noqa: E402

SKIPPED = 77
PACKAGE = "fqtype"
APP_ID = "org.fqtype.app"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
# Written while the test's own copy of the package is installed, so that a run that died
# half way is told apart from a package that someone installed.
MARKER = "/var/tmp/fqtype-package-test.installed"
LOCK = "/tmp/fqtype-package-test.lock"


def run(arguments, **options):
    result = subprocess.run(arguments, capture_output=True, text=True, stdin=subprocess.DEVNULL,
                            **options)
    check(result.returncode == 0,
          f"{' '.join(arguments)} failed ({result.returncode}):\n{result.stdout}{result.stderr}")
    return result.stdout + result.stderr


def installed_files(prefix):
    return sorted(os.path.relpath(path, prefix)
                  for path in glob.glob(os.path.join(prefix, "**"), recursive=True)
                  if os.path.isfile(path))


def expected_files():
    return sorted(["bin/fqtype", f"share/applications/{APP_ID}.desktop",
                   f"share/metainfo/{APP_ID}.metainfo.xml", "share/icons/hicolor/scalable/apps/fqtype.svg",
                   "share/man/man1/fqtype.1.gz", "share/doc/fqtype/copyright",
                   "share/doc/fqtype/changelog.gz"] +
                  [f"share/icons/hicolor/{s}x{s}/apps/fqtype.png" for s in ICON_SIZES])


def check_install(options):
    with tempfile.TemporaryDirectory(prefix="fqpackage-") as prefix:
        run(["cmake", "--install", options.build, "--prefix", prefix])
        files = installed_files(prefix)
        check(files == expected_files(), f"installed {files}, expected {expected_files()}")
        for size in ICON_SIZES:
            header = open(os.path.join(prefix, f"share/icons/hicolor/{size}x{size}/apps/fqtype.png"), "rb").read(24)
            check(header[:8] == b"\x89PNG\r\n\x1a\n" and
                  int.from_bytes(header[16:20], "big") == size == int.from_bytes(header[20:24], "big"),
                  f"the {size}x{size} icon is not a PNG of that size")
        run(["desktop-file-validate", os.path.join(prefix, "share/applications", f"{APP_ID}.desktop")])
        # The metainfo, and with it the desktop entry and icon that it names.
        run(["appstreamcli", "validate", "--no-net", "--explain",
             os.path.join(prefix, "share/metainfo", f"{APP_ID}.metainfo.xml")])
        run(["appstreamcli", "validate-tree", "--no-net", prefix])
        # man's own check of the page: roff warnings are printed to its error output.
        manual = subprocess.run(["man", "--warnings", "-l", "-Tutf8", "-Z",
                                 os.path.join(prefix, "share/man/man1/fqtype.1.gz")],
                                capture_output=True, text=True, env=dict(os.environ, LC_ALL="C.UTF-8"))
        check(manual.returncode == 0 and manual.stderr.strip() == "", f"man: {manual.stderr}")
        version = run([os.path.join(prefix, "bin/fqtype"), "--version"])
        check(version.startswith("fqtype "), f"the installed program says {version!r}")
    print("ok    the install layout validates")


def as_root(arguments):
    return arguments if os.geteuid() == 0 else ["sudo", "-n"] + arguments


def can_be_root():
    return os.geteuid() == 0 or subprocess.run(["sudo", "-n", "true"], capture_output=True).returncode == 0


def package_installed():
    status = subprocess.run(["dpkg-query", "-W", "-f=${Status}", PACKAGE], capture_output=True, text=True)
    return "install ok installed" in status.stdout


def apt(*arguments):
    # Other work on the machine may hold dpkg's lock for a while.
    return run(as_root(["apt-get", "-y", "-q", "-o", "DPkg::Lock::Timeout=600", *arguments]),
               env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def make_package(options, folder):
    run(["cpack", "--config", os.path.join(options.build, "CPackConfig.cmake"), "-B", folder])
    debs = glob.glob(os.path.join(folder, "*.deb"))
    check(len(debs) == 1, f"cpack made {debs}")
    return debs[0]


def lint(deb):
    report = subprocess.run(["lintian", "--allow-root", deb], capture_output=True, text=True)
    tags = [line for line in report.stdout.splitlines() if line[:2] in ("E:", "W:")]
    for line in tags:
        print(f"      lintian {line}")
    errors = [line for line in tags if line.startswith("E:")]
    check(not errors, "lintian errors:\n" + "\n".join(errors))
    check(report.returncode in (0, 1), f"lintian failed: {report.stderr}")


def start_installed(options):
    """/usr/bin/fqtype as a user starts it: no options but the scene dump, a fresh home."""
    scenario = fqe2e.Run("installed-package", "/usr/bin/fqtype", options.out)
    passed = False
    try:
        display = scenario.display()
        dump_path = os.path.join(scenario.temporary, "scene.json")
        env = dict(display.env(), **scenario.home_env, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        log = open(os.path.join(scenario.directory, "app.log"), "wb")
        process = subprocess.Popen(["/usr/bin/fqtype", "--dump-scene", dump_path], env=env,
                                   stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        try:
            deadline = time.monotonic() + 15
            dump = None
            while dump is None or dump.shown_screens() != {"MainMenu"}:
                check(process.poll() is None, f"/usr/bin/fqtype exited with {process.returncode}")
                check(time.monotonic() < deadline, "no main menu from /usr/bin/fqtype within 15 s")
                try:
                    dump = fqe2e.Dump(fqe2e.json.load(open(dump_path, encoding="utf-8")))
                except (FileNotFoundError, ValueError):
                    pass
                time.sleep(fqe2e.POLL_SECONDS)
            # The window fills the screen at its first size; the bare X screen is black.
            shot = display.screenshot("first-frame")
            check(max(shot.pixel(4, 4)) > 10, f"the screen's corner is {shot.pixel(4, 4)} after the first frame")
            prefs = os.path.join(scenario.home_env["XDG_DATA_HOME"], "fqtype", "fqtype", "prefs.sqlite")
            check(os.path.exists(prefs), f"no preference file at {prefs}")
        finally:
            status = fqe2e.stop_process(process)
            log.close()
        check(status == 0, f"/usr/bin/fqtype ended with {status} on SIGTERM")
        passed = True
    finally:
        scenario.close(passed, keep=False)


def check_deb(options):
    if not can_be_root():
        print("skipped: installing a package needs root or sudo without a password")
        return SKIPPED
    with open(LOCK, "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if package_installed() and not os.path.exists(MARKER):
            print("skipped: a fqtype package is installed on this machine, and the test would replace it")
            return SKIPPED
        with tempfile.TemporaryDirectory(prefix="fqpackage-") as folder:
            deb = make_package(options, folder)
            fields = run(["dpkg-deb", "-f", deb, "Version", "Depends"])
            check("fonts-dejavu-core" in fields and "libsdl2-2.0-0" in fields, f"the package's fields:\n{fields}")
            lint(deb)
            # apt can read a file only where its sandbox user can.
            os.chmod(folder, 0o755)
            run(as_root(["touch", MARKER]))
            try:
                apt("install", "--no-install-recommends", deb)
                check(package_installed(), "the package is not installed after apt-get install")
                start_installed(options)
            finally:
                apt("remove", "--purge", PACKAGE)
                run(as_root(["rm", "-f", MARKER]))
        check(not package_installed() and not os.path.exists("/usr/bin/fqtype"),
              "the package left /usr/bin/fqtype behind")
        left = [path for path in ("/usr/share/applications/org.fqtype.app.desktop",
                                  "/usr/share/metainfo/org.fqtype.app.metainfo.xml",
                                  "/usr/share/icons/hicolor/scalable/apps/fqtype.svg")
                if os.path.exists(path)]
        check(not left, f"the package left {left}")
    print("ok    the package installs, starts and is removed")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("check", choices=("install", "deb"))
    parser.add_argument("--build", required=True, help="the configured and built build folder")
    parser.add_argument("--out", default=os.path.join(tempfile.gettempdir(), "fqpackage-results"))
    options = parser.parse_args()
    options.build = os.path.abspath(options.build)
    os.makedirs(options.out, exist_ok=True)
    for tool in (["desktop-file-validate", "appstreamcli", "man"] if options.check == "install"
                 else ["cpack", "dpkg-deb", "lintian", "apt-get", "Xvfb", "import"]):
        if shutil.which(tool) is None:
            print(f"fqpackage: {tool} is missing: ./fq test installs it", file=sys.stderr)
            return 1
    try:
        if options.check == "install":
            check_install(options)
            return 0
        return check_deb(options)
    except Failure as failure:
        print(f"FAIL  {options.check}: {failure}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
