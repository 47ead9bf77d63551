"""Car bodies: a lower body drawn from its side outline with wheel arches cut out, a glass cabin
with pillars and a roof, bumpers, mirrors, lenses where the rig's lamps light, and for police cars
rubbing strips, lamp housings, the livery and its lettering, the light bar's housing and the
inside (interior.py). Wheels are models of their own (wheels.py)."""

import mathutils

import interior
import kit

WHEEL_Y = 0.30  # wheel centres above the ground, as the rig hangs them at rest
ARCH = 0.42  # the arches' radius, a few centimetres clear of the tyre


def beam(name, p0, p1, thickness, mat, depth=None, bevel=0.0):
    """A bar of square section (or thickness x depth) from p0 to p1, in the game's frame."""
    a, b = mathutils.Vector(kit.blender(p0)), mathutils.Vector(kit.blender(p1))
    d = b - a
    length = d.length
    obj = kit.box(name, (thickness, length, depth or thickness), (0, 0, 0), mat, bevel)
    # The box stands along the game's y (Blender's z); turn that onto the bar.
    rot = mathutils.Vector((0, 0, 1)).rotation_difference(d.normalized())
    obj.matrix_world = mathutils.Matrix.Translation((a + b) / 2) @ rot.to_matrix().to_4x4()
    return obj


def arches(car):
    cutters = []
    for z in (car["wheelZ"][0], car["wheelZ"][1]):
        cutters.append(kit.cylinder("arch", car.get("arch", ARCH), car["W"] + 0.4,
                                    (0, car.get("wheelY", WHEEL_Y), z), "CarTrim", axis="x",
                                    segments=20))
    return cutters


def lower_body(car, paint):
    """Below the beltline: the outline round the nose, the bonnet, the boot and the sills."""
    L, y0, yb = car["L"], car["y0"], car["yb"]
    f, r = L / 2, -L / 2
    nose = car.get("noseY", yb - 0.12)
    tail = car.get("tailY", yb)
    hood = car.get("hoodZ", f - 0.55)
    outline = [
        (r + 0.06, y0), (f - 0.1, y0), (f, y0 + 0.1), (f + 0.01, nose - 0.05), (f - 0.08, nose),
        (hood, yb - 0.02), (hood - 0.4, yb), (r + 0.35, yb), (r + 0.05, tail - 0.03),
        (r, tail - 0.12), (r - 0.01, y0 + 0.12),
    ]
    body = kit.profile("body", outline, car["W"], paint, bevel=0.05, segments=2)
    return kit.cut(body, arches(car))


def cabin(car, paint):
    """Glass all round over the beltline, pillars at its corners, a roof on top."""
    W, yb, yr = car["W"], car["yb"], car["roofY"]
    zf, zr = car["screenZ"]  # where the windscreen and the rear window meet the beltline
    rf, rr = car["roofZ"]  # the roof's front and rear edges
    lean = car.get("tumblehome", 0.12)
    width = W - 0.08

    def inset(y):
        return lean * max(0.0, (y - yb) / (yr - yb))

    outline = [(zf, yb), (rf, yr - 0.01), (rr, yr - 0.01), (zr, yb)]
    kit.profile("glass", outline, width, "CarGlass", inset=inset, bevel=0.02)
    half_top = width / 2 - lean
    roof = [(rf + 0.04, yr - 0.03), (rf - 0.06, yr + 0.04), (rr + 0.06, yr + 0.04),
            (rr - 0.03, yr - 0.03)]
    kit.profile("roof", roof, 2 * half_top + 0.03, paint, bevel=0.025)
    kit.box("lining", (2 * half_top + 0.02, 0.02, abs(rf - rr) + 0.02), (0, yr - 0.06,
            (rf + rr) / 2), "Lining")
    # Inside, the beltline is door tops and a floor, not paint.
    kit.box("interior", (width - 0.1, 0.01, abs(zf - zr) - 0.2), (0, yb + 0.006, (zf + zr) / 2),
            "Interior")
    for side in (-1, 1):
        x0, x1 = side * (width / 2 - 0.005), side * (half_top + 0.005)
        beam("apillar", (x0, yb, zf), (x1, yr, rf), car.get("aPillar", 0.07), paint)
        c_pillar(car, side, width / 2 + 0.01, half_top + 0.01, paint)
        bz = car.get("bPillarZ")
        if bz is not None:
            beam("bpillar", (x0, yb, bz), (x1, yr, bz - 0.02), 0.08, paint, depth=0.09)


def c_pillar(car, side, bottom_x, top_x, paint):
    """A rear pillar: a panel broad from behind and from the side, from the rear glass's edge
    forward over the side window, its outer face on the glass and leaning with it."""
    yb, yr = car["yb"], car["roofY"] - 0.01
    zr, rr = car["screenZ"][1], car["roofZ"][1]
    t = car.get("cPillar", 0.1) + 0.06
    corners = []
    for y, x, z0, z1 in ((yb, bottom_x, zr, zr + 0.3), (yr, top_x, rr, rr + 0.16)):
        outer, inner = side * x, side * (x - t)
        corners += [(inner, y, z0), (outer, y, z0), (outer, y, z1), (inner, y, z1)]
    kit.hexahedron("cpillar", corners, paint)


def bumpers(car):
    """A van's and a bus's dark bumpers, their faces just behind the plates."""
    L, W, y0 = car["L"], car["W"], car["y0"]
    front, rear = plate_z(car)
    for face, name, towards in ((front - 0.015, "front", 1), (rear + 0.015, "rear", -1)):
        kit.box("bumper_" + name, (W - 0.04, 0.2, 0.2), (0, y0 + 0.08, face - towards * 0.1),
                "CarTrim", bevel=0.05)
    # the grille between the headlamps
    kit.box("grille", (0.7, 0.12, 0.04), (0, car.get("grilleY", car["yb"] - 0.3), L / 2 + 0.005),
            "CarTrim", bevel=0.01)


def painted_bumpers(car, paint, trim=False):
    """Painted bumpers that wrap the body's ends, narrower at the bottom so that the tyres show
    past their corners; with `trim`, each has a dark rubbing strip and lip, and rounder corners."""
    W, y0 = car["W"], car["y0"]
    front, rear = plate_z(car)
    rear_top = max(y0 + 0.24, car["plateY"][1] + 0.07)
    for face, top, towards in ((front - 0.015, y0 + 0.24, 1), (rear + 0.015, rear_top, -1)):
        bottom = y0 - 0.02
        z = face - towards * 0.1
        kit.box("bumper", (W - 0.3, top - bottom, 0.2), (0, (top + bottom) / 2, z), paint,
                bevel=0.05, segments=2 if trim else 1, taper=((W - 0.02) / (W - 0.3), 1))
        if trim:
            kit.box("rub_strip", (W - 0.16, 0.04, 0.2), (0, bottom + 0.07, z + towards * 0.008),
                    "CarTrim")
            kit.box("lip", (W - 0.62, 0.06, 0.16), (0, bottom + 0.01, z + towards * 0.01),
                    "CarTrim")
    kit.box("grille", (0.7, 0.12, 0.04), (0, car["grilleY"], car["L"] / 2 + 0.005), "CarTrim",
            bevel=0.01)


def plate_z(car):
    """Where the plates hang: the rig's places, else a hand's breadth off each end."""
    L = car["L"]
    return car.get("plateZ", (L / 2 + 0.13, -L / 2 - 0.13))


def mirrors(car, paint, bevel=0.0):
    """Door mirrors on the sail at each A-pillar's foot."""
    zf = car["screenZ"][0]
    for side in (-1, 1):
        x = side * (car["W"] / 2 + 0.06)
        kit.box("mirror", (0.14, 0.1, 0.08), (x, car["yb"] + 0.1, zf - 0.12), paint, bevel=bevel)
        kit.box("mirror_arm", (0.1, 0.1, 0.06), (x - side * 0.08, car["yb"] + 0.04, zf - 0.1),
                "CarTrim")


def lenses(car):
    """Lenses where the rig's lamps sit: the lamps light over them, so off they show the lens."""
    L = car["L"]
    for side in (-1, 1):
        hx, hy = car["headlamp"]
        kit.box("headlamp", (0.34, 0.13, 0.04), (side * hx, hy, L / 2 + 0.005), "LensClear")
        sx, sy = car["signal"]
        kit.box("signal_front", (0.15, 0.12, 0.04), (side * sx, sy, L / 2 + 0.01), "LensAmber")
        kit.box("signal_rear", (0.15, 0.12, 0.04), (side * sx, sy, -L / 2 - 0.01), "LensAmber")
        bx, by = car["brake"]
        kit.box("tail", (0.36, 0.15, 0.04), (side * bx, by, -L / 2 - 0.005), "LensTail")
        rx = car["reverseX"]
        # a lens that stays dark at night, unlike the headlamps' (the rig's lamp lights it)
        kit.box("reverse", (0.13, 0.11, 0.04), (side * rx, by, -L / 2 - 0.01),
                car.get("reverseLens", "Rim"))


def lamp_housings(car):
    """Dark housings behind each end's lenses, so that clear and amber lenses show on any
    paint."""
    L = car["L"]
    hx, hy = car["headlamp"]
    bx, by = car["brake"]
    sx, sy = car["signal"]
    rx = car["reverseX"]
    for side in (-1, 1):
        outer = max(hx + 0.17, sx + 0.075) + 0.02
        kit.box("housing", (outer - (hx - 0.19), 0.17, 0.03),
                (side * (outer + hx - 0.19) / 2, hy, L / 2 + 0.001), "CarTrim")
        inner = rx - 0.085
        outer = max(bx + 0.18, sx + 0.075) + 0.02
        kit.box("housing", (outer - inner, 0.19, 0.03), (side * (outer + inner) / 2, by,
                -L / 2 - 0.001), "CarTrim")


def plates(car):
    """The plates' backing, a finger behind where the rig writes the text."""
    for y, z, towards in ((car["plateY"][0], plate_z(car)[0], 1),
                          (car["plateY"][1], plate_z(car)[1], -1)):
        kit.box("plate", (0.56, 0.14, 0.01), (0, y, z - towards * 0.012), "CarTrim")


def livery(car):
    """Blue and yellow blocks along each flank under the beltline, above the arches (between them
    on a low body)."""
    L, W = car["L"], car["W"]
    top = car.get("wheelY", WHEEL_Y) + car.get("arch", ARCH)
    height = min(0.16, car["yb"] - top - 0.02)
    span, centre, y = L - 0.9, 0.0, (car["yb"] + top) / 2 + 0.02
    if height < 0.1:
        height = 0.14
        y = car["yb"] - 0.14
        front, rear = car["wheelZ"][0] - ARCH - 0.05, car["wheelZ"][1] + ARCH + 0.05
        span, centre = front - rear, (front + rear) / 2
    blocks = max(4, round(span / 0.4))
    for side in (-1, 1):
        for i in range(blocks):
            z = centre - span / 2 + span * (i + 0.5) / blocks
            mat = "LiveryBlue" if i % 2 == 0 else "LiveryYellow"
            kit.box("livery", (0.012, height, span / blocks), (side * (W / 2 + 0.002), y, z), mat)


def rear_livery(car):
    """The flanks' blocks carried across the rear bumper, under the plate, and the word over it
    between the tail lamps; the word again across the bonnet, read from in front."""
    L, W = car["L"], car["W"]
    rear = plate_z(car)[1] + 0.015
    top = car["plateY"][1] - 0.075
    height = min(0.12, top - car["y0"] - 0.14)
    blocks = 6
    span = W - 0.24
    for i in range(blocks):
        x = -span / 2 + span * (i + 0.5) / blocks
        mat = "LiveryBlue" if i % 2 == 0 else "LiveryYellow"
        kit.box("livery_rear", (span / blocks, height, 0.01), (x, top - height / 2, rear + 0.002),
                mat)
    # the word between the reversing lamps, over the plate and under the rear face's top edge
    low, high = car["plateY"][1] + 0.075, car.get("tailY", car["yb"]) - 0.13
    height = min(2 * (car["reverseX"] - 0.08) / 3.4, high - low)
    if height > 0.08:
        kit.text("word_rear", "POLİS", height, (0, (low + high) / 2, -L / 2 - 0.012), (1, 0, 0),
                 (0, 1, 0), "LiveryBlue")
    hood = car.get("hoodZ", L / 2 - 0.55)
    kit.text("word_bonnet", "POLİS", 0.17, (0, car["yb"] + 0.006, (car["screenZ"][0] + hood) / 2),
             (-1, 0, 0), (0, 0, -1), "LiveryBlue")


def light_bar(car):
    """The housing and dark lenses; the rig's red and blue lamps light inside them."""
    y, z, k = car["barY"], car["barZ"], car["barScale"]
    kit.box("bar_base", (1.35 * k, 0.05, 0.34), (0, y - 0.085, z), "CarTrim", bevel=0.015)
    # Each lens lies inside the rig's three lamps on its side, so a lamp that lights covers it.
    for side, mat in ((-1, "LensRed"), (1, "LensBlue")):
        kit.box("bar_lens", (0.56 * k, 0.11, 0.27), (side * 0.35 * k, y, z), mat, bevel=0.035,
                segments=2)
    for side in (-1, 1):
        kit.box("bar_foot", (0.06, 0.06, 0.2), (side * 0.55 * k, y - 0.12, z), "CarTrim")


def pickup_bed(car, paint):
    """A pickup's open bed behind the cab: walls on the lower body, a tailgate."""
    L, W, yb = car["L"], car["W"], car["yb"]
    zr = car["screenZ"][1]
    length = zr - (-L / 2)
    wall = 0.32
    for side in (-1, 1):
        kit.box("bed_wall", (0.07, wall, length), (side * (W / 2 - 0.035), yb + wall / 2,
                (zr - L / 2) / 2), paint, bevel=0.02)
    kit.box("tailgate", (W - 0.02, wall, 0.07), (0, yb + wall / 2, -L / 2 + 0.035), paint,
            bevel=0.02)
    kit.box("bed_floor", (W - 0.14, 0.02, length - 0.08), (0, yb + 0.01, (zr - L / 2) / 2),
            "CarTrim")


def with_lamps(car):
    """Where lenses go on a body without a rig: near its corners, under the beltline."""
    W, y0, yb = car["W"], car["y0"], car["yb"]
    out = dict(headlamp=(W / 2 - 0.3, yb - 0.17), signal=(W / 2 - 0.1, yb - 0.3),
               brake=(W / 2 - 0.28, yb - 0.15), reverseX=0.36, grilleY=yb - 0.3,
               plateY=(y0 + 0.1, y0 + 0.32))
    out.update(car)
    return out


def build(car, paint="CarBody", police=True):
    kit.reset()
    lower_body(car, paint)
    cabin(car, paint)
    painted_bumpers(car, paint, trim=police)
    # traffic, many and seen from afar, keeps its mirrors square
    mirrors(car, paint, 0.02 if police else 0.0)
    lenses(car)
    plates(car)
    if car.get("bed"):
        pickup_bed(car, paint)
    if police:
        livery(car)
        rear_livery(car)
        light_bar(car)
        lamp_housings(car)
        interior.build(car)
    for extra in car.get("extras", ()):
        extra(car, paint)
