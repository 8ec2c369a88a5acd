#!/usr/bin/env python3
"""Fails when a source of a layer includes a layer above it, or when SDL or emscripten
appears outside platform/.

  tools/layers/check_layers.py [ROOT]   ROOT: the source tree (default: this script's)

Reads every C++ source below ROOT (build trees left out), takes each #include "..." that
names one of our folders, and checks it against the graph below. Prints one line per
fault, FILE:LINE: the include and what that layer may include, and exits 1 if there was
any; exits 0 and prints nothing when the layers hold.
"""

import os
import re
import sys

# Each layer, a folder or a single file, and the layers its sources may include besides
# its own. A source belongs to the longest layer that holds it.
BELOW_SCREENS = ["engine", "content", "progress", "exam", "ads", "profiles", "classroom"]
# The exercise, the on-screen keyboard and the screens call each other through their
# Instance objects, so each of the three may include the other two.
SCREENS = ["exercise", "keyboard", "screens"]
LAYERS = {
    "engine": [],
    "content": ["engine"],
    "progress": ["engine", "content"],
    "exam": ["engine", "content", "progress"],
    "ads": ["engine"],
    "profiles": ["engine"],
    # The class service: the lesson and progress models, never the screens or a platform.
    "server": ["engine", "content", "progress"],
    "classroom": ["engine", "content", "progress"],
    "exercise": BELOW_SCREENS + SCREENS,
    "keyboard": BELOW_SCREENS + SCREENS,
    "screens": BELOW_SCREENS + SCREENS,
    "app": BELOW_SCREENS + SCREENS,
    # The program: the app on the backend that it chooses.
    "app/main.cpp": BELOW_SCREENS + SCREENS + ["app", "platform/sdl", "platform/net"],
    "platform/headless": ["engine"],
    "platform/sdl": ["engine"],
    "platform/net": ["engine", "classroom"],
}
# Folders whose sources may include anything of ours.
UNCHECKED = ["tests", "bench", "tools"]
# The only folder where SDL and emscripten may appear.
PLATFORM = "platform"
# What SDL or emscripten looks like in a source: the headers it includes, and the macros.
FOREIGN_HEADER = re.compile(r"^(SDL[0-9]*(_[A-Za-z0-9_]+)?\.h|SDL2/.*|emscripten(\.h|/.*))$")
FOREIGN_WORD = re.compile(r"\b(__EMSCRIPTEN__|EMSCRIPTEN_KEEPALIVE|EM_ASM\w*|EM_JS)\b")

SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# Comments and literals, which are blanked out before the macros are looked for; a raw
# string first, as it may hold quotes and slashes.
NOT_CODE = re.compile(
    r'R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*|/\*.*?\*/',
    re.DOTALL,
)


def blank(match):
    return re.sub(r"[^\n]", " ", match.group(0))


def sources(root):
    for folder, subfolders, files in os.walk(root):
        # Build trees, the repository's own files and installed modules are not ours.
        subfolders[:] = sorted(
            name
            for name in subfolders
            if not name.startswith(".")
            and name not in ("build", "node_modules")
            and not os.path.exists(os.path.join(folder, name, "CMakeCache.txt"))
        )
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, root).replace(os.sep, "/")


def within(path, folder):
    return path == folder or path.startswith(folder + "/")


def layer_of(path):
    """The layer that holds a path, None if it is outside every layer."""
    holders = [layer for layer in LAYERS if within(path, layer)]
    return max(holders, key=len) if holders else None


def included_path(source, name, root):
    """What an #include "name" in source names, as a path from root: beside the source if
    there is such a file, else from root, as the build's include folder says."""
    beside = os.path.normpath(os.path.join(os.path.dirname(source), name)).replace(os.sep, "/")
    if os.path.exists(os.path.join(root, beside)):
        return beside
    return os.path.normpath(name).replace(os.sep, "/")


def faults_of(source, text, root):
    layer = layer_of(source)
    if layer is None:
        if not any(within(source, folder) for folder in UNCHECKED):
            yield 1, "is in no layer: add its folder to LAYERS or UNCHECKED"
        return
    in_platform = within(source, PLATFORM)
    code = NOT_CODE.sub(blank, text)
    for number, (line, code_line) in enumerate(zip(text.split("\n"), code.split("\n")), 1):
        match = INCLUDE.match(line)
        if match and code_line.lstrip().startswith("#"):
            quote, name = match.groups()
            shown = f'"{name}"' if quote == '"' else f"<{name}>"
            if FOREIGN_HEADER.match(name) and not in_platform:
                yield number, f"includes {shown}: SDL and emscripten belong in {PLATFORM}/"
            if quote == '"':
                target = layer_of(included_path(source, name, root))
                if target is not None and target != layer and target not in LAYERS[layer]:
                    allowed = ", ".join(LAYERS[layer]) or "nothing of ours"
                    yield number, f"includes {shown}: {layer} may include {allowed}"
            continue
        word = FOREIGN_WORD.search(code_line)
        if word and not in_platform:
            yield number, f"uses {word.group(0)}: SDL and emscripten belong in {PLATFORM}/"


def main():
    root = os.path.abspath(
        sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    )
    faults = 0
    for source in sources(root):
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as file:
            text = file.read()
        for number, fault in faults_of(source, text, root):
            print(f"{source}:{number}: {fault}")
            faults += 1
    if faults:
        print(f"{faults} fault(s) against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
