#!/usr/bin/env python3
"""The include rules of docs/architecture.md, held against the sources.

    include_rules.py [ROOT]      checks ROOT/src (ROOT: the repository); status 1 on a break
    include_rules.py --self-test plants one break of each kind of rule in a tiny tree of its
                                 own and checks that exactly that rule reports it

Each rule is a row of RULES: the files it is about (a folder under src/, a few left out),
what they must not include, whether that holds through the headers they include too, and
why. The game's ladder is written once, in LADDER, and becomes one row per subsystem.
"""

import os
import re
import sys
import tempfile
from dataclasses import dataclass, field

# The game's subsystems, bottom first: a subsystem includes only those on lower rungs.
LADDER = [
    ["events", "keys"],
    ["audio", "services", "visuals", "stats"],
    ["board"],
    ["economy"],
    ["scoring"],
    ["menus", "minigame", "progress"],
]

# The only headers that include the JSON library: the file readers' own.
JSON_HEADERS = [
    "src/engine/scene/scene_file.hpp",
    "src/engine/scene/template_override.hpp",
    "src/engine/scene/field_codec.hpp",
    "src/engine/scene/registry.hpp",
    "src/engine/storage/json_text.hpp",
    "src/engine/storage/data_file_parse.hpp",
]


@dataclass
class Rule:
    folder: str  # the files under it (a path from the repository, ending in "/")
    forbids: list  # include paths it must not name, by their start ("game/", "<SDL")
    why: str
    only: str = ""  # the files' ending (".hpp"); every source file when empty
    outside: list = field(default_factory=list)  # files or folders left out
    through_headers: bool = False  # also what the headers it includes include, and so on


def ladder_rules():
    rules = []
    for rung, names in enumerate(LADDER):
        higher = [n for r in LADDER[rung:] for n in r]
        for name in names:
            forbids = ["game/%s/" % n for n in higher if n != name]
            if forbids:
                rules.append(Rule(
                    "src/game/%s/" % name, forbids,
                    "the game's ladder: %s builds only on the rungs below it" % name))
    return rules


RULES = [
    Rule("src/engine/", ["platform/", "game/", "app/"],
         "the engine runs on every back end and knows no game"),
    Rule("src/platform/", ["game/", "app/"],
         "a back end serves the engine, whatever game runs on it; the app picks it"),
    Rule("src/platform/headless/", ["platform/desktop/", "platform/sdl/", "platform/web/"],
         "the reference back end stands alone, so every other can build on it"),
    Rule("src/platform/desktop/", ["platform/sdl/", "platform/web/"],
         "child processes and the desktop's helpers need no window"),
    Rule("src/platform/sdl/", ["platform/desktop/", "platform/web/"],
         "the SDL window serves the desktop and the browser alike"),
    Rule("src/platform/web/", ["platform/desktop/"],
         "the browser has no child processes or desktop helpers"),
    Rule("src/game/", ["platform/", "app/"],
         "the game runs on any back end and knows no command line"),
    Rule("src/", ["<SDL"], "only the SDL back end talks to SDL",
         outside=["src/platform/sdl/"], through_headers=True),
    Rule("src/", ["<nlohmann/json.hpp>"],
         "only the file readers' headers bring the JSON library; the rest forward-declare "
         "(<nlohmann/json_fwd.hpp>, engine/fwd.hpp) or ask a reader",
         only=".hpp", outside=JSON_HEADERS, through_headers=True),
] + ladder_rules()

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"][^>"]+[>"])', re.M)
SOURCE_ENDINGS = (".hpp", ".cpp", ".h")


def read_tree(root):
    """Every source file under root/src: its path from root, and what it includes
    ("<SDL.h>", or "engine/fwd.hpp" for a quoted include)."""
    includes = {}
    for folder, _, names in os.walk(os.path.join(root, "src")):
        for name in sorted(names):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                found = INCLUDE.findall(f.read())
            includes[os.path.relpath(path, root).replace(os.sep, "/")] = [
                i[1:-1] if i.startswith('"') else i for i in found]
    return includes


def applies(rule, path):
    if not path.startswith(rule.folder) or not path.endswith(rule.only):
        return False
    return not any(path == o or (o.endswith("/") and path.startswith(o)) for o in rule.outside)


def reached(includes, path, through_headers):
    """What `path` includes, each with the chain of headers it came through."""
    seen, out, todo = {path}, [], [(path, [])]
    while todo:
        current, chain = todo.pop()
        for named in includes.get(current, []):
            out.append((named, chain))
            header = "src/" + named
            if through_headers and header in includes and header not in seen:
                seen.add(header)
                todo.append((header, chain + [named]))
    return out


def check(root):
    """The breaks of RULES in root's tree: each the rule and a line that says it."""
    includes = read_tree(root)
    breaks = {}
    for rule in RULES:
        for path in includes:
            if not applies(rule, path):
                continue
            for named, chain in reached(includes, path, rule.through_headers):
                if any(named.startswith(f) for f in rule.forbids):
                    via = " (through %s)" % " > ".join(chain) if chain else ""
                    line = "%s includes %s%s: %s must not (%s)" % (
                        path, named, via, rule.folder + ("*" + rule.only if rule.only else ""),
                        rule.why)
                    breaks[line] = rule
    return sorted((line, rule) for line, rule in breaks.items())


# --self-test: each kind of rule broken once in a tiny tree. Every case starts from the
# same sound tree, adds or changes files, and names the rule that must report it (by its
# folder and one include it forbids).
SOUND_TREE = {
    "src/engine/core/world.hpp": '#include "engine/fwd.hpp"\n',
    "src/engine/fwd.hpp": "",
    "src/engine/scene/scene_file.hpp": "#include <nlohmann/json.hpp>\n",
    "src/engine/scene/registry.hpp": '#include "engine/scene/field_codec.hpp"\n',
    "src/engine/scene/field_codec.hpp": "#include <nlohmann/json.hpp>\n",
    "src/platform/sdl/handles.hpp": "#include <SDL.h>\n",
    "src/platform/sdl/window.hpp": '#include "engine/core/world.hpp"\n',
    "src/platform/web/page.cpp": '#include "platform/sdl/window.hpp"\n',
    "src/game/events/GameEvents.hpp": '#include "engine/core/world.hpp"\n',
    "src/game/board/Grid.hpp": '#include "game/events/GameEvents.hpp"\n',
    "src/game/board/board_types.cpp": '#include "engine/scene/registry.hpp"\n',
    "src/game/scoring/Scores.hpp": '#include "game/board/Grid.hpp"\n',
    "src/game/game_types.cpp": '#include "game/scoring/Scores.hpp"\n',
    "src/app/main.cpp": '#include "platform/sdl/window.hpp"\n#include "game/game_types.hpp"\n',
}

PLANTED = [
    ("the engine includes the game", ("src/engine/", "game/"),
     {"src/engine/core/world.cpp": '#include "game/board/Grid.hpp"\n'}),
    ("a back end includes the app", ("src/platform/", "app/"),
     {"src/platform/sdl/window.cpp": '#include "app/cli.hpp"\n'}),
    ("one back end includes another it must not", ("src/platform/headless/", "platform/sdl/"),
     {"src/platform/headless/runner.cpp": '#include "platform/sdl/window.hpp"\n'}),
    ("SDL reached from outside its back end through a header", ("src/", "<SDL"),
     {"src/app/window_command.cpp": '#include "platform/sdl/handles.hpp"\n'}),
    ("a subsystem includes one above it on the ladder", ("src/game/board/", "game/scoring/"),
     {"src/game/board/Grid.hpp": '#include "game/scoring/Scores.hpp"\n'}),
    ("two subsystems of one rung include each other", ("src/game/events/", "game/audio/"),
     {"src/game/events/Config.hpp": '#include "game/audio/Sfx.hpp"\n',
      "src/game/audio/Sfx.hpp": ""}),
    ("a header brings the JSON library through a reader's header",
     ("src/", "<nlohmann/json.hpp>"),
     {"src/game/board/Preview.hpp": '#include "engine/scene/scene_file.hpp"\n'}),
]


def plant(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


def self_test():
    failures = []
    with tempfile.TemporaryDirectory() as root:
        plant(root, SOUND_TREE)
        breaks = check(root)
        if breaks:
            failures.append("the sound tree breaks rules: %s" % [line for line, _ in breaks])
    for name, (folder, forbidden), files in PLANTED:
        with tempfile.TemporaryDirectory() as root:
            plant(root, {**SOUND_TREE, **files})
            breaks = check(root)
            if len(breaks) == 1 and breaks[0][1].folder == folder and \
                    forbidden in breaks[0][1].forbids:
                print("planted: %s\n  %s" % (name, breaks[0][0]))
            else:
                failures.append("%s: expected one break, of the rule of %s on %s; got %s" % (
                    name, folder, forbidden, [line for line, _ in breaks] or "none"))
    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


def main(args):
    if args == ["--self-test"]:
        return self_test()
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    breaks = check(root)
    for line, _ in breaks:
        print(line)
    if breaks:
        print("%d include rule(s) broken; the rules are in scripts/include_rules.py and "
              "docs/architecture.md" % len(breaks))
        return 1
    print("%d include rules hold for %d files" % (len(RULES), len(read_tree(root))))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
