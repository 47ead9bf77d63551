"""Shapes for the game's models, written in the game's frame (+x right, +y up, +z forward,
metres, the ground at y = 0) and turned into Blender's (+z up) here, so that the glTF exporter
writes the frame the loader reads. Every material is named as in content/materials.json."""

import math

import bmesh
import bpy
import mathutils


def blender(p):
    """The game's (x, y, z) in Blender's frame: glTF's +z forward is Blender's -y, and the
    loader mirrors glTF's x."""
    x, y, z = p
    return (-x, -z, y)


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)


def material(name):
    m = bpy.data.materials.get(name)
    return m if m else bpy.data.materials.new(name)


def _object(name, mesh, mat, smooth_angle):
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(obj)
    obj.data.materials.append(material(mat))
    if smooth_angle:
        for poly in mesh.polygons:
            poly.use_smooth = True
        mesh.use_auto_smooth = True
        mesh.auto_smooth_angle = math.radians(smooth_angle)
    return obj


def _bevel(obj, width, segments=2, angle=40):
    if width <= 0:
        return obj
    mod = obj.modifiers.new("bevel", "BEVEL")
    mod.width = width
    mod.segments = segments
    mod.limit_method = "ANGLE"
    mod.angle_limit = math.radians(angle)
    mod.harden_normals = False
    return obj


def from_bmesh(name, bm, mat, bevel=0.0, segments=2, smooth_angle=35):
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    return _bevel(_object(name, mesh, mat, smooth_angle), bevel, segments)


def box(name, size, pos, mat, bevel=0.0, segments=1, taper=None):
    """A box of full extents `size` centred at `pos`; `taper` (x, z) scales its top face."""
    bm = bmesh.new()
    sx, sy, sz = (s / 2 for s in size)
    tx, tz = taper or (1, 1)
    verts = []
    for y in (-sy, sy):
        kx, kz = (tx, tz) if y > 0 else (1, 1)
        for x, z in ((-sx, -sz), (sx, -sz), (sx, sz), (-sx, sz)):
            verts.append(bm.verts.new(blender((pos[0] + x * kx, pos[1] + y, pos[2] + z * kz))))
    for f in ((0, 1, 2, 3), (4, 7, 6, 5), (0, 4, 5, 1), (1, 5, 6, 2), (2, 6, 7, 3), (3, 7, 4, 0)):
        bm.faces.new([verts[i] for i in f])
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return from_bmesh(name, bm, mat, bevel, segments)


def hexahedron(name, corners, mat, bevel=0.0, segments=1):
    """A six-faced solid from eight corners in the game's frame: the bottom four, then the top
    four above them, each four round in the same turn."""
    bm = bmesh.new()
    verts = [bm.verts.new(blender(c)) for c in corners]
    for f in ((0, 1, 2, 3), (4, 7, 6, 5), (0, 4, 5, 1), (1, 5, 6, 2), (2, 6, 7, 3), (3, 7, 4, 0)):
        bm.faces.new([verts[i] for i in f])
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return from_bmesh(name, bm, mat, bevel, segments)


def profile(name, points, width, mat, x=0.0, bevel=0.0, segments=2, inset=None):
    """A side outline [(z, y), ...] drawn round once, extruded across `width` centred at `x`;
    `inset(y)` narrows each side at height y (a cabin's tumblehome)."""
    bm = bmesh.new()
    half = width / 2
    rings = []
    for side in (-1, 1):
        ring = []
        for z, y in points:
            k = inset(y) if inset else 0.0
            ring.append(bm.verts.new(blender((x + side * (half - k), y, z))))
        rings.append(ring)
    bm.faces.new(rings[0])
    bm.faces.new(list(reversed(rings[1])))
    n = len(points)
    for i in range(n):
        j = (i + 1) % n
        bm.faces.new([rings[0][i], rings[0][j], rings[1][j], rings[1][i]])
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return from_bmesh(name, bm, mat, bevel, segments)


def cylinder(name, radius, depth, pos, mat, axis="x", segments=16, bevel=0.0, radius2=None):
    """A cylinder (a cone when `radius2` differs) along the game's axis `axis`."""
    bm = bmesh.new()
    bmesh.ops.create_cone(bm, cap_ends=True, segments=segments, radius1=radius,
                          radius2=radius if radius2 is None else radius2, depth=depth)
    # Blender's cone stands along its z, which is the game's y.
    rot = {"x": ("Y", 90), "y": ("X", 0), "z": ("X", 90)}[axis]
    if rot[1]:
        bmesh.ops.rotate(bm, verts=bm.verts, cent=(0, 0, 0),
                         matrix=mathutils.Matrix.Rotation(math.radians(rot[1]), 3, rot[0]))
    bmesh.ops.translate(bm, verts=bm.verts, vec=blender(pos))
    return from_bmesh(name, bm, mat, bevel, 1, smooth_angle=50)


def lathe(name, outline, pos, mat, segments=16, smooth_angle=50, caps=True):
    """A solid of revolution round the game's x axis through `pos`: `outline` is [(x, radius)]
    from one side to the other, its ends closed by discs unless `caps` is off (a ring)."""
    bm = bmesh.new()
    rings = []
    for i in range(segments):
        a = 2 * math.pi * i / segments
        ring = [bm.verts.new(_ring_point(pos, x, r, a)) for x, r in outline]
        rings.append(ring)
    n = len(outline)
    for i in range(segments):
        j = (i + 1) % segments
        for k in range(n - 1):
            bm.faces.new([rings[i][k], rings[i][k + 1], rings[j][k + 1], rings[j][k]])
    for k in (0, n - 1) if caps else ():
        if outline[k][1] > 0:
            bm.faces.new([rings[i][k] for i in range(segments)])
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return from_bmesh(name, bm, mat, smooth_angle=smooth_angle)


def _ring_point(pos, x, r, a):
    return blender((pos[0] + x, pos[1] + r * math.cos(a), pos[2] + r * math.sin(a)))


def sphere(name, radius, pos, mat, scale=(1, 1, 1), segments=10, rings=6):
    """An ellipsoid: a ball of `radius` stretched by `scale` along the game's x, y, z."""
    outline = [(-radius * math.cos(math.pi * i / rings), radius * math.sin(math.pi * i / rings))
               for i in range(rings + 1)]
    outline[0] = (outline[0][0], 1e-4)  # the poles, a hair off the axis
    outline[-1] = (outline[-1][0], 1e-4)
    obj = lathe(name, outline, (0, 0, 0), mat, segments=segments, smooth_angle=89)
    k = (scale[0], scale[2], scale[1])  # in Blender's axes
    centre = mathutils.Vector(blender(pos))
    for v in obj.data.vertices:
        v.co = mathutils.Vector([v.co[i] * k[i] for i in range(3)]) + centre
    return obj


def cut(obj, cutters):
    """Takes the cutters' volumes out of `obj` (wheel arches), then deletes them."""
    for c in cutters:
        mod = obj.modifiers.new("cut", "BOOLEAN")
        mod.operation = "DIFFERENCE"
        mod.object = c
        mod.solver = "EXACT"
    bpy.context.view_layer.objects.active = obj
    for mod in list(obj.modifiers):
        if mod.type == "BOOLEAN":
            bpy.ops.object.modifier_apply(modifier=mod.name)
    for c in cutters:
        bpy.data.objects.remove(c, do_unlink=True)
    return obj


def join_by_material():
    """One object per material: the loader keeps a part per material anyway, and the file stays
    small without a node per piece."""
    groups = {}
    for obj in list(bpy.context.scene.objects):
        if obj.type == "MESH":
            groups.setdefault(obj.data.materials[0].name, []).append(obj)
    for name, objs in sorted(groups.items()):
        bpy.ops.object.select_all(action="DESELECT")
        for o in objs:
            o.select_set(True)
        bpy.context.view_layer.objects.active = objs[0]
        bpy.ops.object.convert(target="MESH")  # applies bevels before the meshes merge
        bpy.context.view_layer.objects.active = objs[0]
        bpy.ops.object.join()
        objs[0].name = name


def export(path):
    join_by_material()
    bpy.ops.object.select_all(action="SELECT")
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", use_selection=True, export_apply=True,
        export_yup=True, export_normals=True, export_texcoords=False, export_colors=False,
        export_materials="EXPORT", export_cameras=False, export_lights=False,
        export_animations=False, export_skins=False, export_morph=False)


FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def text(name, body, height, pos, right, up, mat):
    """Flat lettering `height` tall centred at `pos`, its lines along `right` and its letters'
    tops towards `up` (unit vectors in the game's frame); it faces right x up."""
    curve = bpy.data.curves.new(name, "FONT")
    curve.body = body
    curve.font = bpy.data.fonts.load(FONT, check_existing=True)
    curve.resolution_u = 2
    obj = bpy.data.objects.new(name, curve)
    bpy.context.scene.collection.objects.link(obj)
    bpy.ops.object.select_all(action="DESELECT")
    obj.select_set(True)
    bpy.context.view_layer.objects.active = obj
    bpy.ops.object.convert(target="MESH")
    obj = bpy.context.view_layer.objects.active
    vs = obj.data.vertices
    lo = [min(v.co[i] for v in vs) for i in (0, 1)]
    hi = [max(v.co[i] for v in vs) for i in (0, 1)]
    k = height / (hi[1] - lo[1])
    mid = [(lo[i] + hi[i]) / 2 for i in (0, 1)]
    for v in vs:
        u, w = (v.co[0] - mid[0]) * k, (v.co[1] - mid[1]) * k
        v.co = blender(tuple(pos[i] + u * right[i] + w * up[i] for i in range(3)))
    obj.data.materials.clear()
    obj.data.materials.append(material(mat))
    _face(obj, mathutils.Vector(blender(right)).cross(mathutils.Vector(blender(up))))
    return obj


def _face(obj, normal):
    """Turns every face of a flat mesh towards `normal`."""
    bm = bmesh.new()
    bm.from_mesh(obj.data)
    bm.normal_update()
    bmesh.ops.reverse_faces(bm, faces=[f for f in bm.faces if f.normal.dot(normal) < 0])
    bm.to_mesh(obj.data)
    bm.free()
