"""Builds the game's models into content/models/ as .glb files. Run by `make models`:
    blender -b --factory-startup -P content/modeller/build.py [-- [GROUP ...] [--out DIR]]
Every model is made from these scripts alone, so the same scripts give the same models."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import cockpit  # noqa: E402
import kit  # noqa: E402
import people  # noqa: E402
import police  # noqa: E402
import street  # noqa: E402
import traffic  # noqa: E402
import wheels  # noqa: E402

CONTENT = os.path.dirname(HERE)
ARGS = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
# `-- --out DIR` writes elsewhere, to look at models before they replace the game's.
OUT = ARGS[ARGS.index("--out") + 1] if "--out" in ARGS else os.path.join(CONTENT, "models")

GROUPS = {
    "police": lambda: police.build_all(CONTENT, OUT, kit.export),
    "wheels": lambda: wheels.build_all(OUT, kit.export),
    "traffic": lambda: traffic.build_all(OUT, kit.export),
    "cockpit": lambda: cockpit.build_all(OUT, kit.export),
    "people": lambda: people.build_all(OUT, kit.export),
    "street": lambda: street.build_all(OUT, kit.export),
}


def main():
    only = [a for a in ARGS if a in GROUPS]
    for name, group in GROUPS.items():
        if not only or name in only:
            group()
            print("models: built the %s models" % name)


main()
