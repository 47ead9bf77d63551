"""Wheel sets: a rounded tyre round a rim whose spokes tell the sets apart. A wheel's model is
centred on its axle, which runs along x; traffic bodies take set 1 into their own models."""

import math
import os

import cars
import kit

RADIUS = 0.34
WIDTH = 0.24
OFFSET = 0.03

# Per set: spokes, the rim's material, how wide each spoke is (m), the rim's radius.
SETS = {
    1: (5, "Rim", 0.07, 0.22),
    2: (6, "Chrome", 0.05, 0.23),
    3: (8, "Rim", 0.035, 0.22),
    4: (10, "CarTrim", 0.03, 0.23),
    5: (3, "Chrome", 0.1, 0.22),
    6: (12, "Rim", 0.025, 0.24),
    7: (7, "CarTrim", 0.06, 0.21),
}


def tyre(pos, radius=RADIUS, width=WIDTH, segments=18):
    h = width / 2
    outline = [(-h, radius - 0.09), (-h, radius - 0.03), (-h + 0.03, radius),
               (h - 0.03, radius), (h, radius - 0.03), (h, radius - 0.09)]
    kit.lathe("tyre", outline, pos, "Tire", segments=segments, caps=False)


def rim(pos, n, mat, spoke, rim_radius, width=WIDTH, side=1):
    h = width / 2 - 0.01
    x = pos[0] + side * h
    kit.lathe("rim", [(side * (h - 0.02), rim_radius), (side * (h + 0.005), rim_radius),
                      (side * (h + 0.005), rim_radius - 0.03), (side * (h - 0.02), rim_radius - 0.03)],
              pos, mat, segments=18)
    kit.cylinder("hub", 0.055, 0.05, (x, pos[1], pos[2]), mat, axis="x", segments=10)
    # The wheel's face behind the spokes; it closes the tyre, so no gap shows through.
    kit.cylinder("disc", RADIUS - 0.085, 0.012, (x - side * 0.025, pos[1], pos[2]), "LampPole",
                 axis="x", segments=18)
    for i in range(n):
        a = 2 * math.pi * i / n
        r0, r1 = 0.05, rim_radius - 0.02
        p0 = (x, pos[1] + r0 * math.cos(a), pos[2] + r0 * math.sin(a))
        p1 = (x - side * 0.01, pos[1] + r1 * math.cos(a), pos[2] + r1 * math.sin(a))
        cars.beam("spoke", p0, p1, 0.025, mat, depth=spoke)


def wheel(pos, n=5, mat="Rim", spoke=0.07, rim_radius=0.22, radius=RADIUS, width=WIDTH, side=1):
    tyre(pos, radius, width)
    rim(pos, n, mat, spoke, rim_radius * radius / RADIUS, width, side)


def plain_wheel(pos, radius=RADIUS, width=WIDTH, side=1):
    """A traffic car's wheel: seen from afar, a square-shouldered tyre and a hub cap are
    enough."""
    h = width / 2
    kit.lathe("tyre", [(-h, 0.0), (-h, radius), (h, radius), (h, 0.0)], pos, "Tire", segments=12)
    kit.cylinder("hubcap", radius * 0.62, 0.02, (pos[0] + side * h, pos[1], pos[2]), "Rim",
                 axis="x", segments=12)


def build_all(out_dir, export):
    for n, (spokes, mat, spoke, rim_radius) in SETS.items():
        kit.reset()
        # The rig turns the left wheels round, so every wheel's face looks out along +x; each
        # stands a little proud of the body, so that its tyre shows from behind too.
        wheel((OFFSET, 0, 0), spokes, mat, spoke, rim_radius)
        export(os.path.join(out_dir, "wheel_%d.glb" % n))
