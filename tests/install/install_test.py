#!/usr/bin/env python3
"""Installs the game and plays the installed game.

prefix: installs the build into a temporary prefix with cmake --install.
deb: builds the Debian packages from a copy of the source tree (the package
build writes beside the tree it builds): quarnet-demo and the architecture-
independent quarnet-demo-data. Checks them with lintian (-I --pedantic: not
a word), installs both into the system with apt-get, and at the end purges
them and checks that none of their files or folders is left. It needs root
(or sudo without a password); without, it is skipped.

Either way it checks the installed files (the desktop entry and the metadata
with their validators, the manual page with the man page linters, the icons
at every size), then starts the game the way its desktop entry does, from a
folder with nothing of the game in it, and looks for the title screen with
its pictures in a screenshot taken with the game's S key.

Usage (under scripts/with-xvfb.sh): install_test.py BUILD_DIR CMAKE prefix
                                    install_test.py BUILD_DIR CMAKE deb SOURCE_DIR
The screenshot and the program's output stay in BUILD_DIR/e2e/installed-<way>/.
"""
import fcntl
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
ICON_SIZES = (48, 64, 128, 256)
PACKAGES = ("quarnet-demo", "quarnet-demo-data")
SKIPPED = 77   # the test's SKIP_RETURN_CODE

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
        "scalable icon": os.path.join(share, "icons", "hicolor", "scalable", "apps", APP_ID + ".svg"),
        "metainfo": os.path.join(share, "metainfo", APP_ID + ".metainfo.xml"),
        "manual page": os.path.join(root, layout["man"]),
    }
    for size in ICON_SIZES:
        files[f"icon {size}"] = os.path.join(share, "icons", "hicolor", f"{size}x{size}", "apps",
                                             APP_ID + ".png")
    for library in ("libplatform.so", "libsonorix.so"):
        pattern = (os.path.join(root, layout["libs"], library) if "libs" in layout
                   else os.path.join(root, "lib*", "**", "quarnet-demo", library))
        found = glob.glob(pattern, recursive=True)
        check(len(found) == 1, f"{library}: not installed in a private library folder ({found})")
        files[library] = found[0]
    for role, path in files.items():
        check(os.path.isfile(path), f"{role}: {path} not installed")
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


def check_icons(files):
    for size in ICON_SIZES:
        path = files[f"icon {size}"]
        with open(path, "rb") as f:
            header = f.read(24)
        check(header[:8] == b"\x89PNG\r\n\x1a\n", f"{path}: not a PNG file")
        width, height = struct.unpack(">II", header[16:24])
        check((width, height) == (size, size), f"{path}: {width} x {height}, expected {size} x {size}")
    with open(files["scalable icon"]) as f:
        svg = f.read()
    check("<svg" in svg and "<path" in svg and "<image" not in svg,
          f"{files['scalable icon']}: not an SVG drawing of vectors")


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


def build_packages(workspace, source):
    """The two .deb files built from a copy of the source tree, after lintian's look."""
    tree = os.path.join(workspace, "quarnet-demo")
    shutil.copytree(source, tree, symlinks=True,
                    ignore=lambda folder, names: [n for n in names if folder == source and
                                                  (n.startswith("build") or n == ".git")] +
                    (["node_modules"] if folder.endswith(os.path.join("tests", "web")) else []))
    env = dict(os.environ, DEB_BUILD_OPTIONS=f"parallel={min(4, os.cpu_count() or 1)}")
    with open(os.path.join(workspace, "dpkg-buildpackage.log"), "w") as log:
        built = subprocess.run(["dpkg-buildpackage", "-us", "-uc", "-b"], cwd=tree, env=env,
                               stdout=log, stderr=subprocess.STDOUT)
    if built.returncode != 0:
        with open(os.path.join(workspace, "dpkg-buildpackage.log")) as log:
            raise Failure(f"dpkg-buildpackage failed:\n{log.read()[-3000:]}")
    packages = {}
    for name, architecture in zip(PACKAGES, ("any", "all")):
        found = glob.glob(os.path.join(workspace, f"{name}_*.deb"))
        check(len(found) == 1, f"dpkg-buildpackage made {found} for {name}")
        field = subprocess.run(["dpkg-deb", "-f", found[0], "Architecture"], capture_output=True,
                               text=True).stdout.strip()
        check((field == "all") == (architecture == "all"),
              f"{name}: architecture {field}, expected {architecture}")
        packages[name] = found[0]
    changes = glob.glob(os.path.join(workspace, "quarnet-demo_*.changes"))
    lint = subprocess.run(["lintian", "-I", "--pedantic", *changes], capture_output=True, text=True)
    check(lint.returncode == 0 and not lint.stdout.strip(),
          f"lintian -I --pedantic says:\n{lint.stdout}{lint.stderr}")
    return packages


def package_contents(deb):
    listing = subprocess.run(["dpkg-deb", "-c", deb], capture_output=True, text=True, check=True)
    return [line.split(None, 5)[5].lstrip(".").split(" -> ")[0] for line in listing.stdout.splitlines()]


def check_split(packages):
    """The data package holds the data alone, the program's package none of it."""
    data_folder = "/" + LAYOUTS["deb"]["data"] + "/"
    data = [path for path in package_contents(packages["quarnet-demo-data"])
            if not path.endswith("/")]
    stray = [path for path in data if not (path.startswith(data_folder) or
                                           path.startswith("/usr/share/doc/quarnet-demo-data/"))]
    check(data and not stray, f"quarnet-demo-data holds {stray or 'nothing'} besides the data")
    check(any(path.endswith("/data/bSplash.bmp") for path in data), "no pictures in the data package")
    program = package_contents(packages["quarnet-demo"])
    check(not [path for path in program if path.startswith(data_folder)],
          "quarnet-demo holds data files")


def as_root(command):
    return command if os.geteuid() == 0 else ["sudo", "-n", *command]


def may_install():
    return os.geteuid() == 0 or subprocess.run(["sudo", "-n", "true"],
                                               capture_output=True).returncode == 0


def run_as_root(command, what):
    result = subprocess.run(as_root(command), capture_output=True, text=True)
    check(result.returncode == 0, f"{what} failed:\n{result.stdout[-2000:]}{result.stderr[-2000:]}")


def installed_status(name):
    return subprocess.run(["dpkg-query", "-W", "-f=${db:Status-Abbrev}", name],
                          capture_output=True, text=True).stdout.strip()


# dpkg waits this long for another program's dpkg run instead of failing.
DPKG_LOCK = ["-o", "DPkg::Lock::Timeout=300"]


def install_packages(packages):
    """The files each package put on the system."""
    run_as_root(["apt-get", "install", "-y", "--no-install-recommends", *DPKG_LOCK,
                 *packages.values()], "apt-get install")
    for name in PACKAGES:
        check(installed_status(name).startswith("ii"), f"{name} is not installed")
    return {name: subprocess.run(["dpkg", "-L", name], capture_output=True, text=True,
                                 check=True).stdout.split() for name in PACKAGES}


def purge_packages(listed):
    """Purges both packages; not one of their files or own folders may be left."""
    run_as_root(["apt-get", "purge", "-y", *DPKG_LOCK, *PACKAGES], "apt-get purge")
    for name in PACKAGES:
        status = installed_status(name)
        check(status in ("", "un"), f"{name} is still known to dpkg ({status!r}) after the purge")
    left = [path for paths in listed.values() for path in paths
            if os.path.isfile(path) or os.path.islink(path)]
    own_folders = ["/" + LAYOUTS["deb"][key] for key in ("data", "libs")] + \
        [f"/usr/share/doc/{name}" for name in PACKAGES]
    left += [folder for folder in own_folders if os.path.exists(folder)]
    check(not left, f"left after the purge: {left[:10]}")
    return sum(len(paths) for paths in listed.values())


def check_installed(root, layout):
    files = installed_files(root, layout)
    check_icons(files)
    check_manual_page(files["manual page"])
    validate(["desktop-file-validate", files["desktop entry"]])
    validate(["appstreamcli", "validate", "--no-net", files["metainfo"]])
    return files


def with_prefix():
    with tempfile.TemporaryDirectory(prefix="quarnet-prefix-") as root:
        install_with_cmake(root)
        files = check_installed(root, LAYOUTS["prefix"])
        check(os.listdir(os.path.dirname(files["program"])) == ["QuarnetDemo"],
              "bin/ holds more than the program")
        return play(files)


# One system, one package database: runs of this test on one machine take turns.
LOCK_FILE = "/var/lock/quarnet-demo-install-test.lock"


def as_lock_path():
    return LOCK_FILE if os.access(os.path.dirname(LOCK_FILE), os.W_OK) else \
        os.path.join(tempfile.gettempdir(), os.path.basename(LOCK_FILE))


def with_packages(source):
    with tempfile.TemporaryDirectory(prefix="quarnet-deb-") as workspace:
        packages = build_packages(workspace, source)
        check_split(packages)
        with open(as_lock_path(), "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            for name in PACKAGES:
                check(installed_status(name) in ("", "un"),
                      f"{name} is installed on this machine already; the test installs and "
                      "purges its own, so remove it first")
            listed = {}
            try:
                listed = install_packages(packages)
                played = play(check_installed("/", LAYOUTS["deb"]))
            finally:
                files = purge_packages(listed)
        return f"{played}; lintian -I --pedantic: nothing to say; {files} files installed and purged"


def main():
    if WAY == "deb" and not may_install():
        print("SKIP install (deb): installing packages needs root or sudo without a password")
        return SKIPPED
    try:
        detail = with_packages(os.path.abspath(sys.argv[4])) if WAY == "deb" else with_prefix()
    except Failure as failure:
        print(f"FAIL install ({WAY}): {failure}", flush=True)
        return 1
    print(f"PASS install ({WAY}): {detail}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
