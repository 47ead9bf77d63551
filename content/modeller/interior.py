"""The inside of a police car, as the driving seat sees it: door cards under the side windows,
the dashboard carried out to the doors, trim over the pillars, sun visors, the rear-view mirror
on its stem at the windscreen's top, and the seats. Placed from the rig's dashboard and seat."""

import cars
import kit


def _glass_z(car, y):
    """Where the windscreen is at height y."""
    zf, rf = car["screenZ"][0], car["roofZ"][0]
    yb, yr = car["yb"], car["roofY"]
    return rf + (yr - y) / (yr - yb) * (zf - rf)


def doors(car):
    W, yb = car["W"], car["yb"]
    zf, zr = car["screenZ"]
    x = W / 2 - 0.05
    for side in (-1, 1):
        kit.box("door_card", (0.06, 0.32, zf - zr - 0.1), (side * x, yb - 0.12, (zf + zr) / 2),
                "Interior", bevel=0.02)
        # the rail closes the body's top up to the glass, its seal showing outside
        kit.box("door_rail", (0.09, 0.03, zf - zr - 0.15), (side * (W / 2 - 0.055), yb + 0.045,
                (zf + zr) / 2), "CarTrim")


def dash_ends(car):
    """The shared dashboard is as wide as the narrowest body; each body closes it to its doors."""
    W = car["W"]
    x, y, z = car["torpido"]
    inner = 0.74
    outer = W / 2 - 0.06
    zf = _glass_z(car, y)
    for side in (-1, 1):
        kit.box("dash_end", (outer - inner, 0.28, zf - z + 0.08),
                (side * (inner + outer) / 2, y - 0.1, (zf + z) / 2 - 0.02), "Interior",
                bevel=0.03)


def pillars(car):
    """Trim round the A-pillars' inner faces, so that the seat sees lining, not paint."""
    W, yb, yr = car["W"], car["yb"], car["roofY"]
    zf, rf = car["screenZ"][0], car["roofZ"][0]
    lean = car.get("tumblehome", 0.12)
    half = (W - 0.08) / 2

    def along(t, side):
        # a point on the pillar's line, a little inboard of it
        return (side * (half - 0.02 - lean * t), yb + t * (yr - yb), zf + t * (rf - zf))

    for side in (-1, 1):
        # deeper than the pillar, so that no paint shows past it at a slant
        cars.beam("pillar_trim", along(0.05, side), along(0.95, side), 0.07, "Lining",
                  depth=0.1)


def roof(car):
    """Sun visors folded up under the lining, and the mirror on its stem off the glass."""
    yr = car["roofY"]
    rf = car["roofZ"][0]
    for x in (-0.4, 0.4):
        kit.box("visor", (0.34, 0.02, 0.13), (x, yr - 0.078, rf - 0.09), "Lining")
    y = yr - 0.13
    z = _glass_z(car, y) - 0.07
    stem = (0, yr - 0.08, _glass_z(car, yr - 0.08) - 0.01)
    cars.beam("mirror_stem", stem, (0, y + 0.02, z + 0.01), 0.018, "CarTrim")
    kit.box("rear_view", (0.17, 0.05, 0.028), (0, y, z), "CarTrim", bevel=0.012)
    kit.box("rear_view_glass", (0.15, 0.036, 0.005), (0, y, z - 0.015), "Lining")


def seats(car):
    """Two front seats round the driving seat's height and a bench behind them."""
    yb = car["yb"]
    ex, ey, ez = car["eye"]
    zr = car["screenZ"][1]
    for x in (-0.37, 0.37):
        kit.box("seat_back", (0.5, ey - yb + 0.05, 0.12), (x, (ey + yb) / 2 - 0.05, ez - 0.3),
                "Interior", bevel=0.04, taper=(0.85, 1))
        kit.box("head_rest", (0.26, 0.16, 0.09), (x, ey + 0.07, ez - 0.32), "Interior",
                bevel=0.03)
    bench = max(ez - 1.0, zr + 0.35)
    if bench < ez - 0.6:
        kit.box("bench", (car["W"] - 0.3, ey - yb - 0.05, 0.14), (0, (ey + yb) / 2 - 0.1, bench),
                "Interior", bevel=0.04)


def build(car):
    doors(car)
    dash_ends(car)
    pillars(car)
    roof(car)
    seats(car)
