"""Street furniture for the pavements: a bench, a bus stop with its shelter and sign, a kiosk.
Each stands on the ground at its origin, its front (where people sit or buy) towards +z."""

import os

import kit


def bench():
    kit.reset()
    for i in range(3):
        kit.box("seat_slat", (1.6, 0.04, 0.11), (0, 0.45, 0.14 - i * 0.14), "TreeTrunk",
                bevel=0.01)
    for i in range(2):
        kit.box("back_slat", (1.6, 0.1, 0.035), (0, 0.62 + i * 0.14, -0.2), "TreeTrunk",
                bevel=0.01)
    for x in (-0.7, 0.7):
        kit.box("leg", (0.06, 0.45, 0.44), (x, 0.225, -0.02), "LampPole", bevel=0.01)
        kit.box("back_post", (0.05, 0.45, 0.04), (x, 0.68, -0.22), "LampPole")


def bus_stop():
    kit.reset()
    kit.box("roof", (3.2, 0.08, 1.5), (0, 2.45, 0), "LampPole", bevel=0.02)
    kit.box("back_glass", (3.0, 1.9, 0.03), (0, 1.3, -0.65), "ShowcaseShelter")
    for x in (-1.5, 1.5):
        kit.box("side_glass", (0.03, 1.9, 1.1), (x, 1.3, -0.1), "ShowcaseShelter")
        kit.box("post", (0.08, 2.45, 0.08), (x, 1.225, -0.65), "LampPole")
        kit.box("post_front", (0.08, 2.45, 0.08), (x, 1.225, 0.6), "LampPole")
    kit.box("seat", (2.4, 0.05, 0.35), (0, 0.5, -0.42), "LampPole", bevel=0.01)
    kit.box("advert", (1.1, 1.5, 0.05), (1.0, 1.3, -0.62), "LiveryBlue")
    kit.box("sign_pole", (0.07, 2.9, 0.07), (-1.9, 1.45, 0.55), "LampPole")
    kit.cylinder("sign", 0.28, 0.04, (-1.9, 2.7, 0.55), "BusOrange", axis="z", segments=16)
    kit.box("timetable", (0.35, 0.45, 0.03), (-1.9, 1.6, 0.59), "ShowcaseCream")


def kiosk():
    kit.reset()
    kit.box("booth", (2.0, 2.3, 1.6), (0, 1.15, 0), "ShowcaseCream", bevel=0.04)
    kit.box("window", (1.6, 0.9, 0.03), (0, 1.45, 0.81), "WindowGlass")
    kit.box("counter", (1.8, 0.06, 0.35), (0, 0.95, 0.95), "LampPole", bevel=0.01)
    kit.box("awning", (2.3, 0.06, 0.7), (0, 2.15, 1.05), "BarrierRed")
    kit.box("roof", (2.2, 0.12, 1.8), (0, 2.36, 0), "ShowcaseBrick", bevel=0.03)
    kit.box("sign", (1.6, 0.3, 0.05), (0, 2.0, 0.83), "TaxiYellow")
    for x in (-0.5, 0.0, 0.5):
        kit.box("paper", (0.3, 0.02, 0.22), (x, 0.99, 0.95), "ShirtWhite")


def build_all(out_dir, export):
    for name, make in (("street_bench", bench), ("bus_stop", bus_stop), ("kiosk", kiosk)):
        make()
        export(os.path.join(out_dir, name + ".glb"))
