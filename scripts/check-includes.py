#!/usr/bin/env python3
"""Fails when a game folder includes a folder that stands above it.

The folders depend one way, downwards:
    shell > game > objects, effects > graphics, input > core > sonorix > platform
A file may include its own folder and any folder below it; folders of the
same height do not include each other.

Inside platform/src/ each host has a folder of its own: sdl/ (the desktop)
and web/ (the browser). A host's files include the shared parts and their own
host; the shared parts include neither host. SDL is included in
platform/src/sdl/ only, the browser's emscripten headers in platform/src/web/ only.

    scripts/check-includes.py [SOURCE_DIR]
"""
import pathlib
import re
import sys

LAYERS = [["platform"], ["sonorix"], ["core"], ["graphics", "input"], ["effects", "objects"],
          ["game"], ["shell"]]
HEIGHT = {folder: height for height, folders in enumerate(LAYERS) for folder in folders}
ORDER = " > ".join(", ".join(folders) for folders in reversed(LAYERS))
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
PLATFORM_SOURCES = pathlib.PurePath("platform/src")
HOSTS = {"sdl": "SDL", "web": "emscripten"}  # each host's folder and the headers only it includes


def included_folder(name):
    """The game folder an include names, or None for anything else."""
    if name == "sonorix.h":
        return "sonorix"
    first = name.split("/")[0]
    return first if "/" in name and first in HEIGHT else None


def host_of(relative):
    """The host folder a platform source lies in, "" for the shared parts, None outside."""
    if PLATFORM_SOURCES not in relative.parents:
        return None
    first = relative.relative_to(PLATFORM_SOURCES).parts[0]
    return first if first in HOSTS else ""


def host_faults(where, host, bracket, name):
    """What a platform source may not include: another host's files or system headers."""
    faults = []
    for other, system in HOSTS.items():
        if other == host:
            continue
        if bracket == "<" and name.startswith(system):
            faults.append(f"{where}: <{name}> outside platform/src/{other}/")
        if bracket == '"' and name.startswith(other + "/"):
            faults.append(f"{where}: {host or 'a shared part'} includes the {other} host's {name}")
    return faults


def check(root):
    faults = []
    for folder in HEIGHT:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                bracket, name = match.groups()
                relative = path.relative_to(root)
                where = f"{relative}:{number}"
                host = host_of(relative)
                if host is not None:
                    faults += host_faults(where, host, bracket, name)
                    if (root / PLATFORM_SOURCES / name).exists():
                        continue  # the platform's own folders, not the game's input/
                if bracket == "<" and name.startswith("SDL") and folder != "platform":
                    faults.append(f"{where}: <{name}> outside platform/")
                target = included_folder(name) if bracket == '"' else None
                if target is None or target == folder:
                    continue
                if HEIGHT[target] >= HEIGHT[folder]:
                    faults.append(f"{where}: {folder}/ includes {name}, which does not stand below it")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    faults = check(root.resolve())
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check-includes: {len(faults)} include(s) against the order {ORDER}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
