#!/usr/bin/env python3
"""Writes level 4's authoring data, level4.json and scenes.json, next to this file.

The data are long and regular (a caption for every frame of every run, one hit area a spot),
so they are written from the tables here: edit this file and run it again, never the JSON.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
VIEW_W, VIEW_H, PIC_H = 1147, 659, 545

symbols = []


def sym(name, **fields):
    s = {"name": name}
    s.update(fields)
    symbols.append(s)
    return name


def child(name, symbol, x=0, y=0, frames=None, **extra):
    c = {}
    if name:
        c["name"] = name
    c["symbol"] = symbol
    if frames is not None:
        c["frames"] = frames
    c["x"] = round(x, 2)
    c["y"] = round(y, 2)
    c.update(extra)
    return c


def caps(n, *runs):
    """Per-frame captions: runs of (first, last, text) over frames 1..n."""
    out = [""] * n
    for first, last, text in runs:
        for f in range(first, last + 1):
            out[f - 1] = text
    for i in range(1, n):
        if not out[i]:
            out[i] = out[i - 1]
    return out


COL = {
    "band": "#3a2a4a", "bandLine": "#d8c8ff",
    "target": "#a03a3a", "targetLine": "#ffb0b0",
    "pickup": "#3a8a3a", "pickupLine": "#b0ffb0",
    "step": "#8a6a1a", "stepLine": "#ffe0a0",
    "plain": "#4a4a5a", "plainLine": "#c0c0d0",
}


def kid_symbol(name, kind, caption, w, h, cap, frames=1, captions=None, cls=None):
    fill, line = COL[kind], COL[kind + "Line"]
    s = {"shape": {"kind": "round", "box": [0, 0, round(w, 2), round(h, 2)], "fill": fill, "line": line,
                   "lineWidth": max(1, round(cap / 10, 1)), "caption": caption, "captionSize": cap}}
    if kind in ("target", "pickup", "step"):
        s["hand"] = True
    if frames > 1:
        s["frames"] = frames
        s["captions"] = captions
    if cls:
        s["class"] = cls
    return sym(name, **s)


class Cell:
    """A clip's drawing area in its own units: a caption band on top, its children in a row below."""

    def __init__(self, ox, oy, w, h, cap):
        self.ox, self.oy, self.w, self.h, self.cap = ox, oy, w, h, cap

    def band(self):
        return [self.ox, self.oy, self.w, round(self.h * 0.22, 2)]

    def row(self, n, i, row=0, rows=1):
        """Box of child i of n in the row `row` of `rows` below the band."""
        gap = self.w * 0.03
        kw = min((self.w - gap * (n + 1)) / n, self.w * (0.46 if n > 1 else 0.9))
        top = self.oy + self.h * 0.27
        avail = self.h * 0.7
        kh = min(avail / rows - gap * 0.5, self.h * 0.32)
        total = n * kw + (n - 1) * gap
        x = self.ox + (self.w - total) / 2 + i * (kw + gap)
        y = top + row * (avail / rows) + (avail / rows - kh) / 2
        return x, y, kw, kh


VIEW_CELL = Cell(40, 70, 1067, 470, 30)


def state_clip(name, cls, frames, cell, captions, kids, plays=False):
    """A scene clip: its band shows the frame's caption; kids = (inst, kind, caption, span[, row, rows])."""
    children = []
    rows = max([k[5] for k in kids if len(k) > 5] + [1])
    per_row = {}
    for k in kids:
        r = k[4] if len(k) > 4 else 0
        per_row.setdefault(r, []).append(k)
    for r, ks in per_row.items():
        for i, k in enumerate(ks):
            inst, kind, caption, span = k[0], k[1], k[2], k[3]
            x, y, w, h = cell.row(len(ks), i, r, rows)
            sname = kid_symbol("l4K_%s_%s" % (name, inst), kind, caption, w, h, round(cell.cap * 0.8, 1))
            children.append(child(inst, sname, x, y, frames=span))
    s = {"frames": frames, "shape": {"kind": "round", "box": [round(v, 2) for v in cell.band()],
                                     "fill": COL["band"], "line": COL["bandLine"],
                                     "lineWidth": max(1, round(cell.cap / 12, 1)), "caption": captions[0],
                                     "captionSize": cell.cap}}
    if cls:
        s["class"] = cls
    if frames > 1:
        s["captions"] = captions
    if plays:
        s["plays"] = True
    if children:
        s["children"] = children
    return sym(name, **s)


def backdrop(name, cell, fill):
    return sym(name, shape={"kind": "rect", "box": [cell.ox, cell.oy, cell.w, cell.h], "fill": fill,
                            "line": "#808080", "lineWidth": max(1, round(cell.cap / 15, 1))})


def heading(name, text, w=780):
    return sym(name, shape={"kind": "none", "box": [0, 0, w, 40], "fill": "#000000", "caption": text,
                            "captionSize": 22})


# ---------------------------------------------------------------- zoom spots


def zoom_xy(hx, hy, f, vx=0, vy=0):
    return hx + (vx - VIEW_W / 2) / f, hy + (vy - VIEW_H / 2) / f


def hit_symbol(scene, n, f, caption):
    w, h = 1067 / f, 470 / f
    x0, y0 = -533.5 / f, -259.5 / f
    # The band covers the spot's own stage band, which is only legible zoomed in.
    band_h = max(16.0, 104.0 / f)
    cap_name = sym("l4HitCap_%s_%d" % (scene, n),
                   shape={"kind": "rect", "box": [round(x0, 2), round(y0, 2), round(w, 2), round(band_h, 2)],
                          "fill": "#000000", "alpha": 0.9, "caption": caption, "captionSize": min(14, band_h - 3),
                          "captionColor": "#fff080"})
    return sym("l4Hit_%s_%d" % (scene, n),
               shape={"kind": "rect", "box": [round(x0, 2), round(y0, 2), round(w, 2), round(h, 2)],
                      "fill": "#e0d040", "alpha": 0.06, "line": "#fff080", "lineWidth": 1.2},
               hand=True, children=[child("caption", cap_name)])


level_children = []
pictures = {}


def zoom_scene(scene, frame, hits):
    """hits: n -> (hx, hy, f, caption, [(inst, symbol, cell-in-view)...], backdrop colour)."""
    pic_children = []
    for n, (hx, hy, f, caption, clips, fill) in sorted(hits.items()):
        x, y = zoom_xy(hx, hy, f)
        pic_children.append(child(None, backdrop("l4Spot_%s_%d" % (scene, n), VIEW_CELL, fill), x, y,
                                  scale=round(1 / f, 6)))
        for inst, symbol in clips:
            pic_children.append(child(inst, symbol, x, y, scale=round(1 / f, 6)))
        level_children.append(child("hit%d" % n, hit_symbol(scene, n, f, caption), hx, hy, frames=frame))
    return pic_children


def half(i, of=2):
    """The i-th of `of` cells side by side in the view."""
    w = (1067 - 20 * (of - 1)) / of
    return Cell(40 + i * (w + 20), 70, w, 470, 26)


def run_clip(name, cls, frames, cell, idle, run, done, kids, run_frames=None, extra=()):
    c = caps(frames, (1, 1, idle), (2, frames - 1, run), (frames, frames, done), *extra)
    return state_clip(name, cls, frames, cell, c, kids)


# ---------------------------------------------------------------- items

ITEMS = {
    1: "jewel box", 2: "purse", 3: "ticket book", 4: "music box", 5: "letter", 6: "lunch box",
    7: "old photo", 8: "stamp card", 9: "crank", 10: "exit key", 11: "screwdriver", 12: "lever handle",
    13: "small key", 14: "oil can", 15: "spanner", 16: "matches", 17: "fuse", 18: "gear", 19: "battery",
    20: "plug", 21: "red bulb", 22: "green bulb", 23: "blue bulb", 24: "yellow bulb", 25: "dial wheel A",
    26: "dial wheel B", 27: "coin", 28: "teddy bear", 29: "tokens", 30: "lens", 31: "knife", 32: "magnet",
    33: "rope", 34: "ball", 35: "feather", 36: "bucket",
}


def item(n):
    return "%d %s" % (n, ITEMS[n])


def take(n):
    return "take: " + item(n)


def use(n, what):
    return "use %d: %s" % (n, what)


STATE_CAPTIONS = {
    1: ["1: jewel box", "1: jewel box, open"],
    2: ["2: purse, sewn up", "2: purse, cut", "2: purse, cut", "2: purse, cut", "2: purse, open"],
    3: ["3: ticket book", "3: book, open", "3: book, taking", "3: book, taking", "3: book, emptied"],
    4: ["4: music box", "4: music box, open"],
    5: ["5: letter", "5: letter: 2 3 4"],
    6: ["6: lunch box", "6: box unlocking", "6: box unlocking", "6: lunch box, open"],
    7: ["7: old photo"] * 6,
    8: ["8: card, %d of 7" % k for k in range(8)],
    29: ["29: tokens x3", "29: tokens x2", "29: tokens x1", "29: tokens, none"],
}


STRIP_FILL = "#141414"


def strip():
    slot = sym("l4Slot", shape={"kind": "rect", "box": [0, 0, 140, 100], "fill": "#2a2a2a", "line": "#777777",
                                "lineWidth": 2})
    kids = [child("pos%d" % k, slot, 185 + 160 * (k - 1), 7) for k in range(1, 31)]
    for n in range(1, 37):
        captions = STATE_CAPTIONS.get(n)
        frames = len(captions) if captions else 1
        state = {"shape": {"kind": "round", "box": [4, 4, 132, 92], "fill": "#6a5a2a" if n <= 7 else "#3a5a6a",
                           "line": "#ffe080" if n <= 7 else "#a0e0ff", "lineWidth": 2,
                           "caption": captions[0] if captions else "%d: %s" % (n, ITEMS[n]), "captionSize": 14}}
        if n == 1:
            state["shape"]["box"] = [4, 4, 132, 50]
        if frames > 1:
            state["frames"] = frames
            state["captions"] = captions
        skids = []
        if n == 1:
            for i, d in enumerate(("d1", "d2")):
                dial = sym("l4State1_%s" % d, frames=2, captions=["dial %d: -" % (i + 1), "dial %d: in" % (i + 1)],
                           shape={"kind": "round", "box": [0, 0, 60, 34], "fill": "#4a3a20", "line": "#ffe080",
                                  "lineWidth": 1, "caption": "dial %d: -" % (i + 1), "captionSize": 12})
                skids.append(child(d, dial, 8 + 64 * i, 60))
        if n == 2:
            state["class"] = "yrrdfuttgyiyghkhk_1411"
            state["shape"]["box"] = [4, 4, 132, 50]
            for i, t in enumerate((5, 35)):
                pic = sym("l4State2_thing%d" % t,
                          shape={"kind": "round", "box": [0, 0, 60, 34], "fill": "#3a6a3a", "line": "#b0ffb0",
                                 "lineWidth": 1, "caption": "%d %s" % (t, ITEMS[t]), "captionSize": 11})
                skids.append(child("thing%d" % t, pic, 8 + 64 * i, 60, frames=5))
        if skids:
            state["children"] = skids
        st = sym("l4State%d" % n, **state)
        obj = sym("l4Stobj%d" % n, hand=True, children=[child("obj%d" % n, st)])
        kids.append(child("stobj%d" % n, obj, -400, 7))
    return sym("l4Strip", shape={"kind": "rect", "box": [0, 0, 1147, 114], "fill": STRIP_FILL},
               clip=[175, 0, 800, 114], children=kids)


# ---------------------------------------------------------------- panels

PANEL_CELL = Cell(-380, -190, 760, 380, 22)


def panel(n, title, content, panel_class=None, panel_kids=()):
    # Centred on the panel, as the close button leaves room for at either side.
    t = sym("l4PanelTitle%d" % n, shape={"kind": "none", "box": [-280, -240, 560, 40], "fill": "#30304a",
                                          "caption": title, "captionSize": 20})
    close = "l4Close"
    kids = [child(None, t), child("objj", content)] + list(panel_kids) + [child("close%d" % n, close, 300, -240)]
    s = {"shape": {"kind": "round", "box": [-420, -250, 840, 470], "fill": "#30304a", "line": "#c0c0ff",
                   "lineWidth": 3}, "children": kids}
    if panel_class:
        s["class"] = panel_class
    return sym("l4Panel%d" % n, **s)


def panels():
    sym("l4Close", shape={"kind": "round", "box": [0, 0, 110, 44], "fill": "#7a2a2a", "line": "#ffffff",
                          "lineWidth": 2}, hand=True, children=[child("cross", "GlyphCross", 41, 8)])
    out = []
    # Panel 1: the jewel box. Its dial sockets mirror those of item 1's icon.
    dials = []
    for i, d in enumerate(("d1", "d2")):
        wheel = 25 + i
        dials.append(sym("l4Panel1_%s" % d, frames=2,
                         captions=["socket %d: empty" % (i + 1), "socket %d: %s in" % (i + 1, ITEMS[wheel])],
                         shape={"kind": "round", "box": [0, 0, 220, 90], "fill": "#4a3a20", "line": "#ffe080",
                                "lineWidth": 2, "caption": "socket %d: empty" % (i + 1), "captionSize": 18}))
    c1 = state_clip("l4Panel1Content", "awr4xh_1513", 2, PANEL_CELL,
                    ["the jewel box: two dial sockets are empty", "the jewel box: open"],
                    [("hitstobj1", "target", "use 25 or 26: fit a dial wheel", 1, 0, 2),
                     ("thing3", "pickup", take(3), 2, 1, 2)])
    sc = next(s for s in symbols if s["name"] == c1)
    sc["children"] = [child("d1", dials[0], -340, -100), child("d2", dials[1], -100, -100)] + sc["children"]
    # the drop target to the right of the two sockets, the ticket book below them
    for ch in sc["children"]:
        place = {"hitstobj1": (140, -100, 240), "thing3": (-130, 40, 260)}.get(ch["name"])
        if not place:
            continue
        ch["x"], ch["y"] = place[0], place[1]
        kid = next(k for k in symbols if k["name"] == ch["symbol"])
        kid["shape"]["box"] = [0, 0, place[2], 90]
        kid["shape"]["captionSize"] = 18
    out.append(child("panel1", panel(1, "item 1: jewel box, close up", c1), -1037, 310))

    c2 = state_clip("l4Panel2Content", "awr4xh_1517", 24, PANEL_CELL,
                    caps(24, (1, 1, "the purse: sewn shut (cut it open)"), (2, 23, "cutting the purse open…"),
                         (24, 24, "the purse: open")),
                    [("thing5", "pickup", take(5), 24), ("thing35", "pickup", take(35), 24)])
    t3 = kid_symbol("l4Panel2_hitstobj3", "target", use(31, "cut the seam"), 260, 80, 18)
    out.append(child("panel2", panel(2, "item 2: purse, close up", c2, "dhygftujyhukcopy_1516",
                                     [child("hitstobj3", t3, -130, 100)]), -1037, 310))

    c3 = state_clip("l4Panel3Content", "fvbgfcopy_1400", 5, PANEL_CELL,
                    ["the ticket book: shut", "the ticket book: a slot wants the full stamp card",
                     "the ticket book takes the card…", "the ticket book takes the card…",
                     "the ticket book: a key was inside"],
                    [("zs1", "step", "tap: open the book", 1), ("hitstobj4", "target", use(8, "7 stamps needed"), 2),
                     ("thing10", "pickup", take(10), 5)])
    out.append(child("panel3", panel(3, "item 3: ticket book, close up", c3), -1037, 310))

    keys = sym("l4Panel4Key", frames=2, captions=["key", "key ▼"], hand=True,
               shape={"kind": "round", "box": [0, 0, 150, 110], "fill": "#d0d0d0", "line": "#202020",
                      "lineWidth": 2, "caption": "key", "captionSize": 22, "captionColor": "#202020"})
    c4 = state_clip("l4Panel4Content", "SDFHFD_1523", 2, PANEL_CELL,
                    ["the music box: locked, three keys 1 2 3", "the music box: open"],
                    [("thing11", "pickup", take(11), 2)])
    sc = next(s for s in symbols if s["name"] == c4)
    knum = []
    for k in (1, 2, 3):
        ksym = sym("l4Panel4Key%d" % k, frames=2, captions=["key %d" % k, "key %d ▼" % k], hand=True,
                   shape={"kind": "round", "box": [0, 0, 150, 110], "fill": "#d0d0d0", "line": "#202020",
                          "lineWidth": 2, "caption": "key %d" % k, "captionSize": 22, "captionColor": "#202020"})
        knum.append(child("s%d" % k, ksym, -280 + 190 * (k - 1), -60, frames=1))
    symbols.remove(next(s for s in symbols if s["name"] == keys))
    sc["children"] = knum + sc["children"]
    out.append(child("panel4", panel(4, "item 4: music box, close up", c4), -1037, 310))

    c5 = state_clip("l4Panel5Content", "fvcopy_1521", 2, PANEL_CELL,
                    ["the letter: folded", "the letter: 'the cups open at 2 3 4'"],
                    [("zs1", "step", "tap: unfold the letter", 1)])
    out.append(child("panel5", panel(5, "item 5: letter, close up", c5), -1037, 310))

    c6 = state_clip("l4Panel6Content", "frgf_1526", 4, PANEL_CELL,
                    ["the lunch box: locked", "the lunch box unlocks…", "the lunch box unlocks…",
                     "the lunch box: open"],
                    [("thing9", "pickup", take(9), 4)])
    t5 = kid_symbol("l4Panel6_hitstobj5", "target", use(13, "unlock the box"), 260, 80, 18)
    out.append(child("panel6", panel(6, "item 6: lunch box, close up", c6, "tujygikuuhko_1525",
                                     [child("hitstobj5", t5, -130, 100)]), -1037, 310))

    c7 = state_clip("l4Panel7Content", "cdf_1530", 6, PANEL_CELL,
                    ["the old photo", "the photo turns…", "the photo: a frame to fill", "the photo: filled",
                     "the photo turns…", "the photo: a ball behind it"],
                    [("hitstobj6", "target", "use: fill the frame", 3), ("thing34", "pickup", take(34), 6)])
    sc = next(s for s in symbols if s["name"] == c7)
    step7 = kid_symbol("l4K_l4Panel7Content_zs1", "step", "tap: turn the photo", 220, 90, 18)
    sc["children"] = [child("zs1", step7, -340, -40, frames=1), child("zs1", step7, -340, -40, frames=4)] + \
        sc["children"]
    out.append(child("panel7", panel(7, "item 7: old photo, close up", c7), -1037, 310))
    return out


# ---------------------------------------------------------------- scenes


def view_kid(name, kind, caption, box, cap=26):
    """A child drawn in view units where it stands in its spot (a pickup lying in the picture)."""
    fill, line = COL[kind], COL[kind + "Line"]
    return sym(name, shape={"kind": "round", "box": box, "fill": fill, "line": line, "lineWidth": 3,
                            "caption": caption, "captionSize": cap}, hand=True)


def scenery(name, text, extra=()):
    return state_clip(name, None, 1, VIEW_CELL, [text], list(extra))


def card(name):
    return sym(name, frames=8, captions=["the card: %d stamps" % k for k in range(8)],
               shape={"kind": "round", "box": [0, 0, 300, 90], "fill": "#e0e0c0", "line": "#404020", "lineWidth": 2,
                      "caption": "the card: 0 stamps", "captionSize": 22, "captionColor": "#202010"})


def station(place, cls, cell, gives=0):
    n = place - 16
    kids = [("hitstobj%d" % place, "target", use(8, "stamp the card"), 1)]
    if gives:
        kids.append(("thing%d" % gives, "pickup", take(gives), 23))
    name = state_clip("l4Place%d" % place, cls, 23, cell,
                      caps(23, (1, 1, "stamp station %d: insert the card (8)" % n), (2, 22, "stamping the card…"),
                           (23, 23, "stamp station %d: done" % n + (", it left %s" % item(gives) if gives else ""))),
                      kids)
    s = next(s for s in symbols if s["name"] == name)
    x, y, w, h = cell.row(1, 0)
    kn = card("l4Card_%d" % place)
    next(c for c in symbols if c["name"] == kn)["shape"]["box"] = [0, 0, round(w, 2), round(h, 2)]
    next(c for c in symbols if c["name"] == kn)["shape"]["captionSize"] = round(cell.cap * 0.8, 1)
    s["children"].append(child("kn", kn, x, y, frames=[2, 22]))
    return name


def socket(place, cls, cell, letter, gives):
    return state_clip("l4Place%d" % place, cls, 35, cell,
                      caps(35, (1, 1, "socket %s: empty, plug it in (20)" % letter), (2, 34, "the plug sparks…"),
                           (35, 35, "socket %s: lit, it left %s" % (letter, item(gives)))),
                      [("hitstobj%d" % place, "target", use(20, "plug it in"), 1),
                       ("thing%d" % gives, "pickup", take(gives), 35)])


def bg1():
    ride_cell = Cell(0, 0, 620, 300, 22)
    ride = state_clip("l4Ride", "ghcdf_1543", 65, ride_cell,
                      caps(65, (1, 1, "the coaster: waiting at the platform"), (2, 33, "riding to the midway…"),
                           (34, 64, "the coaster comes back…"), (65, 65, "the coaster: back")),
                      [("zs1", "step", "tap: ride to the midway", 1)])
    kids = [child(None, heading("l4Head_bg1", "bg1 - the coaster platform"), 170, 0),
            child("ride", ride, 60, 90)]
    kids += zoom_scene("bg1", 2, {
        1: (900, 330, 10, "look: bench",
            [(None, scenery("l4Bench", "under the bench")),
             ("thing36", view_kid("l4Pick36", "pickup", take(36), [420, 300, 320, 120]))], "#2a3a2a")})
    return sym("l4Bg1Picture", **{"class": "gbhngvf_1537",
                                  "shape": {"kind": "rect", "box": [0, 0, 1147, PIC_H], "fill": "#1e2a1a"},
                                  "children": kids})


def bg2():
    c = VIEW_CELL
    pla = state_clip("l4Cabinet", "vgbv_1581", 3, c,
                     ["the cabinet: shut tight", "the cabinet: slide the three pieces into the holes",
                      "the cabinet: solved, a handle lies inside"], [])
    s = next(s for s in symbols if s["name"] == pla)
    holder = sym("l4Holder12", **{"class": "ftiygoklijul_1594", "children": [
        child("thing12", kid_symbol("l4Pick12", "pickup", take(12), 320, 120, 26), 0, 0)]})
    s["children"] = [child("spp3", drag_board(), 0, 0, frames=2), child("holder12", holder, 413, 300, frames=3)]

    lever = sym("l4Lever", **{"class": "l4Lever", "frames": 3,
                              "captions": ["lever: up", "lever: moving", "lever: down, the cabinet opened"],
                              "shape": {"kind": "round", "box": [0, 0, 420, 90], "fill": "#5a5a3a",
                                        "line": "#ffffa0", "lineWidth": 2, "caption": "lever: up",
                                        "captionSize": 24}})
    place8 = state_clip("l4Place8", "sxd_1538", 2, c, ["the lever: rusted stiff (14)", "the lever: oiled"],
                        [("hitstobj8", "target", use(14, "oil the lever"), 1), ("zs1", "step", "tap: pull the lever", 2)])
    next(s for s in symbols if s["name"] == place8)["children"].append(child("strrr", lever, 600, 420, frames=2))

    hits = {
        1: (890, 90, 10, "look: crate", [(None, scenery("l4Crate", "a crate")),
                                         ("thing13", view_kid("l4Pick13", "pickup", take(13), [420, 300, 320, 120]))],
            "#2a2a3a"),
        2: (190, 142, 3, "look: cabinet", [("pla", pla)], "#302a3a"),
        3: (480, 240, 6, "look: water trough", [("place7", state_clip(
            "l4Place7", "fvcdvcd_1557", 3, c,
            ["the trough: dry, fill it (36)", "the trough fills…", "the trough: full, matches float up"],
            [("hitstobj7", "target", use(36, "fill the trough"), 1), ("thing16", "pickup", take(16), 3)]))],
            "#2a3a3a"),
        4: (670, 240, 6, "look: lever", [("place8", place8)], "#3a3a2a"),
        5: (490, 110, 5, "look: telescope", [("place9", run_clip(
            "l4Place9", "vcvcfdcopy_1569", 35, c, "the telescope: no lens (30)", "fitting the lens…",
            "the telescope: three things fell out",
            [("hitstobj9", "target", use(30, "fit the lens"), 1), ("thing1", "pickup", take(1), 35),
             ("thing2", "pickup", take(2), 35), ("thing14", "pickup", take(14), 35)]))], "#2a2a3a"),
        6: (860, 240, 6, "look: stove", [("place10", run_clip(
            "l4Place10", "fvgf_1560", 47, c, "the stove: cold (16)", "lighting the stove…",
            "the stove: a lunch box warms on it",
            [("hitstobj10", "target", use(16, "light the stove"), 1), ("thing6", "pickup", take(6), 47)]))],
            "#3a2a2a"),
        7: (100, 330, 6, "look: gate lever", [("place12", state_clip(
            "l4Place12", "bgvbhtfcopy2_1573", 3, c,
            ["the gate lever: its handle is missing (12)", "the gate lever: handle fitted",
             "the gate lever: pulled, the gate is open"],
            [("hitstobj12", "target", use(12, "fit the handle"), 1), ("zs1", "step", "tap: pull the lever", 2)]))],
            "#2a3a2a"),
        8: (290, 330, 6, "look: booth", [("place11", state_clip(
            "l4Place11", "fgvfgbf_1576", 37, c,
            caps(37, (1, 1, "the booth: shuttered"), (2, 19, "the shutter rattles open…"),
                 (20, 20, "the booth: a crank hole (9)"), (21, 36, "cranking…"), (37, 37, "the booth: a lens inside")),
            [("hitstobj11", "target", use(9, "turn the crank"), 20), ("thing30", "pickup", take(30), 37)]))],
            "#3a2a3a"),
        9: (480, 330, 6, "look: socket A", [("place13", socket(13, "fgvfgcopy_1599", c, "A", 22))], "#2a2a2a"),
        10: (720, 110, 5, "look: socket B", [("place14", socket(14, "fgvfg_1596", c, "B", 21))], "#2a2a2a"),
        11: (670, 330, 6, "look: stamp station 1", [("place17", station(17, "jk_1603", c))], "#3a3a3a"),
        12: (860, 330, 6, "look: stamp station 2", [("place18", station(18, "tg_1604", c, 31))], "#3a3a3a"),
        13: (890, 150, 10, "look: barrel", [(None, scenery("l4Barrel", "a barrel")),
                                            ("thing4", view_kid("l4Pick4", "pickup", take(4), [420, 300, 320, 120]))],
             "#2a2a3a"),
    }
    kids = [child(None, heading("l4Head_bg2", "bg2 - the midway"), 170, 0)]
    kids += zoom_scene("bg2", 3, hits)
    gate = sym("l4Gate", **{"class": "cdsxf_1555", "frames": 2, "captions": ["the gate: shut", "the gate: open"],
                            "shape": {"kind": "round", "box": [0, 0, 170, 190], "fill": "#4a3a2a", "line": "#ffe0b0",
                                      "lineWidth": 2, "caption": "the gate: shut", "captionSize": 16}})
    gp = state_clip("l4GatePassage", "fttgiyuhpo_1601", 12, Cell(0, 0, 170, 190, 14),
                    caps(12, (1, 1, "beyond the gate"), (2, 12, "going through…")),
                    [("zs1", "step", "tap: through the gate", 1)])
    kids += [child("gatee", gate, 965, 70), child("gatepass", gp, 965, 280)]
    return sym("l4Bg2Picture", **{"class": "dcvfdc_1553",
                                  "shape": {"kind": "rect", "box": [0, 0, 1147, PIC_H], "fill": "#2a1e30"},
                                  "children": kids})


def bg3():
    cell = Cell(0, 0, 520, 220, 18)
    rack = state_clip("l4Place41", "bvb_1655", 5, cell,
                      ["the bulb rack: fit the red bulb (21)", "the bulb rack: now the green bulb (22)",
                       "the bulb rack: now the blue bulb (23)", "the bulb rack: now the yellow bulb (24)",
                       "the bulb rack: lit, a stamp card dropped"],
                      [("hitstobj41", "target", "use 21 to 24: a bulb", [1, 4]), ("thing8", "pickup", take(8), 5)])
    passage = state_clip("l4Tunnel", "ghbtf_1614", 40, Cell(0, 0, 500, 190, 18),
                         caps(40, (1, 1, "the tunnel to the workshop yard"), (2, 40, "walking through the tunnel…")),
                         [("zs1", "step", "tap: into the tunnel", 1)])
    kids = [child(None, heading("l4Head_bg3", "bg3 - behind the gate"), 170, 0),
            child("place41", rack, 40, 70), child("place21", station(21, "vbvg_1674", cell), 590, 70),
            child("passage", passage, 320, 320)]
    return sym("l4Bg3Picture", shape={"kind": "rect", "box": [0, 0, 1147, PIC_H], "fill": "#1a1a26"},
               children=kids)


def relay(n, cls):
    return sym("l4Relay%d" % n, **{"class": cls, "frames": 34,
                                   "captions": caps(34, (1, 1, "relay %d" % n), (2, 33, "relay %d: sparks" % n),
                                                    (34, 34, "relay %d: done" % n)),
                                   "shape": {"kind": "round", "box": [0, 0, 150, 44], "fill": "#3a3a5a",
                                             "line": "#c0c0ff", "lineWidth": 1.5, "caption": "relay %d" % n,
                                             "captionSize": 15}})


def bg4():
    c = VIEW_CELL
    hits = {
        1: (120, 300, 5, "look: press", [("place24", run_clip(
            "l4Place24", "gbfvgb_1640", 40, c, "the press: a nut is loose (15)", "tightening…",
            "the press: a fuse popped out",
            [("hitstobj24", "target", use(15, "tighten the nut"), 1), ("thing17", "pickup", take(17), 40)]))],
            "#2a3a2a"),
        2: (190, 150, 3, "look: sockets", [("place15", socket(15, "fgvfgcopy3_1611", half(0), "C", 23)),
                                           ("place16", socket(16, "fgvfgcopy2_1638", half(1), "D", 24))], "#2a2a2a"),
        3: (560, 150, 3, "look: stamp stations", [("place19", station(19, "tgcopy_1626", half(0))),
                                                  ("place20", station(20, "ngb_1637", half(1)))], "#3a3a3a"),
        4: (350, 300, 5, "look: toolbox", [("place25", run_clip(
            "l4Place25", "gffvdrtg_1623", 19, c, "the toolbox: screwed shut (11)", "unscrewing…",
            "the toolbox: a battery inside",
            [("hitstobj25", "target", use(11, "unscrew the lid"), 1), ("thing19", "pickup", take(19), 19)]))],
            "#3a2a2a"),
        5: (930, 150, 3, "look: clock", [("place26", state_clip(
            "l4Place26", "gbnhvfhn_1627", 42, c,
            caps(42, (1, 1, "the clock: a gear is missing (18)"), (2, 20, "the gear turns…"),
                 (21, 21, "the clock: it needs power (19)"), (22, 41, "the clock strikes…"),
                 (42, 42, "the clock: a spanner fell out")),
            [("hitstobj26", "target", use(18, "fit the gear"), 1), ("hitstobj40", "target", use(19, "power it"), 21),
             ("thing15", "pickup", take(15), 42)]))], "#2a2a3a"),
        6: (540, 285, 8, "look: shelf", [(None, scenery("l4Shelf", "a shelf")),
                                         ("thing18", view_kid("l4Pick18", "pickup", take(18), [420, 300, 320, 120]))],
            "#2a3a3a"),
        7: (540, 350, 8, "look: note", [(None, scenery("l4Note", "a note: 'music box: key 1, key 2, key 1'"))],
            "#3a3a2a"),
        8: (810, 318, 3, "look: generator",
            [(None, scenery("l4Generator", "the generator feeds the relay box below: a fuse, then a crank"))],
            "#2a2a2a"),
    }
    box = state_clip("l4RelayBox", "vfd_1643", 3, Cell(0, 0, 740, 140, 16),
                     ["the relay box: its fuse is missing (17)",
                      "the relay box: wind it up with the crank (9), zoomed out",
                      "the relay box: the chain has run"],
                     [("hitstobj27", "target", use(17, "fit the fuse"), 1, 0, 2),
                      ("hitstobj28", "target", use(9, "wind it up"), 2, 0, 2)])
    s = next(s for s in symbols if s["name"] == box)
    cls = ["fgfgfrtcopy_1451", "edr7rt8u8yi_1645", "sedyrutty_1646", "eruttiyouio_1644"]
    for n in range(1, 5):
        s["children"].append(child("bw%d" % n, relay(n, cls[n - 1]), 20 + 180 * (n - 1), 90, frames=[1, 2]))
    hatch = state_clip("l4Hatch", "dxcf_1617", 67, Cell(0, 0, 390, 140, 16),
                       caps(67, (1, 1, "the hatch: shut"), (2, 35, "the hatch opens…"),
                            (36, 36, "the hatch: open, a way down"), (37, 67, "climbing down…")),
                       [("thing20", "pickup", take(20), [36, 66]), ("zs1", "step", "tap: climb down", 36)])
    kids = [child(None, heading("l4Head_bg4", "bg4 - the workshop yard"), 170, 0)]
    kids += zoom_scene("bg4", 5, hits)
    kids += [child("place27", box, 10, 400), child("place29", hatch, 752, 400)]
    return sym("l4Bg4Picture", **{"class": "vfcdvg_1616",
                                  "shape": {"kind": "rect", "box": [0, 0, 1147, PIC_H], "fill": "#202a20"},
                                  "children": kids})


def dial_lock(name, cls, cell):
    x, y, w, h = cell.row(1, 0)
    d = sym("l4Dial_" + name, frames=4, captions=["1", "2", "3", "4"], hand=True,
            shape={"kind": "round", "box": [0, 0, 80, round(h, 2)], "fill": "#d0d0d0", "line": "#202020",
                   "lineWidth": 2, "caption": "1", "captionSize": 30, "captionColor": "#202020"})
    return sym("l4Lock_" + name, **{"class": cls, "children": [
        child("s%d" % k, d, x + 20 + 100 * (k - 1), y) for k in (1, 2, 3)]})


def cup(name, cls, cell, colour, lock, lock_cls, gives):
    n = state_clip(name, cls, 2, cell,
                   ["the %s cup: locked by three dials" % colour, "the %s cup: open" % colour],
                   [("thing%d" % gives, "pickup", take(gives), 2)])
    s = next(s for s in symbols if s["name"] == n)
    s["children"].insert(0, child(lock, dial_lock(lock, lock_cls, cell), 0, 0, frames=1))
    return n


def bg5():
    def cell():
        return Cell(0, 0, 340, 235, 16)
    exit_ = state_clip("l4Exit", "dfv_1658", 86, cell(),
                       caps(86, (1, 37, "the exit: a guard paces about"), (38, 38, "the exit: locked (10)"),
                            (39, 55, "the guard turns a blank card away"), (56, 84, "the exit key turns…"),
                            (85, 85, "the exit: open"), (86, 86, "out of the fairground!")),
                       [("hitstobj35", "target", use(10, "unlock the exit"), 38),
                        ("zs1", "step", "tap: walk out", 85)])
    vane = run_clip("l4Place33", "fgfcopy_1668", 20, cell(), "the weather vane: bare (35)", "the vane turns…",
                    "the vane points at the red cup",
                    [("hitstobj33", "target", use(35, "stick on the feather"), 1)])
    kids = [child(None, heading("l4Head_bg5", "bg5 - the prize booths"), 170, 0),
            child("cup1", cup("l4Cup1", "fvgb_1687", cell(), "red", "spp1", "spp1", 29), 10, 50),
            child("place33", vane, 360, 50),
            child("cup2", cup("l4Cup2", "fcg_1676", cell(), "blue", "spp2", "spp2", 34), 710, 50),
            child("place22", station(22, "tgcopy2_1675", cell()), 10, 295),
            child("place23", station(23, "bg_1672", cell()), 360, 295),
            child("place35", exit_, 710, 295)]
    return sym("l4Bg5Picture", shape={"kind": "rect", "box": [0, 0, 1147, PIC_H], "fill": "#26201a"},
               children=kids)


def bat(n, cls):
    return state_clip("l4Bat%d" % n, cls, 30, VIEW_CELL,
                      caps(30, (1, 1, "bat %d: put the ball on it (34)" % n),
                           (2, 2, "bat %d: the ball is on, play a token (29)" % n), (3, 28, "bat %d swings…" % n),
                           (29, 29, "bat %d: played" % n), (30, 30, "bat %d: the prize!" % n)),
                      [("hitstobj%d" % (35 + n), "target", use(34, "put the ball on"), 1),
                       ("hitstobj%d" % (50 + n), "target", use(29, "play a token"), 2),
                       ("thing28", "pickup", take(28), 30)])


def bg6():
    c = VIEW_CELL
    pond = state_clip("l4Pond", "fcvgdr_1706", 26, c,
                      caps(26, (1, 1, "the fishing pond: something to fish with? (32)"), (2, 25, "fishing…"),
                           (26, 26, "the fishing pond: a dial wheel caught")),
                      [("hitstobj31", "target", use(32, "fish with the magnet"), 1), ("thing26", "pickup", take(26), 26)])
    holder31 = sym("l4Place31", children=[child("pla", pond)])
    hits = {
        2: (150, 125, 4, "look: bat 1", [("bat1", bat(1, "sdgfhj_1715"))], "#2a2a3a"),
        8: (430, 125, 4, "look: bat 2", [("bat2", bat(2, "ery6rtu_1716"))], "#2a2a3a"),
        12: (710, 125, 4, "look: bat 3", [("bat3", bat(3, "Symbol3copy2_1707"))], "#2a2a3a"),
        13: (990, 125, 4, "look: prize shelf", [("place32", state_clip(
            "l4Place32", "ghmjh_1698", 4, c,
            ["the prize shelf: empty (28)", "the teddy sits down…", "the prize shelf: a flap behind the teddy",
             "the flap is up: a coin"],
            [("hitstobj32", "target", use(28, "put the teddy up"), 1), ("zs1", "step", "tap: lift the flap", 3),
             ("thing27", "pickup", take(27), 4)]))], "#3a2a2a"),
        3: (100, 235, 6, "look: hook game", [("place30", run_clip(
            "l4Place30", "vgfdvg_1703", 31, c, "the hook game: pull it up with a magnet (32)", "the magnet pulls…",
            "the hook game: a dial wheel won",
            [("hitstobj30", "target", use(32, "lower the magnet"), 1), ("thing25", "pickup", take(25), 31)]))],
            "#2a3a3a"),
        11: (290, 235, 6, "look: pond", [("place31", holder31)], "#2a2a3a"),
        15: (500, 235, 5, "look: coin machine", [("place34", run_clip(
            "l4Place34", "fcvcgrg_1653", 22, c, "the coin machine: insert a coin (27)", "rattling…",
            "the coin machine: a magnet dropped",
            [("hitstobj34", "target", use(27, "insert the coin"), 1), ("thing32", "pickup", take(32), 22)]))],
            "#3a3a2a"),
        16: (730, 235, 5, "look: strongman bell", [(None, scenery("l4Bell", "the strongman bell: rusted solid"))],
             "#2a2a2a"),
        17: (960, 235, 5, "look: ring toss", [(None, scenery("l4Rings", "the ring toss: no rings left"))],
             "#2a2a2a"),
        1: (80, 330, 8, "look: lantern", [(None, scenery("l4Lantern", "a lantern, burnt out"))], "#2a2a2a"),
        4: (230, 330, 8, "look: flags", [(None, scenery("l4Flags", "faded bunting"))], "#2a2a2a"),
        5: (380, 330, 8, "look: poster", [(None, scenery("l4Poster", "a poster: 'hit the ball three times'"))],
            "#2a2a2a"),
        6: (530, 330, 8, "look: hay", [(None, scenery("l4Hay", "a hay bale"))], "#2a2a2a"),
        7: (680, 330, 8, "look: ticket stub", [(None, scenery("l4Stub", "an old ticket stub"))], "#2a2a2a"),
        10: (830, 330, 8, "look: sawdust", [(None, scenery("l4Sawdust", "sawdust on the floor"))], "#2a2a2a"),
        14: (980, 330, 10, "look: peg", [(None, scenery("l4Peg", "a tent peg"))], "#2a2a2a"),
        9: (1090, 330, 14, "look: pole", [(None, scenery("l4Pole", "chalked on the pole: 2 3 4"))], "#2a2a2a"),
    }
    kids = [child(None, heading("l4Head_bg6", "bg6 - the bat tent"), 170, 0)]
    kids += zoom_scene("bg6", 7, hits)
    return sym("l4Bg6Picture", shape={"kind": "rect", "box": [0, 0, 1147, PIC_H], "fill": "#1a1420"},
               children=kids)


def drag_board():
    """The drag board `spp3`, in view units inside the cabinet `pla`: a corridor `h1` with three
    bays below it where the pieces wait (`h2` to `h4`) and three bays above it that end in the
    holes (`h5` to `h7`)."""
    tracks = [(100, 300, 960, 40), (140, 300, 40, 200), (290, 300, 40, 200), (440, 300, 40, 200),
              (690, 200, 40, 140), (840, 200, 40, 140), (990, 200, 40, 140)]
    kids = []
    for k, (x, y, w, h) in enumerate(tracks, 1):
        t = sym("l4Track%d" % k, shape={"kind": "rect", "box": [0, 0, w, h], "fill": "#6a5a40", "line": "#a09070",
                                         "lineWidth": 1})
        kids.append(child("h%d" % k, t, x, y))
    hole = sym("l4Hole", shape={"kind": "round", "box": [-40, -40, 80, 80], "fill": "#101010", "line": "#ffe080",
                                "lineWidth": 2, "caption": "hole", "captionSize": 18, "captionColor": "#ffe080"})
    for k, x in enumerate((710, 860, 1010), 1):
        kids.append(child("hit%d" % k, hole, x, 230))
    part = sym("l4PieceHit", shape={"kind": "rect", "box": [-10, -10, 20, 20], "fill": "#202020"})
    for k, x in enumerate((160, 310, 460), 1):
        piece = sym("l4Piece%d" % k, shape={"kind": "round", "box": [-35, -35, 70, 70], "fill": "#3a7aa0",
                                            "line": "#c0e8ff", "lineWidth": 2, "caption": "drag %d" % k,
                                            "captionSize": 16}, hand=True, children=[child("hit", part, 0, 22)])
        kids.append(child("s%d" % k, piece, x, 470))
    return sym("l4Spp3", **{"class": "spp3", "children": kids})


# ---------------------------------------------------------------- the level


# Drawn signs, not words, so that they read the same in every language: the down arrow zooms out,
# the left arrow goes back to the scene before; a button that does both shows both.
OUT = child("out", "GlyphArrowDown", 59, 11, scale=0.8)
BACK = child("back", "GlyphArrowLeft", 65, 5, scale=0.8)
BACK_AND_OUT = [child("back", "GlyphArrowLeft", 42, 5, scale=0.8), child("out", "GlyphArrowDown", 77, 11, scale=0.8)]


def button(name, signs):
    return sym(name, shape={"kind": "round", "box": [0, 0, 150, 42], "fill": "#5a2a2a", "line": "#ffffff",
                            "lineWidth": 2}, hand=True, children=signs)


def level():
    pics = [bg1(), bg2(), bg3(), bg4(), bg5(), bg6()]
    kids = [child("baseImage", p, 0, 0, frames=f) for f, p in zip(range(2, 8), pics)]
    kids += level_children
    zoom_out = button("l4ZoomOut", [OUT])
    kids += [child("sback_btn", zoom_out, 10, 2, frames=2),
             child("pback_btn", button("l4BackBg2", BACK_AND_OUT), 10, 2, frames=3),
             child("vback_btn", button("l4BackBg3", [BACK]), 10, 2, frames=4),
             child("back_btn", button("l4BackBg4", BACK_AND_OUT), 10, 2, frames=5),
             child("vback_btns", button("l4BackBg5", [BACK]), 10, 2, frames=6),
             child("back_btnj", button("l4BackBg6", BACK_AND_OUT), 10, 2, frames=7),
             child("hhk", sym("l4Hhk", shape={"kind": "round", "box": [0, 0, 80, 465], "fill": "#8a6a1a",
                                              "line": "#ffe0a0", "lineWidth": 2, "caption": "bat tent ▶",
                                              "captionSize": 14}, hand=True), 1060, 65, frames=6)]
    kids += [child("panel_stop_mc", sym("l4PanelStop", shape={"kind": "rect", "box": [0, 0, 1147, PIC_H],
                                                              "fill": "#000000", "alpha": 0.55}),
                   0, 0, frames=[1, 7], visible=False),
             # An opaque ground under the whole strip: the strip's window and the half-transparent
             # page buttons would let a zoomed picture show through at the sides.
             child("stripGround", sym("l4StripGround", shape={"kind": "rect", "box": [0, 0, 1147, 114],
                                                              "fill": STRIP_FILL}), 0, 545, frames=[1, 7]),
             child("storagedevice", strip(), 0, 545, frames=[1, 7]),
             child("prev_inv", sym("l4PrevPage", shape={"kind": "round", "box": [0, 0, 140, 84], "fill": "#2a4a6a",
                                                        "line": "#ffffff", "lineWidth": 2}, hand=True,
                                   children=[child("arrow", "GlyphArrowLeft", 55, 18, scale=1.25)]),
                   20, 560, frames=[1, 7]),
             child("phit", sym("l4PageCover", shape={"kind": "rect", "box": [0, 0, 140, 84], "fill": "#000000",
                                                     "alpha": 0.45}), 20, 560, frames=[1, 7]),
             child("next_inv", sym("l4NextPage", shape={"kind": "round", "box": [0, 0, 140, 84], "fill": "#2a4a6a",
                                                        "line": "#ffffff", "lineWidth": 2}, hand=True,
                                   children=[child("arrow", "GlyphArrowRight", 55, 18, scale=1.25)]),
                   987, 560, frames=[1, 7]),
             child("nhit", "l4PageCover", 987, 560, frames=[1, 7])]
    for p in panels():
        p["frames"] = [1, 7]
        kids.append(p)
    kids += [child("stop_mc", sym("l4Stop", shape={"kind": "rect", "box": [0, 0, 1147, 659], "fill": "#000000",
                                                   "alpha": 0.08}), 0, 0, frames=[1, 7], visible=False),
             child("levelCompleted", "LevelCompletedBanner", 570, -331, frames=[1, 7])]
    labels = {"bg%d" % k: k + 1 for k in range(1, 7)}
    return sym("l4Level", **{"class": "level4", "frames": 7, "labels": labels, "plays": True, "children": kids})


HEADER_LEVEL = """\
// Level 4: the level object with its six scene frames "bg1" to "bg6" (frame 1 is a one-tick
// start), the scene pictures and every clip in them, the hit areas and back buttons, the blockers,
// the strip with its 36 objects, the seven detail panels with their contents and the shell's
// banner. Written by make_data.py from its tables: edit that file and run it, not this one.
// Format: assets/FORMAT.md.
//
// Hit areas stand over the scene picture with their point on what they look at; each spot a hit
// area looks at is drawn in view units at 1/factor of its size around that point, so that zoomed
// in it fills the 1147 x 659 view. Everything a player taps is captioned: "look:" hit areas,
// "take:" pickups, "use N:" drop targets (N the item it takes) and "tap:" step spots; a band on
// each clip says its stage, with the item it waits for in brackets. The buttons of the level itself
// (back, zoom out, the strip's pages, a panel's close) show the shell's signs instead, and an opaque
// ground lies under the whole strip.
//
// Choices where the level leaves a place open:
// - bg3 holds `place41`, the stamp station `place21` and the tunnel `passage`; bg5 holds the two
//   cups with the locks `spp1` and `spp2`, `place33`, the stamp stations `place22`, `place23` and
//   the exit `place35`; bg6 holds the bats, `place30`, `place31`, `place32` and `place34`.
// - The holder of `thing12` stands on frame 3 of the cabinet `pla` in bg2, the drag board's
//   reward: the gate lever needs item 12, so the level stays winnable from there on.
// - Panel 1's drop target `hitstobj1` is in its content, on the frame with the empty sockets.
// - Every drop target, step spot and pickup stands only on the frames of its clip that wire it
//   (a bat takes the ball on frame 1 and the tokens on frame 2 only; the exit's step spot is on
//   its open frame only).
// - `panel_stop_mc` covers the scene behind an open panel and during the runs of scene clips; a
//   panel opened or closed during a run leaves it up until the run ends.
// - The relay box `place27` and the hatch `place29` are tapped without zooming (the crank is
//   taken only while bg4 is not zoomed); the clue of panel 4's keys is bg4's hit area 7, the
//   combination of both cups stands in item 5's letter and on bg6's pole.
// - Objects that are not held wait left of the strip's window (x -400), where its clipping hides
//   them; the banner waits above the view.
"""


def main():
    level()
    with open(os.path.join(HERE, "level4.json"), "w") as f:
        f.write(HEADER_LEVEL)
        f.write('{\n  "symbols": [\n')
        f.write(",\n".join("    " + json.dumps(s, ensure_ascii=False) for s in symbols))
        f.write("\n  ]\n}\n")


if __name__ == "__main__":
    main()
