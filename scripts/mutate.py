#!/usr/bin/env python3
"""Mutation check: which one-line changes to the code does no fast test notice?

For the chosen source files or folders, makes one change at a time (a comparison
or arithmetic operator swapped, a constant moved by one, a statement or a
condition removed), rebuilds incrementally, runs the fast tests and lists the
changes that every test let through (the survivors), with file and line.

Mutants run in parallel, each worker in its own scratch copy of the tree with
its own build folder in a temporary directory. Slow: run it on demand, e.g.

    scripts/mutate.py game/GameFrame.cpp
    scripts/mutate.py game objects --jobs 4 --sample 200 --seed 3
    scripts/mutate.py sonorix --list          # only show the mutants

The fast tests are every CTest test but the end-to-end and soak ones (unit,
integration and whole-game tests; no sanitizer build, no fuzzing), each in its
own process as CTest runs it, stopping at the first failure; --tests narrows
them to a CTest name pattern.
"""
import argparse
import concurrent.futures
import os
import queue
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# CTest labels left out of the fast tests.
SLOW_LABELS = "e2e|soak"

# Operators are only taken with a space on both sides, as the code is formatted:
# that keeps template brackets, pointers and unary signs out.
OPERATOR_SWAPS = {
    "<": ["<=", ">"], "<=": ["<", ">"], ">": [">=", "<"], ">=": [">", "<"],
    "==": ["!="], "!=": ["=="], "&&": ["||"], "||": ["&&"],
    "+": ["-"], "-": ["+"], "*": ["/"], "/": ["*"], "%": ["*"],
    "+=": ["-="], "-=": ["+="],
}
OPERATOR_RE = re.compile(r"(?<= )(<=|>=|==|!=|&&|\|\||\+=|-=|<|>|\+|-|\*|/|%)(?= )")
NUMBER_RE = re.compile(r"(?<![\w.])(\d+\.\d+|\d+)(?![\w.])")
IF_RE = re.compile(r"\b(if|while) \(")
SKIP_LINE_RE = re.compile(r"^\s*(#|//|\*|/\*|namespace\b|using\b|template\b|static_assert\b)")
STATEMENT_SKIP_RE = re.compile(r"^\s*(return\b|case\b|default\b|\}|else\b|for\b|if\b|while\b|do\b|"
                               r"switch\b|public:|private:|protected:)")


@dataclass
class Mutant:
    path: str      # relative to the tree
    line: int      # 1-based
    kind: str
    original: str  # the line before
    mutated: str   # the line after ("" when removed)

    def describe(self) -> str:
        after = self.mutated.strip() or "(line removed)"
        return f"{self.path}:{self.line}: [{self.kind}] {self.original.strip()}  ->  {after}"


def same_change(described: str) -> str:
    """A described mutant without its line number."""
    return re.sub(r"^(\S+?):\d+:", r"\1:", described.strip())


def strip_strings(line: str) -> str:
    """The line with string and character literals blanked, so they are never mutated."""
    return re.sub(r'"(\\.|[^"\\])*"|\'(\\.|[^\'\\])*\'', lambda m: " " * len(m.group(0)), line)


def code_part(line: str) -> str:
    blanked = strip_strings(line)
    cut = blanked.find("//")
    return blanked if cut < 0 else blanked[:cut] + " " * (len(blanked) - cut)


def balanced_condition_end(text: str, open_index: int) -> int:
    depth = 0
    for i in range(open_index, len(text)):
        if text[i] == "(":
            depth += 1
        elif text[i] == ")":
            depth -= 1
            if depth == 0:
                return i
    return -1


def mutants_of_line(path: str, number: int, line: str):
    if SKIP_LINE_RE.match(line) or not line.strip():
        return
    code = code_part(line)
    # Operators swapped.
    for match in OPERATOR_RE.finditer(code):
        for replacement in OPERATOR_SWAPS[match.group(1)]:
            mutated = line[:match.start()] + replacement + line[match.end():]
            yield Mutant(path, number, "operator", line, mutated)
    # Constants moved by one (decimals by one in their last digit).
    for match in NUMBER_RE.finditer(code):
        text = match.group(1)
        if "." in text:
            places = len(text.split(".")[1])
            step = 10 ** -places
            changes = [f"{float(text) + step:.{places}f}", f"{float(text) - step:.{places}f}"]
        else:
            value = int(text)
            changes = [str(value + 1)] + ([str(value - 1)] if value > 0 else [])
        for replacement in changes:
            if replacement.startswith("-"):
                continue
            mutated = line[:match.start()] + replacement + line[match.end():]
            yield Mutant(path, number, "constant", line, mutated)
    # Conditions removed: the guarded code always or never runs.
    for match in IF_RE.finditer(code):
        open_index = match.end() - 1
        close = balanced_condition_end(code, open_index)
        if close < 0:
            continue
        for value, kind in (("true", "condition-true"), ("false", "condition-false")):
            if match.group(1) == "while" and value == "true":
                continue  # an endless loop teaches nothing but the timeout
            mutated = line[:open_index + 1] + value + line[close:]
            yield Mutant(path, number, kind, line, mutated)
    # Statements removed: whole one-line statements only.
    stripped = code.strip()
    if (stripped.endswith(";") and not STATEMENT_SKIP_RE.match(code)
            and code.count("(") == code.count(")") and "{" not in code and "}" not in code
            and not re.match(r"^\s*(const\s|static\s|constexpr\s|extern\s|friend\s)", code)):
        yield Mutant(path, number, "statement", line, "")


def collect_mutants(targets, with_headers: bool):
    files = []
    for target in targets:
        path = (ROOT / target).resolve()
        if path.is_dir():
            patterns = ["*.cpp", "*.h"] if with_headers else ["*.cpp"]
            for pattern in patterns:
                files.extend(sorted(path.rglob(pattern)))
        elif path.is_file():
            files.append(path)
        else:
            sys.exit(f"mutate: no such file or folder: {target}")
    mutants = []
    for file in files:
        relative = str(file.relative_to(ROOT))
        in_block_comment = False
        for number, line in enumerate(file.read_text(encoding="latin-1").split("\n"), start=1):
            if in_block_comment:
                in_block_comment = "*/" not in line
                continue
            if line.lstrip().startswith("/*"):
                in_block_comment = "*/" not in line
                continue
            mutants.extend(mutants_of_line(relative, number, line))
    return mutants


def tracked_files():
    out = subprocess.run(["git", "ls-files", "-co", "--exclude-standard"], cwd=ROOT,
                         capture_output=True, text=True, check=True).stdout
    return [line for line in out.splitlines() if line and (ROOT / line).is_file()]


class Workspace:
    """A scratch copy of the tree with its own build folder."""

    def __init__(self, base: Path, index: int, tests, build_jobs: int):
        self.source = base / f"tree-{index}"
        self.build = base / f"build-{index}"
        # Tests that write under the temporary folder get one per copy; open to
        # all, as a test may drop its privileges.
        self.temp = base / f"tmp-{index}"
        self.temp.mkdir(mode=0o1777)
        self.temp.chmod(0o1777)
        self.tests = tests
        self.build_jobs = build_jobs

    def prepare(self, files):
        for name in files:
            target = self.source / name
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(ROOT / name, target)
        generator = ["-G", "Ninja"] if shutil.which("ninja") else []
        subprocess.run(["cmake", "-S", str(self.source), "-B", str(self.build), *generator,
                        "-DCMAKE_BUILD_TYPE=Release", "-DQN_BUILD_BENCH=OFF"],
                       check=True, capture_output=True)
        if not self.compile():
            raise RuntimeError(f"the unchanged tree does not build in {self.build}")
        if not self.passes(timeout=600):
            raise RuntimeError("the fast tests fail on the unchanged tree:\n" + self.last_output)

    def compile(self) -> bool:
        # Everything, so no test runs a binary linked before the change.
        result = subprocess.run(["cmake", "--build", str(self.build), "-j", str(self.build_jobs)],
                                capture_output=True)
        return result.returncode == 0

    def passes(self, timeout: float) -> bool:
        command = ["ctest", "--test-dir", str(self.build), "-LE", SLOW_LABELS, "-j",
                   str(self.build_jobs), "--stop-on-failure", "--timeout", str(timeout)]
        if self.tests:
            command += ["-R", self.tests]
        env = {k: v for k, v in os.environ.items() if k != "QN_UPDATE_GOLDEN"}
        env["TMPDIR"] = str(self.temp)
        process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                   text=True, errors="replace", env=env, start_new_session=True)
        try:
            output, _ = process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.communicate()
            raise
        self.last_output = output[-3000:]
        if "***Timeout" in output:
            raise subprocess.TimeoutExpired(command, timeout)
        return process.returncode == 0

    def run(self, mutant: Mutant, timeout: float) -> str:
        file = self.source / mutant.path
        original = file.read_text(encoding="latin-1")
        lines = original.split("\n")
        lines[mutant.line - 1] = mutant.mutated
        try:
            file.write_text("\n".join(lines), encoding="latin-1")
            if not self.compile():
                return "invalid"
            try:
                return "killed" if not self.passes(timeout) else "survived"
            except subprocess.TimeoutExpired:
                return "timeout"
        finally:
            file.write_text(original, encoding="latin-1")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("targets", nargs="+", help="source files or folders, relative to the tree")
    parser.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 4),
                        help="scratch copies working at the same time")
    parser.add_argument("--build-jobs", type=int, default=2, help="compiler jobs per copy")
    parser.add_argument("--timeout", type=float, default=120, help="seconds of tests per mutant")
    parser.add_argument("--sample", type=int, help="run only this many mutants, drawn at random")
    parser.add_argument("--seed", type=int, default=1, help="seed of the sample")
    parser.add_argument("--kinds", help="comma-separated kinds to keep (operator, constant, "
                                        "condition-true, condition-false, statement)")
    parser.add_argument("--headers", action="store_true", help="mutate headers too (slower)")
    parser.add_argument("--tests", help="CTest name pattern of the tests to run (default: all fast ones)")
    parser.add_argument("--rerun", help="run only the survivors listed in this earlier report")
    parser.add_argument("--list", action="store_true", help="print the mutants and stop")
    parser.add_argument("--report", help="also write the results to this file")
    parser.add_argument("--keep", action="store_true", help="keep the scratch copies")
    args = parser.parse_args()

    mutants = collect_mutants(args.targets, args.headers)
    if args.kinds:
        wanted = set(args.kinds.split(","))
        mutants = [m for m in mutants if m.kind in wanted]
    if args.rerun:
        # Matched by file, kind and text, so lines that moved are still found.
        listed = {same_change(line) for line in Path(args.rerun).read_text(encoding="latin-1").splitlines()}
        mutants = [m for m in mutants if same_change(m.describe()) in listed]
    if args.sample is not None and args.sample < len(mutants):
        # Run in random order, so every folder's survivors show early.
        mutants = random.Random(args.seed).sample(mutants, args.sample)
    if args.list:
        for mutant in mutants:
            print(mutant.describe())
        print(f"{len(mutants)} mutants")
        return 0
    if not mutants:
        print("mutate: nothing to change")
        return 0

    tests = args.tests
    base = Path(tempfile.mkdtemp(prefix="qn-mutate-"))
    base.chmod(0o755)
    print(f"mutate: {len(mutants)} mutants, {args.jobs} copies in {base}", flush=True)
    files = tracked_files()
    workspaces = [Workspace(base, i, tests, args.build_jobs) for i in range(args.jobs)]
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for future in [pool.submit(w.prepare, files) for w in workspaces]:
            future.result()

    free = queue.Queue()
    for workspace in workspaces:
        free.put(workspace)
    results = {}
    lock = threading.Lock()
    started = time.monotonic()

    def work(index: int, mutant: Mutant):
        workspace = free.get()
        try:
            outcome = workspace.run(mutant, args.timeout)
        finally:
            free.put(workspace)
        with lock:
            results[index] = outcome
            print(f"[{len(results)}/{len(mutants)}] {outcome:8} {mutant.describe()}", flush=True)

    try:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            for future in [pool.submit(work, i, m) for i, m in enumerate(mutants)]:
                future.result()
    finally:
        if not args.keep:
            shutil.rmtree(base, ignore_errors=True)

    counts = {}
    for outcome in results.values():
        counts[outcome] = counts.get(outcome, 0) + 1
    valid = len(results) - counts.get("invalid", 0)
    survivors = sorted((mutants[i] for i in results if results[i] == "survived"),
                       key=lambda m: (m.path, m.line))
    lines = [f"targets: {' '.join(args.targets)}",
             f"mutants: {len(results)} ({counts.get('invalid', 0)} did not build), "
             f"killed {counts.get('killed', 0)}, timed out {counts.get('timeout', 0)}, "
             f"survived {len(survivors)} of {valid} that built",
             f"time: {time.monotonic() - started:.0f} s with {args.jobs} copies",
             "survivors:"] + ["  " + m.describe() for m in survivors]
    report = "\n".join(lines) + "\n"
    print(report, end="")
    if args.report:
        Path(args.report).write_text(report, encoding="latin-1")
    return 0


if __name__ == "__main__":
    sys.exit(main())
