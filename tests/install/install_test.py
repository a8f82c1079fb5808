#!/usr/bin/env python3
"""Installs the build into a temporary prefix and plays the installed game.

Checks the installed files (the desktop entry and the metadata with their
validators), then starts the game the way its desktop entry does, from a
folder with nothing of the game in it, and looks for the title screen with its
pictures in a screenshot taken with the game's S key.

Usage (under scripts/with-xvfb.sh): install_test.py BUILD_DIR CMAKE
The screenshot and the program's output stay in BUILD_DIR/e2e/installed/.
"""
import glob
import os
import shlex
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import e2e  # noqa: E402  (the end-to-end tests' pictures and game runs)
from e2e import Failure, check  # noqa: E402

BUILD = os.path.abspath(sys.argv[1])
CMAKE = sys.argv[2]
APP_ID = "invalid.quarnet.QuarnetDemo"


def installed_files(prefix):
    """The installed files by role; fails when one is missing."""
    share = os.path.join(prefix, "share")
    files = {
        "program": os.path.join(prefix, "bin", "QuarnetDemo"),
        "title picture": os.path.join(share, "quarnet-demo", "data", "bSplash.bmp"),
        "script": os.path.join(share, "quarnet-demo", "demolevel.qnl"),
        "desktop entry": os.path.join(share, "applications", APP_ID + ".desktop"),
        "icon": os.path.join(share, "icons", "hicolor", "256x256", "apps", APP_ID + ".png"),
        "metainfo": os.path.join(share, "metainfo", APP_ID + ".metainfo.xml"),
    }
    for library in ("libplatform.so", "libsonorix.so"):
        found = glob.glob(os.path.join(prefix, "lib*", "**", "quarnet-demo", library), recursive=True)
        check(len(found) == 1, f"{library}: not installed in a private library folder ({found})")
        files[library] = found[0]
    for role, path in files.items():
        check(os.path.isfile(path), f"{role}: {path} not installed")
    check(os.listdir(os.path.join(prefix, "bin")) == ["QuarnetDemo"], "bin/ holds more than the program")
    return files


def check_icon(path):
    with open(path, "rb") as f:
        header = f.read(24)
    check(header[:8] == b"\x89PNG\r\n\x1a\n", f"{path}: not a PNG file")
    width, height = struct.unpack(">II", header[16:24])
    check((width, height) == (256, 256), f"{path}: {width} x {height}, expected 256 x 256")


def validate(command):
    result = subprocess.run(command, capture_output=True, text=True)
    check(result.returncode == 0,
          f"{' '.join(command)} failed:\n{result.stdout}{result.stderr}")


def desktop_command(entry):
    """The Exec line of the desktop entry, as a launcher would run it."""
    with open(entry) as f:
        for line in f:
            if line.startswith("Exec="):
                return [word for word in shlex.split(line[5:].strip()) if not word.startswith("%")]
    raise Failure(f"{entry}: no Exec line")


class InstalledGame(e2e.Game):
    """The installed game, started by its desktop entry's command in an empty folder."""

    def __init__(self, prefix, command):
        self.prefix = prefix
        self.command = command
        super().__init__("installed")

    def _lay_out(self, *unused):
        pass   # nothing of the game in the working folder

    def start(self):
        env = dict(os.environ)
        env.pop("LD_LIBRARY_PATH", None)   # the program finds its libraries by itself
        env.update({"PATH": os.path.join(self.prefix, "bin") + os.pathsep + env.get("PATH", ""),
                    "SDL_AUDIODRIVER": "dummy", "QUARNET_MESSAGE_BOXES": "stderr",
                    "XDG_CONFIG_HOME": self.config})
        self.started = time.monotonic()
        self.process = subprocess.Popen(self.command, cwd=self.folder, env=env,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        return self


def play(prefix, files):
    game = InstalledGame(prefix, desktop_command(files["desktop entry"])).start()
    try:
        game.wait_until(e2e.INTRO_SECONDS + 1.0)
        title = game.screenshot("title")
        match = e2e.picture_match(title, files["title picture"], 80, 168, key=7)
        check(match > 0.97, f"title: the title picture is not at (80, 168) ({match:.1%} match)")
        code = game.quit(from_game=False)
        output = game.output()
        for message in ("Meldung", "DirectSound Error", "Fehler"):
            check(message not in output, f"the installed game reported '{message}':\n{output}")
        check(code == 0, f"the installed game ended with exit code {code}")
        return f"title picture {match:.1%} in place"
    finally:
        game.stop()


def main():
    try:
        with tempfile.TemporaryDirectory(prefix="quarnet-prefix-") as prefix:
            result = subprocess.run([CMAKE, "--install", BUILD, "--prefix", prefix],
                                    capture_output=True, text=True)
            check(result.returncode == 0, f"cmake --install failed:\n{result.stdout}{result.stderr}")
            files = installed_files(prefix)
            check_icon(files["icon"])
            validate(["desktop-file-validate", files["desktop entry"]])
            validate(["appstreamcli", "validate", "--no-net", files["metainfo"]])
            detail = play(prefix, files)
    except Failure as failure:
        print(f"FAIL install: {failure}", flush=True)
        return 1
    print(f"PASS install: {detail}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
