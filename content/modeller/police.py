"""The six police cars. Their rig (wheels, lamps, plates, light bar) is read from the police car
prefabs, so that each body's lenses, plates and bar housing sit where the rig's lamps light."""

import json
import os

import cars

# Per body: its type's outline and cabin. Lengths, widths, sills and beltlines are the rig's; each
# windscreen's top lies over half a metre ahead of the rig's driving-seat camera, so that the
# rear-view mirror hanging there is in sight.
BODIES = {
    1: dict(kind="saloon", L=4.6, W=1.85, y0=0.28, yb=0.90, screenZ=(1.15, -1.45),
            roofZ=(0.6, -0.85), bPillarZ=-0.2),
    2: dict(kind="hatchback", L=4.0, W=1.75, y0=0.26, yb=0.88, screenZ=(0.95, -1.85),
            roofZ=(0.4, -1.55), tailY=1.0, bPillarZ=-0.35, cPillar=0.16),
    3: dict(kind="suv", L=4.8, W=1.98, y0=0.40, yb=1.18, screenZ=(1.25, -2.28),
            roofZ=(0.8, -2.15), tailY=1.2, noseY=1.1, hoodZ=1.6, bPillarZ=-0.25, cPillar=0.14,
            tumblehome=0.08),
    4: dict(kind="coupe", L=4.5, W=1.9, y0=0.22, yb=0.72, screenZ=(1.1, -1.7),
            roofZ=(0.3, -0.7), noseY=0.6, tumblehome=0.14, cPillar=0.14),
    5: dict(kind="pickup", L=5.1, W=2.0, y0=0.36, yb=1.21, screenZ=(1.25, -1.1),
            roofZ=(0.9, -1.0), noseY=1.12, hoodZ=1.7, bPillarZ=0.0, bed=True, tumblehome=0.08),
    6: dict(kind="estate", L=4.9, W=1.95, y0=0.30, yb=0.96, screenZ=(1.25, -2.38),
            roofZ=(0.55, -2.25), tailY=1.0, bPillarZ=-0.3, cPillar=0.12),
}


def _load(root, name):
    with open(os.path.join(root, "prefabs", name), encoding="utf-8") as f:
        return json.load(f)


def _positions(obj, path=""):
    """Every object's local position in the prefab, by path."""
    out = {}
    for child in obj.get("children", []):
        p = (path + "/" if path else "") + child["name"]
        out[p] = child.get("position", [0, 0, 0])
        out.update(_positions(child, p))
    return out


def rigs(content):
    base = _load(content, "police_car.json")
    positions = _positions(base)
    lift = -positions["Model"][1]  # the rig's frame to the model's (ground at 0)
    cars_prefab = _load(content, "police_cars.json")
    out = {}
    for inst in cars_prefab["children"][0]["children"]:
        n = int(inst["name"][-1])
        pos = dict(positions)
        for path, change in inst.get("overrides", {}).items():
            if "position" in change:
                pos[path] = change["position"]
        scale = inst.get("overrides", {}).get("Lights/isiklar", {}).get("scale", [1, 1, 1])[0]

        def at(path):
            x, y, z = pos[path]
            return x, y + lift, z

        bar = at("Lights/isiklar")
        out[n] = dict(
            wheelZ=(at("Wheels/FL")[2], at("Wheels/RL")[2]),
            # the rig lights no headlamps of its own: they mirror the tail lamps
            headlamp=(abs(at("Lights/SolFren")[0]), at("Lights/SolFren")[1]),
            signal=(abs(at("Lights/SinyalSol/On")[0]), at("Lights/SinyalSol/On")[1]),
            brake=(abs(at("Lights/SolFren")[0]), at("Lights/SolFren")[1]),
            reverseX=abs(at("Lights/ReverseSol")[0]),
            grilleY=at("Lights/Lamba2")[1],
            plateY=(at("Plates/PlakaOn")[1], at("Plates/PlakaArka")[1]),
            plateZ=(at("Plates/PlakaOn")[2], at("Plates/PlakaArka")[2]),
            barY=bar[1], barZ=bar[2], barScale=scale,
            torpido=at("Interior/Torpido"), eye=at("Cameras/Camera2"),
        )
    return out


def build_all(content, out_dir, export):
    for n, rig in sorted(rigs(content).items()):
        car = dict(BODIES[n])
        car.update(rig)
        car["roofY"] = car["barY"] - 0.13
        car["aPillar"] = 0.055
        car["reverseLens"] = "Lining"  # a material the body has already
        cars.build(car)
        export(os.path.join(out_dir, "police_car_%d.glb" % n))
