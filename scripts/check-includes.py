#!/usr/bin/env python3
"""Fails when a game folder includes a folder that stands above it.

The folders depend one way, downwards:
    shell > game > objects, effects > graphics, input > core > sonorix > platform
A file may include its own folder and any folder below it; folders of the
same height do not include each other. SDL is included in platform/ only.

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


def included_folder(name):
    """The game folder an include names, or None for anything else."""
    if name == "sonorix.h":
        return "sonorix"
    first = name.split("/")[0]
    return first if "/" in name and first in HEIGHT else None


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
                where = f"{path.relative_to(root)}:{number}"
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
