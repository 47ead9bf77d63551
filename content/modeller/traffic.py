"""Traffic and the criminals' cars: six body types whose paint is "CarPaint", which each colour's
variant (content/models/traffic_*_COLOUR.json) maps to a colour; the taxi, bus and truck keep the
colours of their trade. Their wheels are part of their models: traffic does not steer its wheels."""

import json
import os

import cars
import kit
import wheels

SALOON = dict(L=4.5, W=1.85, y0=0.3, yb=0.92, screenZ=(1.1, -1.4), roofZ=(0.4, -0.8),
              roofY=1.42, bPillarZ=-0.2, wheelZ=(1.4, -1.4), wheelY=0.34, arch=0.42)
HATCH = dict(L=3.9, W=1.78, y0=0.3, yb=0.92, screenZ=(0.9, -1.8), roofZ=(0.25, -1.5),
             roofY=1.45, tailY=1.02, bPillarZ=-0.35, cPillar=0.16, wheelZ=(1.25, -1.25),
             wheelY=0.34, arch=0.42)
SPORTS = dict(L=4.5, W=1.9, y0=0.24, yb=0.74, screenZ=(1.0, -1.6), roofZ=(0.1, -0.7),
              roofY=1.17, noseY=0.62, tumblehome=0.14, cPillar=0.14, wheelZ=(1.4, -1.4),
              wheelY=0.36, arch=0.44)

# Eight colours of traffic paint, as materials.json names them.
COLOURS = ["red", "blue", "white", "black", "silver", "green", "beige", "maroon"]


def _wheels(car, radius=0.34, width=0.24, rear_twin=False):
    y = car.get("wheelY", 0.34)
    for z in car["wheelZ"]:
        for side in (-1, 1):
            x = side * (car["W"] / 2 - width / 2 - 0.02)
            wheels.plain_wheel((x, y, z), radius, width, side)


def car_body(shape, paint, extras=()):
    car = cars.with_lamps(shape)
    cars.build(car, paint, police=False)
    _wheels(car)
    for extra in extras:
        extra(car)


def taxi_sign(car):
    kit.box("taxi_sign", (0.5, 0.16, 0.22), (0, car["roofY"] + 0.12, -0.2), "LampAmber",
            bevel=0.03)
    kit.box("taxi_chequer", (1.2, 0.08, 0.02), (0, car["yb"] - 0.1, 0), "CarTrim")


def sports_stripes(car):
    for x in (-0.25, 0.25):
        kit.box("stripe", (0.22, 0.012, car["L"] - 0.6), (x, car["yb"] + 0.006, 0.2),
                "CriminalStripe")
    kit.box("wing", (1.6, 0.04, 0.3), (0, car["yb"] + 0.22, -car["L"] / 2 + 0.2), "CarTrim",
            bevel=0.01)
    for x in (-0.65, 0.65):
        kit.box("wing_post", (0.05, 0.2, 0.1), (x, car["yb"] + 0.1, -car["L"] / 2 + 0.22),
                "CarTrim")


def van(paint, L=5.2, W=2.0, height=2.2, cab=1.3, wheelZ=(1.75, -1.75), dark_glass=False):
    """A panel van: a bonnet, a cab with a windscreen and side windows, a tall cargo box."""
    kit.reset()
    y0, yb = 0.35, 1.0
    f, r = L / 2, -L / 2
    outline = [(r, y0 + 0.05), (r + 0.05, y0), (f - 0.1, y0), (f, y0 + 0.1), (f + 0.02, yb - 0.1),
               (f - 0.3, yb), (f - 0.45, yb + 0.05), (f - cab + 0.2, height - 0.02),
               (r + 0.05, height), (r, height - 0.05)]
    body = kit.profile("van", outline, W, paint, bevel=0.06, segments=2)
    cars_spec = dict(W=W, wheelZ=wheelZ, wheelY=0.36, arch=0.44)
    kit.cut(body, cars.arches(cars_spec))
    glass = "CarGlass"
    # the windscreen along the slope, the cab's side windows
    a, b = (f - 0.45, yb + 0.1), (f - cab + 0.25, height - 0.1)
    kit.profile("windscreen", [(a[0] + 0.01, a[1]), (b[0] + 0.01, b[1]), (b[0] - 0.01, b[1]),
                               (a[0] - 0.01, a[1])], W - 0.2, glass)
    for side in (-1, 1):
        kit.profile("side_window", [(f - 0.55, yb + 0.15), (f - cab + 0.3, height - 0.15),
                                    (f - cab - 0.3, height - 0.15), (f - cab - 0.3, yb + 0.15)],
                    0.01, glass, x=side * (W / 2 + 0.004))
    cars.bumpers(dict(L=L, W=W, y0=y0, yb=yb, grilleY=yb - 0.3))
    car = cars.with_lamps(dict(L=L, W=W, y0=y0, yb=yb))
    cars.lenses(car)
    cars.plates(car)
    cars.mirrors(dict(W=W, yb=yb, screenZ=(f - 0.4, 0)), paint)
    _wheels(dict(W=W, wheelZ=wheelZ, wheelY=0.36), radius=0.36)


def bus():
    kit.reset()
    L, W, H = 11.5, 2.55, 3.1
    y0 = 0.4
    outline = [(-L / 2, y0), (L / 2 - 0.1, y0), (L / 2, y0 + 0.2), (L / 2 + 0.05, H - 0.4),
               (L / 2 - 0.2, H), (-L / 2 + 0.1, H), (-L / 2, H - 0.1)]
    body = kit.profile("bus", outline, W, "BusOrange", bevel=0.08, segments=2)
    kit.cut(body, cars.arches(dict(W=W, wheelZ=(3.8, -3.6), wheelY=0.5, arch=0.58)))
    # the window band along both sides, the windscreen, the white roof
    for side in (-1, 1):
        kit.box("windows", (0.02, 0.95, L - 1.6), (side * (W / 2 + 0.005), 2.2, -0.4), "CarGlass")
        for i in range(7):
            z = -L / 2 + 1.2 + i * 1.45
            kit.box("mullion", (0.03, 0.95, 0.08), (side * (W / 2 + 0.012), 2.2, z), "CarTrim")
        kit.box("door", (0.02, 2.0, 1.0), (side * (W / 2 + 0.006), 1.5, L / 2 - 1.0)
                if side > 0 else (side * (W / 2 + 0.006), 1.5, 0.5), "CarGlass")
    kit.box("windscreen", (W - 0.2, 1.5, 0.03), (0, 2.0, L / 2 + 0.04), "CarGlass")
    kit.box("rear_window", (W - 0.4, 0.8, 0.03), (0, 2.3, -L / 2 - 0.01), "CarGlass")
    kit.box("roof", (W - 0.1, 0.06, L - 0.4), (0, H + 0.02, 0), "CarWhite", bevel=0.02)
    kit.box("sign", (1.6, 0.25, 0.04), (0, H - 0.25, L / 2 + 0.04), "LampAmber")
    car = cars.with_lamps(dict(L=L, W=W, y0=y0, yb=1.0))
    cars.bumpers(car)
    cars.lenses(car)
    cars.plates(car)
    for z in (3.8, -3.6):
        for side in (-1, 1):
            wheels.plain_wheel((side * (W / 2 - 0.2), 0.5, z), 0.5, 0.32, side)


def truck():
    kit.reset()
    W = 2.45
    # the cab, its windscreen and bumper; the cargo box behind it
    cab = [(1.95, 0.6), (4.15, 0.6), (4.25, 0.8), (4.28, 1.5), (4.15, 2.6), (2.0, 2.7), (1.95, 2.5)]
    kit.profile("cab", cab, W, "TruckCab", bevel=0.06)
    kit.profile("windscreen", [(4.27, 1.65), (4.16, 2.45), (4.14, 2.45), (4.25, 1.65)], W - 0.3,
                "CarGlass")
    for side in (-1, 1):
        kit.box("cab_window", (0.02, 0.7, 1.0), (side * (W / 2 + 0.004), 2.0, 3.5), "CarGlass")
    kit.box("cargo", (2.5, 2.9, 6.0), (0, 1.95, -1.2), "Cargo", bevel=0.04)
    kit.box("chassis", (1.2, 0.3, 8.2), (0, 0.55, 0), "CarTrim")
    kit.box("bumper", (W, 0.3, 0.2), (0, 0.55, 4.3), "CarTrim", bevel=0.04)
    for side in (-1, 1):
        kit.box("headlamp", (0.3, 0.15, 0.04), (side * 0.85, 0.95, 4.3), "LensClear")
        kit.box("tail", (0.3, 0.15, 0.04), (side * 1.0, 0.6, -4.22), "LensTail")
    kit.box("plate", (0.56, 0.14, 0.02), (0, 0.6, -4.22), "CarTrim")
    for z in (3.1, -2.9, -1.9):
        for side in (-1, 1):
            wheels.plain_wheel((side * (W / 2 - 0.2), 0.5, z), 0.5, 0.34, side)


def variants(out_dir):
    """Each colour's variant of the painted bodies."""
    for body in ("traffic_sedan", "traffic_hatch", "traffic_van"):
        for colour in COLOURS:
            path = os.path.join(out_dir, "%s_%s.json" % (body, colour))
            with open(path, "w", encoding="utf-8") as f:
                json.dump({"model": body, "materials": {"CarPaint": "Car" + colour.title()}}, f)
                f.write("\n")


def build_all(out_dir, export):
    def save(name):
        export(os.path.join(out_dir, name + ".glb"))

    car_body(SALOON, "CarPaint")
    save("traffic_sedan")
    car_body(HATCH, "CarPaint")
    save("traffic_hatch")
    car_body(dict(SALOON, L=4.6), "TaxiYellow", [taxi_sign])
    save("traffic_taxi")
    van("CarPaint")
    save("traffic_van")
    bus()
    save("traffic_bus")
    truck()
    save("traffic_truck")
    car_body(SPORTS, "CriminalBody", [sports_stripes])
    save("missions_criminal_car")
    van("GetawayBody", L=4.6, W=1.9, height=2.0, cab=1.2, wheelZ=(1.45, -1.45))
    save("missions_getaway_car")
    variants(out_dir)
