#!/usr/bin/env python3
"""Checks the tree's layout rules; prints one line per fault and exits 1 when any.

- The libraries in the top CMakeLists.txt are in build order: each depends only on
  libraries declared before it (so the order has no cycle).
- A source file includes only from its own library and the libraries it depends on,
  directly or through others: never from a folder above it in the build order.
- Tests and benchmarks mirror source folders (src/, or apps/ for the programs); a suite includes another suite's test
  headers only through that suite's fakes.h.
- Private folders (the SDL implementations, the software device's internals) are
  included only by their chooser and their own tests.
- A library's top object (the application) is included by nothing in its own
  subfolders nor their tests: the parts below it reach it through their host interface.
- The farm screens reach the application only through its host interface (FarmHost),
  so that the application may include the screens it opens without an include loop.
- No file passes MAX_LINES lines, but for the few listed until they are split.
- No folder holds more than MAX_FILES source files (its subfolders' not counted), but
  for the few listed until they are split: past that a folder splits by concern.
- The scene engine and the game keep one subfolder per subsystem: each of their source
  files lies in a subfolder that the folder table of docs/architecture.md names, but for the library's
  own registrations.h/.cpp at the top.
Usage: check_layout.py [source root]
"""
import os
import re
import sys

MAX_LINES = 1000
# Files allowed past MAX_LINES until their split lands.
LONG_FILES_ALLOWED: set[str] = set()
MAX_FILES = 60
# Folders allowed past MAX_FILES until their split lands.
FULL_FOLDERS_ALLOWED: set[str] = set()
# Private folder -> the files and folders outside it that may include from it.
PRIVATE_FOLDERS = {
    "src/platform/sdl": ["src/platform/backends.cpp", "tests/platform/sdl", "bench/"],
    "src/d3d/soft": ["tests/d3d/soft", "bench/d3d/soft", "tests/fuzz/d3d"],
}
# Header of a library's top object -> the library folder whose subfolders must not include it.
TOP_OBJECTS = {"src/framework/fw_app_base.h": "src/framework"}
# Header of an application object -> the folders that reach it only through its host interface.
HOSTED_OBJECTS = {"src/verdane/game/app/verdane_app.h": ("src/verdane/screens", "tests/verdane/screens")}
# Libraries whose sources live only in the subfolders the folder table of docs/architecture.md names.
SUBSYSTEM_FOLDERS = ("src/fw_game/lw_engine", "src/verdane")
TOP_FILES_ALLOWED = ("registrations.h", "registrations.cpp")
SOURCE_SUFFIXES = (".cpp", ".h", ".c", ".hpp")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def libraries(root):
    """[(name, folder, [short deps])] in declaration order, and the declared folders."""
    text = re.sub(r"#[^\n]*", "", read(os.path.join(root, "CMakeLists.txt")))
    libs = []
    for m in re.finditer(r"kolta_library\(\s*(\w+)\s+(\S+)(.*?)\)", text, re.S):
        words = m.group(3).split()
        deps = words[words.index("DEPS") + 1:] if "DEPS" in words else []
        libs.append((m.group(1), m.group(2).rstrip("/"), [d for d in deps if "::" not in d]))
    targets = read(os.path.join(root, "cmake", "KoltaTargets.cmake"))
    m = re.search(r"set\(KOLTA_LIBRARY_DIRS(.*?)\)", targets, re.S)
    declared = m.group(1).split() if m else []
    return libs, declared


def files_under(root, folder):
    out = []
    for base, dirs, names in os.walk(os.path.join(root, folder)):
        dirs.sort()
        for n in sorted(names):
            if n.endswith(SOURCE_SUFFIXES):
                out.append(os.path.relpath(os.path.join(base, n), root))
    return out


def owner(path, folders):
    """The library folder owning path (src/..., tests/... or bench/...), or None."""
    parts = path.split("/", 1)
    if len(parts) < 2:
        return None
    rel = "src/" + parts[1]
    best = None
    for f in folders:
        if (rel == f or rel.startswith(f + "/")) and (best is None or len(f) > len(best)):
            best = f
    return best


def resolve(root, including, name):
    """The tree path an include names: beside the includer, then src/, then tests/."""
    for base in (os.path.dirname(including), "src", "tests"):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def table_folders(root):
    """The folders the folder table of docs/architecture.md names ("src/a/b/, c/" names src/a/b and src/a/c)."""
    out = set()
    for line in read(os.path.join(root, "docs", "architecture.md")).splitlines():
        cells = line.split("|")
        if len(cells) < 3 or not cells[1].strip().startswith(("src/", "apps/", "data/")):
            continue
        first = None
        for name in cells[1].split(","):
            name = name.strip().split(" ")[0].rstrip("/")
            if not name:
                continue
            if first is None or "/" in name and name.startswith(("src/", "apps/", "data/")):
                first = name
                out.add(name)
            else:
                out.add(os.path.join(os.path.dirname(first), name))
    return out


def check_subsystem_folders(root, faults):
    named = table_folders(root)
    for top in SUBSYSTEM_FOLDERS:
        for path in files_under(root, top):
            folder = os.path.dirname(path)
            if folder == top and os.path.basename(path) in TOP_FILES_ALLOWED:
                continue
            if folder == top or folder not in named:
                faults.append(f"{path}: lies in no folder of the folder, namespace and library table in docs/architecture.md; "
                              f"put it in the subfolder of {top}/ whose subsystem it builds (or add that "
                              f"subfolder to the table)")


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    faults = []
    libs, declared = libraries(root)
    index = {name: i for i, (name, _, _) in enumerate(libs)}
    folder_of = {name: folder for name, folder, _ in libs}
    library_at = {folder: name for name, folder, _ in libs}

    # Build order: each dependency declared earlier.
    closure = {}
    for name, folder, deps in libs:
        reach = {name}
        for d in deps:
            if d not in index:
                faults.append(f"CMakeLists.txt: vd_{name} depends on vd_{d}, which is not a library")
            elif index[d] >= index[name]:
                faults.append(f"CMakeLists.txt: vd_{name} depends on vd_{d}, declared after it (a cycle or a wrong order)")
            else:
                reach |= closure[d]
        closure[name] = reach
    for folder in declared:
        if folder not in library_at and files_under(root, folder):
            faults.append(f"{folder}: has sources but no kolta_library() in CMakeLists.txt")
    folders = sorted(set(declared) | set(library_at))

    def check_includes(path, allowed_library, own_suite_folder):
        for name in INCLUDE.findall(read(os.path.join(root, path))):
            target = resolve(root, path, name)
            if target is None:
                continue  # generated or outside the tree
            for private, users in PRIVATE_FOLDERS.items():
                if target.startswith(private + "/") and not path.startswith(private + "/") and not any(
                        path == u or path.startswith(u.rstrip("/") + "/") for u in users):
                    faults.append(f"{path}: includes {name} from the private folder {private}")
            if any(path.startswith(f + "/") for f in HOSTED_OBJECTS.get(target, ())):
                faults.append(f"{path}: includes {name}; reach the application through its host interface")
            top_folder = TOP_OBJECTS.get(target)
            if top_folder is not None:
                mirror = "src/" + path.split("/", 1)[1]
                if mirror.startswith(top_folder + "/") and os.path.dirname(mirror) != top_folder:
                    faults.append(f"{path}: includes {name}, the object above its folder; use the host interface")
            if target.startswith("src/"):
                lib_folder = owner(target, folders)
                lib = library_at.get(lib_folder)
                if lib is None or allowed_library is None:
                    continue
                if lib not in closure.get(allowed_library, {allowed_library}):
                    where = "above it in the build order" if index.get(lib, -1) > index.get(allowed_library, -1) \
                        else "not among its dependencies"
                    faults.append(f"{path}: includes {name} from vd_{lib}, {where} (vd_{allowed_library})")
            elif target.startswith("tests/") and own_suite_folder is not None:
                if target.startswith("tests/fuzz/"):
                    continue
                target_suite = owner(target, folders)
                if target_suite != own_suite_folder and os.path.basename(target) != "fakes.h":
                    faults.append(f"{path}: includes {name} from another suite; only its fakes.h may be shared")

    # Sources.
    for name, folder, _ in libs:
        for path in files_under(root, folder):
            if owner(path, folders) == folder:
                check_includes(path, name, None)

    # Tests and benchmarks mirror source folders and include through fakes.h only.
    for top in ("tests", "bench"):
        for base, dirs, names in os.walk(os.path.join(root, top)):
            rel = os.path.relpath(base, root)
            dirs[:] = sorted(d for d in dirs if not (rel == "tests" and d in ("fuzz", "data")))
            if rel != top and not any(n.endswith(SOURCE_SUFFIXES) for n in names) and not dirs:
                continue
            if rel == top:
                continue
            # Tests of the programs in apps/ mirror apps/; all others mirror src/.
            mirrored = rel.split("/", 1)[1]
            if not (mirrored == "apps" or mirrored.startswith("apps/")):
                mirrored = "src/" + mirrored
            if not os.path.isdir(os.path.join(root, mirrored)):
                faults.append(f"{rel}: no {mirrored} folder to mirror")
        for path in files_under(root, top):
            if path.startswith("tests/fuzz/") or os.path.dirname(path) == top:
                continue
            suite_folder = owner(path, folders)
            check_includes(path, library_at.get(suite_folder), suite_folder)

    # Fuzz targets link their library: tests/fuzz/<library>/.
    for path in files_under(root, "tests/fuzz"):
        lib = path.split("/")[2] if path.count("/") >= 3 else None
        if lib not in index:
            faults.append(f"{path}: tests/fuzz/<library>/ names no library")
            continue
        check_includes(path, lib, None)

    check_subsystem_folders(root, faults)

    # File lengths.
    for top in ("src", "tests", "bench", "apps"):
        for path in files_under(root, top):
            lines = read(os.path.join(root, path)).count("\n")
            if lines > MAX_LINES and path not in LONG_FILES_ALLOWED:
                faults.append(f"{path}: {lines} lines, over {MAX_LINES}; split it along its concerns")

    # Files per folder.
    for top in ("src", "tests", "bench", "apps"):
        for base, dirs, names in os.walk(os.path.join(root, top)):
            dirs.sort()
            count = sum(1 for n in names if n.endswith(SOURCE_SUFFIXES))
            folder = os.path.relpath(base, root)
            if count > MAX_FILES and folder not in FULL_FOLDERS_ALLOWED:
                faults.append(f"{folder}: {count} source files, over {MAX_FILES}; split it into subfolders by concern")

    for f in faults:
        print(f)
    print(f"layout: {len(libs)} libraries in build order, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
