"""People: the officer's four looks and the pedestrians' clothes, on one figure standing on the
ground, facing +z, 1.8 m tall, with a face (eyes, brows, nose, mouth), hands and shoes."""

import os

import cars
import kit

# Per pedestrian: skin, top, legs, shoes, hair, and what sets the look apart.
PEDESTRIANS = {
    1: dict(skin="Skin1", top="ShirtRed", legs="Trousers", shoes="Boots", hair="Hair"),
    2: dict(skin="Skin2", top="ShirtGreen", legs="Jeans", shoes="ShoeWhite", hair="Hair",
            long_hair=True),
    3: dict(skin="Skin3", top="ShirtWhite", legs="Trousers", shoes="Boots", hair="Hair",
            coat="CoatBrown"),
    4: dict(skin="Skin1", top="ShirtBlue", legs="Jeans", shoes="ShoeWhite", hair="HairBlond"),
    5: dict(skin="Skin2", top="ShirtYellow", legs="Trousers", shoes="Boots", hair="Hair",
            skirt=True, long_hair=True),
    6: dict(skin="Skin3", top="Trousers", legs="Jeans", shoes="ShoeWhite", hair="Hair",
            cap="ShirtRed"),
}

# Per officer look: uniform, skin, and a high-visibility vest.
OFFICERS = {
    1: dict(skin="Skin1", top="UniformNavy", legs="UniformNavy", vest=False),
    2: dict(skin="Skin2", top="UniformBlue", legs="UniformNavy", vest=False),
    3: dict(skin="Skin3", top="UniformBlack", legs="UniformBlack", vest=True),
    4: dict(skin="Skin2", top="UniformNavy", legs="UniformNavy", vest=True),
}


def head(skin, hair, long_hair=False):
    kit.cylinder("neck", 0.055, 0.12, (0, 1.55, 0), skin, axis="y", segments=8)
    kit.sphere("head", 0.12, (0, 1.7, 0), skin, scale=(0.88, 1.08, 1.0), segments=10, rings=7)
    for x in (-0.045, 0.045):
        kit.box("eye", (0.028, 0.022, 0.012), (x, 1.72, 0.109), "Eye")
        kit.box("brow", (0.04, 0.01, 0.01), (x, 1.745, 0.108), "Hair")
        kit.sphere("ear", 0.025, (x * 2.55, 1.7, 0), skin, scale=(0.5, 1, 0.8), segments=5, rings=3)
    kit.box("nose", (0.028, 0.045, 0.03), (0, 1.69, 0.12), skin, taper=(0.6, 0.5))
    kit.box("mouth", (0.05, 0.012, 0.01), (0, 1.645, 0.108), "Lips")
    if hair:
        kit.sphere("hair", 0.127, (0, 1.755, -0.012), hair, scale=(0.92, 0.62, 1.02), segments=10,
                   rings=5)
        if long_hair:
            kit.box("hair_back", (0.22, 0.24, 0.06), (0, 1.62, -0.09), hair, bevel=0.03)


def body(top, legs, shoes, skin, coat=None, skirt=False):
    for side in (-1, 1):
        x = side * 0.1
        kit.box("leg", (0.15, 0.86, 0.16), (x, 0.52, 0), legs, bevel=0.05, taper=(1.1, 1.1))
        kit.box("shoe", (0.13, 0.09, 0.27), (x, 0.045, 0.04), shoes, bevel=0.035)
        cars.beam("upper_arm", (side * 0.27, 1.44, 0), (side * 0.3, 1.15, 0.0), 0.11,
                  coat or top, bevel=0.035)
        cars.beam("forearm", (side * 0.3, 1.17, 0.0), (side * 0.32, 0.9, 0.04), 0.095,
                  coat or top, bevel=0.03)
        kit.sphere("hand", 0.05, (side * 0.325, 0.84, 0.045), skin, scale=(0.75, 1.25, 0.95),
                   segments=6, rings=4)
    kit.box("torso", (0.44, 0.6, 0.24), (0, 1.22, 0), top, bevel=0.07, segments=2,
            taper=(1.08, 1.0))
    kit.box("hips", (0.4, 0.14, 0.23), (0, 0.95, 0), legs, bevel=0.05)
    if coat:
        kit.box("coat", (0.47, 0.9, 0.27), (0, 1.1, 0), coat, bevel=0.06, segments=2,
                taper=(1.0, 0.95))
    if skirt:
        kit.box("skirt", (0.44, 0.36, 0.3), (0, 0.8, 0), top, bevel=0.05, taper=(0.85, 0.8))


def pedestrian(look):
    kit.reset()
    body(look["top"], look["legs"], look["shoes"], look["skin"], look.get("coat"),
         look.get("skirt", False))
    head(look["skin"], look["hair"], look.get("long_hair", False))
    if look.get("cap"):
        kit.cylinder("cap", 0.128, 0.08, (0, 1.8, -0.005), look["cap"], axis="y", segments=12)
        kit.box("peak", (0.2, 0.02, 0.12), (0, 1.77, 0.14), look["cap"], bevel=0.008)


def officer(look):
    kit.reset()
    body(look["top"], look["legs"], "Boots", look["skin"])
    head(look["skin"], "Hair")
    kit.box("belt", (0.45, 0.07, 0.26), (0, 0.97, 0), "Boots", bevel=0.02)
    kit.box("holster", (0.07, 0.16, 0.1), (0.25, 0.92, 0.02), "Boots", bevel=0.02)
    kit.box("badge", (0.07, 0.08, 0.02), (0.11, 1.36, 0.125), "Badge", bevel=0.005)
    kit.box("radio", (0.06, 0.1, 0.04), (-0.13, 1.4, 0.13), "Boots")
    if look["vest"]:
        kit.box("vest", (0.47, 0.48, 0.27), (0, 1.25, 0), "VestYellow", bevel=0.06, segments=2)
        for y in (1.12, 1.3):
            kit.box("vest_band", (0.48, 0.035, 0.275), (0, y, 0), "Chrome")
    kit.cylinder("cap", 0.135, 0.09, (0, 1.82, -0.005), look["top"], axis="y", segments=14)
    kit.cylinder("cap_band", 0.132, 0.035, (0, 1.785, -0.005), "Boots", axis="y", segments=14)
    kit.box("peak", (0.22, 0.02, 0.12), (0, 1.775, 0.15), "Boots", bevel=0.008)
    kit.box("cap_badge", (0.04, 0.04, 0.01), (0, 1.83, 0.135), "Badge")


def build_all(out_dir, export):
    for n, look in OFFICERS.items():
        officer(look)
        export(os.path.join(out_dir, "officer_%d.glb" % n))
    for n, look in PEDESTRIANS.items():
        pedestrian(look)
        export(os.path.join(out_dir, "pedestrian_%d.glb" % n))
