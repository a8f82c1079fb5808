#!/usr/bin/env python3
"""Installs the game and plays the installed game.

prefix: installs the build into a temporary prefix with cmake --install.
deb: builds the Debian package from a copy of the source tree (the package
build writes beside the tree it builds), checks it with lintian, and unpacks
it with dpkg-deb -x into a temporary folder.

Either way it checks the installed files (the desktop entry and the metadata
with their validators, the manual page with the man page linters), then
starts the game the way its desktop entry does, from a folder with nothing of
the game in it, and looks for the title screen with its pictures in a
screenshot taken with the game's S key.

Usage (under scripts/with-xvfb.sh): install_test.py BUILD_DIR CMAKE prefix
                                    install_test.py BUILD_DIR CMAKE deb SOURCE_DIR
The screenshot and the program's output stay in BUILD_DIR/e2e/installed-<way>/.
"""
import glob
import os
import shlex
import shutil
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
WAY = sys.argv[3] if len(sys.argv) > 3 else "prefix"
APP_ID = "invalid.quarnet.QuarnetDemo"

# Where each way puts the program, its data and its manual page, below the root.
LAYOUTS = {
    "prefix": {"bin": "bin", "data": "share/quarnet-demo", "man": "share/man/man6/QuarnetDemo.6"},
    # Debian's places for games, the manual page compressed.
    "deb": {"bin": "usr/games", "data": "usr/share/games/quarnet-demo",
            "man": "usr/share/man/man6/QuarnetDemo.6.gz", "libs": "usr/lib/games/quarnet-demo",
            "share": "usr/share"},
}


def installed_files(root, layout):
    """The installed files by role; fails when one is missing."""
    share = os.path.join(root, layout.get("share", "share"))
    data = os.path.join(root, layout["data"])
    files = {
        "program": os.path.join(root, layout["bin"], "QuarnetDemo"),
        "title picture": os.path.join(data, "data", "bSplash.bmp"),
        "script": os.path.join(data, "demolevel.qnl"),
        "desktop entry": os.path.join(share, "applications", APP_ID + ".desktop"),
        "icon": os.path.join(share, "icons", "hicolor", "256x256", "apps", APP_ID + ".png"),
        "metainfo": os.path.join(share, "metainfo", APP_ID + ".metainfo.xml"),
        "manual page": os.path.join(root, layout["man"]),
    }
    for library in ("libplatform.so", "libsonorix.so"):
        pattern = (os.path.join(root, layout["libs"], library) if "libs" in layout
                   else os.path.join(root, "lib*", "**", "quarnet-demo", library))
        found = glob.glob(pattern, recursive=True)
        check(len(found) == 1, f"{library}: not installed in a private library folder ({found})")
        files[library] = found[0]
    for role, path in files.items():
        check(os.path.isfile(path), f"{role}: {path} not installed")
    check(os.listdir(os.path.join(root, layout["bin"])) == ["QuarnetDemo"],
          f"{layout['bin']}/ holds more than the program")
    return files


def check_manual_page(path):
    """Both man page linters, where installed, find nothing to say."""
    with open(path, "rb") as f:
        text = f.read()
    if path.endswith(".gz"):
        import gzip
        text = gzip.decompress(text)
    for command in (["groff", "-man", "-ww", "-z"], ["mandoc", "-T", "lint"]):
        if shutil.which(command[0]) is None:
            continue
        result = subprocess.run(command, input=text, capture_output=True)
        said = (result.stdout + result.stderr).decode(errors="replace")
        check(result.returncode == 0 and not said.strip(),
              f"{' '.join(command)} on the manual page:\n{said}")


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

    def __init__(self, program_folder, command):
        self.program_folder = program_folder
        self.command = command
        super().__init__(f"installed-{WAY}")

    def _lay_out(self, *unused):
        pass   # nothing of the game in the working folder

    def start(self):
        env = dict(os.environ)
        env.pop("LD_LIBRARY_PATH", None)   # the program finds its libraries by itself
        env.update({"PATH": self.program_folder + os.pathsep + env.get("PATH", ""),
                    "SDL_AUDIODRIVER": "dummy", "QUARNET_MESSAGE_BOXES": "stderr",
                    "XDG_CONFIG_HOME": self.config})
        self.started = time.monotonic()
        self.process = subprocess.Popen(self.command, cwd=self.folder, env=env,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        return self


def play(files):
    game = InstalledGame(os.path.dirname(files["program"]), desktop_command(files["desktop entry"]))
    game.start()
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


def install_with_cmake(root):
    result = subprocess.run([CMAKE, "--install", BUILD, "--prefix", root],
                            capture_output=True, text=True)
    check(result.returncode == 0, f"cmake --install failed:\n{result.stdout}{result.stderr}")
    return ""


def build_package(workspace, source):
    """The .deb built from a copy of the source tree; its path and lintian's verdict."""
    tree = os.path.join(workspace, "quarnet-demo")
    shutil.copytree(source, tree, symlinks=True,
                    ignore=lambda folder, names: [n for n in names if folder == source and
                                                  (n.startswith("build") or n == ".git")])
    env = dict(os.environ, DEB_BUILD_OPTIONS=f"parallel={min(4, os.cpu_count() or 1)}")
    with open(os.path.join(workspace, "dpkg-buildpackage.log"), "w") as log:
        built = subprocess.run(["dpkg-buildpackage", "-us", "-uc", "-b"], cwd=tree, env=env,
                               stdout=log, stderr=subprocess.STDOUT)
    if built.returncode != 0:
        with open(os.path.join(workspace, "dpkg-buildpackage.log")) as log:
            raise Failure(f"dpkg-buildpackage failed:\n{log.read()[-3000:]}")
    packages = glob.glob(os.path.join(workspace, "quarnet-demo_*.deb"))
    check(len(packages) == 1, f"dpkg-buildpackage made {packages}")
    lint = subprocess.run(["lintian", "--fail-on", "error", packages[0]], capture_output=True, text=True)
    errors = [line for line in lint.stdout.splitlines() if line.startswith("E:")]
    check(lint.returncode == 0 and not errors, f"lintian reports errors:\n{lint.stdout}{lint.stderr}")
    warnings = sum(1 for line in lint.stdout.splitlines() if line.startswith("W:"))
    return packages[0], f"lintian: no errors, {warnings} warnings"


def install_package(root, source):
    workspace = os.path.join(root, "package-build")
    os.makedirs(workspace)
    package, verdict = build_package(workspace, source)
    unpacked = os.path.join(root, "unpacked")
    result = subprocess.run(["dpkg-deb", "-x", package, unpacked], capture_output=True, text=True)
    check(result.returncode == 0, f"dpkg-deb -x failed:\n{result.stderr}")
    return verdict


def main():
    try:
        with tempfile.TemporaryDirectory(prefix=f"quarnet-{WAY}-") as root:
            if WAY == "deb":
                verdict = install_package(root, os.path.abspath(sys.argv[4]))
                installed = os.path.join(root, "unpacked")
            else:
                verdict = install_with_cmake(root)
                installed = root
            files = installed_files(installed, LAYOUTS[WAY])
            check_icon(files["icon"])
            check_manual_page(files["manual page"])
            validate(["desktop-file-validate", files["desktop entry"]])
            validate(["appstreamcli", "validate", "--no-net", files["metainfo"]])
            detail = play(files) + (f"; {verdict}" if verdict else "")
    except Failure as failure:
        print(f"FAIL install ({WAY}): {failure}", flush=True)
        return 1
    print(f"PASS install ({WAY}): {detail}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
