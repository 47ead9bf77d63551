"""The cockpit, in the frames of the rig's interior objects: the dashboard ("Torpido") with its
instrument hood, dials and the signal arrows' lenses (each body carries the rest of its inside:
interior.py), and the steering wheel ("Direksiyon",
whose local y is the column and -z the wheel's bottom) with rim, spokes and hub. The speedometer
that moves is the driving screen's, so the dials carry no needles."""

import math
import os

import cars
import kit

# Where the rig puts the signal arrows and the steering wheel, from the dashboard's origin.
ARROWS = (-0.47, 0.08, -0.13), (-0.27, 0.08, -0.13)
DRIVER_X = -0.37


def dashboard():
    kit.reset()
    # The dash's body runs from under the windscreen back to the driver, its top leaning down.
    kit.box("dash", (1.52, 0.3, 0.5), (0, -0.13, 0.15), "Interior", bevel=0.04, taper=(1, 0.85))
    kit.box("dash_top", (1.5, 0.03, 0.46), (0, 0.03, 0.17), "CarTrim", bevel=0.01)
    # The instrument hood in front of the driver, its face towards the driver.
    kit.box("hood", (0.5, 0.12, 0.16), (DRIVER_X, 0.06, -0.04), "Interior", bevel=0.03)
    kit.box("panel", (0.44, 0.1, 0.01), (DRIVER_X, 0.04, -0.121), "CarTrim")
    for dx in (-0.11, 0.11):
        kit.cylinder("dial_ring", 0.045, 0.008, (DRIVER_X + dx, 0.035, -0.127), "Chrome",
                     axis="z", segments=16)
        kit.cylinder("dial", 0.04, 0.008, (DRIVER_X + dx, 0.035, -0.13), "Interior", axis="z",
                     segments=16)
    for (x, y, z), side in zip(ARROWS, (-1, 1)):
        # The lens of each signal arrow; the rig's lamp lights in front of it.
        kit.box("arrow_shaft", (0.03, 0.012, 0.006), (x - side * 0.01, y, z + 0.004), "LensAmber")
        kit.box("arrow_head", (0.014, 0.03, 0.006), (x + side * 0.012, y, z + 0.004), "LensAmber",
                taper=(0.2, 1))
    # The centre stack and the console between the seats.
    kit.box("stack", (0.3, 0.25, 0.05), (0, -0.1, -0.11), "CarTrim", bevel=0.01)
    # a screen, faintly lit at night
    kit.box("screen", (0.16, 0.08, 0.01), (0, -0.05, -0.137), "CurtainGlass")
    kit.box("console", (0.26, 0.2, 0.6), (0, -0.32, -0.35), "Interior", bevel=0.03)
    for x in (-0.55, 0.55):
        kit.box("vent", (0.14, 0.05, 0.01), (x, -0.05, -0.11), "CarTrim")


def steering_wheel():
    kit.reset()
    # The rim round the column (local y), a padded hub, three spokes, the column into the dash;
    # the wheel sits a little down its column, clear of the driver's view of the road.
    y = -0.1
    r, tube = 0.155, 0.021
    outline = [(y + tube * math.cos(a), r + tube * math.sin(a))
               for a in (2 * math.pi * i / 6 for i in range(7))]
    rim = kit.lathe("rim", outline, (0, 0, 0), "Tire", segments=20, smooth_angle=80, caps=False)
    # the lathe turns round x, the wheel round y
    rim.rotation_euler = (0, math.radians(90), 0)
    kit.box("hub", (0.12, 0.045, 0.095), (0, y + 0.012, -0.01), "Interior", bevel=0.018,
            segments=2)
    kit.box("badge", (0.032, 0.004, 0.02), (0, y + 0.036, -0.005), "Chrome")
    for a in (0, 180, 270):
        d = (math.cos(math.radians(a)), math.sin(math.radians(a)))
        cars.beam("spoke", (d[0] * 0.05, y, d[1] * 0.04), (d[0] * (r - 0.01), y - 0.004,
                  d[1] * (r - 0.01)), 0.016, "Interior", depth=0.05)
    kit.cylinder("column", 0.03, 0.2, (0, y - 0.1, 0), "CarTrim", axis="y", segments=10)


def build_all(out_dir, export):
    dashboard()
    export(os.path.join(out_dir, "cockpit_dashboard.glb"))
    steering_wheel()
    export(os.path.join(out_dir, "steering_wheel.glb"))
